/*
 * Checks the naming on paths alone: `exists` is a lambda in each test that needs it, so no file is
 * created or looked up.
 */
#include "download_names.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace curiotheque {
namespace {

TEST(DownloadNames, NumbersGoBeforeTheExtension) {
  struct Case {
    std::string_view name;
    int number;
    std::string_view expected;
  };
  // "notes." ends in a dot, which counts as an extension of one character, so the number goes
  // before it; ".profile" has its only dot at position 0 and gets the number at the end.
  const auto cases = std::to_array<Case>({
      {"backup.json", 0, "backup.json"},
      {"backup.json", 1, "backup (1).json"},
      {"curiotheque-backup-2026-01-02T03-04-05-678Z.json", 2,
       "curiotheque-backup-2026-01-02T03-04-05-678Z (2).json"},
      {"archive.tar.gz", 3, "archive.tar (3).gz"},
      {"README", 1, "README (1)"},
      {".profile", 1, ".profile (1)"},
      {"notes.", 1, "notes (1)."},
  });
  for (const Case& c : cases) {
    EXPECT_EQ(numberedFileName(c.name, c.number), c.expected) << c.name << " " << c.number;
  }
}

TEST(DownloadNames, SkipsEveryExistingFile) {
  const std::filesystem::path folder = "/home/user/Downloads";
  // The taken names run without a gap, so the search asks for numbers 0, 1 and 2 before 3 is free.
  const std::set<std::filesystem::path> taken = {folder / "b.json", folder / "b (1).json",
                                                 folder / "b (2).json"};
  const auto exists = [&taken](const std::filesystem::path& path) { return taken.contains(path); };
  EXPECT_EQ(unusedDownloadPath(folder, "b.json", exists), folder / "b (3).json");
  EXPECT_EQ(unusedDownloadPath(folder, "c.json", exists), folder / "c.json");
}

TEST(DownloadNames, KeepsTheSuggestionInsideTheFolder) {
  const std::filesystem::path folder = "/home/user/Downloads";
  const auto none = [](const std::filesystem::path&) { return false; };
  EXPECT_EQ(unusedDownloadPath(folder, "../../.bashrc", none), folder / ".bashrc");
  // Joining a folder with an absolute path would drop the folder, so the reduction to "passwd"
  // must come first.
  EXPECT_EQ(unusedDownloadPath(folder, "/etc/passwd", none), folder / "passwd");
  EXPECT_EQ(unusedDownloadPath(folder, "", none), folder / "download");
  EXPECT_EQ(unusedDownloadPath(folder, "..", none), folder / "download");
  // A trailing slash leaves an empty last component.
  EXPECT_EQ(unusedDownloadPath(folder, "dir/", none), folder / "download");
}

}  // namespace
}  // namespace curiotheque
