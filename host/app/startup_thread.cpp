#include "startup_thread.h"

#include <pthread.h>

namespace curiotheque {
namespace {

void* runWork(void* work) {
  (*static_cast<std::function<void()>*>(work))();
  return nullptr;
}

}  // namespace

bool runOnStartupThread(std::function<void()> work) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) {
    return false;
  }
  pthread_t thread{};
  const bool started = pthread_attr_setstacksize(&attributes, kStartupStackBytes) == 0 &&
                       pthread_create(&thread, &attributes, &runWork, &work) == 0;
  pthread_attr_destroy(&attributes);
  return started && pthread_join(thread, nullptr) == 0;
}

}  // namespace curiotheque
