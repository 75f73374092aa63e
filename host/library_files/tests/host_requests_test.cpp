/*
 * Drives HostRequests through its public answer method, each test on a scratch folder of its own,
 * and checks both the response and what ends up on disk. The tests cover the order of reads,
 * preconditioned writes and removals, changes made to files by other means, the script sent to the
 * windows, the location choice with the status, refused input and a failed write. Expected tags
 * come from contentTag, the hash of the text, so a test can name the tag of any version without
 * first asking the host for it.
 */
#include "host_requests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "content_tag.h"
#include "scratch_folder.h"

namespace curiotheque {
namespace {

namespace fs = std::filesystem;
using testing::fileText;
using testing::ScratchFolder;

const std::string kOrigin = "curiotheque://localhost";
// Mixes multibyte characters with JSON escapes. In a raw literal the backslashes are part of the
// text, so any decoding or re-encoding on the way would show up as a difference.
const std::string kLibrary = R"({"items":[{"name":"三体 \"quoted\"","notes":"é\n"}]})";

// Puts `path` after the host's own origin. A request from elsewhere has to be built by hand, as
// the last exchange below does.
HostRequest request(std::string method, const std::string& path, std::string body = {},
                    HeaderList headers = {}) {
  return {.method = std::move(method),
          .url = kOrigin + path,
          .headers = std::move(headers),
          .body = std::move(body)};
}

// Compares names exactly, so it expects the spelling the host writes. A missing header gives an
// empty string, which fails against any expected value.
std::string headerOf(const HostResponse& response, std::string_view name) {
  for (const auto& [key, value] : response.headers) {
    if (key == name) {
      return value;
    }
  }
  return {};
}

// In an ETag header the tag stands in double quotes; the broadcast script carries it without this
// extra pair.
std::string etagOf(std::string_view text) { return "\"" + contentTag(text) + "\""; }

struct Exchange {
  HostRequest request;
  int status;
  std::optional<std::string> body;  // checked when given
  std::string etag;                 // checked when not empty
};

