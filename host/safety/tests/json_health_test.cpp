/*
 * Runs looksLikeWholeJson over a table of texts, each paired with the expected verdict, so a new
 * case needs only a new row.
 */
#include "json_health.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace curiotheque {
namespace {

TEST(JsonHealth, TellsAWholeValueFromOneCutShortOrOverwritten) {
  // One text reaches most branches of the scanner: escapes, a signed number with fraction and
  // exponent, all three words, and empty and nested containers.
  const std::string library =
      R"({"counters":{"item":2},"items":[{"_id":1,"name":"三体 \"2\"\\\/\u00e9","n":-1.5e+3,)"
      R"("ok":true,"gone":null,"tags":[],"none":{}}],"meta":{"x":[0,[false,[]]]}})";
  // The rows of 100,000 brackets would strain the call stack of a recursive scanner.
  const std::vector<std::pair<std::string, bool>> texts{
      {library, true},
      {"  \n" + library + "\r\n", true},
      {"[]", true},
      {"0", true},
      {"\"text\"", true},
      {std::string(100'000, '[') + std::string(100'000, ']'), true},
      {library.substr(0, library.size() - 1), false},
      {library.substr(0, 40), false},
      {library + "}", false},
      {library + library, false},
      {"", false},
      {"   ", false},
      {std::string(64, '\0'), false},
      {"{\"a\":1,}", false},
      {"[1,]", false},
      {"{\"a\" 1}", false},
      {"{1:2}", false},
      {"[01]", false},
      {"[1.]", false},
      {"[\"tab\there\"]", false},
      {R"(["\x"])", false},
      {R"(["\u12g4"])", false},
      {"[tru]", false},
      {"[\"open]", false},
      {std::string(100'000, '['), false},
  };
  for (const auto& [text, whole] : texts) {
    // The message is cut because some texts run to 200,000 characters.
    EXPECT_EQ(looksLikeWholeJson(text), whole) << text.substr(0, 80);
  }
}

}  // namespace
}  // namespace curiotheque
