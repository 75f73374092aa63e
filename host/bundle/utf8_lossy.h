// Turns bytes into valid UTF-8, replacing each maximal invalid subpart with U+FFFD, or checks them.
#pragma once

#include <string>
#include <string_view>

namespace curiotheque {

std::string toValidUtf8(std::string_view bytes);

// Whether the bytes are already valid UTF-8, without copying them.
bool isValidUtf8(std::string_view bytes);

}  // namespace curiotheque
