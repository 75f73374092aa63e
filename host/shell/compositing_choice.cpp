/*
 * Turns a GraphicsProbe into a PaintingChoice by testing its fields in order of precedence and
 * returning at the first that decides. A value of `forced` that isn't understood does not end the
 * search: its warning is kept and goes out with whichever later return is reached.
 */
#include "compositing_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace curiotheque {
namespace {

std::string lowered(std::string_view text) {
  std::string result(text);
  // The lambda takes unsigned char since std::tolower is undefined for negative values, which a
  // plain char outside ASCII can have.
  std::ranges::transform(result, result.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

// Mesa reads these words as true.
bool isMesaTrue(const std::optional<std::string>& value) {
  if (!value) {
    return false;
  }
  constexpr auto kTrueWords = std::to_array<std::string_view>({"1", "true", "y", "yes"});
  return std::ranges::find(kTrueWords, lowered(*value)) != kTrueWords.end();
}

// Mesa's drivers that rasterise on the processor.
bool isSoftwareGalliumDriver(const std::optional<std::string>& value) {
  return value && (*value == "llvmpipe" || *value == "softpipe");
}

}  // namespace

PaintingChoice choosePainting(const GraphicsProbe& probe) {
  // Any value other than exactly "0" counts, even the empty string, while an empty `forced` below
  // is passed over like an unset one.
  if (probe.webkitDisableCompositing && *probe.webkitDisableCompositing != "0") {
    return {Painting::kProcessor, "WEBKIT_DISABLE_COMPOSITING_MODE is set", ""};
  }
  std::string warning;
  if (probe.forced && !probe.forced->empty()) {
    if (*probe.forced == "on") {
      return {Painting::kCompositor, "CURIOTHEQUE_COMPOSITING=on", ""};
    }
    if (*probe.forced == "off") {
      return {Painting::kProcessor, "CURIOTHEQUE_COMPOSITING=off", ""};
    }
    warning = "CURIOTHEQUE_COMPOSITING=" + *probe.forced +
              " is neither on nor off; the compositor is chosen from the machine's graphics";
  }
  if (isMesaTrue(probe.libglAlwaysSoftware)) {
    return {Painting::kProcessor, "LIBGL_ALWAYS_SOFTWARE asks for GL rendered in software",
            warning};
  }
  if (isSoftwareGalliumDriver(probe.galliumDriver)) {
    // The dereference relies on isSoftwareGalliumDriver being false for nullopt.
    return {Painting::kProcessor,
            "GALLIUM_DRIVER=" + *probe.galliumDriver + " renders GL in software", warning};
  }
  if (!probe.usableRenderNode) {
    return {Painting::kProcessor, "no usable GPU render node: GL would be rendered in software",
            warning};
  }
  return {Painting::kCompositor, "a GPU render node is usable", warning};
}

}  // namespace curiotheque
