/*
 * Uses pthreads directly because std::thread has no way to set a stack size. The caller shares one
 * record with the new thread and joins it before reading the result.
 */
#include "startup_thread.h"

#include <pthread.h>

#include <exception>
#include <utility>

namespace curiotheque {
namespace {

struct StartupWork {
  std::function<void()> work;
  std::exception_ptr failure;
};

// An exception must not leave a thread's start routine: that would end the process at once.
void* runWork(void* pending) {
  auto* startup = static_cast<StartupWork*>(pending);
  try {
    startup->work();
  } catch (...) {
    startup->failure = std::current_exception();
  }
  return nullptr;
}

}  // namespace

bool runOnStartupThread(std::function<void()> work) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) {
    return false;
  }
  // May live on this stack frame only because the join below outlasts the thread's use of it.
  StartupWork startup{.work = std::move(work), .failure = nullptr};
  pthread_t thread{};
  // If the stack size is refused, the && stops before pthread_create, so the work has not run.
  const bool started = pthread_attr_setstacksize(&attributes, kStartupStackBytes) == 0 &&
                       pthread_create(&thread, &attributes, &runWork, &startup) == 0;
  pthread_attr_destroy(&attributes);
  if (!started || pthread_join(thread, nullptr) != 0) {
    return false;
  }
  if (startup.failure) {
    std::rethrow_exception(startup.failure);
  }
  return true;
}

}  // namespace curiotheque
