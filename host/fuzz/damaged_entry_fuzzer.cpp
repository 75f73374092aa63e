// Arbitrary bytes, mostly real Brotli streams damaged by the fuzzer, served as the page document:
// a damaged entry is answered with the 500 form, never a crash, and decoding never grows past its
// limit however far the stream would expand.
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
  curiotheque::checkDamagedEntry({data, size});
  return 0;
}
