/*
 * Narrows a dropped URI list down to one local spreadsheet path, giving nullopt at the first test
 * that fails. The list is split into items, the single item's scheme and host are checked, and
 * only then is its path percent-decoded; the name is cut from the decoded path and matched against
 * the extensions. The file itself is never touched, so a result doesn't mean that it exists.
 */
#include "dropped_sheets.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace curiotheque {
namespace {

constexpr std::array<std::string_view, 4> kSheetExtensions = {".csv", ".tsv", ".txt", ".xlsx"};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool isSheetName(std::string_view name) {
  return std::ranges::any_of(kSheetExtensions, [name](std::string_view extension) {
    return name.size() >= extension.size() &&
           equalsIgnoringCase(name.substr(name.size() - extension.size()), extension);
  });
}

// The list's items: one a line, lines starting with '#' are comments.
std::vector<std::string_view> listedUris(std::string_view uriList) {
  std::vector<std::string_view> uris;
  while (!uriList.empty()) {
    const std::size_t end = uriList.find('\n');
    std::string_view line = uriList.substr(0, end);
    // Without a line break `end` is npos, and npos + 1 wraps to 0: substr would return the same
    // text again and the loop would never end.
    uriList = end == std::string_view::npos ? std::string_view{} : uriList.substr(end + 1);
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    if (!line.empty() && !line.starts_with('#')) {
      uris.push_back(line);
    }
  }
  return uris;
}

int hexValue(char digit) {
  if (digit >= '0' && digit <= '9') {
    return digit - '0';
  }
  const int lower = std::tolower(static_cast<unsigned char>(digit));
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// Undoes %XX escapes; a broken escape or an escaped NUL makes the path unusable.
std::optional<std::string> percentDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded.push_back(text[i]);
      continue;
    }
    // Both digits must lie inside the text: "%7" has size 2, so at i = 0 the test 2 >= 2 rejects
    // it.
    if (i + 2 >= text.size()) {
      return std::nullopt;
    }
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) {
      return std::nullopt;
    }
    // For "%E4" this is 14 << 4 | 4 = 228, stored as one byte.
    decoded.push_back(static_cast<char>((high << 4) | low));
    i += 2;
  }
  return decoded;
}

}  // namespace

std::optional<DroppedSheet> droppedSheet(std::string_view uriList) {
  const std::vector<std::string_view> uris = listedUris(uriList);
  constexpr std::string_view kScheme = "file://";
  if (uris.size() != 1 || uris.front().size() < kScheme.size() ||
      !equalsIgnoringCase(uris.front().substr(0, kScheme.size()), kScheme)) {
    return std::nullopt;
  }
  const std::string_view rest = uris.front().substr(kScheme.size());
  const std::size_t pathStart = rest.find('/');
  const std::string_view host = rest.substr(0, pathStart);
  // Tested before decoding, so an escaped "%3F" or "%23" may still stand in a file name.
  if (pathStart == std::string_view::npos || !(host.empty() || host == "localhost") ||
      rest.find_first_of("?#") != std::string_view::npos) {
    return std::nullopt;
  }
  std::optional<std::string> path = percentDecoded(rest.substr(pathStart));
  if (!path) {
    return std::nullopt;
  }
  // Cut after decoding, so "/a/dir%2Fname.csv" yields "name.csv"; the path begins with '/', so
  // rfind finds one.
  std::string name = path->substr(path->rfind('/') + 1);
  if (!isSheetName(name)) {
    return std::nullopt;
  }
  return DroppedSheet{.path = *std::move(path), .name = std::move(name)};
}

bool isReadableDroppedSize(std::uint64_t size) { return size <= kMaxDroppedSheetBytes; }

}  // namespace curiotheque
