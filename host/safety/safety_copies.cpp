/*
 * Copies the stored library's files into a folder named for the time and prunes older copies. Both
 * entry points list their source files, main file first, and hand them with a matching damage
 * check to copyAndPrune, turning any std::exception into kFailed. The order inside copyAndPrune
 * matters: damage and equality are tested before anything is deleted, and pruning starts only once
 * the new copy has its final name.
 */
#include "safety_copies.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

#include "json_health.h"
#include "storage_health.h"

namespace curiotheque {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 2> kJournalSuffixes{"-wal", "-journal"};
constexpr std::string_view kIncompleteSuffix = ".incomplete";

// Throws instead of returning what it could read, so an unreadable file ends as kFailed and is not
// mistaken for an empty or damaged one.
std::vector<std::uint8_t> readBytes(const fs::path& file) {
  std::ifstream input(file, std::ios::binary);
  if (!input) {
    throw fs::filesystem_error("cannot read", file, std::make_error_code(std::errc::io_error));
  }
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(input),
                                  std::istreambuf_iterator<char>()};
  if (input.bad()) {
    throw fs::filesystem_error("cannot read", file, std::make_error_code(std::errc::io_error));
  }
  return bytes;
}

bool allDigits(std::string_view text) {
  return !text.empty() &&
         std::ranges::all_of(text, [](char letter) { return letter >= '0' && letter <= '9'; });
}

// The folder must exist, or the iterator throws. Names run from year down to second at fixed
// widths, so sorting the paths puts different times in order.
std::vector<fs::path> existingCopies(const fs::path& copiesFolder) {
  std::vector<fs::path> copies;
  for (const fs::directory_entry& entry : fs::directory_iterator(copiesFolder)) {
    if (entry.is_directory() && isSafetyCopyName(entry.path().filename().string())) {
      copies.push_back(entry.path());
    }
  }
  std::ranges::sort(copies);
  return copies;
}

// Same file names with the same bytes.
bool holdsTheSame(const fs::path& copy, const std::vector<fs::path>& files) {
  std::vector<fs::path> held;
  for (const fs::directory_entry& entry : fs::directory_iterator(copy)) {
    held.push_back(entry.path().filename());
  }
  std::vector<fs::path> names;
  std::ranges::transform(files, std::back_inserter(names),
                         [](const fs::path& file) { return file.filename(); });
  // Directory iteration has no set order, so both lists are sorted before they are compared.
  std::ranges::sort(held);
  std::ranges::sort(names);
  // A journal that appeared or went away is a change in itself. Equal names also mean that each
  // file read from the copy below is there.
  if (held != names) {
    return false;
  }
  return std::ranges::all_of(files, [&copy](const fs::path& file) {
    return readBytes(file) == readBytes(copy / file.filename());
  });
}

std::uintmax_t folderBytes(const fs::path& folder) {
  std::uintmax_t bytes = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      bytes += entry.file_size();
    }
  }
  return bytes;
}

// Two copies within one second would otherwise share a name: the first is `name`, the next
// `name-2`, then `name-3`.
std::string unusedName(const fs::path& copiesFolder, const std::string& name) {
  std::string candidate = name;
  for (int number = 2; fs::exists(copiesFolder / candidate); ++number) {
    candidate = name + "-" + std::to_string(number);
  }
  return candidate;
}

void removeIncompleteCopies(const fs::path& copiesFolder) {
  for (const fs::directory_entry& entry : fs::directory_iterator(copiesFolder)) {
    const std::string name = entry.path().filename().string();
    // Both marks are required, so other hidden entries in the folder stay.
    if (name.starts_with('.') && name.ends_with(kIncompleteSuffix)) {
      fs::remove_all(entry.path());
    }
  }
}

bool databaseLooksWhole(const std::vector<fs::path>& files) {
  // Skipping the first element needs a non-empty list, which copyAndPrune has checked. On an error
  // file_size returns the largest value, which would pass as non-empty without the test of
  // `error`.
  const bool logBeside = std::any_of(files.begin() + 1, files.end(), [](const fs::path& log) {
    std::error_code error;
    return fs::file_size(log, error) > 0 && !error;
  });
  return looksLikeWholeDatabase(readBytes(files.front()), logBeside);
}

