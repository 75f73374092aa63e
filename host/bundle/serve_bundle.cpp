/*
 * Answers a page request by reducing the URL to a path, finding a table entry for it,
 * decompressing the entry and labelling the result. Lookup compares whole keys in the table and
 * touches no file system, so ".." is just a name that has to match. A missing entry and a damaged
 * one both become a plain-text 500 response.
 */
#include "serve_bundle.h"

#include <algorithm>
#include <array>

#include "brotli_decode.h"
#include "request_path.h"
#include "utf8_lossy.h"

namespace curiotheque {
namespace {

// Windows paths may also use backslashes between folder names.
#ifdef _WIN32
constexpr std::string_view kSeparators = "/\\";
#else
constexpr std::string_view kSeparators = "/";
#endif

// "/" followed by the candidate's non-empty components joined with "/".
std::string tableKey(std::string_view candidate) {
  std::string key;
  std::size_t start = 0;
  while (start <= candidate.size()) {
    // Capping npos at the size lets the last component be taken like the others; start then
    // becomes size + 1 and ends the loop. "assets//app.js" gives "/assets/app.js", as the empty
    // piece is skipped.
    const std::size_t end = std::min(candidate.find_first_of(kSeparators, start), candidate.size());
    if (end > start) {
      key += '/';
      key.append(candidate.substr(start, end - start));
    }
    start = end + 1;
  }
  return key.empty() ? "/" : key;
}

std::optional<BundleEntry> findEntry(const PageBundle& bundle, std::string_view candidate) {
  const std::string key = tableKey(candidate);
  const auto found = std::ranges::find(bundle.entries, std::string_view(key), &BundleEntry::key);
  if (found == bundle.entries.end()) {
    return std::nullopt;
  }
  return *found;
}

BundleResponse failure(std::string_view reason, std::string_view path) {
  const std::string text = std::string(reason) + std::string(path);
  return {500, "text/plain", std::string(kPageOrigin), {text.begin(), text.end()}};
}

}  // namespace

std::optional<BundleEntry> resolveBundlePath(const PageBundle& bundle, std::string_view path) {
  const std::array<std::string, 4> candidates = {std::string(path), std::string(path) + ".html",
                                                 std::string(path) + "/index.html", "index.html"};
  for (const std::string& candidate : candidates) {
    if (auto entry = findEntry(bundle, candidate)) {
      return entry;
    }
  }
  return std::nullopt;
}

BundleResponse serveBundleRequest(const PageBundle& bundle, std::string_view requestUrl) {
  const std::string path = bundleRequestPath(requestUrl);
  const std::optional<BundleEntry> entry = resolveBundlePath(bundle, path);
  if (!entry) {
    return failure("asset not found: ", path);
  }
  std::optional<std::vector<std::uint8_t>> body = decodeBrotli(entry->data);
  if (!body) {
    return failure("asset damaged: ", path);
  }
  // The entry's key is tested and not the path, because "about" may have been answered by
  // "/about.html".
  if (entry->key.ends_with(".html")) {
    const std::string text =
        toValidUtf8({reinterpret_cast<const char*>(body->data()), body->size()});
    body->assign(text.begin(), text.end());
  }
  // Braced initialisers are evaluated left to right, so the type is read from the body before the
  // body is moved away.
  return {200, bundleMimeType(path, *body), std::string(kPageOrigin), std::move(*body)};
}

}  // namespace curiotheque
