/*
 * Draws the shared box artwork at the window's size; one constant sets both the dimensions and the
 * pixels.
 */
#include "window_icon.h"

#include "box_icon.h"

namespace curiotheque {

WindowIcon drawWindowIcon() {
  constexpr int kSize = 32;
  return WindowIcon{.width = kSize, .height = kSize, .rgba = drawBoxIcon(kSize)};
}

}  // namespace curiotheque
