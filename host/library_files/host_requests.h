// The host's answers to the page's requests under "/.host/" on its own origin: the library folder
// (read, durable write with preconditions, delete, listing), the location choice, and the status
// the storage meter shows. Errors are answers with a status and a short plain-text reason.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "host_exchange.h"
#include "library_folder.h"

namespace curiotheque {

inline constexpr std::string_view kHostPathPrefix = "/.host/";
inline constexpr std::size_t kHostBodyLimit = std::size_t{1} << 30U;
inline constexpr std::string_view kStoredEventName = "curiotheque-host-stored";

class HostRequests {
 public:
  // `dataFolder` holds the library folder and the location file.
  explicit HostRequests(const std::filesystem::path& dataFolder,
                        std::size_t bodyLimit = kHostBodyLimit);

  // Answers one request. Requests must come one at a time: writes happen in order, and the tags
  // of the files are remembered between requests.
  [[nodiscard]] HostResponse answer(const HostRequest& request) const;
  [[nodiscard]] const LibraryFolder& folder() const { return folder_; }

 private:
  // A file's size and time of change, and the tag its content had then.
  struct KnownTag {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type changed;
    std::string tag;
  };
  struct CurrentTag {
    ReadOutcome outcome = ReadOutcome::kFailed;
    std::string tagOrError;
  };

  [[nodiscard]] std::optional<KnownTag> stampOf(std::string_view name) const;
  // The tag of the file as it is now, read and hashed only when it changed since it was last seen.
  [[nodiscard]] CurrentTag currentTag(std::string_view name) const;
  void remember(std::string_view name, std::optional<KnownTag> stamp, std::string tag) const;

  [[nodiscard]] HostResponse answerFile(const HostRequest& request, std::string_view name) const;
  [[nodiscard]] HostResponse readFile(std::string_view name) const;
  [[nodiscard]] HostResponse writeFile(const HostRequest& request, std::string_view name) const;
  [[nodiscard]] HostResponse removeFile(std::string_view name) const;
  [[nodiscard]] HostResponse listFiles(std::string_view query) const;
  [[nodiscard]] HostResponse status() const;
  [[nodiscard]] HostResponse recordLocation(const HostRequest& request) const;

  std::filesystem::path dataFolder_;
  LibraryFolder folder_;
  std::size_t bodyLimit_;
  // Saves reading and hashing the whole library again to check the precondition of each save.
  mutable std::map<std::string, KnownTag, std::less<>> knownTags_;
};

}  // namespace curiotheque
