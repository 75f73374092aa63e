// Answers the web view's requests for the page's files. Platform-free.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "page_bundle.h"
#include "product_identity.h"

namespace curiotheque {

// The page's web storage belongs to this origin: changing it orphans every user's library.
inline constexpr std::string_view kPageOrigin = CURIOTHEQUE_SCHEME_WORD "://localhost";

struct BundleResponse {
  int status = 0;
  std::string contentType;
  std::string accessControlAllowOrigin;
  std::vector<std::uint8_t> body;
};

// The entry for a request path: the path itself, then with ".html", then with "/index.html",
// and finally "index.html".
std::optional<BundleEntry> resolveBundlePath(const PageBundle& bundle, std::string_view path);

// The Content-Type for a requested path and the bytes served for it.
std::string bundleMimeType(std::string_view path, std::span<const std::uint8_t> bytes);

// The complete answer to one request URL of the page's scheme; never fails.
BundleResponse serveBundleRequest(const PageBundle& bundle, std::string_view requestUrl);

}  // namespace curiotheque
