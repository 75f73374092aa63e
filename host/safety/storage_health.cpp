/*
 * Judges a SQLite file from its 100-byte header and its length, without looking at page contents.
 * The tests build on each other: the size check makes the header reads valid, and the page size
 * must be accepted before it can divide the length or scale the page count.
 */
#include "storage_health.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace curiotheque {
namespace {

// The explicit length keeps the terminating zero, which belongs to the magic and would otherwise
// end the view.
constexpr std::string_view kMagic{"SQLite format 3\0", 16};
constexpr std::size_t kHeaderBytes = 100;
constexpr std::size_t kPageSizeOffset = 16;
constexpr std::size_t kChangeCounterOffset = 24;
constexpr std::size_t kPageCountOffset = 28;
constexpr std::size_t kValidForOffset = 92;

// The first byte is the most significant: 0x10 0x00 gives 4096. The caller must make sure that the
// bytes exist.
std::uint32_t bigEndian(std::span<const std::uint8_t> bytes, std::size_t offset,
                        std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t index = 0; index < width; ++index) {
    value = (value << 8U) | bytes[offset + index];
  }
  return value;
}

}  // namespace

bool looksLikeWholeDatabase(std::span<const std::uint8_t> file, bool logBeside) {
  if (file.size() < kHeaderBytes || !std::equal(kMagic.begin(), kMagic.end(), file.begin(),
                                                [](char expected, std::uint8_t found) {
                                                  return static_cast<std::uint8_t>(expected) ==
                                                         found;
                                                })) {
    return false;
  }
  // 1 stands for 65536, which does not fit the field.
  const std::uint32_t stored = bigEndian(file, kPageSizeOffset, 2);
  const std::uint64_t pageSize = stored == 1 ? 65536 : stored;
  const bool powerOfTwo = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
  // The range test has already turned away a page size of 0, so the remainder is never taken by
  // zero.
  if (!powerOfTwo || file.size() % pageSize != 0) {
    return false;
  }
  // The page count is only kept up to date when both counters agree.
  const std::uint32_t pageCount = bigEndian(file, kPageCountOffset, 4);
  const bool countIsValid = pageCount != 0 && bigEndian(file, kChangeCounterOffset, 4) ==
                                                  bigEndian(file, kValidForOffset, 4);
  // The product is 64 bits wide, so a large count cannot wrap. Five counted pages of 4096 need
  // 20480 bytes; extra pages are accepted.
  return logBeside || !countIsValid || file.size() >= pageCount * pageSize;
}

}  // namespace curiotheque
