// Encodes 8-bit RGBA pictures as PNG files without any external library.
#pragma once

#include <cstdint>
#include <vector>

namespace curiotheque::tools {

std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace curiotheque::tools
