/*
 * Runs choosePainting on hand-built probes, so the machine's real graphics and environment have no
 * part in the result. The first test checks the chosen painting over a table of probes, the second
 * the reason and warning texts, compared word for word. Fields left out of a probe keep their
 * defaults: no render node and unset variables.
 */
#include "compositing_choice.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace curiotheque {
namespace {

TEST(CompositingChoice, CompositorOnlyWithAHardwareRendererUnlessForced) {
  struct Case {
    std::string_view name;
    GraphicsProbe probe;
    Painting expected;
  };
  // Two rows show that a word not understood is passed over: "yes" comes without a render node and
  // "OFF" with one, so taking them for on and off would turn the expected result around. "True"
  // counts only because the value is lowercased before the comparison, while "0" and "false" are
  // absent from the true words and leave the choice to the render node.
  const auto cases = std::to_array<Case>({
      {"GPU", {.usableRenderNode = true}, Painting::kCompositor},
      {"no render node", {.usableRenderNode = false}, Painting::kProcessor},
      {"forced on without a GPU",
       {.usableRenderNode = false, .forced = "on"},
       Painting::kCompositor},
      {"forced off with a GPU", {.usableRenderNode = true, .forced = "off"}, Painting::kProcessor},
      {"empty force ignored", {.usableRenderNode = true, .forced = ""}, Painting::kCompositor},
      {"unknown force ignored", {.usableRenderNode = false, .forced = "yes"}, Painting::kProcessor},
      {"force is case-sensitive",
       {.usableRenderNode = true, .forced = "OFF"},
       Painting::kCompositor},
      {"WebKit's switch",
       {.usableRenderNode = true, .webkitDisableCompositing = "1"},
       Painting::kProcessor},
      {"WebKit's switch set empty",
       {.usableRenderNode = true, .webkitDisableCompositing = ""},
       Painting::kProcessor},
      {"WebKit's switch at 0",
       {.usableRenderNode = true, .webkitDisableCompositing = "0"},
       Painting::kCompositor},
      {"WebKit's switch beats ours",
       {.usableRenderNode = true, .forced = "on", .webkitDisableCompositing = "1"},
       Painting::kProcessor},
      {"ours beats the software hints",
       {.usableRenderNode = true, .forced = "on", .libglAlwaysSoftware = "1"},
       Painting::kCompositor},
      {"LIBGL_ALWAYS_SOFTWARE=1",
       {.usableRenderNode = true, .libglAlwaysSoftware = "1"},
       Painting::kProcessor},
      {"LIBGL_ALWAYS_SOFTWARE=True",
       {.usableRenderNode = true, .libglAlwaysSoftware = "True"},
       Painting::kProcessor},
      {"LIBGL_ALWAYS_SOFTWARE=yes",
       {.usableRenderNode = true, .libglAlwaysSoftware = "yes"},
       Painting::kProcessor},
      {"LIBGL_ALWAYS_SOFTWARE=0",
       {.usableRenderNode = true, .libglAlwaysSoftware = "0"},
       Painting::kCompositor},
      {"LIBGL_ALWAYS_SOFTWARE=false",
       {.usableRenderNode = true, .libglAlwaysSoftware = "false"},
       Painting::kCompositor},
      {"GALLIUM_DRIVER=llvmpipe",
       {.usableRenderNode = true, .galliumDriver = "llvmpipe"},
       Painting::kProcessor},
      {"GALLIUM_DRIVER=softpipe",
       {.usableRenderNode = true, .galliumDriver = "softpipe"},
       Painting::kProcessor},
      {"GALLIUM_DRIVER=radeonsi",
       {.usableRenderNode = true, .galliumDriver = "radeonsi"},
       Painting::kCompositor},
  });
  // The row's name is printed on failure, and EXPECT_EQ lets the later rows run.
  for (const Case& c : cases) {
    EXPECT_EQ(choosePainting(c.probe).painting, c.expected) << c.name;
  }
}

TEST(CompositingChoice, SaysWhyAndWarnsOnlyOfAnUnknownForce) {
  // The warning is stored before the render node is tested, so this probe fills both texts.
  const PaintingChoice unknown = choosePainting({.usableRenderNode = false, .forced = "auto"});
  EXPECT_EQ(unknown.warning,
            "CURIOTHEQUE_COMPOSITING=auto is neither on nor off; the compositor is chosen from the "
            "machine's graphics");
  EXPECT_EQ(unknown.reason, "no usable GPU render node: GL would be rendered in software");

  // The node is usable here, so only the driver's name can lead to software rendering.
  const PaintingChoice software =
      choosePainting({.usableRenderNode = true, .galliumDriver = "llvmpipe"});
  EXPECT_EQ(software.reason, "GALLIUM_DRIVER=llvmpipe renders GL in software");
  EXPECT_TRUE(software.warning.empty());

  EXPECT_TRUE(choosePainting({.usableRenderNode = true, .forced = "on"}).warning.empty());
  // WebKit's switch returns before `forced` is read.
  EXPECT_TRUE(choosePainting({.forced = "off", .webkitDisableCompositing = "1"}).warning.empty());
}

}  // namespace
}  // namespace curiotheque
