/*
 * Translates the library's location to and from one word, "file" or "web", which serves both as
 * the content of the location file and as the value in the page's script.
 */
#include "library_location.h"

#include "json_text.h"
#include "library_folder.h"

namespace curiotheque {

std::string_view locationWord(LibraryLocation location) {
  return location == LibraryLocation::kFile ? "file" : "web";
}

std::optional<LibraryLocation> parseLocationWord(std::string_view word) {
  if (word == "file") {
    return LibraryLocation::kFile;
  }
  if (word == "web") {
    return LibraryLocation::kWeb;
  }
  return std::nullopt;
}

LibraryLocation readLibraryLocation(const std::filesystem::path& dataFolder) {
  const FileRead read = readWhole(dataFolder / kLocationFileName);
  if (read.outcome != ReadOutcome::kRead) {
    return LibraryLocation::kWeb;
  }
  // The match is exact: "file" followed by a newline is no known word and reads as web.
  return parseLocationWord(read.bytes).value_or(LibraryLocation::kWeb);
}

std::string hostOfferScript(LibraryLocation location) {
  return "globalThis.curiothequeHost = Object.freeze({ files: true, location: " +
         jsonString(locationWord(location)) + " });";
}

}  // namespace curiotheque
