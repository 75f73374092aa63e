/*
 * Escapes quotes, backslashes, control characters and "<" in one pass; all other bytes pass
 * through unchanged.
 */
#include "json_text.h"

#include <array>
#include <cstdio>

namespace curiotheque {

std::string jsonString(std::string_view text) {
  std::string quoted = "\"";
  for (const char letter : text) {
    // Unsigned, so UTF-8 bytes from 0x80 up are not taken for control codes where char is signed.
    const auto code = static_cast<unsigned char>(letter);
    if (letter == '"' || letter == '\\') {
      quoted += '\\';
      quoted += letter;
    } else if (code < 0x20 || letter == '<') {
      // "<" too, so that "</script>" never appears in the text.
      std::array<char, 8> escaped{};
      std::snprintf(escaped.data(), escaped.size(), "\\u%04x", code);
      quoted += escaped.data();
    } else {
      quoted += letter;
    }
  }
  return quoted + "\"";
}

}  // namespace curiotheque
