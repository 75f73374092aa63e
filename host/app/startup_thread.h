// Runs start-up work on a thread of its own with a large stack.
#pragma once

#include <cstddef>
#include <functional>

namespace curiotheque {

inline constexpr std::size_t kStartupStackBytes = std::size_t{8} * 1024 * 1024;

// Runs `work` on a new thread with an 8 MiB stack and waits for it to end; an exception that
// `work` throws is thrown again here, on the calling thread.
// Returns false, without running `work`, when the thread cannot be created.
bool runOnStartupThread(std::function<void()> work);

}  // namespace curiotheque
