// A look at the library file of file mode before it is kept as a safety copy.
#pragma once

#include <string_view>

namespace curiotheque {

// True when the text is one whole JSON value with nothing but white space around it. A file cut
// short, overwritten or emptied fails.
bool looksLikeWholeJson(std::string_view text);

}  // namespace curiotheque
