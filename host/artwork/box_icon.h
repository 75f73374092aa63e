// Draws the program's icon: an open storage box in light blue and cream on a near-white square.
#pragma once

#include <cstdint>
#include <vector>

namespace curiotheque {

// size by size pixels, 8-bit RGBA rows from the top, every pixel opaque.
std::vector<std::uint8_t> drawBoxIcon(int size);

}  // namespace curiotheque
