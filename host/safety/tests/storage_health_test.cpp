/*
 * Builds database images in memory and checks the verdict of looksLikeWholeDatabase on each.
 * database() makes an image with a consistent header, cut() and zeroedFrom() return altered copies
 * of it, and one table pairs the results with the expected answer. No real SQLite file is
 * involved.
 */
#include "storage_health.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace curiotheque {
namespace {

// Fills from the last byte backwards, lowest bits first: 4096 in two bytes becomes 0x10, 0x00.
void putBigEndian(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value,
                  std::size_t width) {
  for (std::size_t index = 0; index < width; ++index) {
    bytes[offset + width - 1 - index] = static_cast<std::uint8_t>(value >> (8 * index));
  }
}

// A database of `pages` pages whose header counts `counted` pages.
std::vector<std::uint8_t> database(std::uint32_t storedPageSize, std::size_t pageBytes,
                                   std::size_t pages, std::uint32_t counted,
                                   bool countValid = true) {
  // The stored page size is separate from the real one because 65536 is stored as 1. The filler is
  // non-zero, so zeroed ranges differ from it.
  std::vector<std::uint8_t> bytes(pageBytes * pages, 0x5a);
  // Fifteen characters and the literal's own terminator make up the 16 bytes.
  std::memcpy(bytes.data(), "SQLite format 3", 16);
  putBigEndian(bytes, 16, storedPageSize, 2);
  putBigEndian(bytes, 24, 7, 4);
  putBigEndian(bytes, 28, counted, 4);
  // The counter at 24 is 7, so 7 here makes the page count valid and 6 makes it one to ignore.
  putBigEndian(bytes, 92, countValid ? 7 : 6, 4);
  return bytes;
}

std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// `from + count` must stay within the image.
std::vector<std::uint8_t> zeroedFrom(std::vector<std::uint8_t> bytes, std::size_t from,
                                     std::size_t count) {
  std::memset(bytes.data() + from, 0, count);
  return bytes;
}

struct HealthCase {
  std::string what;
  std::vector<std::uint8_t> file;
  bool whole;
  bool logBeside = false;
};

TEST(StorageHealth, TellsWholeDatabasesFromCutOrOverwrittenOnes) {
  const std::vector<std::uint8_t> good = database(4096, 4096, 5, 5);
  // With five pages of 4096, a cut to 12288 bytes leaves three whole pages, so only the page count
  // can reveal it, and a log beside lifts that test. A cut to 12388 is no multiple of 4096 and
  // fails with or without a log. Zeroing bytes 16 and 17 gives a page size of 0.
  const std::vector<HealthCase> cases{
      {"whole", good, true},
      {"more pages than counted, as after a crash mid-transaction", database(4096, 4096, 6, 5),
       true},
      {"largest page size, stored as 1", database(1, 65536, 2, 2), true},
      {"count not kept up to date", cut(database(4096, 4096, 5, 9, false), std::size_t{4096} * 3),
       true},
      {"empty", {}, false},
      {"shorter than the header", cut(good, 99), false},
      {"cut inside a page", cut(good, std::size_t{4096} * 3 + 100), false},
      {"cut at a page boundary", cut(good, std::size_t{4096} * 3), false},
      {"overwritten from its start", zeroedFrom(good, 0, 4096), false},
      {"header overwritten after the name", zeroedFrom(good, 16, 2), false},
      {"page size not a power of two", database(1000, 1000, 4, 4), false},
      {"page size too small", database(256, 256, 4, 4), false},
      {"fewer pages than counted with a log beside, as after a checkpoint cut short",
       cut(good, std::size_t{4096} * 3), true, true},
      {"overwritten from its start with a log beside", zeroedFrom(good, 0, 4096), false, true},
      {"cut inside a page with a log beside", cut(good, std::size_t{4096} * 3 + 100), false, true},
  };
  for (const HealthCase& check : cases) {
    EXPECT_EQ(looksLikeWholeDatabase(check.file, check.logBeside), check.whole) << check.what;
  }
}

}  // namespace
}  // namespace curiotheque
