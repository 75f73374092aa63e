#include "bundle_source_writer.h"

#include <array>
#include <cstddef>
#include <cstdio>

namespace curiotheque::tools {
namespace {

std::string octalEscape(unsigned char byte) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "\\%03o", static_cast<unsigned>(byte));
  return text.data();
}

std::string hexByte(std::uint8_t byte) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "0x%02x,", static_cast<unsigned>(byte));
  return text.data();
}

// Octal escapes stop after three digits, so a following character can never extend them.
std::string stringLiteral(const std::string& text) {
  std::string literal = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\' && c != '?') {
      literal += c;
    } else {
      literal += octalEscape(byte);
    }
  }
  return literal + "\"";
}

void writeBytes(std::ostream& out, const std::vector<std::uint8_t>& data) {
  constexpr std::size_t kBytesPerLine = 16;
  for (std::size_t i = 0; i < data.size(); ++i) {
    out << (i % kBytesPerLine == 0 ? "\n    " : " ") << hexByte(data[i]);
  }
  out << "\n";
}

}  // namespace

void writeBundleSource(std::ostream& out, const std::vector<CompressedFile>& files) {
  out << "// Generated from the page build by page_bundle_builder. Do not edit.\n"
         "#include <array>\n"
         "#include <cstdint>\n\n"
         "#include \"page_bundle.h\"\n\n"
         "namespace curiotheque {\n"
         "namespace {\n\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    out << "// " << stringLiteral(files[i].key) << "\n";
    out << "constexpr std::array<std::uint8_t, " << files[i].data.size() << "> kEntry" << i << "{{";
    writeBytes(out, files[i].data);
    out << "}};\n\n";
  }
  out << "constexpr std::array<BundleEntry, " << files.size() << "> kEntries{{\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    out << "    {" << stringLiteral(files[i].key) << ", kEntry" << i << "},\n";
  }
  out << "}};\n\n"
         "constexpr PageBundle kBundle{kEntries};\n\n"
         "}  // namespace\n\n"
         "const PageBundle& pageBundle() { return kBundle; }\n\n"
         "}  // namespace curiotheque\n";
}

}  // namespace curiotheque::tools
