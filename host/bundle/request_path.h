// Turns a request URL of the page's scheme into the path looked up in the page table.
#pragma once

#include <string>
#include <string_view>

namespace curiotheque {

// RFC 3986 decoding; a "%" not followed by two hex digits stays as it is, and the result is made
// valid UTF-8.
std::string percentDecode(std::string_view text);

// Drops query and fragment and the origin, then one trailing "/", decodes, and drops one leading
// "/"; the root becomes "index.html".
std::string bundleRequestPath(std::string_view requestUrl);

}  // namespace curiotheque
