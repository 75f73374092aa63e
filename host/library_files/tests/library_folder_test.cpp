/*
 * Checks the folder of texts, the rule for its file names and the recorded location directly,
 * without going through requests. Files that LibraryFolder would not write itself, such as
 * half-written temporaries, foreign files and odd location words, are put there by plant; the
 * tests then look at the results through the class and through the disk.
 */
#include "library_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "file_names.h"
#include "library_location.h"
#include "scratch_folder.h"

namespace curiotheque {
namespace {

namespace fs = std::filesystem;
using testing::fileText;
using testing::ScratchFolder;

// Writes straight to the final name, with no temporary file or flush, and replaces what was there.
void plant(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(LibraryFileNames, AreFlatJsonNamesAndNeverPathsOrHiddenFiles) {
  // The pairs sit on both sides of each rule: 115 letters plus ".json" pass at 120 characters and
  // one more letter fails. The name with a null byte gives its length, 7, because the string would
  // otherwise end after "a".
  const std::vector<std::pair<std::string, bool>> names{
      {"curiotheque.json", true},
      {"curiotheque_data_unreadable_1734567890.json", true},
      {"_a-b.c.json", true},
      {"9.json", true},
      {std::string(115, 'a') + ".json", true},
      {std::string(116, 'a') + ".json", false},
      {"", false},
      {".json", false},
      {".hidden.json", false},
      {"-dash.json", false},
      {"a..json", false},
      {"a/b.json", false},
      {"../a.json", false},
      {"/etc/a.json", false},
      {"a\\b.json", false},
      {"a b.json", false},
      {std::string("a\0.json", 7), false},
      {"café.json", false},
      {"curiotheque.JSON", false},
      {"curiotheque.json.tmp", false},
      {"curiotheque", false},
  };
  for (const auto& [name, valid] : names) {
    EXPECT_EQ(isLibraryFileName(name), valid) << name;
  }
}

TEST(LibraryFolder, ReadsBackExactlyTheBytesLastWritten) {
  const ScratchFolder data;
  const LibraryFolder folder(data.path() / "library");
  EXPECT_EQ(folder.read("a.json").outcome, ReadOutcome::kMissing);
  // Each text replaces the one before, so the lengths go up and down: the empty text and the last
  // five bytes would show any tail left from a longer text. Line endings, null bytes and a byte
  // order mark must come back unchanged.
  for (const std::string& text :
       {std::string("{\"名\":\"三体\"}\r\n"), std::string(), std::string(3'000'000, 'x'),
        std::string("\0\x01\xEF\xBB\xBF", 5)}) {
    ASSERT_EQ(folder.write("a.json", text), std::nullopt);
    const FileRead read = folder.read("a.json");
    EXPECT_EQ(read.outcome, ReadOutcome::kRead);
    EXPECT_EQ(read.bytes, text);
  }
  // Only the target's name remains, so no write left a second valid name behind.
  EXPECT_EQ(folder.list(""), std::vector<std::string>{"a.json"});
  // Five bytes, as in the last text, with the null byte counted.
  EXPECT_EQ(folder.sizeOf("a.json"), 5U);
}

TEST(LibraryFolder, IgnoresAndCleansUpWhatACrashLeftBehind) {
  const ScratchFolder data;
  const LibraryFolder folder(data.path() / "library");
  ASSERT_EQ(folder.write("curiotheque.json", "whole"), std::nullopt);
  // The very name a write of curiotheque.json uses, so the final write also shows that a leftover
  // does not get in its way.
  plant(folder.path() / ".curiotheque.json.tmp", "half wri");
  plant(folder.path() / ".other.json.tmp", "half");
  // Neither hidden nor ending in ".tmp": the listing leaves it out, but the cleanup must not
  // delete it.
  plant(folder.path() / "notes.txt", "not ours");

  EXPECT_EQ(folder.read("curiotheque.json").bytes, "whole");
  EXPECT_EQ(folder.list(""), std::vector<std::string>{"curiotheque.json"});
  folder.removeLeftovers();
  EXPECT_EQ(data.contents(),
            (std::vector<std::string>{"library/", "library/curiotheque.json = whole",
                                      "library/notes.txt = not ours"}));
  ASSERT_EQ(folder.write("curiotheque.json", "again"), std::nullopt);
  EXPECT_EQ(fileText(folder.path() / "curiotheque.json"), "again");
}

TEST(LibraryFolder, ReportsFreeSpaceBeforeTheFolderExists) {
  const ScratchFolder data;
  // Two levels are missing, so freeBytes has to climb twice to reach the scratch folder.
  const LibraryFolder folder(data.path() / "library" / "deeper");
  EXPECT_TRUE(folder.list("").empty());
  EXPECT_EQ(folder.sizeOf("curiotheque.json"), std::nullopt);
  EXPECT_GT(folder.freeBytes().value_or(0), 0U);
  // Asking for sizes and space must not create the folder; only a write does.
  EXPECT_FALSE(fs::exists(folder.path()));
}

TEST(LibraryLocation, IsWebUnlessTheRecordedChoiceSaysFile) {
  const ScratchFolder data;
  // No choice has been recorded yet, which is a different path from the unknown and empty words
  // below.
  EXPECT_EQ(readLibraryLocation(data.path()), LibraryLocation::kWeb);
  const std::vector<std::pair<std::string, LibraryLocation>> recorded{
      {"file", LibraryLocation::kFile},
      {"web", LibraryLocation::kWeb},
      {"fil", LibraryLocation::kWeb},
      {"", LibraryLocation::kWeb},
  };
  for (const auto& [text, location] : recorded) {
    plant(data.path() / "library-location", text);
    EXPECT_EQ(readLibraryLocation(data.path()), location) << text;
  }
  EXPECT_EQ(hostOfferScript(LibraryLocation::kFile),
            R"(globalThis.curiothequeHost = Object.freeze({ files: true, location: "file" });)");
}

}  // namespace
}  // namespace curiotheque
