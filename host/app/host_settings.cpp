/*
 * Fills in the fixed values that describe the program and its main window; one string serves as
 * product name and window title, so the two cannot differ.
 */
#include "host_settings.h"

#include <string>

#include "window_icon.h"

namespace curiotheque {

HostSettings buildHostSettings() {
  const std::string productName = "Curiotheque";
  return HostSettings{
      .productName = productName,
      .identifier = std::string(kApplicationIdentifier),
      .window =
          WindowSettings{
              .label = "main",
              .startPage = "index.html",
              .title = productName,
              .width = 800.0,
              .height = 600.0,
              .resizable = true,
          },
      .icon = drawWindowIcon(),
  };
}

}  // namespace curiotheque
