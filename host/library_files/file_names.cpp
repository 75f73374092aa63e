/*
 * Decides from the characters alone, without touching the disk, whether a name fits the library
 * folder.
 */
#include "file_names.h"

#include <algorithm>
#include <cstddef>

namespace curiotheque {
namespace {

constexpr std::size_t kLongestName = 120;

// Compares ASCII ranges directly, so the locale has no say and a byte above 0x7F is refused.
bool isWordCharacter(char letter) {
  return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') ||
         (letter >= '0' && letter <= '9') || letter == '_';
}

}  // namespace

bool isLibraryFileName(std::string_view name) {
  if (name.empty() || name.size() > kLongestName || !isWordCharacter(name.front())) {
    return false;
  }
  const bool allowed = std::ranges::all_of(
      name, [](char letter) { return isWordCharacter(letter) || letter == '.' || letter == '-'; });
  return allowed && name.ends_with(".json") && name.find("..") == std::string_view::npos;
}

}  // namespace curiotheque
