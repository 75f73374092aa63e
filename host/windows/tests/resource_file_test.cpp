// Reads the compiled resource file back and checks what Windows will find in the executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kIconType = 3;
constexpr int kVersionType = 16;
constexpr int kIconGroupType = 14;
constexpr int kManifestType = 24;
// Numeric ids are read from 16 bits and cannot be negative, so -1 never collides with one.
// Different string names do share this key, and a later resource replaces an earlier one of the
// same type.
constexpr int kNamedResource = -1;

// Reads from the highest byte down, so the bytes 0x34 0x12 give 0x1234. `at()` throws when a field
// would reach past the end, which fails the test instead of reading stray memory.
std::uint32_t little(const Bytes& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | bytes.at(at + static_cast<std::size_t>(i));
  }
  return value;
}

// A type or name field: 0xFFFF and a number, or a zero-terminated UTF-16 string.
int readId(const Bytes& bytes, std::size_t& at) {
  if (little(bytes, at, 2) == 0xFFFF) {
    // `at` is moved past the field in both branches, so a second call reads the field that
    // follows.
    at += 4;
    return static_cast<int>(little(bytes, at - 2, 2));
  }
  while (little(bytes, at, 2) != 0) {
    at += 2;
  }
  at += 2;
  return kNamedResource;
}

// The resources of a .res file, by numeric type and name.
std::map<std::pair<int, int>, Bytes> readResources() {
  // A file that cannot be opened reads as empty and gives an empty map; the tests then stop at
  // their first `contains` check.
  std::ifstream in(CURIOTHEQUE_RESOURCE_FILE, std::ios::binary);
  const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::map<std::pair<int, int>, Bytes> resources;
  std::size_t at = 0;
  while (at + 8 <= file.size()) {
    const std::uint32_t dataSize = little(file, at, 4);
    const std::uint32_t headerSize = little(file, at + 4, 4);
    // A zero header size with no data would leave `at` where it is and the loop would never end.
    if (headerSize < 16) {
      break;
    }
    std::size_t field = at + 8;
    const int type = readId(file, field);
    const int name = readId(file, field);
    // The data is found through the header size, not through `field`, because more header fields
    // follow the name.
    const std::size_t data = at + headerSize;
    resources[{type, name}] = Bytes(file.begin() + static_cast<std::ptrdiff_t>(data),
                                    file.begin() + static_cast<std::ptrdiff_t>(data + dataSize));
    // Entries start on four-byte boundaries: data that ends at offset 70 puts the next entry at
    // 72.
    at = (data + dataSize + 3) & ~std::size_t{3};
  }
  return resources;
}

// The ASCII characters of UTF-16 text; anything else becomes "?".
std::string narrow(const Bytes& utf16) {
  std::string text;
  for (std::size_t i = 0; i + 1 < utf16.size(); i += 2) {
    const std::uint32_t unit = little(utf16, i, 2);
    text += unit < 0x80 ? static_cast<char>(unit) : '?';
  }
  return text;
}

std::string versionString(const std::string& record, const std::string& key) {
  // Including the terminator keeps a key from matching the beginning of a longer one.
  std::size_t at = record.find(key + '\0');
  if (at == std::string::npos) {
    return "(missing)";
  }
  at += key.size();
  // Values are aligned to four bytes, so the number of zeros between key and value varies with the
  // key's length.
  while (at < record.size() && record[at] == '\0') {
    ++at;
  }
  return record.substr(at, record.find('\0', at) - at);
}

