// The window's title-bar and taskbar picture, drawn in code so nothing is read from disk; the
// same artwork as the desktop icons.
#pragma once

#include "host_settings.h"

namespace curiotheque {

// An open storage box in light blue and cream on an opaque near-white square, 32x32 RGBA.
WindowIcon drawWindowIcon();

}  // namespace curiotheque
