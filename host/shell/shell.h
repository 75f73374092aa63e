// The window shell: a native window whose whole content is a web view serving the page.
// One backend is compiled in per platform; the rest of the host sees only this interface.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "host_exchange.h"
#include "host_settings.h"
#include "serve_bundle.h"

namespace curiotheque {

struct ShellError {
  std::string message;
};

// Where the web view keeps its persistent data and its cache.
struct ShellFolders {
  std::filesystem::path data;
  std::filesystem::path cache;
};

using RequestHandler = std::function<BundleResponse(std::string_view url)>;

// The page's requests to the host itself, on a reserved path of its origin. The shell reads each
// request's body (up to bodyLimit + 1 bytes, so that `answer` sees when one is too large), calls
// `answer` away from the window's loop, one request at a time in the order they came, finishes the
// request back on the loop, and then runs the answer's broadcast script in every window.
struct HostRequestSetup {
  std::string pathPrefix;  // "/.host/": requests for "<origin><pathPrefix>…" come here
  std::size_t bodyLimit = 0;
  std::function<HostResponse(const HostRequest&)> answer;  // none: the bundle answers everything
};

struct ShellSetup {
  HostSettings settings;
  std::string programName;  // names the windows to the window system
  std::string schemeWord;   // the page's origin is "<schemeWord>://localhost"
  RequestHandler handler;   // answers every other request for the scheme
  HostRequestSetup hostRequests;
  // Runs in every page document before the page's own scripts, to tell it what the host offers.
  std::string documentStartScript;
  // Asks to let WebKitWebDriver take control; only the test variant's shell can grant it.
  bool controlledByAutomation = false;
};

class Shell {
 public:
  Shell() = default;
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;
  Shell(Shell&&) = delete;
  Shell& operator=(Shell&&) = delete;
  virtual ~Shell() = default;

  // Opens a window from the window settings, sharing the storage of every other window.
  virtual std::optional<ShellError> openWindow() = 0;
  // Runs the event loop until the last window closes.
  virtual void run() = 0;
};

ShellFolders shellFolders(std::string_view identifier);

// The file in which the web view keeps the web storage of the page's origin.
std::filesystem::path originStorageFile(const ShellFolders& folders, std::string_view schemeWord);

std::variant<std::unique_ptr<Shell>, ShellError> createShell(ShellSetup setup);

}  // namespace curiotheque
