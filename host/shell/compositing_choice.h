// Whether the web view paints through WebKit's compositor (GL) or straight on the processor,
// decided from what start-up could learn about the machine's graphics.
#pragma once

#include <optional>
#include <string>

namespace curiotheque {

enum class Painting {
  kCompositor,  // WebKit's own policy: GL compositing, accelerated scrolling, backdrop blur
  kProcessor,   // no compositor: every frame painted on the processor
};

// The environment variables are as found, nullopt when unset.
struct GraphicsProbe {
  bool usableRenderNode = false;                        // a DRM render node this user may open
  std::optional<std::string> forced;                    // CURIOTHEQUE_COMPOSITING: on or off
  std::optional<std::string> webkitDisableCompositing;  // WEBKIT_DISABLE_COMPOSITING_MODE
  std::optional<std::string> libglAlwaysSoftware;       // LIBGL_ALWAYS_SOFTWARE
  std::optional<std::string> galliumDriver;             // GALLIUM_DRIVER
};

struct PaintingChoice {
  Painting painting;
  std::string reason;   // one line on why, for the debug log
  std::string warning;  // empty unless a setting was not understood
};

// WebKit's own switch wins, as WebKit enforces it whatever the settings ask; then ours; then the
// compositor exactly where GL is not rendered in software.
PaintingChoice choosePainting(const GraphicsProbe& probe);

}  // namespace curiotheque
