#include "host_settings.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(std::string(kSchemeWord) + "://localhost", kPageOrigin);
  EXPECT_EQ(buildHostSettings().identifier, kApplicationIdentifier);
}

TEST(HostSettings, DescribeTheOneMainWindow) {
  const HostSettings settings = buildHostSettings();
  EXPECT_EQ(settings.productName, "Curiotheque");
  EXPECT_EQ(settings.version, "0.1.0");
  EXPECT_EQ(settings.window.label, "main");
  EXPECT_EQ(settings.window.startPage, "index.html");
  EXPECT_EQ(settings.window.title, "Curiotheque");
  EXPECT_EQ(settings.window.width, 800.0);
  EXPECT_EQ(settings.window.height, 600.0);
  EXPECT_TRUE(settings.window.resizable);
}

TEST(WindowIcon, IsAnOpaque32By32PictureWithABoxOnNearWhite) {
  const WindowIcon icon = buildHostSettings().icon;
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.height, 32);
  ASSERT_EQ(icon.rgba.size(), 4096U);
  std::set<std::tuple<int, int, int>> colours;
  for (std::size_t i = 0; i < icon.rgba.size(); i += 4) {
    EXPECT_EQ(icon.rgba[i + 3], 255) << "pixel " << i / 4;
    colours.emplace(icon.rgba[i], icon.rgba[i + 1], icon.rgba[i + 2]);
  }
  const auto corner = std::make_tuple(icon.rgba[0], icon.rgba[1], icon.rgba[2]);
  EXPECT_GE(std::get<0>(corner), 240);
  EXPECT_GE(std::get<1>(corner), 240);
  EXPECT_GE(std::get<2>(corner), 235);
  const auto centre = (16 * 32 + 16) * 4;
  EXPECT_GT(icon.rgba[centre + 2], icon.rgba[centre]) << "the box front is blue";
  EXPECT_GE(colours.size(), 4U);
}

}  // namespace
}  // namespace curiotheque
