// Which names the page may give the files of its library folder.
#pragma once

#include <string_view>

namespace curiotheque {

// A letter, digit or "_" first, then up to 119 letters, digits, "_", "." or "-", ending in ".json"
// and holding no "..": never a path, never hidden, never one of the folder's temporary files.
bool isLibraryFileName(std::string_view name);

}  // namespace curiotheque
