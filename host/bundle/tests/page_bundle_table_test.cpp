// Checks the table compiled into this program against the page build it was made from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "brotli_decode.h"
#include "page_bundle.h"
#include "serve_bundle.h"

namespace curiotheque {
namespace {

namespace fs = std::filesystem;

// Collects the page build from disk under the same keys the table uses: "/" plus the path relative
// to the build folder. generic_string() gives forward slashes on Windows too, without which files
// in subfolders would not match their keys.
std::map<std::string, std::vector<std::uint8_t>> readPageBuild() {
  const fs::path root(CURIOTHEQUE_PAGE_DIST_DIR);
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    if (item.is_regular_file()) {
      // Binary mode prevents newline translation, which would spoil the byte-for-byte comparison
      // on Windows.
      std::ifstream in(item.path(), std::ios::binary);
      files["/" + item.path().lexically_relative(root).generic_string()] = {
          std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
  }
  return files;
}

TEST(PageBundleTableTest, HoldsEveryFileOfThePageBuildByteForByte) {
  const std::map<std::string, std::vector<std::uint8_t>> files = readPageBuild();
  std::set<std::string> buildKeys;
  for (const auto& file : files) {
    buildKeys.insert(file.first);
  }
  std::set<std::string> tableKeys;
  for (const BundleEntry& entry : pageBundle().entries) {
    tableKeys.insert(std::string(entry.key));
  }
  ASSERT_TRUE(buildKeys.contains("/index.html"));
  // Stopping here on a mismatch matters: the loop below calls files.at() with keys of the table,
  // which would throw for a key the build lacks.
  ASSERT_EQ(tableKeys, buildKeys) << "the table is older than the page build";
  for (const BundleEntry& entry : pageBundle().entries) {
    EXPECT_EQ(decodeBrotli(entry.data), files.at(std::string(entry.key))) << entry.key;
  }
}

TEST(PageBundleTableTest, ServesTheShippedFilesWithTheirTypes) {
  // Files with other extensions are only checked for status 200.
  const std::map<std::string, std::string> byExtension = {{".html", "text/html"},
                                                          {".js", "text/javascript"},
                                                          {".css", "text/css"},
                                                          {".svg", "image/svg+xml"}};
  for (const BundleEntry& entry : pageBundle().entries) {
    const BundleResponse response =
        serveBundleRequest(pageBundle(), std::string(kPageOrigin) + std::string(entry.key));
    EXPECT_EQ(response.status, 200) << entry.key;
    const auto type = byExtension.find(fs::path(entry.key).extension().string());
    if (type != byExtension.end()) {
      EXPECT_EQ(response.contentType, type->second) << entry.key;
    }
  }
  // The bare root has no extension of its own and must still be typed as the HTML document.
  EXPECT_EQ(serveBundleRequest(pageBundle(), "curiotheque://localhost/").contentType, "text/html");
}

}  // namespace
}  // namespace curiotheque
