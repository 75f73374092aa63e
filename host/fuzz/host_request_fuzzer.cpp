// Arbitrary requests to the host's services against a scratch data folder: every request gets an
// answer the page can read, a refusal says why, and nothing is ever written outside the folder.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_property.h"
#include "host_requests.h"
#include "serve_bundle.h"

namespace curiotheque {
namespace {

namespace fs = std::filesystem;
using fuzzing::require;

// The first character of the input picks one of these by remainder, so the order decides which
// method a stored input replays.
constexpr std::array<std::string_view, 5> kMethods{"GET", "PUT", "DELETE", "POST", "HEAD"};
constexpr std::array<std::string_view, 4> kHeaderNames{"If-Match", "If-None-Match", "Origin",
                                                       "X-Other"};
// Holds the statuses HostRequests answers with; a new one there aborts the run until it is listed
// here.
constexpr std::array<int, 9> kStatuses{200, 204, 400, 403, 404, 405, 412, 413, 500};

// Made once per run, removed when the run ends.
struct Sandbox {
  Sandbox() {
    std::string pattern = (fs::temp_directory_path() / "host-request-fuzz-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so root may be set only after it has
    // run.
    require(mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
    root = pattern;
    data = root / "data";
    fs::create_directory(data);
  }
  // The destructor deletes the folder, so a copy going out of scope would remove it under the
  // other.
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;
  Sandbox(Sandbox&&) = delete;
  Sandbox& operator=(Sandbox&&) = delete;
  ~Sandbox() {
    // Passing an error code keeps a failed cleanup from throwing out of the destructor.
    std::error_code error;
    fs::remove_all(root, error);
  }

  fs::path root;
  fs::path data;
};

// Splits the input at NUL bytes: method selector, URL path, header value, body.
HostRequest requestFrom(std::string_view input) {
  // Each call takes the text up to the next NUL and drops it from the input, so the calls must
  // stay in field order. Once no NUL is left, the rest is one part and later calls give empty
  // ones.
  auto next = [&input] {
    const auto end = input.find('\0');
    const std::string_view part = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    return part;
  };
  const std::string_view selector = next();
  // One byte makes two choices: 'Q' is 81, so 81 % 5 = 1 picks PUT and 81 / 8 = 10, 10 % 4 = 2
  // picks Origin.
  const auto choice = selector.empty() ? 0U : static_cast<unsigned char>(selector.front());
  HostRequest request{.method = std::string(kMethods[choice % kMethods.size()]),
                      .url = std::string(kPageOrigin) + std::string(next()),
                      .headers = {},
                      .body = {}};
  const std::string_view value = next();
  // An empty value leaves the header out, which the host treats differently from a header that is
  // present but empty.
  if (!value.empty()) {
    request.headers.emplace_back(kHeaderNames[(choice / 8) % kHeaderNames.size()], value);
  }
  request.body = input;
  return request;
}

void checkRequest(std::string_view input) {
  // Both live for the whole run, so a request can meet files stored by earlier ones.
  static const Sandbox where;
  static const HostRequests host(where.data, 4096);
  const HostResponse response = host.answer(requestFrom(input));
  require(std::ranges::find(kStatuses, response.status) != kStatuses.end(),
          "the status is one the host promises");
  if (response.status >= 400) {
    require(!response.body.empty(), "a refusal says why");
    require(!response.broadcastScript, "a refusal tells no window of a change");
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(where.root)) {
    require(entry.path() == where.data, "nothing is written beside the data folder");
  }
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(where.data)) {
    const fs::path relative = fs::relative(entry.path(), where.data);
    // The first component tells where an entry belongs: "library/a.json" gives "library".
    const std::string first = relative.begin()->string();
    require(first == "library" || first == "library-location",
            "only the library folder and the location are written");
  }
}

}  // namespace
}  // namespace curiotheque

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  curiotheque::checkRequest({reinterpret_cast<const char*>(data), size});
  return 0;
}
