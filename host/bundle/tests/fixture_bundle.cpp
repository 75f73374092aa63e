/*
 * Builds page tables for tests by compressing given files and keeping keys and streams in the
 * fixture. The table handed out only refers to that storage, so the fixture must outlive it, and
 * bundle() has to be called again after a file is added.
 */
#include "fixture_bundle.h"

#include <brotli/encode.h>

#include <stdexcept>

namespace curiotheque::testing {

std::vector<std::uint8_t> brotliCompress(const std::string& bytes) {
  std::size_t size = BrotliEncoderMaxCompressedSize(bytes.size());
  std::vector<std::uint8_t> out(size);
  if (BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                            bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                            &size, out.data()) == 0) {
    throw std::runtime_error("brotli compression failed");
  }
  // The encoder receives the capacity in size and overwrites it with the length written, so the
  // unused tail is cut off here.
  out.resize(size);
  return out;
}

FixtureBundle::FixtureBundle(std::initializer_list<std::pair<std::string, std::string>> files) {
  for (const auto& [key, bytes] : files) {
    addRaw(key, brotliCompress(bytes));
  }
}

void FixtureBundle::addRaw(std::string key, std::vector<std::uint8_t> data) {
  stored_.emplace_back(std::move(key), std::move(data));
}

// Entries view the stored strings, so they are rebuilt once all files are in place.
const PageBundle& FixtureBundle::bundle() {
  entries_.clear();
  // Binding by reference is essential, as views of a copied pair would dangle after each turn.
  for (const auto& [key, data] : stored_) {
    entries_.push_back({key, data});
  }
  bundle_ = PageBundle{entries_};
  return bundle_;
}

std::string bodyText(const std::vector<std::uint8_t>& body) { return {body.begin(), body.end()}; }

}  // namespace curiotheque::testing