// One folder through a life of reads, writes, preconditions, listings and removals, in order.
TEST(HostRequests, AnswerTheFolderContractInOrder) {
  const ScratchFolder data;
  const HostRequests host(data.path());
  // One added space is enough to change the content, and so its tag, while the text stays valid
  // JSON.
  const std::string edited = kLibrary + " ";
  // Each step builds on the files the earlier ones left, so the order matters. "If-Match: *" fails
  // while the file is missing, and "If-None-Match: *" succeeds once and then fails. Of the two
  // tags in the later "if-match" list, one matching the current text is enough, and the lower-case
  // header name counts too. File 2 is written before file 1, so the listing shows that names are
  // sorted. The second DELETE of the same file still answers 204.
  const std::vector<Exchange> exchanges{
      {request("GET", "/.host/files/curiotheque.json"), 404, std::nullopt, ""},
      {request("GET", "/.host/files/?prefix=curiotheque"), 200, "[]", ""},
      {request("PUT", "/.host/files/curiotheque.json", kLibrary, {{"If-Match", "*"}}), 412,
       std::nullopt, ""},
      {request("PUT", "/.host/files/curiotheque.json", kLibrary, {{"If-None-Match", "*"}}), 204, "",
       etagOf(kLibrary)},
      {request("GET", "/.host/files/curiotheque.json"), 200, kLibrary, etagOf(kLibrary)},
      {request("PUT", "/.host/files/curiotheque.json", "x", {{"If-None-Match", "*"}}), 412,
       std::nullopt, ""},
      {request("PUT", "/.host/files/curiotheque.json", edited, {{"If-Match", "\"0000\""}}), 412,
       std::nullopt, ""},
      {request("PUT", "/.host/files/curiotheque.json", edited,
               {{"if-match", "\"0000\", " + etagOf(kLibrary)}}),
       204, "", etagOf(edited)},
      {request("GET", "/.host/files/curiotheque.json"), 200, edited, etagOf(edited)},
      {request("PUT", "/.host/files/curiotheque_data_unreadable_2.json", "{"), 204, "", ""},
      {request("PUT", "/.host/files/curiotheque_data_unreadable_1.json", ""), 204, "", etagOf("")},
      {request("GET", "/.host/files/curiotheque_data_unreadable_1.json"), 200, "", etagOf("")},
      {request("GET", "/.host/files/?prefix=curiotheque_data"), 200,
       R"(["curiotheque_data_unreadable_1.json","curiotheque_data_unreadable_2.json"])", ""},
      {request("GET", "/.host/files/?prefix=curiotheque%5Fdata_unreadable_2"), 200,
       R"(["curiotheque_data_unreadable_2.json"])", ""},
      {request("GET", "/.host/files/"), 200,
       R"(["curiotheque.json","curiotheque_data_unreadable_1.json","curiotheque_data_unreadable_2.json"])",
       ""},
      {request("DELETE", "/.host/files/curiotheque_data_unreadable_2.json"), 204, "", ""},
      {request("DELETE", "/.host/files/curiotheque_data_unreadable_2.json"), 204, "", ""},
      {request("GET", "/.host/files/curiotheque_data_unreadable_2.json"), 404, std::nullopt, ""},
      {request("POST", "/.host/files/curiotheque.json", "x"), 405, std::nullopt, ""},
      {request("PUT", "/.host/files/", "x"), 405, std::nullopt, ""},
      {request("GET", "/.host/elsewhere"), 404, std::nullopt, ""},
      {request("PUT", "/.host/status"), 405, std::nullopt, ""},
      {request("GET", "/.host/files/curiotheque.json", "", {{"Origin", "https://example.org"}}),
       403, std::nullopt, ""},
      {{.method = "GET", .url = "https://example.org/.host/status", .headers = {}, .body = {}},
       403,
       std::nullopt,
       ""},
  };
  for (std::size_t step = 0; step < exchanges.size(); ++step) {
    const Exchange& exchange = exchanges[step];
    // Names the step in a failure message, since many steps share the same method and URL.
    SCOPED_TRACE("step " + std::to_string(step) + ": " + exchange.request.method + " " +
                 exchange.request.url);
    const HostResponse response = host.answer(exchange.request);
    // The body is printed on a mismatch because for an error it holds the reason.
    EXPECT_EQ(response.status, exchange.status) << response.body;
    if (exchange.body) {
      EXPECT_EQ(response.body, *exchange.body);
    }
    if (!exchange.etag.empty()) {
      EXPECT_EQ(headerOf(response, "ETag"), exchange.etag);
    }
    // Whatever the step, an error must be plain text with a reason, so this holds for the steps
    // that leave the body unchecked as well.
    if (response.status >= 400) {
      EXPECT_EQ(headerOf(response, "Content-Type"), "text/plain; charset=utf-8");
      EXPECT_FALSE(response.body.empty());
    }
  }
  // Shows that the refused requests at the end, such as the POST to this file, left the last
  // accepted text in place.
  EXPECT_EQ(fileText(data.path() / "library" / "curiotheque.json"), edited);
}

// The tags the host remembers between saves never hide a change made behind its back.
TEST(HostRequests, RefuseAPreconditionAfterTheFileChangedOutsideTheHost) {
  const ScratchFolder data;
  const HostRequests host(data.path());
  const fs::path file = data.path() / "library" / "curiotheque.json";
  ASSERT_EQ(host.answer(request("PUT", "/.host/files/curiotheque.json", "[1]")).status, 204);
  const auto written = fs::last_write_time(file);
  // "[2]" is as long as "[1]", so the size alone cannot reveal the change; the remembered tag has
  // to be dropped because of the time.
  std::ofstream(file, std::ios::binary) << "[2]";
  // Set by hand, because two writes in quick succession could get the same time on a file system
  // with coarse timestamps.
  fs::last_write_time(file, written + std::chrono::seconds(1));
  EXPECT_EQ(host.answer(request("PUT", "/.host/files/curiotheque.json", "[3]",
                                {{"If-Match", etagOf("[1]")}}))
                .status,
            412);
  // The tag of the outside text is accepted, so the host has read and hashed the file again, not
  // merely forgotten the old tag.
  EXPECT_EQ(host.answer(request("PUT", "/.host/files/curiotheque.json", "[3]",
                                {{"If-Match", etagOf("[2]")}}))
                .status,
            204);
  // The tag of "[3]" was right until this removal. A missing file matches no tag, so the save must
  // fail and must not bring the file back.
  fs::remove(file);
  EXPECT_EQ(host.answer(request("PUT", "/.host/files/curiotheque.json", "[4]",
                                {{"If-Match", etagOf("[3]")}}))
                .status,
            412);
  EXPECT_FALSE(fs::exists(file));
}

