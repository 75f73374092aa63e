// Writes the generated C++ source that holds the compressed page table.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace curiotheque::tools {

struct CompressedFile {
  std::string key;                 // "/" followed by the path inside the page build
  std::vector<std::uint8_t> data;  // Brotli stream of the file's bytes
};

void writeBundleSource(std::ostream& out, const std::vector<CompressedFile>& files);

}  // namespace curiotheque::tools
