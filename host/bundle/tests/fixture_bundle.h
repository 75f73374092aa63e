// A small page table built in the test from real Brotli streams.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "page_bundle.h"

namespace curiotheque::testing {

std::vector<std::uint8_t> brotliCompress(const std::string& bytes);

class FixtureBundle {
 public:
  // Each pair is a key and the uncompressed bytes stored under it.
  explicit FixtureBundle(std::initializer_list<std::pair<std::string, std::string>> files);
  // Stores data under key exactly as given, which lets a test store a damaged stream.
  void addRaw(std::string key, std::vector<std::uint8_t> data);
  const PageBundle& bundle();

 private:
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> stored_;
  std::vector<BundleEntry> entries_;
  PageBundle bundle_;
};

std::string bodyText(const std::vector<std::uint8_t>& body);

}  // namespace curiotheque::testing
