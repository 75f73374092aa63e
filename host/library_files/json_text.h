// JSON string literals for the few answers and scripts the host writes itself.
#pragma once

#include <string>
#include <string_view>

namespace curiotheque {

// `text` (valid UTF-8) as a quoted JSON string, also safe to place inside a script.
std::string jsonString(std::string_view text);

}  // namespace curiotheque
