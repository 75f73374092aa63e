// The folder of named texts that holds the library in file mode. Every write is durable before it
// returns, and a crash at any instant leaves each file either as it was or as written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace curiotheque {

inline constexpr std::string_view kLibraryFolderName = "library";
inline constexpr std::string_view kLibraryFileName = "curiotheque.json";

enum class ReadOutcome { kRead, kMissing, kFailed };

struct FileRead {
  ReadOutcome outcome = ReadOutcome::kFailed;
  std::string bytes;  // the file's bytes when read, otherwise why it failed
};

// Writes `bytes` to a temporary file beside `target`, flushes it to disk, renames it over `target`
// and flushes the folder; the folder is created first when missing. Nothing but the temporary
// file is touched before the rename, and it is removed again on failure. The error, if any.
std::optional<std::string> writeDurably(const std::filesystem::path& target,
                                        std::string_view bytes);

FileRead readWhole(const std::filesystem::path& file);

// Names are not checked here: callers pass names that isLibraryFileName accepts.
class LibraryFolder {
 public:
  explicit LibraryFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

  [[nodiscard]] const std::filesystem::path& path() const { return folder_; }
  [[nodiscard]] FileRead read(std::string_view name) const;
  [[nodiscard]] std::optional<std::string> write(std::string_view name,
                                                 std::string_view bytes) const;
  // Removing a missing file succeeds.
  [[nodiscard]] std::optional<std::string> remove(std::string_view name) const;
  // The valid names (never a temporary file), sorted; empty before the folder exists.
  [[nodiscard]] std::vector<std::string> list(std::string_view prefix) const;
  [[nodiscard]] std::optional<std::uintmax_t> sizeOf(std::string_view name) const;
  // Free bytes of the disk the folder is on (or would be on, before the first write).
  [[nodiscard]] std::optional<std::uintmax_t> freeBytes() const;
  // Temporary files a crash left behind; run before anything else uses the folder.
  void removeLeftovers() const;

 private:
  std::filesystem::path folder_;
};

}  // namespace curiotheque
