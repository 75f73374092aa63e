// The test variant's hook into the WebKitGTK backend, through which WebKitWebDriver takes control
// of the windows. Only the automation variant links webkitgtk_automation.cpp; the shipped
// executable links webkitgtk_no_automation.cpp, which holds none of that code.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace curiotheque {

// The backend's windows, as the driver may ask for them.
struct AutomationWindows {
  std::function<WebKitWebView*()> firstView;  // the start-up window's view, or nullptr
  std::function<WebKitWebView*()> createWindow;
};

class Automation {
 public:
  Automation() = default;
  Automation(const Automation&) = delete;
  Automation& operator=(const Automation&) = delete;
  Automation(Automation&&) = delete;
  Automation& operator=(Automation&&) = delete;
  virtual ~Automation() = default;

  // True once if the driver already opened the start-up window while the shell was starting.
  virtual bool takeStartupWindow() = 0;
};

// Lets the driver take control when the start asked for it and this variant can; nothing
// otherwise. Views are created "is-controlled-by-automation" exactly when there is one.
std::unique_ptr<Automation> attachAutomation(bool requested, WebKitWebContext* context,
                                             const std::string& productName,
                                             const AutomationWindows& windows);

// The PDF file the test variant prints to, without the print dialog, when the environment's
// CURIOTHEQUE_PRINT_TO_FILE names one; never any in the shipped executable.
std::optional<std::string> printFileForTests();

}  // namespace curiotheque
