// Where the page keeps its library: the web view's storage (the default) or the library folder.
// The choice is a file in the data folder that the host reads before the page's first read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace curiotheque {

inline constexpr std::string_view kLocationFileName = "library-location";

enum class LibraryLocation { kWeb, kFile };

std::string_view locationWord(LibraryLocation location);
std::optional<LibraryLocation> parseLocationWord(std::string_view word);

// A missing or unreadable choice means web storage, where every library starts.
LibraryLocation readLibraryLocation(const std::filesystem::path& dataFolder);

// The script run at the start of every page document that tells the page what the host offers.
std::string hostOfferScript(LibraryLocation location);

}  // namespace curiotheque
