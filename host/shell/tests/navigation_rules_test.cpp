/*
 * Checks the three rules against one fixed origin. The first two tests walk tables of addresses;
 * the third compares the filter's JSON as text, so a change in spacing or order fails it even if
 * the rules mean the same.
 */
#include "navigation_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace curiotheque {
namespace {

constexpr std::string_view kOrigin = "curiotheque://localhost";

TEST(NavigationRules, AllowsOnlyThePageItsBlobsAndAboutBlank) {
  struct Case {
    std::string_view uri;
    bool allowed;
  };
  const auto cases = std::to_array<Case>({
      {"curiotheque://localhost/", true},
      {"curiotheque://localhost/index.html?x=1#top", true},
      {"blob:curiotheque://localhost/7f1c2d3e-0000-4000-8000-000000000000", true},
      {"about:blank", true},
      {"curiotheque://localhost", false},
      {"curiotheque://localhost.example/", false},
      {"curiotheque://localhost@example.com/", false},
      {"curiotheque://localhost:8080/", false},
      {"curiotheque://other/", false},
      {"blob:http://localhost/1", false},
      {"file:///etc/passwd", false},
      {"http://localhost/", false},
      {"https://example.com/curiotheque://localhost/", false},
      {"data:text/html,<p>hi</p>", false},
      {"javascript:alert(1)", false},
      {"about:srcdoc", false},
      {"", false},
  });
  for (const Case& c : cases) {
    EXPECT_EQ(isAllowedNavigation(kOrigin, c.uri), c.allowed) << c.uri;
  }
}

TEST(NavigationRules, ShowsEveryResponseButBlobs) {
  struct Case {
    std::string_view uri;
    bool shown;
  };
  // A blob with a "null" origin is refused like the page's own, since only the "blob:" prefix is
  // looked at.
  const auto cases = std::to_array<Case>({
      {"curiotheque://localhost/index.html", true},
      {"about:blank", true},
      {"blob:curiotheque://localhost/7f1c2d3e-0000-4000-8000-000000000000", false},
      {"blob:null/7f1c2d3e-0000-4000-8000-000000000000", false},
  });
  for (const Case& c : cases) {
    EXPECT_EQ(isDisplayableResponse(c.uri), c.shown) << c.uri;
  }
}

TEST(NavigationRules, FilterBlocksEverythingThenAllowsPageDataAndBlob) {
  // The origin goes into its filter with a slash added, data: and blob: as they are.
  EXPECT_EQ(
      offlineFilterRules(kOrigin),
      R"([{"trigger":{"url-filter":".*"},"action":{"type":"block"}},)"
      R"({"trigger":{"url-filter":"^curiotheque://localhost/"},"action":{"type":"ignore-previous-rules"}},)"
      R"({"trigger":{"url-filter":"^data:"},"action":{"type":"ignore-previous-rules"}},)"
      R"({"trigger":{"url-filter":"^blob:"},"action":{"type":"ignore-previous-rules"}}])");
}

}  // namespace
}  // namespace curiotheque
