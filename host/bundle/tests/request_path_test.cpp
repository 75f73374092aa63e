/*
 * Checks the reduction of request URLs to lookup paths with pairs of URL and expected path,
 * covering both origin forms, the cutting of query and fragment, slash handling and percent
 * decoding.
 */
#include "request_path.h"

#include <gtest/gtest.h>

#include <string>

namespace curiotheque {
namespace {

struct PathCase {
  std::string url;
  std::string path;
};

class RequestPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(RequestPathTest, ReducesTheUrlToTheLookupPath) {
  EXPECT_EQ(bundleRequestPath(GetParam().url), GetParam().path);
}

// "//" gives an empty path, since one slash goes from each end, while the escaped slash in "a%2F"
// survives because trimming happens before decoding. Incomplete or non-hex escapes stay as
// written. "%c0%ae" is not valid UTF-8, and each of its two bytes becomes U+FFFD, written here as
// EF BF BD. The dots of "%2e%2e" are decoded but not resolved.
INSTANTIATE_TEST_SUITE_P(
    Urls, RequestPathTest,
    ::testing::Values(PathCase{"curiotheque://localhost", "index.html"},
                      PathCase{"curiotheque://localhost/", "index.html"},
                      PathCase{"curiotheque://localhost/index.html", "index.html"},
                      PathCase{"curiotheque://localhost/index.html?x=1#top", "index.html"},
                      PathCase{"curiotheque://localhost/index.html#a?b", "index.html"},
                      PathCase{"curiotheque://localhost/index.html/", "index.html"},
                      PathCase{"curiotheque://localhost/index%2Ehtml", "index.html"},
                      PathCase{"curiotheque://localhost/assets/app.js", "assets/app.js"},
                      PathCase{"http://curiotheque.localhost/vite.svg", "vite.svg"},
                      PathCase{"no origin at all", "index.html"},
                      PathCase{"curiotheque://localhost//", ""},
                      PathCase{"curiotheque://localhost/a%2F", "a/"},
                      PathCase{"curiotheque://localhost/%", "%"},
                      PathCase{"curiotheque://localhost/%4", "%4"},
                      PathCase{"curiotheque://localhost/%G1", "%G1"},
                      PathCase{"curiotheque://localhost/%c0%ae", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                      PathCase{"curiotheque://localhost/\xFF"
                               "a",
                               "\xEF\xBF\xBD"
                               "a"},
                      PathCase{"curiotheque://localhost/%2e%2e/%2E%2E/etc", "../../etc"},
                      PathCase{"curiotheque://localhost/%E4%B9%A6", "\xE4\xB9\xA6"}));

}  // namespace
}  // namespace curiotheque
