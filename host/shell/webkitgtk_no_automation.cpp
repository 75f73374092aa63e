// The shipped executable's automation: none. The driver can never take control of it.
#include <memory>
#include <optional>
#include <string>

#include "webkitgtk_automation.h"

namespace curiotheque {

std::unique_ptr<Automation> attachAutomation(bool /*requested*/, WebKitWebContext* /*context*/,
                                             const std::string& /*productName*/,
                                             const AutomationWindows& /*windows*/) {
  return nullptr;
}

std::optional<std::string> printFileForTests() { return std::nullopt; }

}  // namespace curiotheque
