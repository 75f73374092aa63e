// The window shell: a native window whose whole content is a web view serving the page.
// One backend is compiled in per platform; the rest of the host sees only this interface.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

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

struct ShellSetup {
  HostSettings settings;
  std::string programName;  // names the windows to the window system
  std::string schemeWord;   // the page's origin is "<schemeWord>://localhost"
  RequestHandler handler;   // answers every request for the scheme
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
