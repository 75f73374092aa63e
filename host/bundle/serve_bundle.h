// Answers the web view's requests for the page's files. Platform-free.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "page_bundle.h"

namespace curiotheque {

inline constexpr std::string_view kPageOrigin = "curiotheque://localhost";

struct BundleResponse {
  int status = 0;
  std::string contentType;
  std::string accessControlAllowOrigin;
  std::vector<std::uint8_t> body;
};

std::optional<BundleEntry> resolveBundlePath(const PageBundle& bundle, std::string_view path);
std::string bundleMimeType(std::string_view path, std::span<const std::uint8_t> bytes);
BundleResponse serveBundleRequest(const PageBundle& bundle, std::string_view requestUrl);

}  // namespace curiotheque
