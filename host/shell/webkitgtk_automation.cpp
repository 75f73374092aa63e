// The test variant's automation: WebKitWebDriver starts the executable with "--automation" and
// drives its windows through an automation session.
#include "webkitgtk_automation.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace curiotheque {
namespace {

class DriverAutomation final : public Automation {
 public:
  DriverAutomation(std::string productName, AutomationWindows windows)
      : productName_(std::move(productName)), windows_(std::move(windows)) {}

  bool takeStartupWindow() override { return std::exchange(driverOpenedStartupWindow_, false); }

  static void onAutomationStarted(WebKitWebContext* /*context*/, WebKitAutomationSession* session,
                                  gpointer self) {
    auto* automation = static_cast<DriverAutomation*>(self);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, automation->productName_.c_str());
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(&DriverAutomation::onCreateWebView),
                     self);
  }

 private:
  // The driver's first browsing context is the window opened at start-up; later ones get new
  // windows.
  static WebKitWebView* onCreateWebView(WebKitAutomationSession* /*session*/, gpointer self) {
    auto* automation = static_cast<DriverAutomation*>(self);
    if (std::exchange(automation->hasFirstView_, true)) {
      return automation->windows_.createWindow();
    }
    if (WebKitWebView* first = automation->windows_.firstView()) {
      return first;
    }
    // Asked for while the shell is still starting: this window becomes the start-up window.
    automation->driverOpenedStartupWindow_ = true;
    return automation->windows_.createWindow();
  }

  std::string productName_;
  AutomationWindows windows_;
  bool hasFirstView_ = false;
  bool driverOpenedStartupWindow_ = false;
};

}  // namespace

std::unique_ptr<Automation> attachAutomation(bool requested, WebKitWebContext* context,
                                             const std::string& productName,
                                             const AutomationWindows& windows) {
  if (!requested) {
    return nullptr;
  }
  auto automation = std::make_unique<DriverAutomation>(productName, windows);
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect(context, "automation-started",
                   G_CALLBACK(&DriverAutomation::onAutomationStarted), automation.get());
  return automation;
}

std::optional<std::string> printFileForTests() {
  const char* file = std::getenv("CURIOTHEQUE_PRINT_TO_FILE");
  if (file == nullptr || *file == '\0') {
    return std::nullopt;
  }
  return std::string(file);
}

}  // namespace curiotheque
