#include <gtest/gtest.h>

#include "fixture_bundle.h"
#include "serve_bundle.h"

namespace curiotheque {
namespace {

// The web view keeps the page's storage, and so every user's library, under this origin.
TEST(PageOriginTest, IsFixedForGood) { EXPECT_EQ(kPageOrigin, "curiotheque://localhost"); }

TEST(PageOriginTest, EveryResponseNamesIt) {
  testing::FixtureBundle found({{"/index.html", "<!doctype html>"}});
  testing::FixtureBundle empty({});
  testing::FixtureBundle damaged({});
  damaged.addRaw("/index.html", {1, 2, 3});
  for (testing::FixtureBundle* fixture : {&found, &empty, &damaged}) {
    EXPECT_EQ(
        serveBundleRequest(fixture->bundle(), "curiotheque://localhost/").accessControlAllowOrigin,
        "curiotheque://localhost");
  }
}

}  // namespace
}  // namespace curiotheque
