// Compresses every file of the page build into the generated bundle table source.
// Usage: page_bundle_builder <page build folder> <output .cpp>
#include <brotli/encode.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bundle_source_writer.h"

namespace fs = std::filesystem;
using curiotheque::tools::CompressedFile;

namespace {

// 11 is Brotli's highest quality, slow to compress, but that cost is paid only when the bundle is
// built.
constexpr int kBrotliQuality = 11;
constexpr int kBrotliWindowBits = 22;

std::vector<std::uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + path.string());
  }
  // The iterators cannot convert to bytes, so these braces pick the range constructor and not a
  // two-element list.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The output starts at Brotli's worst-case size and is trimmed afterwards; `path` serves only the
// error message.
std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& bytes, const fs::path& path) {
  std::size_t size = BrotliEncoderMaxCompressedSize(bytes.size());
  std::vector<std::uint8_t> out(size);
  // `size` goes in as the capacity of `out` and comes back as the stream's length. A zero bound
  // means the input is too large for one to be computed, so the encoder is not called.
  if (size == 0 || BrotliEncoderCompress(kBrotliQuality, kBrotliWindowBits, BROTLI_MODE_GENERIC,
                                         bytes.size(), bytes.data(), &size, out.data()) == 0) {
    throw std::runtime_error("cannot compress " + path.string());
  }
  out.resize(size);
  return out;
}

// Leaves an unchanged output untouched so that nothing downstream rebuilds.
void writeIfChanged(const fs::path& path, const std::string& text) {
  if (fs::exists(path)) {
    const std::vector<std::uint8_t> old = readFile(path);
    // The four-iterator form also compares lengths, so a file that is merely a prefix of the new
    // text counts as changed.
    if (std::equal(old.begin(), old.end(), text.begin(), text.end())) {
      return;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // A failed open also ends here, because the stream keeps its error state through the insertion
  // and the flush.
  if (!out.flush()) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: page_bundle_builder <page build folder> <output .cpp>\n";
    return 2;
  }
  try {
    const fs::path root(argv[1]);
    std::vector<CompressedFile> files;
    std::uintmax_t servedBytes = 0;
    std::uintmax_t storedBytes = 0;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
      if (!item.is_regular_file()) {
        continue;
      }
      const std::vector<std::uint8_t> bytes = readFile(item.path());
      // The key uses forward slashes on every platform: with root `build`, the file
      // `build/assets/app.js` becomes `/assets/app.js`.
      CompressedFile file{"/" + item.path().lexically_relative(root).generic_string(),
                          compress(bytes, item.path())};
      servedBytes += bytes.size();
      storedBytes += file.data.size();
      files.push_back(std::move(file));
    }
    if (files.empty()) {
      throw std::runtime_error("no files in " + root.string());
    }
    // Directory iteration has no guaranteed order. Sorting by key makes equal input give equal
    // text, which the comparison in writeIfChanged depends on.
    std::ranges::sort(files, {}, &CompressedFile::key);
    std::ostringstream source;
    curiotheque::tools::writeBundleSource(source, files);
    writeIfChanged(argv[2], source.str());
    std::cout << "page bundle: " << files.size() << " files, " << storedBytes
              << " stored bytes for " << servedBytes << " served bytes\n";
  } catch (const std::exception& error) {
    std::cerr << "page_bundle_builder: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
