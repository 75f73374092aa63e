/*
 * Tests naming and pruning as plain functions, then whole copies on real files. The SafetyCopies
 * fixture gives each test its own temporary folder, writes small databases into it and lists the
 * copies that result. Times are passed in, so a test decides which copy is newest and when two
 * fall in the same second.
 */
#include "safety_copies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace curiotheque {
namespace {

namespace fs = std::filesystem;

// std::tm counts years from 1900 and months from 0. The weekday and day of the year stay zero, as
// the name format does not use them.
std::tm at(int year, int month, int day, int hour, int minute, int second) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

TEST(SafetyCopyNames, AreTheLocalTimeInAFormEverySystemAccepts) {
  EXPECT_EQ(safetyCopyName(at(2026, 12, 15, 18, 37, 54)), "2026-12-15T18-37-54");
  EXPECT_EQ(safetyCopyName(at(2027, 1, 2, 3, 4, 5)), "2027-01-02T03-04-05");

  // The rejected names include a missing digit, a bare trailing hyphen, a space for the T and the
  // hidden name of an unfinished copy.
  const std::vector<std::pair<std::string, bool>> names{
      {"2026-12-15T18-37-54", true},
      {"2026-12-15T18-37-54-2", true},
      {"2026-12-15T18-37-54-12", true},
      {"2026-12-15T18-37-5", false},
      {"2026-12-15T18-37-54-", false},
      {"2026-12-15T18-37-54 copy", false},
      {"2026-12-15 18-37-54", false},
      {".2026-12-15T18-37-54.incomplete", false},
      {"my notes", false},
      {"", false},
  };
  for (const auto& [name, ours] : names) {
    EXPECT_EQ(isSafetyCopyName(name), ours) << name;
  }
}

// Numbering from 10 keeps two digits for the first 90 copies, so name order is age order: the
// oldest is c10, then c11.
std::vector<std::string> removed(const std::vector<std::uintmax_t>& sizesOldestFirst,
                                 std::size_t kept) {
  std::vector<SafetyCopySummary> copies;
  for (std::size_t index = 0; index < sizesOldestFirst.size(); ++index) {
    copies.push_back({.name = "c" + std::to_string(10 + index), .bytes = sizesOldestFirst[index]});
  }
  // Given in any order: they are judged by name.
  std::reverse(copies.begin(), copies.end());
  return safetyCopiesToRemove(copies, kept);
}

TEST(SafetyCopyPruning, KeepsTheNewestAndTheLastCopyThatHeldMore) {
  struct Case {
    std::string what;
    std::vector<std::uintmax_t> sizes;
    std::vector<std::string> removed;
  };
  // All cases keep three. In {1, 9, 2, 9, 2} the kept sizes are 2, 9, 2, so the older 9 is not
  // larger than all of them and goes too. In {9, 9, 9, 1, 1, 1} the older copies tie and c12, the
  // newest of them, is spared.
  const std::vector<Case> cases{
      {"no more than kept", {5, 5, 5}, {}},
      {"oldest go first", {5, 5, 5, 5, 5}, {"c10", "c11"}},
      {"a library that grows", {1, 2, 3, 4, 5}, {"c10", "c11"}},
      {"the last large copy outlives the small ones after it", {9, 9, 1, 1, 1}, {"c10"}},
      {"it is spared only while larger than every kept copy", {1, 9, 2, 9, 2}, {"c10", "c11"}},
      {"of equal largest older copies, the newest is spared", {9, 9, 9, 1, 1, 1}, {"c10", "c11"}},
  };
  for (const Case& check : cases) {
    EXPECT_EQ(removed(check.sizes, 3), check.removed) << check.what;
  }
}

// The copies folder is deliberately not part of the setup, so the first copy that is taken has to
// create it.
class SafetyCopies : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "safety-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable buffer, and `pattern`
    // holds the real path afterwards. A failed ASSERT here keeps the test body from running.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "localstorage");
  }
  void TearDown() override { fs::remove_all(root_); }

  [[nodiscard]] fs::path database() const {
    return root_ / "localstorage" / "app_localhost_0.localstorage";
  }
  [[nodiscard]] fs::path copies() const { return root_ / "safety-copies"; }

  static void write(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // next call reads them.
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // A missing file reads as an empty string, so comparisons with expected text fail instead of
  // throwing.
  static std::string read(const fs::path& file) {
    std::ifstream input(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
  }
  // A whole one-page database whose body is `content`.
  void storeDatabase(const std::string& content) const {
    std::string bytes(512, '\0');
    // The explicit 16 includes the zero byte that ends the magic.
    bytes.replace(0, 16, std::string("SQLite format 3\0", 16));
    // The field is big-endian, so 2 followed by 0 means 512. The page count stays 0, which makes
    // looksLikeWholeDatabase skip the count test.
    bytes[16] = 2;  // 512-byte pages
    // The body starts right after the 100-byte header. Content must fit in the remaining 412
    // bytes, or the file would no longer be one whole page.
    bytes.replace(100, content.size(), content);
    write(database(), bytes);
  }
  // Lists every entry, not just those named like copies, so leftovers and foreign folders show up
  // in comparisons.
  [[nodiscard]] std::vector<std::string> copyNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(copies())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root_;
};

TEST_F(SafetyCopies, CopyTheDatabaseAndJournalOnlyWhenTheyChanged) {
  const std::tm first = at(2026, 12, 15, 18, 37, 54);
  // Nothing has been written at the database path yet.
  EXPECT_EQ(takeSafetyCopy(database(), copies(), first).result, SafetyCopyResult::kNoDatabase);

  storeDatabase("library one");
  write(fs::path(database()) += "-wal", "recent saves");
  // Present only to show that it is left out of the copy.
  write(fs::path(database()) += "-shm", "index");
  const SafetyCopyOutcome taken = takeSafetyCopy(database(), copies(), first);
  ASSERT_EQ(taken.result, SafetyCopyResult::kTaken) << taken.detail;
  EXPECT_EQ(taken.copy, copies() / "2026-12-15T18-37-54");
  EXPECT_EQ(read(taken.copy / "app_localhost_0.localstorage"), read(database()));
  EXPECT_EQ(read(taken.copy / "app_localhost_0.localstorage-wal"), "recent saves");
  EXPECT_FALSE(fs::exists(taken.copy / "app_localhost_0.localstorage-shm"));

  const std::tm later = at(2026, 12, 16, 9, 0, 0);
  // The later time would give a new name, but equality looks at the files alone.
  EXPECT_EQ(takeSafetyCopy(database(), copies(), later).result, SafetyCopyResult::kUnchanged);
  // The log checkpointed into the database is a change, even though it may hold the same library.
  fs::remove(fs::path(database()) += "-wal");
  EXPECT_EQ(takeSafetyCopy(database(), copies(), later).result, SafetyCopyResult::kTaken);
  // Two starts within one second.
  storeDatabase("library two");
  // The previous call already used this second's name, so unusedName moves on to "-2".
  EXPECT_EQ(takeSafetyCopy(database(), copies(), later).copy, copies() / "2026-12-16T09-00-00-2");
  EXPECT_EQ(copyNames(), (std::vector<std::string>{"2026-12-15T18-37-54", "2026-12-16T09-00-00",
                                                   "2026-12-16T09-00-00-2"}));
}

TEST_F(SafetyCopies, ADamagedDatabaseIsNotCopiedAndTheGoodCopiesStay) {
  storeDatabase("the whole library");
  ASSERT_EQ(takeSafetyCopy(database(), copies(), at(2026, 1, 1, 0, 0, 0)).result,
            SafetyCopyResult::kTaken);
  // Read before the loop overwrites the database, to compare with the stored copy at the end.
  const std::string good = read(database());
  // The three fail for different reasons: 300 bytes is not a whole page, the zeros lack the magic,
  // and the empty file is shorter than a header.
  for (const std::string& damaged : {good.substr(0, 300), std::string(512, '\0'), std::string()}) {
    write(database(), damaged);
    EXPECT_EQ(takeSafetyCopy(database(), copies(), at(2026, 1, 2, 0, 0, 0)).result,
              SafetyCopyResult::kLooksDamaged);
  }
  EXPECT_EQ(copyNames(), std::vector<std::string>{"2026-01-01T00-00-00"});
  EXPECT_EQ(read(copies() / "2026-01-01T00-00-00" / "app_localhost_0.localstorage"), good);
}

TEST_F(SafetyCopies, KeepTheNewestTenAndLeaveOtherFoldersAlone) {
  fs::create_directories(copies() / "kept by hand");
  // An interrupted copy, as a power cut leaves it.
  fs::create_directories(copies() / ".2026-01-01T00-00-00.incomplete");
  // Different text each day keeps the result from being kUnchanged. The copies are all 512 bytes,
  // so none is spared for its size and days 1 and 2 are pruned.
  for (int day = 1; day <= 12; ++day) {
    storeDatabase("library of day " + std::to_string(day));
    ASSERT_EQ(takeSafetyCopy(database(), copies(), at(2026, 1, day, 12, 0, 0)).result,
              SafetyCopyResult::kTaken);
  }
  std::vector<std::string> expected;
  for (int day = 3; day <= 12; ++day) {
    expected.push_back(safetyCopyName(at(2026, 1, day, 12, 0, 0)));
  }
  // Letters sort after digits, so this belongs at the end. The hidden folder is absent from the
  // list because the first copy cleared it away.
  expected.emplace_back("kept by hand");
  EXPECT_EQ(copyNames(), expected);
  // Index 0 is day 3, so index 9 is day 12, the newest.
  EXPECT_NE(read(copies() / expected[9] / "app_localhost_0.localstorage").find("day 12"),
            std::string::npos);
}

// In file mode the library file is copied by the same rules, and judged as JSON.
TEST_F(SafetyCopies, CopyTheLibraryFileOnlyWhileItIsWholeAndChanged) {
  // The parent folder does not exist yet either, which must count as nothing stored and not as a
  // failure.
  const fs::path file = root_ / "library" / "curiotheque.json";
  EXPECT_EQ(takeLibraryFileSafetyCopy(file, copies(), at(2026, 1, 1, 0, 0, 0)).result,
            SafetyCopyResult::kNoDatabase);
  fs::create_directories(file.parent_path());
  const std::string library = R"({"items":[{"name":"三体"}],"tags":[]})";
  write(file, library);
  const SafetyCopyOutcome taken =
      takeLibraryFileSafetyCopy(file, copies(), at(2026, 1, 1, 0, 0, 0));
  ASSERT_EQ(taken.result, SafetyCopyResult::kTaken) << taken.detail;
  EXPECT_EQ(read(taken.copy / "curiotheque.json"), library);
  EXPECT_EQ(takeLibraryFileSafetyCopy(file, copies(), at(2026, 1, 2, 0, 0, 0)).result,
            SafetyCopyResult::kUnchanged);
  // The cut at 20 bytes ends inside the name's string, so the scanner runs out of text before the
  // closing quote.
  for (const std::string& damaged : {library.substr(0, 20), std::string(), std::string(64, '\0')}) {
    write(file, damaged);
    EXPECT_EQ(takeLibraryFileSafetyCopy(file, copies(), at(2026, 1, 3, 0, 0, 0)).result,
              SafetyCopyResult::kLooksDamaged);
  }
  EXPECT_EQ(copyNames(), std::vector<std::string>{"2026-01-01T00-00-00"});
}

TEST_F(SafetyCopies, AFailureIsReportedNotThrown) {
  storeDatabase("library");
  write(copies(), "a file where the copies folder belongs");
  // A regular file at the folder's path makes the file-system calls throw, and the text of the
  // exception becomes `detail`.
  const SafetyCopyOutcome outcome = takeSafetyCopy(database(), copies(), at(2026, 1, 1, 0, 0, 0));
  EXPECT_EQ(outcome.result, SafetyCopyResult::kFailed);
  EXPECT_FALSE(outcome.detail.empty());
}

}  // namespace
}  // namespace curiotheque
