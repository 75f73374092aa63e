/*
 * Checks that the work runs on another thread with the promised stack, and that what it throws
 * reaches the caller with its type and message unchanged.
 */
#include "startup_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstddef>
#include <new>
#include <stdexcept>
#include <string>

namespace curiotheque {
namespace {

TEST(StartupThread, RunsTheWorkOnAThreadWithAnEightMebibyteStack) {
  std::size_t stackBytes = 0;
  bool otherThread = false;
  const pthread_t caller = pthread_self();
  ASSERT_TRUE(runOnStartupThread([&] {
    otherThread = pthread_equal(pthread_self(), caller) == 0;
    pthread_attr_t attributes;
    // A failed ASSERT leaves only this lambda, not the test; stackBytes then stays 0 and the size
    // check below fails too.
    ASSERT_EQ(pthread_getattr_np(pthread_self(), &attributes), 0);
    pthread_attr_getstacksize(&attributes, &stackBytes);
    pthread_attr_destroy(&attributes);
  }));
  EXPECT_TRUE(otherThread);
  EXPECT_GE(stackBytes, 8U * 1024U * 1024U);
}

// The caller turns any failure into its start-up message, so the exception must reach it intact.
TEST(StartupThread, AnExceptionFromTheWorkIsThrownAgainOnTheCaller) {
  EXPECT_THROW(
      {
        try {
          runOnStartupThread([] { throw std::runtime_error("no icon"); });
        } catch (const std::runtime_error& error) {
          EXPECT_EQ(std::string(error.what()), "no icon");
          // Thrown on so that the outer EXPECT_THROW sees it as well.
          throw;
        }
      },
      std::runtime_error);
  EXPECT_THROW(runOnStartupThread([] { throw std::bad_alloc(); }), std::bad_alloc);
  // A type outside std::exception must come through too, as the caller has a separate catch for
  // it.
  EXPECT_THROW(runOnStartupThread([] { throw 7; }), int);
  EXPECT_TRUE(runOnStartupThread([] {}));
}

}  // namespace
}  // namespace curiotheque
