/*
 * Pins the values that buildHostSettings returns, along with the identifier and scheme word behind
 * the user's stored library. The icon is checked by its general properties, gathered by a small
 * pixel summary, so the artwork can change a little without breaking the test.
 */
#include "host_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <tuple>

#include "serve_bundle.h"

namespace curiotheque {
namespace {

// The stored library lives under this folder name and origin: a change orphans it.
TEST(HostSettings, FolderAndOriginAreFixedForGood) {
  EXPECT_EQ(kApplicationIdentifier, "com.curiotheque.desktop");
  EXPECT_EQ(kSchemeWord, "curiotheque");
  // Ties the scheme word to the origin that the bundle server uses, which is defined separately.
  EXPECT_EQ(std::string(kSchemeWord) + "://localhost", kPageOrigin);
  EXPECT_EQ(buildHostSettings().identifier, kApplicationIdentifier);
}

TEST(HostSettings, DescribeTheOneMainWindow) {
  const HostSettings settings = buildHostSettings();
  EXPECT_EQ(settings.productName, "Curiotheque");
  EXPECT_EQ(settings.window.label, "main");
  EXPECT_EQ(settings.window.startPage, "index.html");
  EXPECT_EQ(settings.window.title, "Curiotheque");
  EXPECT_EQ(settings.window.width, 800.0);
  EXPECT_EQ(settings.window.height, 600.0);
  EXPECT_TRUE(settings.window.resizable);
}

struct IconSummary {
  int translucentPixels = 0;
  std::set<std::tuple<int, int, int>> colours;
};

IconSummary summarize(const WindowIcon& icon) {
  IconSummary summary;
  // The bound i + 3 keeps all four bytes of a pixel in range, so empty data gives an empty
  // summary.
  for (std::size_t i = 0; i + 3 < icon.rgba.size(); i += 4) {
    summary.translucentPixels += icon.rgba[i + 3] == 255 ? 0 : 1;
    summary.colours.emplace(icon.rgba[i], icon.rgba[i + 1], icon.rgba[i + 2]);
  }
  return summary;
}

TEST(WindowIcon, IsAnOpaque32By32PictureWithABoxOnNearWhite) {
  const WindowIcon icon = buildHostSettings().icon;
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.height, 32);
  // 32 * 32 pixels * 4 bytes = 4096; the fixed indexes below rely on this check.
  ASSERT_EQ(icon.rgba.size(), 4096U);
  const IconSummary summary = summarize(icon);
  EXPECT_EQ(summary.translucentPixels, 0);
  EXPECT_GE(summary.colours.size(), 4U);
  EXPECT_GE(std::min({icon.rgba[0], icon.rgba[1], icon.rgba[2]}), 235) << "near-white corner";
  // Row 16, column 16: (16 * 32 + 16) * 4 = 2112 is the red byte and 2114 the blue one.
  const std::size_t centre = ((std::size_t{16} * 32) + 16) * 4;
  EXPECT_GT(icon.rgba[centre + 2], icon.rgba[centre]) << "the box front is blue";
}

}  // namespace
}  // namespace curiotheque
