#include "content_tag.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace curiotheque {

// FNV-1a over 64-bit words, with the length beside it: stable across runs, and a few milliseconds
// for a library of 20 MB. Each step is a bijection of the state for a given word, so two texts of
// the same length that differ in a single word never share a tag.
std::string contentTag(std::string_view bytes) {
  constexpr std::uint64_t kPrime = 0x100000001b3ULL;
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  std::size_t at = 0;
  for (; at + sizeof(std::uint64_t) <= bytes.size(); at += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    hash = (hash ^ word) * kPrime;
  }
  for (; at < bytes.size(); ++at) {
    hash = (hash ^ static_cast<unsigned char>(bytes[at])) * kPrime;
  }
  std::array<char, 40> text{};
  const int length = std::snprintf(text.data(), text.size(), "%016llx%zx",
                                   static_cast<unsigned long long>(hash), bytes.size());
  return {text.data(), static_cast<std::size_t>(length)};
}

}  // namespace curiotheque
