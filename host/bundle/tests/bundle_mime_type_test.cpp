/*
 * Runs bundleMimeType over a table of paths, leading bytes and expected types. One group uses
 * bytes that match no signature, so the extension decides; the other sets signatures against
 * extensions to show which wins. Both feed the same parameterised test.
 */
#include <gtest/gtest.h>

#include <string>

#include "serve_bundle.h"

namespace curiotheque {
namespace {

using namespace std::string_literals;

struct MimeCase {
  std::string path;
  std::string bytes;
  std::string mediaType;
};

class BundleMimeTypeTest : public ::testing::TestWithParam<MimeCase> {};

TEST_P(BundleMimeTypeTest, PicksSignatureThenExtension) {
  const std::string& bytes = GetParam().bytes;
  const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size());
  EXPECT_EQ(bundleMimeType(GetParam().path, view), GetParam().mediaType);
}

// The s suffix keeps the zero bytes inside the string; built from a plain literal it would end at
// the first one. The same holds for the other literals with that suffix below.
const std::string kPng = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s;

// Besides the known extensions, the last cases cover the fallback: an unknown extension, none at
// all, an empty path, upper case, and a dot that belongs to a folder name.
INSTANTIATE_TEST_SUITE_P(
    ByExtension, BundleMimeTypeTest,
    ::testing::Values(
        MimeCase{"app.js", "export {};", "text/javascript"},
        MimeCase{"app.mjs", "export {};", "text/javascript"},
        MimeCase{"a.css", "body{}", "text/css"}, MimeCase{"a.less", "", "text/css"},
        MimeCase{"a.sass", "", "text/css"}, MimeCase{"a.styl", "", "text/css"},
        MimeCase{"a.html", "hi", "text/html"}, MimeCase{"a.json", "{}", "application/json"},
        MimeCase{"a.jsonld", "{}", "application/ld+json"}, MimeCase{"a.csv", "a,b", "text/csv"},
        MimeCase{"a.txt", "x", "text/plain"}, MimeCase{"a.ico", "", "image/vnd.microsoft.icon"},
        MimeCase{"a.mp4", "", "video/mp4"}, MimeCase{"a.rtf", "{\\rtf1}", "application/rtf"},
        MimeCase{"a.bin", "??", "application/octet-stream"}, MimeCase{"a.weird", "x", "text/html"},
        MimeCase{"no-extension", "x", "text/html"}, MimeCase{"", "", "text/html"},
        MimeCase{"APP.JS", "x", "text/html"}, MimeCase{"folder.v2/file", "x", "text/html"}));

// "icon.svg" keeps its type even with PNG bytes, while "missing.js" holding an HTML document
// becomes "text/html". "<htmlx" fails because no space or ">" follows the tag. "BMW { color: red
// }" is long enough for a bitmap header, but its bytes 6 to 9 are "colo" and not zeros; the real
// bitmap case has exactly the 14 bytes required. The "ftyp" literals are split because the "f"
// would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    BySignature, BundleMimeTypeTest,
    ::testing::Values(
        MimeCase{"icon.svg", kPng, "image/svg+xml"},
        MimeCase{"icon.svg", "<!DOCTYPE html><svg/>", "image/svg+xml"},
        MimeCase{"missing.js", "<!doctype html>\n<html lang=\"en\">", "text/html"},
        MimeCase{"x.css", "  \n<HTML>", "text/html"}, MimeCase{"x.css", "<!-- c -->", "text/html"},
        MimeCase{"x.css", "<htmlx", "text/css"}, MimeCase{"x.js", kPng, "image/png"},
        MimeCase{"x", "\xFF\xD8\xFF\xE0", "image/jpeg"}, MimeCase{"x", "GIF89a..", "image/gif"},
        MimeCase{"x", "RIFF\1\0\0\0WEBPVP8 "s, "image/webp"},
        MimeCase{"x", "RIFF\1\0\0\0WAVEfmt "s, "audio/wav"},
        MimeCase{"x", "BM\x36\0\0\0\0\0\0\0\x36\0\0\0"s, "image/bmp"},
        MimeCase{"x.css", "BMW { color: red }", "text/css"},
        MimeCase{"x", "%PDF-1.7", "application/pdf"},
        MimeCase{"x", "PK\x03\x04....", "application/zip"},
        MimeCase{"x", "\x1F\x8B\x08\0"s, "application/gzip"},
        MimeCase{"x", "\0asm\1\0\0\0"s, "application/wasm"},
        MimeCase{"x", "wOF2....", "font/woff2"}, MimeCase{"x", "wOFF....", "font/woff"},
        MimeCase{"x", "OTTO....", "font/otf"}, MimeCase{"x", "ID3\4", "audio/mpeg"},
        MimeCase{"x", "OggS\0"s, "audio/ogg"}, MimeCase{"x", "\x1A\x45\xDF\xA3", "video/webm"},
        MimeCase{"x",
                 "\0\0\0\x18"
                 "ftypmp42"s,
                 "video/mp4"},
        MimeCase{"x",
                 "\0\0\0\x1C"
                 "ftypavif"s,
                 "image/avif"},
        MimeCase{"x.txt", "#!/bin/sh\necho", "text/x-shellscript"}));

}  // namespace
}  // namespace curiotheque
