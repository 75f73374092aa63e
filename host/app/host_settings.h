// The host's fixed settings: plain data, built once at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "product_identity.h"

namespace curiotheque {

// Both name the folder and origin that hold the user's library: never change them.
inline constexpr std::string_view kApplicationIdentifier = CURIOTHEQUE_APP_ID;
inline constexpr std::string_view kSchemeWord = CURIOTHEQUE_SCHEME_WORD;

struct WindowIcon {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
};

struct WindowSettings {
  std::string label;
  std::string startPage;
  std::string title;
  double width = 0;
  double height = 0;
  bool resizable = true;
};

struct HostSettings {
  std::string productName;
  std::string identifier;
  WindowSettings window;
  WindowIcon icon;
};

HostSettings buildHostSettings();

}  // namespace curiotheque
