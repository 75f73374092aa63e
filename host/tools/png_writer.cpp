/*
 * Turns a block of RGBA pixels into a complete PNG in memory. encodePng filters the rows, deflate
 * packs the filtered bytes through a BitWriter, and the result is wrapped as a zlib stream and
 * placed in chunks. Two checksums cover different data: Adler-32 the filtered bytes before
 * compression, CRC-32 each chunk's type and content. The helpers append to byte vectors, so the
 * order of calls is the order of the output.
 */
#include "png_writer.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace curiotheque::tools {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t crc32(const Bytes& bytes, std::size_t from) {
  std::uint32_t crc = 0xFFFFFFFFU;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) {
      // The subtraction gives all ones when the low bit is set and zero otherwise, so the
      // polynomial is applied without a branch.
      crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
  }
  return ~crc;
}

// Reducing at each step keeps both sums below 65521, so each fits its 16-bit half. The single byte
// 1 gives a = 2 and b = 2, hence 0x00020002.
std::uint32_t adler32(const Bytes& bytes) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t byte : bytes) {
    a = (a + byte) % 65521U;
    b = (b + a) % 65521U;
  }
  return (b << 16) | a;
}

void appendBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

// Deflate writes its fields from the least significant bit, Huffman codes from the most.
class BitWriter {
 public:
  explicit BitWriter(Bytes& out) : out_(out) {}

  void bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
      put((value >> i) & 1U);
    }
  }

  void code(std::uint32_t value, int length) {
    for (int i = length - 1; i >= 0; --i) {
      put((value >> i) & 1U);
    }
  }

  // Unused high bits stay zero. With no bits pending this does nothing, so a stream that ends on a
  // byte boundary gains no extra byte.
  void flush() {
    if (used_ > 0) {
      out_.push_back(current_);
      current_ = 0;
      used_ = 0;
    }
  }

 private:
  void put(std::uint32_t bit) {
    current_ = static_cast<std::uint8_t>(current_ | (bit << used_));
    if (++used_ == 8) {
      flush();
    }
  }

  // The target vector is borrowed and must outlive the writer.
  Bytes& out_;
  std::uint8_t current_ = 0;
  int used_ = 0;
};

// The fixed Huffman code of a literal or length symbol.
void writeSymbol(BitWriter& writer, std::uint32_t symbol) {
  if (symbol < 144) {
    writer.code(0x30 + symbol, 8);
  } else if (symbol < 256) {
    writer.code(0x190 + symbol - 144, 9);
  } else if (symbol < 280) {
    writer.code(symbol - 256, 7);
  } else {
    writer.code(0xC0 + symbol - 280, 8);
  }
}

// `length` must lie between 3 and 258; a smaller value would run the search past the table's
// start. Length 20 finds base 19 at index 12, so symbol 269 is written, then the remainder 1 in
// two extra bits.
void writeLength(BitWriter& writer, std::uint32_t length) {
  constexpr std::array<std::uint32_t, 29> kBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                   15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                   67, 83, 99, 115, 131, 163, 195, 227, 258};
  constexpr std::array<int, 29> kExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  // Searching from the top gives 258 its own entry without extra bits.
  std::size_t index = kBase.size() - 1;
  while (kBase[index] > length) {
    --index;
  }
  writeSymbol(writer, 257 + static_cast<std::uint32_t>(index));
  writer.bits(length - kBase[index], kExtra[index]);
}

// One fixed-code block whose only matches repeat the previous byte: enough for flat artwork,
// whose filtered rows are mostly runs of zeros.
Bytes deflate(const Bytes& data) {
  constexpr std::size_t kMinRun = 3;
  constexpr std::size_t kMaxRun = 258;
  Bytes out;
  BitWriter writer(out);
  writer.bits(1, 1);  // final block
  writer.bits(1, 2);  // fixed Huffman codes
  std::size_t i = 0;
  while (i < data.size()) {
    std::size_t run = 0;
    // The first byte has no predecessor and becomes a literal. Five equal bytes at the start give
    // one literal and a match of length 4.
    while (i > 0 && run < kMaxRun && i + run < data.size() && data[i + run] == data[i - 1]) {
      ++run;
    }
    if (run >= kMinRun) {
      writeLength(writer, static_cast<std::uint32_t>(run));
      writer.code(0, 5);  // distance 1
      i += run;
    } else {
      writeSymbol(writer, data[i]);
      ++i;
    }
  }
  // Symbol 256 ends the block; a decoder needs it to know where the data stops.
  writeSymbol(writer, 256);
  writer.flush();
  return out;
}

void appendChunk(Bytes& png, std::string_view type, const Bytes& data) {
  appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
  // The checksum starts at the chunk type, leaving out the length field before it.
  const std::size_t start = png.size();
  png.insert(png.end(), type.begin(), type.end());
  png.insert(png.end(), data.begin(), data.end());
  appendBigEndian(png, crc32(png, start));
}

}  // namespace

// `rgba` must hold width * height * 4 bytes, row by row from the top; the size is not checked
// here.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  const auto stride = static_cast<std::size_t>(width) * 4;
  // Each row is stored with the "Sub" filter: the difference to the pixel on its left.
  Bytes filtered;
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    filtered.push_back(1);
    for (std::size_t x = 0; x < stride; ++x) {
      const std::uint8_t left = x >= 4 ? rgba[y * stride + x - 4] : 0;
      // The difference wraps modulo 256: 10 after 250 is stored as 16, and a decoder adding 250
      // gets 10 back.
      filtered.push_back(static_cast<std::uint8_t>(rgba[y * stride + x] - left));
    }
  }
  Bytes header;
  appendBigEndian(header, static_cast<std::uint32_t>(width));
  appendBigEndian(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlacing

  Bytes zlib = {0x78, 0x01};
  const Bytes compressed = deflate(filtered);
  zlib.insert(zlib.end(), compressed.begin(), compressed.end());
  appendBigEndian(zlib, adler32(filtered));

  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", zlib);
  appendChunk(png, "IEND", {});
  return png;
}

}  // namespace curiotheque::tools
