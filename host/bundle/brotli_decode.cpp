/*
 * Feeds the whole stream to Brotli's streaming decoder and collects the output through a 64 KiB
 * buffer, so the result grows only with what is really decoded. Data is returned only from a
 * complete stream; partial output is dropped.
 */
#include "brotli_decode.h"

#include <brotli/decode.h>

#include <array>
#include <cstddef>
#include <memory>

namespace curiotheque {
namespace {

struct DecoderDeleter {
  void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> decodeBrotli(std::span<const std::uint8_t> stream,
                                                      std::size_t maxBytes) {
  const std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!decoder) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  std::array<std::uint8_t, std::size_t{64} * 1024> chunk{};
  std::size_t availableIn = stream.size();
  const std::uint8_t* nextIn = stream.data();
  while (true) {
    std::size_t availableOut = chunk.size();
    std::uint8_t* nextOut = chunk.data();
    const BrotliDecoderResult result = BrotliDecoderDecompressStream(
        decoder.get(), &availableIn, &nextIn, &availableOut, &nextOut, nullptr);
    const auto produced = static_cast<std::size_t>(nextOut - chunk.data());
    // out never exceeds maxBytes, so the subtraction cannot wrap. With a limit of 100 and 80 bytes
    // held, a chunk of 30 is refused before it is appended.
    if (produced > maxBytes - out.size()) {
      return std::nullopt;
    }
    out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(produced));
    switch (result) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        if (availableIn != 0) {
          return std::nullopt;
        }
        return out;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
        continue;
      // The decoder was given all the input at the start, so asking for more means the stream is
      // cut short.
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
      case BROTLI_DECODER_RESULT_ERROR:
        return std::nullopt;
    }
    return std::nullopt;
  }
}

}  // namespace curiotheque
