// Decodes one Brotli stream whose uncompressed size is not known in advance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace curiotheque {

// Generous for a page file, small enough that a damaged entry cannot exhaust memory.
inline constexpr std::size_t kMaxDecodedBytes = std::size_t{64} * 1024 * 1024;

// None when the stream is damaged, truncated, followed by stray bytes or larger than maxBytes.
std::optional<std::vector<std::uint8_t>> decodeBrotli(std::span<const std::uint8_t> stream,
                                                      std::size_t maxBytes = kMaxDecodedBytes);

}  // namespace curiotheque
