// Curiotheque's executable: one window whose web view runs the page compiled into it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "host_requests.h"
#include "host_settings.h"
#include "library_location.h"
#include "page_bundle.h"
#include "safety_copies.h"
#include "serve_bundle.h"
#include "shell.h"
#include "single_instance.h"
#include "startup_thread.h"

namespace {

// Exit status of a failed start; 0 covers both a normal end and a start that was handed over.
constexpr int kStartupFailure = 101;

// std::exit skips the destructors of objects on the stack, so an instance already claimed is not
// cleaned up here: the lock goes when the process ends, and the next owner's listenOn removes the
// socket file left behind.
[[noreturn]] void failStartup(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(kStartupFailure);  // NOLINT(concurrency-mt-unsafe): nothing else runs yet
}

// Runs before the web view opens the storage, and only in the process that holds the data folder,
// so no one is writing the files being copied. In file mode the library file is what holds the
// library; the web storage then only keeps the preferences.
void keepSafetyCopy(const curiotheque::ShellFolders& folders, std::string_view schemeWord,
                    curiotheque::LibraryLocation location) {
  // The two modes keep the library in different files with different copy routines, so this one
  // flag must steer both choices below; a path from one mode must not meet the routine of the
  // other.
  const bool inFile = location == curiotheque::LibraryLocation::kFile;
  const std::filesystem::path database =
      inFile ? folders.data / curiotheque::kLibraryFolderName / curiotheque::kLibraryFileName
             : curiotheque::originStorageFile(folders, schemeWord);
  const std::filesystem::path copies = folders.data / curiotheque::kSafetyCopiesFolderName;
  const std::time_t now = std::time(nullptr);
  std::tm localTime{};
  localtime_r(&now, &localTime);
  const curiotheque::SafetyCopyOutcome outcome =
      inFile ? curiotheque::takeLibraryFileSafetyCopy(database, copies, localTime)
             : curiotheque::takeSafetyCopy(database, copies, localTime);
  if (outcome.result == curiotheque::SafetyCopyResult::kLooksDamaged) {
    std::fprintf(stderr,
                 "the stored library %s looks damaged: no safety copy taken from it; the earlier "
                 "copies in %s are kept\n",
                 database.c_str(), copies.c_str());
  } else if (outcome.result == curiotheque::SafetyCopyResult::kFailed) {
    std::fprintf(stderr, "cannot take a safety copy of the stored library: %s\n",
                 outcome.detail.c_str());
  }
}

// The library folder answers the page from the shell's worker, one request at a time.
void offerLibraryFiles(curiotheque::ShellSetup& setup, const std::filesystem::path& dataFolder,
                       curiotheque::LibraryLocation location) {
  // Shared ownership lets the answer lambda keep the object alive after this function returns.
  auto requests = std::make_shared<const curiotheque::HostRequests>(dataFolder);
  requests->folder().removeLeftovers();
  setup.hostRequests = curiotheque::HostRequestSetup{
      .pathPrefix = std::string(curiotheque::kHostPathPrefix),
      .bodyLimit = curiotheque::kHostBodyLimit,
      .answer =
          [requests](const curiotheque::HostRequest& request) { return requests->answer(request); },
  };
  setup.documentStartScript = curiotheque::hostOfferScript(location);
}

// Members are destroyed in reverse order: the shell goes first, while the instance still holds the
// folder's lock, so no new process can claim the folder before this shell is gone.
struct RunningHost {
  std::unique_ptr<curiotheque::PrimaryInstance> instance;
  std::unique_ptr<curiotheque::Shell> shell;
};

// Nothing when this start was handed over to the process that already runs.
std::optional<RunningHost> startHost(curiotheque::ShellSetup setup) {
  using curiotheque::Shell;
  using curiotheque::ShellError;
  const curiotheque::ShellFolders folders = curiotheque::shellFolders(setup.settings.identifier);
  const std::filesystem::path& dataFolder = folders.data;
  std::error_code folderError;
  // The lock file and the socket live in this folder, so it must exist before claimInstance. A
  // folder that is already there leaves folderError clear.
  std::filesystem::create_directories(dataFolder, folderError);
  if (folderError) {
    failStartup("Failed to setup app: cannot create " + dataFolder.string() + ": " +
                folderError.message());
  }
  auto claim = curiotheque::claimInstance(dataFolder);
  if (std::holds_alternative<curiotheque::HandedOver>(claim)) {
    return std::nullopt;
  }
  if (const auto* error = std::get_if<curiotheque::InstanceError>(&claim)) {
    failStartup("Failed to setup app: " + error->message);
  }
  RunningHost host{
      .instance = std::get<std::unique_ptr<curiotheque::PrimaryInstance>>(std::move(claim)),
      .shell = nullptr,
  };
  // Read once, with the lock held, and passed to both calls below, so the safety copy and the
  // page's script act on the same value.
  const curiotheque::LibraryLocation location = curiotheque::readLibraryLocation(dataFolder);
  keepSafetyCopy(folders, setup.schemeWord, location);
  offerLibraryFiles(setup, dataFolder, location);

  // Must follow offerLibraryFiles, which still adds to the setup; after this move it may not be
  // used again. dataFolder stays valid because it refers to folders, not to setup.
  auto created = curiotheque::createShell(std::move(setup));
  if (const auto* error = std::get_if<ShellError>(&created)) {
    failStartup("Failed to setup app: " + error->message);
  }
  host.shell = std::get<std::unique_ptr<Shell>>(std::move(created));
  if (const std::optional<ShellError> error = host.shell->openWindow()) {
    failStartup("Failed to setup app: " + error->message);
  }
  // The socket has been listening since claimInstance, so a start that arrives earlier waits in
  // its queue, up to its own deadline, until the main loop runs. The raw pointer stays good when
  // host is returned, because only the unique_ptr moves, not the Shell it points to.
  host.instance->watch([shell = host.shell.get()] {
    if (const std::optional<ShellError> error = shell->openWindow()) {
      std::fprintf(stderr, "cannot open another window: %s\n", error->message.c_str());
    }
  });
  return host;
}

// Turns whatever startHost throws into a message and the failure status. run() stays outside the
// try block, so an exception from it is not reported as a failed start.
int runHost(curiotheque::ShellSetup setup) {
  std::optional<RunningHost> host;
  try {
    host = startHost(std::move(setup));
  } catch (const std::exception& error) {
    failStartup(std::string("Failed to setup app: ") + error.what());
  } catch (...) {
    failStartup("Failed to setup app: unknown error");
  }
  // Empty after a hand-over: there is no shell to run, and the start still counts as a success.
  if (host) {
    host->shell->run();
  }
  return 0;
}

// The lambda may fill the local optional by reference because runOnStartupThread waits for its
// thread. A true result means the work ended without throwing, so the optional holds a value when
// it is dereferenced; the other paths end in failStartup.
curiotheque::HostSettings buildSettings() {
  std::optional<curiotheque::HostSettings> settings;
  try {
    if (!curiotheque::runOnStartupThread(
            [&settings] { settings = curiotheque::buildHostSettings(); })) {
      failStartup("unable to create thread with 8MiB stack");
    }
  } catch (const std::exception& error) {
    failStartup(std::string("building the host settings failed: ") + error.what());
  } catch (...) {
    failStartup("building the host settings failed: unknown error");
  }
  return *std::move(settings);
}

curiotheque::ShellSetup buildSetup() {
  return curiotheque::ShellSetup{
      .settings = buildSettings(),
      .programName = "curiotheque",
      .schemeWord = std::string(curiotheque::kSchemeWord),
      .handler =
          [](std::string_view url) {
            return curiotheque::serveBundleRequest(curiotheque::pageBundle(), url);
          },
  };
}

}  // namespace

#ifdef CURIOTHEQUE_AUTOMATION
// The test variant: WebKitWebDriver starts it with "--automation" and sets the inspector
// address it connects to.
int main(int argc, char** argv) {
  const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
  const bool automation = std::ranges::any_of(
      arguments, [](const char* argument) { return std::string_view(argument) == "--automation"; });
  // Only an automated start keeps the address the driver set. This comes before buildSetup, which
  // starts a thread, because changing the environment must not race with other threads reading it.
  if (!automation) {
    unsetenv("WEBKIT_INSPECTOR_SERVER");  // NOLINT(concurrency-mt-unsafe): single thread here
  }
  curiotheque::ShellSetup setup = buildSetup();
  setup.controlledByAutomation = automation;
  return runHost(std::move(setup));
}
#else
// Reads no arguments, so "--automation" changes nothing in this build.
int main() {
  // An inspector listener would let any local process drive the page.
  unsetenv("WEBKIT_INSPECTOR_SERVER");  // NOLINT(concurrency-mt-unsafe): single thread here
  return runHost(buildSetup());
}
#endif
