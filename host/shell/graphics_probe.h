// What start-up learns about the machine's graphics without creating a GL context: loading a GPU
// driver to ask for its renderer would cost the start tens of milliseconds.
#pragma once

#include "compositing_choice.h"

namespace curiotheque {

// Reads the process environment and the DRM device folder; cheap enough for every start.
GraphicsProbe probeGraphics();

}  // namespace curiotheque
