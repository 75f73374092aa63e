#include "content_tag.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace curiotheque {

// A 64-bit FNV-1a hash with the length beside it: stable across runs and builds, and cheap enough
// next to the disk write of the same bytes.
std::string contentTag(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char byte : bytes) {
    hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3ULL;
  }
  std::array<char, 40> text{};
  const int length = std::snprintf(text.data(), text.size(), "%016llx%zx",
                                   static_cast<unsigned long long>(hash), bytes.size());
  return {text.data(), static_cast<std::size_t>(length)};
}

}  // namespace curiotheque
