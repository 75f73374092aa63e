/*
 * Checks decodeBrotli against streams made by the real encoder: intact ones must come back byte
 * for byte, while oversized or damaged ones must give no value at all.
 */
#include "brotli_decode.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "fixture_bundle.h"

namespace curiotheque {
namespace {

using testing::brotliCompress;

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(BrotliDecodeTest, RoundTripsEmptySmallAndMultiChunkInput) {
  // The fixed seed produces the same noise on each run, and random bytes hardly compress, so the
  // stream stays large as well.
  std::mt19937 random(7);
  std::string noise(std::size_t{300} * 1024, '\0');
  for (char& c : noise) {
    c = static_cast<char>(random());
  }
  for (const std::string& text : {std::string(), std::string("hello"), noise}) {
    EXPECT_EQ(decodeBrotli(brotliCompress(text)), bytesOf(text));
  }
}

TEST(BrotliDecodeTest, EnforcesTheSizeCap) {
  const std::vector<std::uint8_t> stream = brotliCompress(std::string(1000, 'x'));
  // The cap is inclusive: 1000 bytes pass a limit of 1000 and fail at 999.
  EXPECT_EQ(decodeBrotli(stream, 999), std::nullopt);
  EXPECT_EQ(decodeBrotli(stream, 1000), bytesOf(std::string(1000, 'x')));
}

TEST(BrotliDecodeTest, RejectsDamagedStreams) {
  const std::vector<std::uint8_t> good = brotliCompress(std::string(5000, 'y') + "tail");
  std::vector<std::uint8_t> truncated(good.begin(), good.end() - 3);
  // A complete stream followed by even one extra byte must be refused.
  std::vector<std::uint8_t> trailing = good;
  trailing.push_back(0);
  const std::vector<std::vector<std::uint8_t>> damaged = {
      {}, {0xFF, 0xFF, 0xFF, 0xFF}, bytesOf("not brotli at all"), truncated, trailing};
  for (const auto& stream : damaged) {
    EXPECT_EQ(decodeBrotli(stream), std::nullopt);
  }
}

}  // namespace
}  // namespace curiotheque
