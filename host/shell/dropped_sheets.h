// Which file dropped on the window the shell takes and hands to the page's spreadsheet assistant.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace curiotheque {

// A larger file is not read: the page is told only its name and size, and refuses it.
inline constexpr std::uint64_t kMaxDroppedSheetBytes = 20ULL * 1024 * 1024;

struct DroppedSheet {
  std::string path;  // decoded from the URI, as the file system spells it
  std::string name;  // the path's last component

  bool operator==(const DroppedSheet&) const = default;
};

// The one local file a text/uri-list names, if its name ends in .csv, .tsv, .txt or .xlsx in any
// case. Several items, another scheme or host, a folder or a malformed URI are not taken.
std::optional<DroppedSheet> droppedSheet(std::string_view uriList);

// Whether a dropped file of this many bytes is read and handed over whole.
bool isReadableDroppedSize(std::uint64_t size);

}  // namespace curiotheque