TEST(WindowsResourcesTest, IconGroup32512HoldsEachSizeAsPng) {
  const auto resources = readResources();
  ASSERT_TRUE(resources.contains({kIconGroupType, 32512}));
  const Bytes& group = resources.at({kIconGroupType, 32512});
  ASSERT_EQ(little(group, 2, 2), 1U);
  // The order is checked too, so this list must change together with `kSizes` in the icon group
  // builder.
  const std::array<std::uint32_t, 6> expected = {32, 16, 24, 48, 64, 256};
  ASSERT_EQ(little(group, 4, 2), expected.size());
  const std::array<std::uint8_t, 8> pngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Entries take 14 bytes here and not the 16 of an .ico file, because a two-byte resource id
    // replaces the four-byte file offset. The third entry thus starts at 6 + 28 = 34.
    const std::size_t entry = 6 + 14 * i;
    const std::uint32_t width = little(group, entry, 1) == 0 ? 256 : little(group, entry, 1);
    EXPECT_EQ(width, expected[i]);
    EXPECT_EQ(little(group, entry + 6, 2), 32U) << "bits per pixel";
    const int id = static_cast<int>(little(group, entry + 12, 2));
    ASSERT_TRUE(resources.contains({kIconType, id}));
    const Bytes& image = resources.at({kIconType, id});
    EXPECT_EQ(image.size(), little(group, entry + 8, 4));
    // The lambda below indexes without bounds checks up to byte 23, so a shorter image must stop
    // the test here.
    ASSERT_GE(image.size(), 24U);
    EXPECT_TRUE(std::equal(pngSignature.begin(), pngSignature.end(), image.begin()));
    // The PNG header gives width and height big-endian at bytes 16 and 20.
    const auto bigEndian = [&image](std::size_t at) {
      return (std::uint32_t{image[at]} << 24) | (std::uint32_t{image[at + 1]} << 16) |
             (std::uint32_t{image[at + 2]} << 8) | image[at + 3];
    };
    EXPECT_EQ(bigEndian(16), expected[i]);
    EXPECT_EQ(bigEndian(20), expected[i]);
  }
}

TEST(WindowsResourcesTest, ManifestAsksForCommonControls6) {
  const auto resources = readResources();
  ASSERT_TRUE(resources.contains({kManifestType, 1}));
  const Bytes& manifest = resources.at({kManifestType, 1});
  const std::string text(manifest.begin(), manifest.end());
  // This is a plain text search, so attribute order, quotes and spacing in the manifest matter.
  EXPECT_NE(text.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos)
      << text;
}

TEST(WindowsResourcesTest, VersionRecordNamesTheProduct) {
  const auto resources = readResources();
  ASSERT_TRUE(resources.contains({kVersionType, 1}));
  const Bytes& version = resources.at({kVersionType, 1});
  // Each UTF-16 unit becomes one character and zeros are kept, which versionString needs to find
  // where keys and values end.
  const std::string record = narrow(version);
  const std::map<std::string, std::string> expected = {{"CompanyName", "curiotheque"},
                                                       {"FileDescription", "Curiotheque"},
                                                       {"ProductName", "Curiotheque"},
                                                       {"FileVersion", "0.1.0"},
                                                       {"ProductVersion", "0.1.0"}};
  for (const auto& [key, value] : expected) {
    EXPECT_EQ(versionString(record, key), value) << key;
  }
  // The fixed part follows its signature: file and product version as 0.1.0.0.
  std::size_t fixed = 0;
  // The bound leaves room for every field read below, the last of which ends at byte 24. If the
  // signature is not found, the assertion after the loop fails.
  while (fixed + 24 <= version.size() && little(version, fixed, 4) != 0xFEEF04BD) {
    fixed += 4;
  }
  ASSERT_LE(fixed + 24, version.size());
  // Each 32-bit half holds two 16-bit numbers, the more significant one on top: 0x00000001 is 0.1,
  // and the zero after it is the final 0.0.
  EXPECT_EQ(little(version, fixed + 8, 4), 0x00000001U);
  EXPECT_EQ(little(version, fixed + 12, 4), 0U);
  EXPECT_EQ(little(version, fixed + 16, 4), 0x00000001U);
  EXPECT_EQ(little(version, fixed + 20, 4), 0U);
}

}  // namespace
