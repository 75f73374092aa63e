/*
 * Reduces a request URL to a relative lookup path by cutting text first and decoding percent
 * escapes afterwards. That order keeps an escaped "?", "#" or "/" from acting as a delimiter. Dot
 * segments such as ".." are passed on unresolved.
 */
#include "request_path.h"

#include <cstddef>
#include <optional>

#include "utf8_lossy.h"

namespace curiotheque {
namespace {

std::optional<int> hexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return std::nullopt;
}

// The shell hands requests over as scheme word, "://localhost", path; the Windows form ends its
// host in ".localhost" too.
constexpr std::string_view kHostEnd = "localhost";

}  // namespace

std::string percentDecode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const std::optional<int> high = hexValue(text[i + 1]);
      const std::optional<int> low = hexValue(text[i + 2]);
      if (high && low) {
        bytes += static_cast<char>(*high * 16 + *low);
        i += 2;
        continue;
      }
    }
    bytes += text[i];
  }
  // Repair waits until all escapes are decoded, so "%E4%B9%A6" is judged as one three-byte
  // character.
  return toValidUtf8(bytes);
}

std::string bundleRequestPath(std::string_view requestUrl) {
  std::string_view path = requestUrl.substr(0, requestUrl.find_first_of("?#"));
  const std::size_t host = path.find(kHostEnd);
  path = host == std::string_view::npos ? std::string_view{} : path.substr(host + kHostEnd.size());
  if (path.ends_with('/')) {
    path.remove_suffix(1);
  }
  std::string decoded = percentDecode(path);
  if (decoded.empty()) {
    return "index.html";
  }
  // "//" loses one slash before decoding and the other here, giving an empty path and not
  // "index.html".
  if (decoded.starts_with('/')) {
    decoded.erase(0, 1);
  }
  return decoded;
}

}  // namespace curiotheque
