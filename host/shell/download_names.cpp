/*
 * Tries numbered variants of a suggested file name in turn until the caller's `exists` reports one
 * as free.
 */
#include "download_names.h"

#include <string>

namespace curiotheque {

std::string numberedFileName(std::string_view name, int number) {
  if (number <= 0) {
    return std::string(name);
  }
  const std::size_t dot = name.rfind('.');
  // The last dot counts, so "archive.tar.gz" with 3 gives "archive.tar (3).gz"; a dot at position
  // 0 belongs to the stem.
  const bool hasExtension = dot != std::string_view::npos && dot > 0;
  const std::string_view stem = hasExtension ? name.substr(0, dot) : name;
  const std::string_view extension = hasExtension ? name.substr(dot) : std::string_view{};
  return std::string(stem) + " (" + std::to_string(number) + ")" + std::string(extension);
}

std::filesystem::path unusedDownloadPath(
    const std::filesystem::path& folder, std::string_view suggestedName,
    const std::function<bool(const std::filesystem::path&)>& exists) {
  std::string name = std::filesystem::path(suggestedName).filename().string();
  if (name.empty() || name == "." || name == "..") {
    name = "download";
  }
  // Number 0 gives the plain name; the loop ends only once `exists` returns false.
  for (int number = 0;; ++number) {
    std::filesystem::path candidate = folder / numberedFileName(name, number);
    if (!exists(candidate)) {
      return candidate;
    }
  }
}

}  // namespace curiotheque
