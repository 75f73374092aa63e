/*
 * Chooses the Content-Type for a served body from two sources in a fixed order. The first bytes
 * decide when they match a known signature, except for paths ending in ".svg", and the path's
 * extension decides otherwise. An extension outside the table gives "text/html", so a type always
 * comes back.
 */
#include <array>
#include <optional>
#include <utility>

#include "file_signatures.h"
#include "serve_bundle.h"

namespace curiotheque {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kByExtension = {{
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"css", "text/css"},
    {"less", "text/css"},
    {"sass", "text/css"},
    {"styl", "text/css"},
    {"html", "text/html"},
    {"svg", "image/svg+xml"},
    {"json", "application/json"},
    {"jsonld", "application/ld+json"},
    {"csv", "text/csv"},
    {"txt", "text/plain"},
    {"ico", "image/vnd.microsoft.icon"},
    {"mp4", "video/mp4"},
    {"rtf", "application/rtf"},
    {"bin", "application/octet-stream"},
}};

constexpr std::string_view kUnknownExtensionType = "text/html";

std::string_view mediaTypeByExtension(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  // Without a dot the whole path is compared, and "folder.v2/file" yields "v2/file", which matches
  // nothing. Matching is case-sensitive, so "APP.JS" also ends up as "text/html".
  const std::string_view extension = dot == std::string_view::npos ? path : path.substr(dot + 1);
  for (const auto& [known, mediaType] : kByExtension) {
    if (known == extension) {
      return mediaType;
    }
  }
  return kUnknownExtensionType;
}

}  // namespace

// Pictures in SVG are text and would otherwise be taken for whatever their first bytes suggest.
std::string bundleMimeType(std::string_view path, std::span<const std::uint8_t> bytes) {
  if (!path.ends_with(".svg")) {
    if (const auto bySignature = mediaTypeBySignature(bytes)) {
      return std::string(*bySignature);
    }
  }
  return std::string(mediaTypeByExtension(path));
}

}  // namespace curiotheque
