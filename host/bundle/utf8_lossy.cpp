#include "utf8_lossy.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace curiotheque {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct SequenceRule {
  std::size_t length;
  unsigned char secondLow;  // the second byte's range narrows for overlong and surrogate forms
  unsigned char secondHigh;
};

// Well-formed sequences by their first byte; length 0 marks a byte that never starts one.
SequenceRule ruleFor(unsigned char lead) {
  if (lead < 0x80) {
    return {1, 0, 0};
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    return {2, 0x80, 0xBF};
  }
  if (lead == 0xE0) {
    return {3, 0xA0, 0xBF};
  }
  if (lead == 0xED) {
    return {3, 0x80, 0x9F};
  }
  if (lead >= 0xE1 && lead <= 0xEF) {
    return {3, 0x80, 0xBF};
  }
  if (lead == 0xF0) {
    return {4, 0x90, 0xBF};
  }
  if (lead == 0xF4) {
    return {4, 0x80, 0x8F};
  }
  if (lead >= 0xF1 && lead <= 0xF3) {
    return {4, 0x80, 0xBF};
  }
  return {0, 0, 0};
}

// The length of the well-formed sequence at `start`, or 0 with `taken` set to the bytes of the
// maximal invalid subpart found there.
std::size_t sequenceAt(std::string_view bytes, std::size_t start, std::size_t& taken) {
  const SequenceRule rule = ruleFor(static_cast<unsigned char>(bytes[start]));
  taken = 1;
  if (rule.length == 0) {
    return 0;
  }
  while (taken < rule.length && start + taken < bytes.size()) {
    const auto next = static_cast<unsigned char>(bytes[start + taken]);
    const unsigned char low = taken == 1 ? rule.secondLow : 0x80;
    const unsigned char high = taken == 1 ? rule.secondHigh : 0xBF;
    if (next < low || next > high) {
      break;
    }
    ++taken;
  }
  return taken == rule.length ? taken : 0;
}

}  // namespace

std::string toValidUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t taken = 0;
    if (sequenceAt(bytes, i, taken) == 0) {
      out += kReplacement;
    } else {
      out.append(bytes.substr(i, taken));
    }
    i += taken;
  }
  return out;
}

bool isValidUtf8(std::string_view bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Eight ASCII bytes at a time: a library is mostly ASCII, and is checked whole on each save.
    if (i + sizeof(std::uint64_t) <= bytes.size()) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes.data() + i, sizeof word);
      if ((word & kHighBits) == 0) {
        i += sizeof word;
        continue;
      }
    }
    std::size_t taken = 0;
    if (sequenceAt(bytes, i, taken) == 0) {
      return false;
    }
    i += taken;
  }
  return true;
}

}  // namespace curiotheque