// A write announces the file with its new tag and a removal announces it with null. The whole
// script is compared, as the page's listener depends on the event name and on both fields of the
// detail.
TEST(HostRequests, TellEveryWindowOfEachWriteAndRemoval) {
  const ScratchFolder data;
  const HostRequests host(data.path());
  const HostResponse written = host.answer(request("PUT", "/.host/files/curiotheque.json", "[]"));
  EXPECT_EQ(written.broadcastScript,
            "dispatchEvent(new CustomEvent(\"curiotheque-host-stored\", { detail: { file: "
            "\"curiotheque.json\", tag: \"" +
                contentTag("[]") + "\" } }));");
  const HostResponse removed = host.answer(request("DELETE", "/.host/files/curiotheque.json"));
  EXPECT_EQ(removed.broadcastScript,
            "dispatchEvent(new CustomEvent(\"curiotheque-host-stored\", { detail: { file: "
            "\"curiotheque.json\", tag: null } }));");
  // Reading changes nothing, so there is nothing to tell the windows.
  EXPECT_FALSE(host.answer(request("GET", "/.host/files/?prefix=")).broadcastScript);
  // x.json does not exist, so the precondition fails, and a refused write must stay silent as
  // well.
  EXPECT_FALSE(host.answer(request("PUT", "/.host/files/x.json", "[]", {{"If-Match", "\"1\""}}))
                   .broadcastScript);
}

TEST(HostRequests, RecordTheLocationAndReportItWithTheFilesSizeAndFreeSpace) {
  const ScratchFolder data;
  const HostRequests host(data.path());
  const std::string folder = (data.path() / "library").string();
  // Asked before any write: the location falls back to web and the size of the missing library
  // file is null, yet both paths are already known. The comparison stops at freeBytes, whose value
  // depends on the disk.
  const std::string before = host.answer(request("GET", "/.host/status")).body;
  EXPECT_TRUE(before.starts_with(R"({"location":"web","folder":")" + folder +
                                 R"(","libraryFile":")" + folder +
                                 R"(/curiotheque.json","libraryBytes":null,"freeBytes":)"))
      << before;

  EXPECT_EQ(host.answer(request("PUT", "/.host/location", "file")).status, 204);
  EXPECT_EQ(host.answer(request("PUT", "/.host/files/curiotheque.json", kLibrary)).status, 204);
  const std::string after = host.answer(request("GET", "/.host/status")).body;
  EXPECT_TRUE(after.starts_with(R"({"location":"file",)")) << after;
  // size() counts bytes, not characters, which is what the file's size on disk must equal. The
  // comma after the number keeps a longer number with the same first digits from matching.
  EXPECT_NE(after.find(R"("libraryBytes":)" + std::to_string(kLibrary.size()) + ","),
            std::string::npos)
      << after;
  EXPECT_EQ(fileText(data.path() / "library-location"), "file");

  // Only the exact words are accepted: no capitals, no line break at the end and no empty body.
  for (const std::string body : {"", "File", "file\n", "disk", "web file"}) {
    EXPECT_EQ(host.answer(request("PUT", "/.host/location", body)).status, 400) << body;
  }
  // The choice made before the loop is still there, so a bad word neither clears nor replaces it.
  EXPECT_EQ(fileText(data.path() / "library-location"), "file");
  EXPECT_EQ(host.answer(request("PUT", "/.host/location", "web")).status, 204);
  EXPECT_EQ(fileText(data.path() / "library-location"), "web");
}

