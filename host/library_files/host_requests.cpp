/*
 * Answers the page's requests below "/.host/" for the library's status, its recorded location and
 * its files. A request first passes the origin check, then is sent on by path and method, and a
 * file name is decoded and checked before the folder is touched. Reads and writes return the
 * content's tag as an ETag, which a later write can send back in If-Match to be refused if the
 * content has changed. Tags are remembered with the file's size and change time, so that check can
 * often skip reading the file. Successful writes and removals also carry a script announcing the
 * change.
 */
#include "host_requests.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "content_tag.h"
#include "file_names.h"
#include "json_text.h"
#include "library_location.h"
#include "request_path.h"
#include "serve_bundle.h"
#include "utf8_lossy.h"

namespace curiotheque {
namespace {

constexpr std::string_view kFilesPath = "/.host/files/";
constexpr std::string_view kStatusPath = "/.host/status";
constexpr std::string_view kLocationPath = "/.host/location";

HostResponse plain(int status, std::string reason) {
  return {.status = status,
          .headers = {{"Content-Type", "text/plain; charset=utf-8"}},
          .body = std::move(reason),
          .broadcastScript = std::nullopt};
}

HostResponse json(std::string body) {
  return {.status = 200,
          .headers = {{"Content-Type", "application/json; charset=utf-8"}},
          .body = std::move(body),
          .broadcastScript = std::nullopt};
}

HostResponse noContent() {
  return {.status = 204, .headers = {}, .body = {}, .broadcastScript = std::nullopt};
}

// Header names match in any letter case. The casts matter because std::tolower is undefined for
// negative values, which a plain char can hold.
bool sameLetters(std::string_view left, std::string_view right) {
  return std::ranges::equal(left, right, [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

// The first match wins. The view points into the request, so it must not outlive it; an empty
// value is still a present header.
std::optional<std::string_view> header(const HostRequest& request, std::string_view name) {
  for (const auto& [key, value] : request.headers) {
    if (sameLetters(key, name)) {
      return value;
    }
  }
  return std::nullopt;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string quotedTag(std::string_view tag) { return "\"" + std::string(tag) + "\""; }

// If-Match: "*" or a list of quoted tags, one of which must be the current one.
bool matchesAny(std::string_view list, const std::optional<std::string>& currentTag) {
  // Without a current tag there is no file, so even "*" fails and the write is refused.
  if (!currentTag) {
    return false;
  }
  if (trimmed(list) == "*") {
    return true;
  }
  // The quotes are part of the comparison: a bare tag or one prefixed with W/ does not match.
  const std::string wanted = quotedTag(*currentTag);
  while (!list.empty()) {
    const auto comma = list.find(',');
    if (trimmed(list.substr(0, comma)) == wanted) {
      return true;
    }
    // With no comma left, comma + 1 would wrap to 0 and the loop would see the same list forever;
    // an empty view ends it.
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
  }
  return false;
}

// Pairs are split before the value is decoded, so an encoded "&" stays inside it. A missing key
// and a key without "=" both give an empty string.
std::string queryValue(std::string_view query, std::string_view key) {
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const auto equals = pair.find('=');
    if (pair.substr(0, equals) == key) {
      return equals == std::string_view::npos ? "" : percentDecode(pair.substr(equals + 1));
    }
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
  }
  return {};
}

// A null tag tells the windows that the file was removed. Name and tag are written as JSON
// strings, which also serve as script literals.
std::string storedEventScript(std::string_view name, const std::optional<std::string>& tag) {
  return "dispatchEvent(new CustomEvent(" + jsonString(kStoredEventName) +
         ", { detail: { file: " + jsonString(name) + ", tag: " + (tag ? jsonString(*tag) : "null") +
         " } }));";
}

std::string jsonNumberOrNull(const std::optional<std::uintmax_t>& number) {
  return number ? std::to_string(*number) : "null";
}

}  // namespace

HostRequests::HostRequests(const std::filesystem::path& dataFolder, std::size_t bodyLimit)
    : dataFolder_(dataFolder), folder_(dataFolder / kLibraryFolderName), bodyLimit_(bodyLimit) {}

HostResponse HostRequests::answer(const HostRequest& request) const {
  const std::optional<std::string_view> origin = header(request, "Origin");
  // A request without an Origin header is let through, but one that is present must match exactly.
  // The prefix test on the URL also keeps the substr below within range.
  if ((origin && *origin != kPageOrigin) || !request.url.starts_with(kPageOrigin)) {
    return plain(403, "only the page's own origin may ask the host");
  }
  std::string_view target = std::string_view(request.url).substr(kPageOrigin.size());
  // The fragment goes first, so a "?" inside it starts no query: "/.host/files/?prefix=a#b?c"
  // leaves the query "prefix=a".
  target = target.substr(0, target.find('#'));
  const auto question = target.find('?');
  const std::string_view path = target.substr(0, question);
  const std::string_view query =
      question == std::string_view::npos ? std::string_view{} : target.substr(question + 1);

  if (path == kStatusPath) {
    return request.method == "GET" ? status() : plain(405, "status is read with GET");
  }
  if (path == kLocationPath) {
    return request.method == "PUT" ? recordLocation(request)
                                   : plain(405, "the location is recorded with PUT");
  }
  // Must come before the prefix test below, which would take the bare folder path for a file with
  // an empty name and answer 400.
  if (path == kFilesPath) {
    return request.method == "GET" ? listFiles(query) : plain(405, "the folder is listed with GET");
  }
  if (path.starts_with(kFilesPath)) {
    // Decoding comes before the check, so an encoded slash is judged as a slash: "..%2Fa.json"
    // becomes "../a.json" and is refused.
    const std::string name = percentDecode(path.substr(kFilesPath.size()));
    if (!isLibraryFileName(name)) {
      return plain(400, "not a file name of the library folder: " + name);
    }
    return answerFile(request, name);
  }
  return plain(404, "no such host service: " + std::string(path));
}

// The tag is left empty for remember to fill in. A missing file and a failed query both give no
// stamp.
std::optional<HostRequests::KnownTag> HostRequests::stampOf(std::string_view name) const {
  const std::filesystem::path file = folder_.path() / name;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) {
    return std::nullopt;
  }
  const std::filesystem::file_time_type changed = std::filesystem::last_write_time(file, error);
  if (error) {
    return std::nullopt;
  }
  return KnownTag{.size = size, .changed = changed, .tag = {}};
}

void HostRequests::remember(std::string_view name, std::optional<KnownTag> stamp,
                            std::string tag) const {
  // Without a stamp a later lookup could not tell whether the tag still holds, so the old entry is
  // dropped too.
  if (!stamp) {
    knownTags_.erase(std::string(name));
    return;
  }
  stamp->tag = std::move(tag);
  knownTags_.insert_or_assign(std::string(name), *std::move(stamp));
}

HostRequests::CurrentTag HostRequests::currentTag(std::string_view name) const {
  // Taken before the read: a change after it gives another stamp next time, and a fresh read.
  const std::optional<KnownTag> stamp = stampOf(name);
  const auto known = knownTags_.find(name);
  // Equal size and change time are taken to mean unchanged content, which saves reading and
  // hashing the file.
  if (stamp && known != knownTags_.end() && known->second.size == stamp->size &&
      known->second.changed == stamp->changed) {
    return {.outcome = ReadOutcome::kRead, .tagOrError = known->second.tag};
  }
  FileRead read = folder_.read(name);
  if (read.outcome != ReadOutcome::kRead) {
    // On failure the bytes field carries the error text, which writeFile passes on in its 500.
    return {.outcome = read.outcome, .tagOrError = std::move(read.bytes)};
  }
  std::string tag = contentTag(read.bytes);
  remember(name, stamp, tag);
  return {.outcome = ReadOutcome::kRead, .tagOrError = std::move(tag)};
}

HostResponse HostRequests::answerFile(const HostRequest& request, std::string_view name) const {
  if (request.method == "GET") {
    return readFile(name);
  }
  if (request.method == "PUT") {
    return writeFile(request, name);
  }
  if (request.method == "DELETE") {
    return removeFile(name);
  }
  return plain(405, "a file is read with GET, written with PUT and removed with DELETE");
}

HostResponse HostRequests::readFile(std::string_view name) const {
  // Taken before the read, as in currentTag, so that a change in between is not remembered under
  // the newer stamp.
  const std::optional<KnownTag> stamp = stampOf(name);
  FileRead read = folder_.read(name);
  if (read.outcome == ReadOutcome::kMissing) {
    return plain(404, "no such file: " + std::string(name));
  }
  if (read.outcome == ReadOutcome::kFailed) {
    return plain(500, std::move(read.bytes));
  }
  HostResponse response = json(std::move(read.bytes));
  // Hashes the response body because the bytes have been moved there from the read result.
  std::string tag = contentTag(response.body);
  response.headers.emplace_back("ETag", quotedTag(tag));
  remember(name, stamp, std::move(tag));
  return response;
}

HostResponse HostRequests::writeFile(const HostRequest& request, std::string_view name) const {
  // The cheap size test comes before the scan of the whole text; a body of exactly the limit is
  // accepted.
  if (request.body.size() > bodyLimit_) {
    return plain(413, "the text is larger than " + std::to_string(bodyLimit_) + " bytes");
  }
  if (!isValidUtf8(request.body)) {
    return plain(400, "the text is not valid UTF-8");
  }
  const std::optional<std::string_view> ifMatch = header(request, "If-Match");
  const std::optional<std::string_view> ifNoneMatch = header(request, "If-None-Match");
  // Only a conditional write needs the current tag; with neither header the text replaces whatever
  // is there.
  if (ifMatch || ifNoneMatch) {
    CurrentTag current = currentTag(name);
    if (current.outcome == ReadOutcome::kFailed) {
      return plain(500, std::move(current.tagOrError));
    }
    // A missing file becomes an empty optional, which fails any If-Match and satisfies
    // If-None-Match "*".
    const std::optional<std::string> tag = current.outcome == ReadOutcome::kRead
                                               ? std::optional(std::move(current.tagOrError))
                                               : std::nullopt;
    if (ifMatch && !matchesAny(*ifMatch, tag)) {
      return plain(412, "the file changed since it was read");
    }
    // Lets the page create a file without replacing one; values other than "*" do not affect the
    // write.
    if (ifNoneMatch && trimmed(*ifNoneMatch) == "*" && tag) {
      return plain(412, "the file exists already");
    }
  }
  if (auto failure = folder_.write(name, request.body)) {
    // After a failed write the remembered tag is not relied on, so the next check reads the file
    // again.
    knownTags_.erase(std::string(name));
    return plain(500, *std::move(failure));
  }
  const std::string tag = contentTag(request.body);
  // The stamp is taken after the write so that it describes the new file, and the next conditional
  // save can use this tag without a read.
  remember(name, stampOf(name), tag);
  HostResponse response = noContent();
  response.headers.emplace_back("ETag", quotedTag(tag));
  response.broadcastScript = storedEventScript(name, tag);
  return response;
}

HostResponse HostRequests::removeFile(std::string_view name) const {
  if (auto failure = folder_.remove(name)) {
    return plain(500, *std::move(failure));
  }
  HostResponse response = noContent();
  response.broadcastScript = storedEventScript(name, std::nullopt);
  return response;
}

HostResponse HostRequests::listFiles(std::string_view query) const {
  // Without a prefix in the query, list receives an empty string.
  const std::vector<std::string> names = folder_.list(queryValue(query, "prefix"));
  std::string body = "[";
  for (const std::string& name : names) {
    // A size above 1 means that a name already follows the bracket, so the comma goes between
    // names and not before the first.
    body += (body.size() > 1 ? "," : "") + jsonString(name);
  }
  return json(body + "]");
}

HostResponse HostRequests::status() const {
  const LibraryLocation location = readLibraryLocation(dataFolder_);
  // Paths may hold bytes that are not UTF-8, so they are repaired before entering the JSON. A size
  // that cannot be told is sent as null.
  return json("{\"location\":" + jsonString(locationWord(location)) + ",\"folder\":" +
              jsonString(toValidUtf8(folder_.path().string())) + ",\"libraryFile\":" +
              jsonString(toValidUtf8((folder_.path() / kLibraryFileName).string())) +
              ",\"libraryBytes\":" + jsonNumberOrNull(folder_.sizeOf(kLibraryFileName)) +
              ",\"freeBytes\":" + jsonNumberOrNull(folder_.freeBytes()) + "}");
}

HostResponse HostRequests::recordLocation(const HostRequest& request) const {
  // The body is stored exactly as sent, so it must parse as a location word before it reaches the
  // disk.
  if (!parseLocationWord(request.body)) {
    return plain(400, R"(the location is "web" or "file")");
  }
  if (auto failure = writeDurably(dataFolder_ / kLocationFileName, request.body)) {
    return plain(500, *std::move(failure));
  }
  return noContent();
}

}  // namespace curiotheque
