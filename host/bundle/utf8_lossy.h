// Turns bytes into valid UTF-8, replacing each maximal invalid subpart with U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace curiotheque {

std::string toValidUtf8(std::string_view bytes);

}  // namespace curiotheque
