// Lock file and local socket inside the data folder: works without a session bus.
#include <fcntl.h>
#include <glib-unix.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "single_instance.h"

namespace curiotheque {
namespace {

constexpr std::string_view kLockName = "instance.lock";
constexpr std::string_view kSocketName = "instance.sock";
constexpr std::string_view kAcknowledgement = "ok\n";
constexpr auto kRetryDelay = std::chrono::milliseconds(100);

using Clock = std::chrono::steady_clock;

std::string systemError(std::string_view what) {
  return std::string(what) + ": " + std::strerror(errno);  // NOLINT(concurrency-mt-unsafe)
}

// Socket addresses are limited to about 100 bytes; reaching the folder through an open
// descriptor keeps the address short however deep the data folder lies.
struct SocketAddress {
  int folderFd = -1;
  sockaddr_un address{};

  SocketAddress(const SocketAddress&) = delete;
  SocketAddress& operator=(const SocketAddress&) = delete;
  SocketAddress(SocketAddress&&) = delete;
  SocketAddress& operator=(SocketAddress&&) = delete;
  explicit SocketAddress(const std::filesystem::path& folder)
      : folderFd(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {
    address.sun_family = AF_UNIX;
    const std::string path =
        "/proc/self/fd/" + std::to_string(folderFd) + "/" + std::string(kSocketName);
    path.copy(static_cast<char*>(address.sun_path), sizeof(address.sun_path) - 1);
  }
  ~SocketAddress() {
    if (folderFd >= 0) {
      close(folderFd);
    }
  }
  [[nodiscard]] const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address); }
};

timeval untilDeadline(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
  // A zero timeout would mean waiting for ever.
  const auto wait = std::max(left, std::chrono::microseconds(1));
  return timeval{.tv_sec = static_cast<time_t>(wait.count() / 1000000),
                 .tv_usec = static_cast<suseconds_t>(wait.count() % 1000000)};
}

// Asks the running process for a window; true once it has opened one before the deadline.
bool handOver(const std::filesystem::path& folder, Clock::time_point deadline) {
  const SocketAddress address(folder);
  if (address.folderFd < 0) {
    return false;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return false;
  }
  const timeval timeout = untilDeadline(deadline);
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
  std::array<char, kAcknowledgement.size()> answer{};
  const bool answered =
      connect(fd, address.get(), sizeof(sockaddr_un)) == 0 &&
      recv(fd, answer.data(), answer.size(), MSG_WAITALL) == static_cast<ssize_t>(answer.size()) &&
      std::string_view(answer.data(), answer.size()) == kAcknowledgement;
  close(fd);
  return answered;
}

std::optional<int> listenOn(const std::filesystem::path& folder, std::string& error) {
  std::error_code stale;
  std::filesystem::remove(folder / kSocketName, stale);
  const SocketAddress address(folder);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (address.folderFd < 0 || fd < 0 || bind(fd, address.get(), sizeof(sockaddr_un)) != 0 ||
      listen(fd, SOMAXCONN) != 0) {
    error = systemError("cannot listen on the instance socket");
    if (fd >= 0) {
      close(fd);
    }
    return std::nullopt;
  }
  return fd;
}

gboolean onConnection(gint listenFd, GIOCondition /*condition*/, gpointer handler) {
  const int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (fd < 0) {
    return G_SOURCE_CONTINUE;
  }
  // A start that gave up waiting (this process was stopped for a while) has closed its end:
  // the user was told it failed, so no window may appear for it now.
  char unused = 0;
  if (recv(fd, &unused, 1, MSG_PEEK | MSG_DONTWAIT) != 0) {
    (*static_cast<std::function<void()>*>(handler))();
    send(fd, kAcknowledgement.data(), kAcknowledgement.size(), MSG_NOSIGNAL);
  }
  close(fd);
  return G_SOURCE_CONTINUE;
}

}  // namespace

PrimaryInstance::PrimaryInstance(std::filesystem::path socketPath, int lockFd, int listenFd)
    : socketPath_(std::move(socketPath)), lockFd_(lockFd), listenFd_(listenFd) {}

PrimaryInstance::~PrimaryInstance() {
  if (watchId_ != 0) {
    g_source_remove(watchId_);
  }
  close(listenFd_);
  // Remove the socket while still holding the lock, so no later owner's socket is removed.
  std::error_code ignored;
  std::filesystem::remove(socketPath_, ignored);
  close(lockFd_);
}

void PrimaryInstance::watch(std::function<void()> onSecondStart) {
  onSecondStart_ = std::move(onSecondStart);
  watchId_ = g_unix_fd_add(listenFd_, G_IO_IN, &onConnection, &onSecondStart_);
}

InstanceClaim claimInstance(const std::filesystem::path& dataFolder,
                            std::chrono::milliseconds patience) {
  const std::filesystem::path lockPath = dataFolder / kLockName;
  const Clock::time_point deadline = Clock::now() + patience;
  for (;;) {
    const int lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0) {
      return InstanceError{systemError("cannot open " + lockPath.string())};
    }
    if (flock(lockFd, LOCK_EX | LOCK_NB) == 0) {
      std::string error;
      const std::optional<int> listenFd = listenOn(dataFolder, error);
      if (!listenFd) {
        close(lockFd);
        return InstanceError{error};
      }
      return std::make_unique<PrimaryInstance>(dataFolder / kSocketName, lockFd, *listenFd);
    }
    close(lockFd);
    if (handOver(dataFolder, deadline)) {
      return HandedOver{};
    }
    if (Clock::now() + kRetryDelay >= deadline) {
      break;
    }
    // The owner is still starting up or just ending; try again shortly.
    std::this_thread::sleep_for(kRetryDelay);
  }
  const auto waited = std::chrono::duration_cast<std::chrono::seconds>(patience).count();
  return InstanceError{"Curiotheque is already running but has not answered for " +
                       std::to_string(waited) +
                       " s; close its windows (or end its process) and start it again"};
}

}  // namespace curiotheque
