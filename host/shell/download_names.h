// Where a download is saved: never over an existing file.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace curiotheque {

// "name (n).ext" for n > 0; a leading dot does not start an extension.
std::string numberedFileName(std::string_view name, int number);

// The first of folder/name, folder/"name (1).ext", ... for which `exists` is false.
// The suggested name is reduced to its last path component; an unusable one becomes "download".
std::filesystem::path unusedDownloadPath(
    const std::filesystem::path& folder, std::string_view suggestedName,
    const std::function<bool(const std::filesystem::path&)>& exists);

}  // namespace curiotheque