// Each refused request leaves every file inside and beside the data folder as it was.
TEST(HostRequests, RefuseBadInputAndWriteNothing) {
  const ScratchFolder sandbox;
  // The data folder lies one level down, so a name that climbs out of it would still land inside
  // the sandbox. From data/library, "../../escaped.json" would appear as escaped.json beside data,
  // where contents() lists it.
  const fs::path data = sandbox.path() / "data";
  // A limit of 16 bytes lets the size check be tried with tiny bodies.
  const HostRequests host(data, 16);
  ASSERT_EQ(host.answer(request("PUT", "/.host/files/curiotheque.json", "kept")).status, 204);
  // Taken after one accepted write, so the comparison covers an existing file as well as new ones.
  const std::vector<std::string> before = sandbox.contents();

  // 116 letters and ".json" make 121 characters, one more than the longest name accepted below.
  const std::string tooLong = std::string(116, 'a') + ".json";
  // Slashes are tried both plain and percent-encoded, because a name must be judged after
  // decoding. The two bad texts are an overlong encoding of "." and a three-byte character cut
  // after two bytes. A body of 17 bytes is over the limit for a file and answers 413, while for
  // the location it is just an unknown word and answers 400.
  const std::vector<std::pair<HostRequest, int>> refused{
      {request("PUT", "/.host/files/a%2Fb.json", "x"), 400},
      {request("PUT", "/.host/files/a/b.json", "x"), 400},
      {request("PUT", "/.host/files/..%2F..%2Fescaped.json", "x"), 400},
      {request("PUT", "/.host/files/../escaped.json", "x"), 400},
      {request("PUT", "/.host/files/%2Ftmp%2Fescaped.json", "x"), 400},
      {request("PUT", "/.host/files/a..json", "x"), 400},
      {request("PUT", "/.host/files/.hidden.json", "x"), 400},
      {request("PUT", "/.host/files/.curiotheque.json.tmp", "x"), 400},
      {request("PUT", "/.host/files/notes.txt", "x"), 400},
      {request("PUT", "/.host/files/a%00.json", "x"), 400},
      {request("PUT", "/.host/files/caf%C3%A9.json", "x"), 400},
      {request("PUT", "/.host/files/" + tooLong, "x"), 400},
      {request("GET", "/.host/files/" + tooLong), 400},
      {request("DELETE", "/.host/files/..%2Fcuriotheque.json"), 400},
      {request("PUT", "/.host/files/curiotheque.json", "bad \xC0\xAE utf-8"), 400},
      {request("PUT", "/.host/files/curiotheque.json", "cut \xE2\x82"), 400},
      {request("PUT", "/.host/files/curiotheque.json", std::string(17, 'x')), 413},
      {request("PUT", "/.host/location", std::string(17, 'x')), 400},
  };
  for (const auto& [bad, status] : refused) {
    EXPECT_EQ(host.answer(bad).status, status) << bad.url;
  }
  // Names and texts are compared together, so a new file, a lost one or a changed one would each
  // be noticed.
  EXPECT_EQ(sandbox.contents(), before);
  // The other side of both limits: a name of 120 characters and a body of exactly 16 bytes are
  // accepted.
  EXPECT_EQ(
      host.answer(request("PUT", "/.host/files/" + std::string(115, 'a') + ".json", "x")).status,
      204);
  EXPECT_EQ(
      host.answer(request("PUT", "/.host/files/curiotheque.json", std::string(16, 'x'))).status,
      204);
}

TEST(HostRequests, AnswerAFailedWriteWithAnErrorAndKeepTheOldText) {
  const ScratchFolder data;
  const HostRequests host(data.path());
  ASSERT_EQ(host.answer(request("PUT", "/.host/files/curiotheque.json", kLibrary)).status, 204);
  // A folder where the temporary file would go makes the write fail before the rename.
  fs::create_directory(data.path() / "library" / ".curiotheque.json.tmp");
  const HostResponse failed = host.answer(request("PUT", "/.host/files/curiotheque.json", "[]"));
  EXPECT_EQ(failed.status, 500);
  // The reason has to name the file concerned. Here the name comes as part of the temporary file's
  // path.
  EXPECT_NE(failed.body.find("curiotheque.json"), std::string::npos) << failed.body;
  // No window may be told of a text that was not stored.
  EXPECT_FALSE(failed.broadcastScript);
  EXPECT_EQ(host.answer(request("GET", "/.host/files/curiotheque.json")).body, kLibrary);
}

}  // namespace
}  // namespace curiotheque
