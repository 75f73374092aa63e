// A cheap look at a web-storage database file before it is kept as a safety copy.
#pragma once

#include <cstdint>
#include <span>

namespace curiotheque {

// True when the bytes look like a whole SQLite database: its header, a page size SQLite allows,
// a length of whole pages, and no fewer pages than the header counts. A file cut short or
// overwritten from its start fails; damage inside a page is not seen. With a non-empty journal or
// write-ahead log beside it, a file may rightly hold fewer pages than it counts (a checkpoint
// ended half-way, which SQLite completes from the log), so that test is left out.
bool looksLikeWholeDatabase(std::span<const std::uint8_t> file, bool logBeside);

}  // namespace curiotheque
