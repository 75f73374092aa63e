// Safety copies of the stored library, taken by the host at each start while nothing else has it
// open: the web-storage database, or in file mode the library file. A copy is a folder named for
// its time inside the copies folder, holding the database file and its journals, or the library
// file, as they were.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace curiotheque {

inline constexpr std::string_view kSafetyCopiesFolderName = "safety-copies";
inline constexpr std::size_t kSafetyCopiesKept = 10;

// "2026-12-15T18-37-54" for that local time: sorts as it happened and is valid on every system.
std::string safetyCopyName(const std::tm& localTime);

// Whether a folder in the copies folder is one of ours (a time, maybe with "-<n>" after it).
bool isSafetyCopyName(std::string_view name);

// The database and whichever of its journals exist, in that order. The shared-memory index is
// left out: SQLite rebuilds it from the write-ahead log.
std::vector<std::filesystem::path> storageFilesToCopy(const std::filesystem::path& database);

struct SafetyCopySummary {
  std::string name;
  std::uintmax_t bytes = 0;
};

// The copies to delete so that the newest `kept` remain, going by name. The largest of the older
// ones stays too while it is larger than every one of those: when a library has been lost, the
// copies taken since hold an empty one, and they must not push out the last copy that held it.
std::vector<std::string> safetyCopiesToRemove(std::vector<SafetyCopySummary> copies,
                                              std::size_t kept = kSafetyCopiesKept);

enum class SafetyCopyResult {
  kTaken,
  kUnchanged,     // the newest copy holds the same bytes
  kNoDatabase,    // nothing stored yet
  kLooksDamaged,  // not copied, so the good copies stay
  kFailed,
};

struct SafetyCopyOutcome {
  SafetyCopyResult result = SafetyCopyResult::kFailed;
  std::filesystem::path copy;  // the copy taken
  std::string detail;          // why it failed
};

// Takes a copy of `database` into `copiesFolder` unless it is missing, looks damaged or equals
// the newest copy, then deletes the copies no longer kept. Must run while no process has the
// database open. A copy is assembled under a hidden name and renamed when complete, so an
// interrupted one is never taken for a copy.
SafetyCopyOutcome takeSafetyCopy(const std::filesystem::path& database,
                                 const std::filesystem::path& copiesFolder,
                                 const std::tm& localTime);

// The same for the library file of file mode, which looks damaged when it is not whole JSON.
SafetyCopyOutcome takeLibraryFileSafetyCopy(const std::filesystem::path& libraryFile,
                                            const std::filesystem::path& copiesFolder,
                                            const std::tm& localTime);

}  // namespace curiotheque
