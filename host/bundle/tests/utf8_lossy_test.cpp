#include "utf8_lossy.h"

#include <gtest/gtest.h>

#include <string>

namespace curiotheque {
namespace {

constexpr const char* kFffd = "\xEF\xBF\xBD";

struct Utf8Case {
  std::string input;
  std::string expected;
};

std::string replaced(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += kFffd;
  }
  return text;
}

class Utf8LossyTest : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8LossyTest, ReplacesEachMaximalInvalidSubpart) {
  EXPECT_EQ(toValidUtf8(GetParam().input), GetParam().expected);
}

TEST_P(Utf8LossyTest, CallsValidExactlyWhatNeedsNoReplacement) {
  EXPECT_EQ(isValidUtf8(GetParam().input), GetParam().input == GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8LossyTest,
    ::testing::Values(Utf8Case{"", ""}, Utf8Case{"plain ascii", "plain ascii"},
                      Utf8Case{"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                               "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
                      Utf8Case{"\x80", replaced(1)}, Utf8Case{"\xFF", replaced(1)},
                      Utf8Case{"\xC0\xAE", replaced(2)},          // overlong "."
                      Utf8Case{"\xE0\x80\xAF", replaced(3)},      // overlong three-byte form
                      Utf8Case{"\xED\xA0\x80", replaced(3)},      // surrogate
                      Utf8Case{"\xF4\x90\x80\x80", replaced(4)},  // above U+10FFFF
                      Utf8Case{"\xE2\x82", replaced(1)},          // truncated at the end
                      Utf8Case{"\xE2\x82"
                               "A",
                               replaced(1) + "A"},  // broken by an ASCII byte
                      Utf8Case{"\xF0\x9F\x98"
                               "\xF0\x9F\x98\x80",
                               replaced(1) + "\xF0\x9F\x98\x80"},
                      // The worked example of the Unicode standard for maximal subparts.
                      Utf8Case{"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
                               "a" + replaced(3) + "b" + replaced(1) + "c" + replaced(2) + "d"}));

// Long runs of ASCII are checked a word at a time; a fault is found at every position of a word.
TEST(Utf8Validity, FindsAFaultAtAnyPositionOfALongText) {
  for (std::size_t position = 0; position < 24; ++position) {
    std::string text(24, 'a');
    text[position] = '\xFF';
    EXPECT_FALSE(isValidUtf8(text)) << position;
    text.replace(position, 1, "\xC3\xA9");
    EXPECT_TRUE(isValidUtf8(text)) << position;
  }
}

}  // namespace
}  // namespace curiotheque
