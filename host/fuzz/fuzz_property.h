// Stops a fuzz run with a message when the code under test breaks one of its promises, so that
// libFuzzer keeps the input as a finding.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace curiotheque::fuzzing {

inline void require(bool holds, const char* promise) {
  if (!holds) {
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
  }
}

}  // namespace curiotheque::fuzzing
