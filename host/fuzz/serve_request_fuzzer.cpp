// Arbitrary request URLs against a small table of real Brotli entries: every request gets a
// complete answer, and that answer only ever holds a file of the table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fixture_bundle.h"
#include "fuzz_property.h"
#include "request_path.h"
#include "serve_bundle.h"
#include "utf8_lossy.h"

namespace curiotheque {
namespace {

using fuzzing::require;
using testing::FixtureBundle;

using Files = std::vector<std::pair<std::string, std::string>>;

// The broken page and the notes both hold invalid UTF-8, to show that documents are repaired and
// other files are not. The font holds NUL bytes, so its length is given: without it the string
// would end after "wOF2".
const Files kWithDocument = {{"/index.html", "<!doctype html>\n<html><body>page</body></html>\n"},
                             {"/assets/index-Ab1_x.js", "export const answer = 42;\n"},
                             {"/assets/index-Cd2-y.css", "body { margin: 0 }\n"},
                             {"/vite.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
                             {"/docs/index.html", "<!doctype html>docs"},
                             {"/about.html", "<!doctype html>about"},
                             {"/broken.html", "<p>\xC0\xAE caf\xC3\xA9 \xE2\x82</p>"},
                             {"/notes.txt", "notes \xFF\xFE end"},
                             {"/fonts/face.woff2", std::string("wOF2\0\1\0\0", 8)}};

// Without the page document even the last fallback misses, which is the only way to a 500.
const Files kWithoutDocument = {{"/about.html", "<!doctype html>about"},
                                {"/notes.txt", "notes \xFF\xFE end"}};

struct Table {
  FixtureBundle fixture;
  PageBundle bundle;
  std::vector<std::string> servedBodies;  // as served: documents made valid UTF-8
};

// Builds the table and its expected bodies from the same list; the bundle is taken after the last
// file is added, so that it covers them all.
Table makeTable(const Files& files) {
  Table table{FixtureBundle({}), {}, {}};
  for (const auto& [key, bytes] : files) {
    table.fixture.addRaw(key, testing::brotliCompress(bytes));
    // For "/broken.html" the expected body has two U+FFFD for C0 AE and one for the cut-off E2 82,
    // while "/notes.txt" is expected byte for byte.
    table.servedBodies.push_back(key.ends_with(".html") ? toValidUtf8(bytes) : bytes);
  }
  table.bundle = table.fixture.bundle();
  return table;
}

// Tests membership only: a body passes if it equals any file of the table, whichever one the URL
// asked for.
bool isServedBody(const Table& table, const std::vector<std::uint8_t>& body) {
  return std::ranges::find(table.servedBodies, testing::bodyText(body)) != table.servedBodies.end();
}

// Printable ASCII alone passes, which rules out a line break that would end the header early.
bool isHeaderValue(std::string_view value) {
  return !value.empty() && std::ranges::all_of(value, [](char c) { return c >= ' ' && c <= '~'; });
}

void checkCommonHeaders(const BundleResponse& response) {
  require(response.accessControlAllowOrigin == kPageOrigin, "every answer names the page origin");
  require(isHeaderValue(response.contentType), "Content-Type is a plain header value");
}

void checkRequest(std::string_view url) {
  // Built on the first input and kept, so the files are compressed once rather than for every
  // input.
  static const Table withDocument = makeTable(kWithDocument);
  static const Table withoutDocument = makeTable(kWithoutDocument);

  const BundleResponse served = serveBundleRequest(withDocument.bundle, url);
  checkCommonHeaders(served);
  require(served.status == 200, "a table holding the document answers every request");
  require(isServedBody(withDocument, served.body), "the body is a file of the table");
  // The URL goes in as it came, without passing through bundleRequestPath first.
  require(resolveBundlePath(withDocument.bundle, url).has_value(),
          "any raw path finds an entry while the document is there");

  const BundleResponse missing = serveBundleRequest(withoutDocument.bundle, url);
  checkCommonHeaders(missing);
  // This table still holds two files, so a hit is allowed; only a miss reaches the checks of the
  // failure text below.
  if (missing.status == 200) {
    require(isServedBody(withoutDocument, missing.body), "the body is a file of the table");
    return;
  }
  require(missing.status == 500, "a failed lookup answers 500");
  require(missing.contentType == "text/plain", "the failure is plain text");
  // The message is expected to carry the path as bundleRequestPath gives it, not the raw URL.
  const std::string expected = "asset not found: " + bundleRequestPath(url);
  require(testing::bodyText(missing.body) == expected, "the failure names the requested path");
  // Valid text passes through toValidUtf8 unchanged, so equality shows that the path was already
  // valid even when the URL was not.
  require(toValidUtf8(expected) == expected, "the failure text is valid UTF-8");
}

}  // namespace
}  // namespace curiotheque

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  curiotheque::checkRequest({reinterpret_cast<const char*>(data), size});
  return 0;
}