bool libraryFileLooksWhole(const std::vector<fs::path>& files) {
  const std::vector<std::uint8_t> bytes = readBytes(files.front());
  return looksLikeWholeJson({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

// `files` are the stored library's, the first one the main file; `looksWhole` judges them.
SafetyCopyOutcome copyAndPrune(const std::vector<fs::path>& files,
                               bool (*looksWhole)(const std::vector<fs::path>&),
                               const fs::path& copiesFolder, const std::tm& localTime) {
  // Comes first because both damage checks read files.front().
  if (files.empty()) {
    return {.result = SafetyCopyResult::kNoDatabase, .copy = {}, .detail = {}};
  }
  if (!looksWhole(files)) {
    return {.result = SafetyCopyResult::kLooksDamaged, .copy = {}, .detail = {}};
  }
  // Must precede existingCopies, which cannot iterate a folder that does not exist. An existing
  // folder is left as it is.
  fs::create_directories(copiesFolder);
  std::vector<fs::path> copies = existingCopies(copiesFolder);
  // Only the newest copy is compared, so a library that returns to an older state is copied again.
  if (!copies.empty() && holdsTheSame(copies.back(), files)) {
    return {.result = SafetyCopyResult::kUnchanged, .copy = copies.back(), .detail = {}};
  }

  // A leftover staging folder of the same name would still hold its files, and copy_file throws
  // when its target exists.
  removeIncompleteCopies(copiesFolder);
  const std::string name = unusedName(copiesFolder, safetyCopyName(localTime));
  // The leading dot makes isSafetyCopyName reject the folder while it fills. It sits beside its
  // final place, so the rename only changes a name.
  const fs::path staging = copiesFolder / ("." + name + std::string(kIncompleteSuffix));
  fs::create_directory(staging);
  for (const fs::path& file : files) {
    fs::copy_file(file, staging / file.filename());
  }
  const fs::path copy = copiesFolder / name;
  fs::rename(staging, copy);
  copies.push_back(copy);

  // The new copy is measured along with the old ones, so it counts towards the number kept. Only
  // names from existingCopies and the new one are listed, so other folders are never candidates
  // for removal.
  std::vector<SafetyCopySummary> summaries;
  summaries.reserve(copies.size());
  for (const fs::path& kept : copies) {
    summaries.push_back({.name = kept.filename().string(), .bytes = folderBytes(kept)});
  }
  for (const std::string& old : safetyCopiesToRemove(std::move(summaries))) {
    fs::remove_all(copiesFolder / old);
  }
  return {.result = SafetyCopyResult::kTaken, .copy = copy, .detail = {}};
}

}  // namespace

std::string safetyCopyName(const std::tm& localTime) {
  std::array<char, 32> text{};
  // The result takes 19 characters for a four-digit year. Hyphens separate the time because
  // Windows does not allow colons in file names.
  const std::size_t length =
      std::strftime(text.data(), text.size(), "%Y-%m-%dT%H-%M-%S", &localTime);
  return {text.data(), length};
}

bool isSafetyCopyName(std::string_view name) {
  // "YYYY-MM-DDTHH-MM-SS", then maybe "-<n>".
  constexpr std::string_view kShape = "0000-00-00T00-00-00";
  if (name.size() < kShape.size()) {
    return false;
  }
  // A '0' in the shape accepts any digit and other characters must match exactly. Ranges are not
  // checked, so month 99 would pass.
  for (std::size_t index = 0; index < kShape.size(); ++index) {
    const bool digit = name[index] >= '0' && name[index] <= '9';
    if (kShape[index] == '0' ? !digit : name[index] != kShape[index]) {
      return false;
    }
  }
  const std::string_view rest = name.substr(kShape.size());
  // For "2026-12-15T18-37-54-12" the rest is "-12" and passes. A lone "-" fails because allDigits
  // refuses an empty text.
  return rest.empty() || (rest.front() == '-' && allDigits(rest.substr(1)));
}

std::vector<fs::path> storageFilesToCopy(const fs::path& database) {
  std::error_code error;
  // An empty list becomes kNoDatabase in copyAndPrune, so journals without their database are not
  // copied.
  if (!fs::is_regular_file(database, error)) {
    return {};
  }
  std::vector<fs::path> files{database};
  for (const std::string_view suffix : kJournalSuffixes) {
    fs::path journal = database;
    // += extends the file name itself, where /= would name a child of the database file.
    journal += suffix;
    if (fs::is_regular_file(journal, error)) {
      files.push_back(std::move(journal));
    }
  }
  return files;
}

// Takes the list by value because it sorts it. With sizes 9, 9, 1, 1, 1 from oldest to newest and
// `kept` 3, the largest kept is 1, the second 9 is spared and only the first is removed.
std::vector<std::string> safetyCopiesToRemove(std::vector<SafetyCopySummary> copies,
                                              std::size_t kept) {
  if (copies.size() <= kept) {
    return {};
  }
  std::ranges::sort(copies, {}, &SafetyCopySummary::name);
  // In range because more than `kept` copies exist at this point.
  const auto firstKept = copies.end() - static_cast<std::ptrdiff_t>(kept);
  std::uintmax_t largestKept = 0;
  for (auto copy = firstKept; copy != copies.end(); ++copy) {
    largestKept = std::max(largestKept, copy->bytes);
  }
  // The newest of the largest older copies, if it beats every kept one.
  std::optional<std::string> spared;
  std::uintmax_t largestOlder = largestKept;
  for (auto copy = copies.begin(); copy != firstKept; ++copy) {
    // The loop runs from old to new, so >= lets the later of two equal sizes win. The first test
    // rules out a copy that merely equals the largest kept one.
    if (copy->bytes > largestKept && copy->bytes >= largestOlder) {
      largestOlder = copy->bytes;
      spared = copy->name;
    }
  }
  std::vector<std::string> removed;
  for (auto copy = copies.begin(); copy != firstKept; ++copy) {
    // When nothing was spared the optional is empty and unequal to every name, so all older copies
    // are listed.
    if (copy->name != spared) {
      removed.push_back(copy->name);
    }
  }
  return removed;
}

SafetyCopyOutcome takeSafetyCopy(const fs::path& database, const fs::path& copiesFolder,
                                 const std::tm& localTime) {
  try {
    return copyAndPrune(storageFilesToCopy(database), &databaseLooksWhole, copiesFolder, localTime);
  } catch (const std::exception& error) {
    return {.result = SafetyCopyResult::kFailed, .copy = {}, .detail = error.what()};
  }
}

SafetyCopyOutcome takeLibraryFileSafetyCopy(const fs::path& libraryFile,
                                            const fs::path& copiesFolder,
                                            const std::tm& localTime) {
  try {
    std::error_code error;
    const std::vector<fs::path> files = fs::is_regular_file(libraryFile, error)
                                            ? std::vector{libraryFile}
                                            : std::vector<fs::path>{};
    return copyAndPrune(files, &libraryFileLooksWhole, copiesFolder, localTime);
  } catch (const std::exception& error) {
    return {.result = SafetyCopyResult::kFailed, .copy = {}, .detail = error.what()};
  }
}

}  // namespace curiotheque
