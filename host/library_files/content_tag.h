// The tag that tells one stored text from another, sent as an ETag.
#pragma once

#include <string>
#include <string_view>

namespace curiotheque {

// Hex digits that change whenever the content changes; the same bytes always give the same tag.
std::string contentTag(std::string_view bytes);

}  // namespace curiotheque
