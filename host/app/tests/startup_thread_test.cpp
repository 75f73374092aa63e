#include "startup_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstddef>

namespace curiotheque {
namespace {

TEST(StartupThread, RunsTheWorkOnAThreadWithAnEightMebibyteStack) {
  std::size_t stackBytes = 0;
  bool otherThread = false;
  const pthread_t caller = pthread_self();
  ASSERT_TRUE(runOnStartupThread([&] {
    otherThread = pthread_equal(pthread_self(), caller) == 0;
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_getattr_np(pthread_self(), &attributes), 0);
    pthread_attr_getstacksize(&attributes, &stackBytes);
    pthread_attr_destroy(&attributes);
  }));
  EXPECT_TRUE(otherThread);
  EXPECT_GE(stackBytes, 8U * 1024U * 1024U);
}

}  // namespace
}  // namespace curiotheque
