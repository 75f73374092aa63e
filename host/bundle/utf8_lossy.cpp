#include "utf8_lossy.h"

#include <cstddef>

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

}  // namespace

std::string toValidUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const SequenceRule rule = ruleFor(static_cast<unsigned char>(bytes[i]));
    if (rule.length == 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    std::size_t taken = 1;
    while (taken < rule.length && i + taken < bytes.size()) {
      const auto next = static_cast<unsigned char>(bytes[i + taken]);
      const unsigned char low = taken == 1 ? rule.secondLow : 0x80;
      const unsigned char high = taken == 1 ? rule.secondHigh : 0xBF;
      if (next < low || next > high) {
        break;
      }
      ++taken;
    }
    if (taken == rule.length) {
      out.append(bytes.substr(i, taken));
    } else {
      out += kReplacement;
    }
    i += taken;
  }
  return out;
}

}  // namespace curiotheque
