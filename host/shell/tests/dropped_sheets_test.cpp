/*
 * Feeds droppedSheet raw list texts and compares the whole result, path and name, or nullopt for a
 * refusal; the paths need not exist, as only text is examined. The size limit is tested at its
 * edge.
 */
#include "dropped_sheets.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>

namespace curiotheque {
namespace {

TEST(DroppedSheets, TakesOneLocalSpreadsheet) {
  struct Case {
    std::string_view uriList;
    std::optional<DroppedSheet> expected;
  };
  // The first rows cover line ends, letter case, comments and escapes in lists that are taken.
  // "list%2.csv" fails because '.' is no hex digit, and "list.cs%7" because the text ends one
  // digit early. "list.csv/" fails for another reason: its last component is empty and so has no
  // extension.
  const auto cases = std::to_array<Case>({
      {"file:///home/me/list.csv\r\n", DroppedSheet{"/home/me/list.csv", "list.csv"}},
      {"file:///home/me/LIST.TSV", DroppedSheet{"/home/me/LIST.TSV", "LIST.TSV"}},
      {"file://localhost/tmp/notes.txt\n", DroppedSheet{"/tmp/notes.txt", "notes.txt"}},
      {"FILE:///b.Xlsx\r\n", DroppedSheet{"/b.Xlsx", "b.Xlsx"}},
      {"# from a file manager\r\nfile:///a/b.csv\r\n\r\n", DroppedSheet{"/a/b.csv", "b.csv"}},
      {"file:///home/me/%E4%B9%A6%20%E5%8D%95.csv",
       DroppedSheet{"/home/me/\xe4\xb9\xa6 \xe5\x8d\x95.csv", "\xe4\xb9\xa6 \xe5\x8d\x95.csv"}},
      {"file:///a/%22quoted%22%3Cb%3E%27.csv",
       DroppedSheet{"/a/\"quoted\"<b>'.csv", "\"quoted\"<b>'.csv"}},
      {"file:///a/dir%2Fname.csv", DroppedSheet{"/a/dir/name.csv", "name.csv"}},
      // Not a spreadsheet by its name.
      {"file:///a/backup.json\r\n", std::nullopt},
      {"file:///a/page.html\r\n", std::nullopt},
      {"file:///a/old.xls", std::nullopt},
      {"file:///a/csv", std::nullopt},
      {"file:///a/list.csv/", std::nullopt},
      {"file:///a/list.csv.json", std::nullopt},
      // Not exactly one local file.
      {"", std::nullopt},
      {"# only a comment\r\n", std::nullopt},
      {"file:///a/one.csv\r\nfile:///a/two.csv\r\n", std::nullopt},
      {"file://server/share/list.csv", std::nullopt},
      {"http://example.com/list.csv", std::nullopt},
      {"file:list.csv", std::nullopt},
      {"file:///a/list.csv?x=1", std::nullopt},
      {"file:///a/list.csv#top", std::nullopt},
      // Broken escapes.
      {"file:///a/list%2.csv", std::nullopt},
      {"file:///a/list%zz.csv", std::nullopt},
      {"file:///a/list%00.csv", std::nullopt},
      {"file:///a/list.cs%7", std::nullopt},
  });
  // Compares optionals, so a nullopt and a sheet differ, and two sheets are compared by
  // DroppedSheet's defaulted operator==.
  for (const Case& c : cases) {
    EXPECT_EQ(droppedSheet(c.uriList), c.expected) << c.uriList;
  }
}

TEST(DroppedSheets, ReadsUpToTwentyMebibytes) {
  EXPECT_TRUE(isReadableDroppedSize(0));
  // The limit of 20971520 bytes is itself included.
  EXPECT_TRUE(isReadableDroppedSize(20ULL * 1024 * 1024));
  EXPECT_FALSE(isReadableDroppedSize((20ULL * 1024 * 1024) + 1));
}

}  // namespace
}  // namespace curiotheque
