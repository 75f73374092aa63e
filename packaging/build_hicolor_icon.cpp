// Writes one size of the desktop icon: the storage box drawn at that size, as a PNG file.
// Usage: hicolor_icon_builder <size> <output .png>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "box_icon.h"
#include "png_writer.h"

int main(int argc, char** argv) {
  const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
  if (arguments.size() != 3) {
    std::cerr << "usage: hicolor_icon_builder <size> <output .png>\n";
    return 2;
  }
  const std::string_view sizeText = arguments[1];
  int size = 0;
  const auto [end, error] =
      std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  // from_chars stops at the first character that is not part of the number, so the end check is
  // what rejects `48px`. A number too large for int sets `error`, and a negative one parses but
  // fails the range check.
  if (error != std::errc{} || end != sizeText.data() + sizeText.size() || size < 1 || size > 1024) {
    std::cerr << "hicolor_icon_builder: bad size " << sizeText << "\n";
    return 2;
  }
  // The picture is complete before the output is opened, so an exception while drawing or encoding
  // leaves an existing file untouched.
  const std::vector<std::uint8_t> png =
      curiotheque::tools::encodePng(size, size, curiotheque::drawBoxIcon(size));
  std::ofstream out(arguments[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A failed open is reported here as well, since the stream stays in its error state.
  if (!out.flush()) {
    std::cerr << "hicolor_icon_builder: cannot write " << arguments[2] << "\n";
    return 1;
  }
  return 0;
}
