#include "graphics_probe.h"

#include <glib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace curiotheque {
namespace {

std::optional<std::string> environment(const char* name) {
  const gchar* value = g_getenv(name);
  if (value == nullptr) {
    return std::nullopt;
  }
  return value;
}

// A GPU driver exposes a render node; a machine without one, or whose user may not open it,
// gets GL rendered in software.
bool hasUsableRenderNode() {
  std::error_code error;
  for (std::filesystem::directory_iterator entry("/dev/dri", error), end; !error && entry != end;
       entry.increment(error)) {
    const std::filesystem::path& node = entry->path();
    if (node.filename().string().starts_with("renderD") && access(node.c_str(), R_OK | W_OK) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

GraphicsProbe probeGraphics() {
  return GraphicsProbe{
      .usableRenderNode = hasUsableRenderNode(),
      .forced = environment("CURIOTHEQUE_COMPOSITING"),
      .webkitDisableCompositing = environment("WEBKIT_DISABLE_COMPOSITING_MODE"),
      .libglAlwaysSoftware = environment("LIBGL_ALWAYS_SOFTWARE"),
      .galliumDriver = environment("GALLIUM_DRIVER"),
  };
}

}  // namespace curiotheque
