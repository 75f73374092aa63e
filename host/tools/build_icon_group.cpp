// Writes the Windows icon group: the box icon at every size Windows asks for, each stored as PNG.
// Usage: icon_group_builder <output .ico>
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

#include "box_icon.h"
#include "png_writer.h"

namespace {

// The first entry is the size Windows prefers for the program's own icon.
constexpr std::array kSizes = {32, 16, 24, 48, 64, 256};

void appendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: icon_group_builder <output .ico>\n";
    return 2;
  }
  constexpr std::uint32_t kDirectorySize = 6;
  constexpr std::uint32_t kEntrySize = 16;
  std::vector<std::uint8_t> directory;
  std::vector<std::uint8_t> images;
  appendLittleEndian(directory, 0, 2);
  appendLittleEndian(directory, 1, 2);  // icon, not cursor
  appendLittleEndian(directory, kSizes.size(), 2);
  for (const int size : kSizes) {
    const std::vector<std::uint8_t> png =
        curiotheque::tools::encodePng(size, size, curiotheque::drawBoxIcon(size));
    const auto dimension = static_cast<std::uint32_t>(size == 256 ? 0 : size);  // 0 means 256
    appendLittleEndian(directory, dimension, 1);
    appendLittleEndian(directory, dimension, 1);
    appendLittleEndian(directory, 0, 1);   // no palette
    appendLittleEndian(directory, 0, 1);   // reserved
    appendLittleEndian(directory, 1, 2);   // planes
    appendLittleEndian(directory, 32, 2);  // bits per pixel
    appendLittleEndian(directory, static_cast<std::uint32_t>(png.size()), 4);
    appendLittleEndian(
        directory,
        kDirectorySize + kEntrySize * kSizes.size() + static_cast<std::uint32_t>(images.size()), 4);
    images.insert(images.end(), png.begin(), png.end());
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(directory.data()),
            static_cast<std::streamsize>(directory.size()));
  out.write(reinterpret_cast<const char*>(images.data()),
            static_cast<std::streamsize>(images.size()));
  if (!out.flush()) {
    std::cerr << "icon_group_builder: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
