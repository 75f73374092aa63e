/*
 * Checks JSON grammar in one left-to-right pass, without building values. JsonScanner moves a
 * single position, at_, over a view of the text. wholeValue alternates between startValue, which
 * reads a scalar or opens a container, and afterValue, which closes containers until a comma calls
 * for another value or the text ends. A helper that fails midway leaves at_ where it stopped,
 * since its failure ends the scan.
 */
#include "json_health.h"

#include <cstddef>
#include <vector>

namespace curiotheque {
namespace {

class JsonScanner {
 public:
  explicit JsonScanner(std::string_view text) : text_(text) {}

  // Walks the text with an explicit stack of open containers, so depth costs no call stack.
  bool wholeValue() {
    // One '{' or '[' for each container still open, innermost last: after `{"a":[1` it holds '{'
    // then '['.
    std::vector<char> open;
    while (true) {
      skipSpace();
      Step step = startValue(open);
      if (step == Step::kComplete) {
        step = afterValue(open);
      }
      if (step != Step::kExpectValue) {
        // afterValue reports kComplete only with no container open and the text used up, so
        // trailing characters cannot get through here.
        return step == Step::kComplete;
      }
    }
  }

 private:
  enum class Step { kFailed, kExpectValue, kComplete };

  // A scalar or an empty container completes a value; any other container opens.
  Step startValue(std::vector<char>& open) {
    if (!take('{') && !take('[')) {
      return scalar() ? Step::kComplete : Step::kFailed;
    }
    // take has just stepped past the bracket, so the one that matched lies right before at_.
    const char container = text_[at_ - 1];
    skipSpace();
    if (take(closerOf(container))) {
      return Step::kComplete;
    }
    open.push_back(container);
    // The first key is read here, so the next startValue begins at a value in objects and arrays
    // alike.
    return container == '{' && !key() ? Step::kFailed : Step::kExpectValue;
  }

  // After a complete value: close what it completes, up to the next comma or the end.
  Step afterValue(std::vector<char>& open) {
    while (true) {
      skipSpace();
      if (open.empty()) {
        return at_ == text_.size() ? Step::kComplete : Step::kFailed;
      }
      if (take(',')) {
        // A comma commits to one more element: `{"a":1,}` fails in key(), `[1,]` when startValue
        // meets the ']'.
        return open.back() == '{' && !key() ? Step::kFailed : Step::kExpectValue;
      }
      if (!take(closerOf(open.back()))) {
        return Step::kFailed;
      }
      open.pop_back();
    }
  }

  static char closerOf(char container) { return container == '{' ? '}' : ']'; }

  bool scalar() {
    if (at_ >= text_.size()) {
      return false;
    }
    const char first = text_[at_];
    if (first == '"') {
      return string();
    }
    if (first == '-' || (first >= '0' && first <= '9')) {
      return number();
    }
    return word("true") || word("false") || word("null");
  }

  // A key and its colon.
  bool key() {
    skipSpace();
    if (at_ >= text_.size() || text_[at_] != '"' || !string()) {
      return false;
    }
    skipSpace();
    return take(':');
  }

  bool string() {
    ++at_;
    while (at_ < text_.size()) {
      const char letter = text_[at_++];
      if (letter == '"') {
        return true;
      }
      // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as control
      // characters without the cast.
      if (static_cast<unsigned char>(letter) < 0x20) {
        return false;
      }
      if (letter == '\\' && !escape()) {
        return false;
      }
    }
    return false;
  }

  bool escape() {
    if (at_ >= text_.size()) {
      return false;
    }
    const char kind = text_[at_++];
    if (kind != 'u') {
      return std::string_view("\"\\/bfnrt").find(kind) != std::string_view::npos;
    }
    for (int digit = 0; digit < 4; ++digit) {
      if (at_ >= text_.size() ||
          std::string_view("0123456789abcdefABCDEF").find(text_[at_]) == std::string_view::npos) {
        return false;
      }
      ++at_;
    }
    return true;
  }

  bool number() {
    take('-');
    // A leading zero stands alone. In `[01]` the number ends after the 0, and afterValue then
    // fails on the 1.
    if (!take('0') && !digits()) {
      return false;
    }
    if (take('.') && !digits()) {
      return false;
    }
    if (take('e') || take('E')) {
      if (!take('+')) {
        take('-');
      }
      return digits();
    }
    return true;
  }

  bool digits() {
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      ++at_;
    }
    return at_ > start;
  }

  bool word(std::string_view expected) {
    // Near the end substr yields a shorter piece, which cannot equal the word.
    if (text_.substr(at_, expected.size()) != expected) {
      return false;
    }
    at_ += expected.size();
    return true;
  }

  bool take(char expected) {
    if (at_ < text_.size() && text_[at_] == expected) {
      ++at_;
      return true;
    }
    return false;
  }

  void skipSpace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

bool looksLikeWholeJson(std::string_view text) { return JsonScanner(text).wholeValue(); }

}  // namespace curiotheque
