// The page's files, compiled into the executable as Brotli-compressed entries.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace curiotheque {

struct BundleEntry {
  std::string_view key;                // "/" followed by the file's path inside the page build
  std::span<const std::uint8_t> data;  // Brotli stream; the uncompressed size is not stored
};

struct PageBundle {
  std::span<const BundleEntry> entries;
};

// The table generated from the page build at compile time.
const PageBundle& pageBundle();

}  // namespace curiotheque
