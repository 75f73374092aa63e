#include "single_instance.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <variant>

namespace curiotheque {
namespace {

class SingleInstance : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "instance-XXXXXX").string();
    ASSERT_NE(g_mkdtemp(pattern.data()), nullptr);
    // Deeper than a socket address can hold, as a user's data folder may be.
    folder_ = std::filesystem::path(pattern) / std::string(120, 'd');
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_.parent_path()); }

  // Claims from another thread while this one runs the main loop that the owner answers on.
  InstanceClaim claimWhileServing() {
    auto later = std::async(std::launch::async, [this] { return claimInstance(folder_); });
    while (later.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
      g_main_context_iteration(nullptr, FALSE);
    }
    return later.get();
  }

  std::filesystem::path folder_;
};

TEST_F(SingleInstance, LaterStartsHandOverToTheOwner) {
  InstanceClaim first = claimInstance(folder_);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<PrimaryInstance>>(first));
  int windowsOpened = 0;
  std::get<std::unique_ptr<PrimaryInstance>>(first)->watch([&] { ++windowsOpened; });

  EXPECT_TRUE(std::holds_alternative<HandedOver>(claimWhileServing()));
  EXPECT_TRUE(std::holds_alternative<HandedOver>(claimWhileServing()));
  EXPECT_EQ(windowsOpened, 2);
}

TEST_F(SingleInstance, TheFolderIsFreeAgainOnceTheOwnerEnds) {
  InstanceClaim first = claimInstance(folder_);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<PrimaryInstance>>(first));
  first = HandedOver{};
  EXPECT_FALSE(std::filesystem::exists(folder_ / "instance.sock"));
  EXPECT_TRUE(std::holds_alternative<std::unique_ptr<PrimaryInstance>>(claimInstance(folder_)));
}

TEST_F(SingleInstance, AStaleSocketFromACrashIsReplaced) {
  std::ofstream(folder_ / "instance.sock") << "left over";
  EXPECT_TRUE(std::holds_alternative<std::unique_ptr<PrimaryInstance>>(claimInstance(folder_)));
}

// An owner that never serves its main loop stands for one that is stopped or hung.
TEST_F(SingleInstance, AnOwnerThatDoesNotAnswerFailsTheStartWithinTheDeadline) {
  InstanceClaim first = claimInstance(folder_);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<PrimaryInstance>>(first));
  int windowsOpened = 0;
  std::get<std::unique_ptr<PrimaryInstance>>(first)->watch([&] { ++windowsOpened; });

  const auto startedAt = std::chrono::steady_clock::now();
  const InstanceClaim second = claimInstance(folder_, std::chrono::milliseconds(700));
  const auto waited = std::chrono::steady_clock::now() - startedAt;
  const auto* error = std::get_if<InstanceError>(&second);
  ASSERT_NE(error, nullptr);
  EXPECT_NE(error->message.find("already running"), std::string::npos) << error->message;
  EXPECT_GE(waited, std::chrono::milliseconds(600));
  EXPECT_LT(waited, std::chrono::milliseconds(3000));

  // Once it runs again it finds the abandoned request and opens no window for it, yet still
  // answers the next start.
  while (g_main_context_iteration(nullptr, FALSE) != FALSE) {
  }
  EXPECT_EQ(windowsOpened, 0);
  EXPECT_TRUE(std::holds_alternative<HandedOver>(claimWhileServing()));
  EXPECT_EQ(windowsOpened, 1);
}

}  // namespace
}  // namespace curiotheque
