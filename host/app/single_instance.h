// One host process per data folder: WebKit caches web storage per process, so two
// processes over one folder overwrite each other's library. A later start hands over
// to the running one, which opens another window over the same storage.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace curiotheque {

// Held by the process that owns the data folder, for as long as it runs.
class PrimaryInstance {
 public:
  PrimaryInstance(std::filesystem::path socketPath, int lockFd, int listenFd);
  PrimaryInstance(const PrimaryInstance&) = delete;
  PrimaryInstance& operator=(const PrimaryInstance&) = delete;
  PrimaryInstance(PrimaryInstance&&) = delete;
  PrimaryInstance& operator=(PrimaryInstance&&) = delete;
  ~PrimaryInstance();

  // From now on, each later start runs `onSecondStart` on the main loop.
  void watch(std::function<void()> onSecondStart);

 private:
  std::filesystem::path socketPath_;
  int lockFd_;
  int listenFd_;
  unsigned watchId_ = 0;
  std::function<void()> onSecondStart_;
};

// The running process has taken over this start.
struct HandedOver {};

struct InstanceError {
  std::string message;
};

using InstanceClaim = std::variant<std::unique_ptr<PrimaryInstance>, HandedOver, InstanceError>;

// Long enough for a process that is still starting to answer; short enough that a user who
// starts the app again does not wait long on one that hangs.
inline constexpr std::chrono::milliseconds kHandOverPatience{5000};

// Takes the data folder's lock, or hands this start over to the process that holds it. Fails
// when neither has happened within `patience`.
InstanceClaim claimInstance(const std::filesystem::path& dataFolder,
                            std::chrono::milliseconds patience = kHandOverPatience);

}  // namespace curiotheque
