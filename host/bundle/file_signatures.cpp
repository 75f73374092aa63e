/*
 * Maps the first bytes of a file to a media type by walking a table of predicates and taking the
 * first that matches. The predicates rest on one bounds-checked comparison, so empty or very short
 * input simply matches nothing. ISO media files are tried after the table, because their type
 * depends on a brand inside the header. An empty result leaves the choice to the caller.
 */
#include "file_signatures.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>

namespace curiotheque {
namespace {

using Bytes = std::span<const std::uint8_t>;

// The size test comes first so that the comparison cannot read past the end. The cast matters
// where char is signed: '\x89' would be negative there and never equal the byte 0x89.
bool hasAt(Bytes bytes, std::size_t offset, std::string_view magic) {
  return bytes.size() >= offset + magic.size() &&
         std::equal(magic.begin(), magic.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                    [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

bool startsWith(Bytes bytes, std::string_view magic) { return hasAt(bytes, 0, magic); }

// "BM" alone is too common a start for text; also require the header's reserved zero bytes.
bool isBmp(Bytes bytes) {
  return bytes.size() >= 14 && startsWith(bytes, "BM") &&
         std::all_of(bytes.begin() + 6, bytes.begin() + 10, [](std::uint8_t b) { return b == 0; });
}

bool isMp3(Bytes bytes) {
  return startsWith(bytes, "ID3") || (bytes.size() >= 2 && bytes[0] == 0xFF &&
                                      (bytes[1] == 0xFB || bytes[1] == 0xF3 || bytes[1] == 0xF2));
}

// HTML is recognised by its opening tag after leading white space, ignoring case, when the tag
// ends with a space or ">".
bool isHtml(Bytes bytes) {
  constexpr std::array<std::string_view, 6> kTags = {"<!DOCTYPE HTML", "<HTML",   "<HEAD",
                                                     "<BODY",          "<SCRIPT", "<!--"};
  // Input made only of white space, or empty, leaves rest empty, and the length test below then
  // rejects it for each tag.
  const auto start =
      std::find_if(bytes.begin(), bytes.end(), [](std::uint8_t b) { return std::isspace(b) == 0; });
  const Bytes rest(start, bytes.end());
  return std::any_of(kTags.begin(), kTags.end(), [rest](std::string_view tag) {
    // One byte must follow the tag, so equal length is not enough: "<html" alone fails, and this
    // also keeps rest[tag.size()] in range.
    if (rest.size() <= tag.size()) {
      return false;
    }
    // Only the input byte is raised to upper case, so the entries of kTags must be written in
    // upper case.
    const bool same = std::equal(tag.begin(), tag.end(), rest.begin(), [](char t, std::uint8_t b) {
      return std::toupper(b) == static_cast<unsigned char>(t);
    });
    const std::uint8_t after = rest[tag.size()];
    return same && (after == ' ' || after == '>');
  });
}

std::optional<std::string_view> isoMediaType(Bytes bytes) {
  // The marker sits at offset 4, after the four-byte box size, and the major brand follows at
  // offset 8.
  if (!hasAt(bytes, 4, "ftyp")) {
    return std::nullopt;
  }
  if (hasAt(bytes, 8, "avif") || hasAt(bytes, 8, "avis")) {
    return "image/avif";
  }
  if (hasAt(bytes, 8, "M4A ")) {
    return "audio/mp4";
  }
  // A brand not singled out above, such as "mp42", counts as video.
  return "video/mp4";
}

struct Signature {
  std::string_view mediaType;
  bool (*matches)(Bytes);
};

// The order decides, since the first match wins. WebP and WAV both start with "RIFF" and are told
// apart by the four bytes at offset 8. Magics containing a zero byte need an explicit length,
// because a string_view made from a plain literal ends at the first zero.
constexpr std::array kSignatures = {
    Signature{"image/png", [](Bytes b) { return startsWith(b, "\x89PNG\r\n\x1A\n"); }},
    Signature{"image/jpeg", [](Bytes b) { return startsWith(b, "\xFF\xD8\xFF"); }},
    Signature{"image/gif",
              [](Bytes b) { return startsWith(b, "GIF87a") || startsWith(b, "GIF89a"); }},
    Signature{"image/webp", [](Bytes b) { return startsWith(b, "RIFF") && hasAt(b, 8, "WEBP"); }},
    Signature{"image/bmp", isBmp},
    Signature{"image/vnd.microsoft.icon",
              [](Bytes b) { return startsWith(b, std::string_view("\0\0\1\0", 4)); }},
    Signature{"application/pdf", [](Bytes b) { return startsWith(b, "%PDF-"); }},
    Signature{"application/zip", [](Bytes b) { return startsWith(b, "PK\x03\x04"); }},
    Signature{"application/gzip", [](Bytes b) { return startsWith(b, "\x1F\x8B\x08"); }},
    Signature{"application/wasm",
              [](Bytes b) { return startsWith(b, std::string_view("\0asm", 4)); }},
    Signature{"font/woff", [](Bytes b) { return startsWith(b, "wOFF"); }},
    Signature{"font/woff2", [](Bytes b) { return startsWith(b, "wOF2"); }},
    Signature{"font/ttf", [](Bytes b) { return startsWith(b, std::string_view("\0\1\0\0\0", 5)); }},
    Signature{"font/otf", [](Bytes b) { return startsWith(b, "OTTO"); }},
    Signature{"audio/mpeg", isMp3},
    Signature{"audio/ogg", [](Bytes b) { return startsWith(b, "OggS"); }},
    Signature{"audio/wav", [](Bytes b) { return startsWith(b, "RIFF") && hasAt(b, 8, "WAVE"); }},
    Signature{"video/webm", [](Bytes b) { return startsWith(b, "\x1A\x45\xDF\xA3"); }},
    Signature{"text/html", isHtml},
    Signature{"text/x-shellscript", [](Bytes b) { return startsWith(b, "#!"); }},
};

}  // namespace

std::optional<std::string_view> mediaTypeBySignature(Bytes bytes) {
  for (const Signature& signature : kSignatures) {
    if (signature.matches(bytes)) {
      return signature.mediaType;
    }
  }
  return isoMediaType(bytes);
}

}  // namespace curiotheque
