/*
 * Tests the whole path from request URL to response on small tables built with FixtureBundle. One
 * parameterised suite covers requests answered with status 200, including those that fall back to
 * the page document, and another covers the 500 answers. Further tests pin down the candidate
 * order, the platform's separators and the handling of a damaged document.
 */
#include "serve_bundle.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture_bundle.h"

namespace curiotheque {
namespace {

using testing::bodyText;
using testing::FixtureBundle;

const std::string kIndex = "<!doctype html>\n<html><body>page</body></html>\n";
const std::string kScript = "export const answer = 42;\n";
const std::string kStyle = "body { margin: 0 }\n";
// Starts like an HTML document, so only the extension can make it an SVG picture.
const std::string kIcon = "<!-- icon --><svg xmlns=\"http://www.w3.org/2000/svg\"/>";
const std::string kDocs = "<!doctype html>docs";
const std::string kAbout = "<!doctype html>about";
// FF and FE are invalid in UTF-8. As the entry is not HTML, they must reach the response
// unchanged.
const std::string kNotes = "notes \xFF\xFE end";

// The table holds a root document, a folder with its own index, a page reachable without ".html",
// and two files with invalid UTF-8, of which only the HTML one gets repaired.
FixtureBundle shippedLike() {
  return FixtureBundle({{"/index.html", kIndex},
                        {"/assets/index-Ab1_x.js", kScript},
                        {"/assets/index-Cd2-y.css", kStyle},
                        {"/vite.svg", kIcon},
                        {"/docs/index.html", kDocs},
                        {"/about.html", kAbout},
                        {"/broken.html", "<p>\xC0\xAE caf\xC3\xA9 \xE2\x82</p>"},
                        {"/notes.txt", kNotes}});
}

struct ServeCase {
  std::string path;  // appended to the origin
  std::string contentType;
  std::string body;
};

class ServeBundleTest : public ::testing::TestWithParam<ServeCase> {};

TEST_P(ServeBundleTest, AnswersWithTheEntryOrThePageDocument) {
  // The fixture is a named local because the table returned by bundle() refers to its storage
  // during the request.
  FixtureBundle fixture = shippedLike();
  const BundleResponse response =
      serveBundleRequest(fixture.bundle(), std::string(kPageOrigin) + GetParam().path);
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.contentType, GetParam().contentType);
  EXPECT_EQ(response.accessControlAllowOrigin, kPageOrigin);
  EXPECT_EQ(bodyText(response.body), GetParam().body);
}

// "/docs" misses as "/docs" and "/docs.html" and is found as "/docs/index.html". "/broken" is
// repaired although the request lacks ".html": C0 and AE turn into one U+FFFD each, and the
// cut-off E2 82 into a single one, while the valid "é" stays. "/missing.js" receives the document,
// and the signature makes it "text/html" despite the extension.
INSTANTIATE_TEST_SUITE_P(
    Requests, ServeBundleTest,
    ::testing::Values(ServeCase{"", "text/html", kIndex}, ServeCase{"/", "text/html", kIndex},
                      ServeCase{"/index.html", "text/html", kIndex},
                      ServeCase{"/index.html?x=1#top", "text/html", kIndex},
                      ServeCase{"/index.html/", "text/html", kIndex},
                      ServeCase{"/index%2Ehtml", "text/html", kIndex},
                      ServeCase{"//index.html", "text/html", kIndex},
                      ServeCase{"/assets/index-Ab1_x.js", "text/javascript", kScript},
                      ServeCase{"/assets//index-Ab1_x.js", "text/javascript", kScript},
                      ServeCase{"/assets/index-Cd2-y.css", "text/css", kStyle},
                      ServeCase{"/vite.svg", "image/svg+xml", kIcon},
                      ServeCase{"/notes.txt", "text/plain", kNotes},
                      ServeCase{"/about", "text/html", kAbout},
                      ServeCase{"/docs", "text/html", kDocs},
                      ServeCase{"/docs/", "text/html", kDocs},
                      ServeCase{"/broken", "text/html",
                                "<p>\xEF\xBF\xBD\xEF\xBF\xBD caf\xC3\xA9 \xEF\xBF\xBD</p>"},
                      ServeCase{"/nothing-here", "text/html", kIndex},
                      ServeCase{"/missing.js", "text/html", kIndex}));

// Hostile requests can only ever reach entries of the table; everything else gets the document.
INSTANTIATE_TEST_SUITE_P(
    HostileRequests, ServeBundleTest,
    ::testing::Values(
        ServeCase{"/%", "text/html", kIndex}, ServeCase{"/%G1", "text/html", kIndex},
        ServeCase{"/%c0%ae", "text/html", kIndex},
        ServeCase{"/%c0%ae%c0%ae/index.html", "text/html", kIndex},
        ServeCase{"/\xFF\xFE\xC0", "text/html", kIndex},
        ServeCase{"/../../etc/passwd", "text/html", kIndex},
        ServeCase{"/%2e%2e/%2e%2e/etc/passwd", "text/html", kIndex},
        ServeCase{"/assets/../index.html", "text/html", kIndex},
        ServeCase{"/..\\..\\etc\\passwd", "text/html", kIndex},
        ServeCase{"/%00", "text/html", kIndex},
        ServeCase{"/" + std::string(std::size_t{64} * 1024, 'a'), "text/html", kIndex},
        ServeCase{"/" + std::string(std::size_t{64} * 1024, '%'), "text/html", kIndex}));

TEST(ServeBundleBackslashTest, SeparatesFoldersOnlyOnWindows) {
  FixtureBundle fixture = shippedLike();
  const BundleResponse response =
      serveBundleRequest(fixture.bundle(), std::string(kPageOrigin) + "/assets\\index-Ab1_x.js");
#ifdef _WIN32
  EXPECT_EQ(bodyText(response.body), kScript);
#else
  // Here the backslash is an ordinary character, so the request is one component named
  // "assets\index-Ab1_x.js". No key matches it and the document is served.
  EXPECT_EQ(bodyText(response.body), kIndex);
#endif
}

// Each body names the kind of entry, and the names drop out one by one: "guide" exists in all
// three forms, "book" lacks the bare one, and "shelf" has only the folder index.
TEST(ResolveBundlePathTest, TriesTheCandidatesInOrder) {
  FixtureBundle fixture({{"/index.html", kIndex},
                         {"/guide", "bare"},
                         {"/guide.html", "html"},
                         {"/guide/index.html", "folder"},
                         {"/book.html", "html"},
                         {"/book/index.html", "folder"},
                         {"/shelf/index.html", "folder"}});
  const PageBundle& bundle = fixture.bundle();
  EXPECT_EQ(resolveBundlePath(bundle, "guide")->key, "/guide");
  EXPECT_EQ(resolveBundlePath(bundle, "book")->key, "/book.html");
  EXPECT_EQ(resolveBundlePath(bundle, "shelf")->key, "/shelf/index.html");
  EXPECT_EQ(resolveBundlePath(bundle, "nothing")->key, "/index.html");
  // Without "/index.html" the last candidate fails too, which is the only way to get an empty
  // result.
  FixtureBundle withoutDocument({{"/app.js", kScript}});
  EXPECT_EQ(resolveBundlePath(withoutDocument.bundle(), "nothing"), std::nullopt);
}

struct FailureCase {
  std::string url;
  std::string body;
};

class ServeBundleFailureTest : public ::testing::TestWithParam<FailureCase> {};

// The table has no "/index.html", so an unknown path cannot fall back to a document and has to
// fail. The two damaged entries differ: one is not a proper stream from the start, the other a
// real stream short of its last two bytes.
TEST_P(ServeBundleFailureTest, AnswersWithPlainTextStatus500) {
  FixtureBundle fixture({{"/app.js", kScript}});
  fixture.addRaw("/broken.js", {0x1B, 0xFF, 0x00, 0x12});
  const std::vector<std::uint8_t> truncated = testing::brotliCompress(std::string(4000, 'z') + "!");
  fixture.addRaw("/cut.js", {truncated.begin(), truncated.end() - 2});
  const BundleResponse response = serveBundleRequest(fixture.bundle(), GetParam().url);
  EXPECT_EQ(response.status, 500);
  EXPECT_EQ(response.contentType, "text/plain");
  EXPECT_EQ(response.accessControlAllowOrigin, kPageOrigin);
  EXPECT_EQ(bodyText(response.body), GetParam().body);
}

// The message carries the reduced path and not the URL: the query and fragment are gone, "%20"
// appears as a space, and the root shows up as "index.html".
INSTANTIATE_TEST_SUITE_P(
    MissingDocumentOrDamagedEntry, ServeBundleFailureTest,
    ::testing::Values(FailureCase{"curiotheque://localhost/", "asset not found: index.html"},
                      FailureCase{"curiotheque://localhost/gone?x#y", "asset not found: gone"},
                      FailureCase{"curiotheque://localhost/a%20b", "asset not found: a b"},
                      FailureCase{"curiotheque://localhost/broken.js", "asset damaged: broken.js"},
                      FailureCase{"curiotheque://localhost/cut.js", "asset damaged: cut.js"}));

// Removing the final byte leaves a stream whose beginning may still decode, yet none of that text
// may appear in the response.
TEST(ServeBundleDamageTest, ADamagedDocumentIsNeverServedInPart) {
  FixtureBundle fixture({});
  const std::vector<std::uint8_t> document = testing::brotliCompress(kIndex);
  fixture.addRaw("/index.html", {document.begin(), document.end() - 1});
  const BundleResponse response = serveBundleRequest(fixture.bundle(), "curiotheque://localhost/x");
  EXPECT_EQ(response.status, 500);
  // "x" reached the damaged document through the fallback, and the message names the requested
  // path and not the entry's key.
  EXPECT_EQ(bodyText(response.body), "asset damaged: x");
}

}  // namespace
}  // namespace curiotheque
