// Damaged Brotli streams served as the page document: a damaged entry is answered with the 500
// form, never a crash, and decoding never grows past its limit however far the stream would
// expand. An input is either the stream itself or, after a leading 'D', damage done to a real
// stream: the decoder library is not instrumented, so byte mutations alone rarely get deep into it.
#include <brotli/decode.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "brotli_decode.h"
#include "fixture_bundle.h"
#include "fuzz_property.h"
#include "serve_bundle.h"
#include "utf8_lossy.h"

namespace curiotheque {
namespace {

using fuzzing::require;

constexpr std::uint8_t kDamageMarker = 'D';

// Streams of the kinds of files a page build holds, at the default quality of the table.
const std::vector<std::vector<std::uint8_t>>& realStreams() {
  static const std::vector<std::vector<std::uint8_t>> streams = [] {
    std::string script;
    std::string style;
    for (int index = 0; index < 200; ++index) {
      script += "export function f" + std::to_string(index) + "(a) { return a * " +
                std::to_string(index) + "; }\n";
      style += ".card-" + std::to_string(index) + " { margin: " + std::to_string(index % 7) +
               "px; color: #35" + std::to_string(index % 10) + "; }\n";
    }
    return std::vector{
        testing::brotliCompress("<!doctype html>\n<html><head><title>Curiotheque</title></head>"
                                "<body><div id=\"root\"></div></body></html>\n"),
        testing::brotliCompress(script), testing::brotliCompress(style)};
  }();
  return streams;
}

// After the marker: one byte picks the stream, then each three bytes (position high, position
// low, mask) flip bits, and a last lone byte, if any, cuts the stream at a position it scales.
std::vector<std::uint8_t> damageRealStream(std::span<const std::uint8_t> edits) {
  if (edits.empty()) {
    return {};
  }
  std::vector<std::uint8_t> stream = realStreams()[edits[0] % realStreams().size()];
  edits = edits.subspan(1);
  for (; edits.size() >= 3; edits = edits.subspan(3)) {
    const std::size_t position = (std::size_t{edits[0]} << 8U | edits[1]) % stream.size();
    stream[position] ^= edits[2];
  }
  if (!edits.empty()) {
    stream.resize(stream.size() * edits[0] / 256);
  }
  return stream;
}

// Small enough that expanding streams reach it quickly.
constexpr std::size_t kSmallLimit = 4096;

// The library's one-shot decoder as a reference; it cannot tell stray bytes after the stream, so
// it only vouches for streams the decoder under test accepted.
std::optional<std::vector<std::uint8_t>> referenceDecode(std::span<const std::uint8_t> stream,
                                                         std::size_t capacity) {
  std::vector<std::uint8_t> out(capacity);
  std::size_t size = out.size();
  if (BrotliDecoderDecompress(stream.size(), stream.data(), &size, out.data()) !=
      BROTLI_DECODER_RESULT_SUCCESS) {
    return std::nullopt;
  }
  out.resize(size);
  return out;
}

void checkLimitedDecode(std::span<const std::uint8_t> stream,
                        const std::optional<std::vector<std::uint8_t>>& full) {
  const std::optional<std::vector<std::uint8_t>> limited = decodeBrotli(stream, kSmallLimit);
  if (limited) {
    require(limited->size() <= kSmallLimit, "decoding stays within its limit");
    require(full == limited, "a limit that holds the result does not change it");
    require(referenceDecode(stream, kSmallLimit + 1) == limited,
            "an accepted stream decodes as the library decodes it");
  } else if (full) {
    require(full->size() > kSmallLimit, "only a result past the limit is refused for its size");
  }
}

void checkDamagedEntry(std::span<const std::uint8_t> stream) {
  const std::array entries = {BundleEntry{"/index.html", stream}};
  const BundleResponse response = serveBundleRequest(PageBundle{entries}, kPageOrigin);
  require(response.accessControlAllowOrigin == kPageOrigin, "every answer names the page origin");

  const std::optional<std::vector<std::uint8_t>> decoded = decodeBrotli(stream);
  if (decoded) {
    require(response.status == 200, "an intact entry is served");
    require(!response.contentType.empty(), "a served file has a media type");
    const std::string text = testing::bodyText(*decoded);
    require(testing::bodyText(response.body) == toValidUtf8(text),
            "the document is served as decoded, made valid UTF-8");
  } else {
    require(response.status == 500, "a damaged entry answers 500");
    require(response.contentType == "text/plain", "the failure is plain text");
    require(testing::bodyText(response.body) == "asset damaged: index.html",
            "the failure names the damaged path");
  }
  checkLimitedDecode(stream, decoded);
}

}  // namespace
}  // namespace curiotheque

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  if (!input.empty() && input[0] == curiotheque::kDamageMarker) {
    curiotheque::checkDamagedEntry(curiotheque::damageRealStream(input.subspan(1)));
  } else {
    curiotheque::checkDamagedEntry(input);
  }
  return 0;
}
