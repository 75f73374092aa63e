/*
 * Checks addresses by their prefix and builds a JSON rule list around the same origin prefix.
 */
#include "navigation_rules.h"

#include <string>

namespace curiotheque {

bool isAllowedNavigation(std::string_view origin, std::string_view uri) {
  const std::string page = std::string(origin) + "/";
  const std::string pageBlob = "blob:" + page;
  return uri.starts_with(page) || uri.starts_with(pageBlob) || uri == "about:blank";
}

bool isDisplayableResponse(std::string_view uri) { return !uri.starts_with("blob:"); }

std::string offlineFilterRules(std::string_view origin) {
  const auto allow = [](std::string_view prefix) {
    return R"({"trigger":{"url-filter":"^)" + std::string(prefix) +
           R"("},"action":{"type":"ignore-previous-rules"}})";
  };
  // The block rule must come first, as ignore-previous-rules cancels only the rules before it.
  return R"([{"trigger":{"url-filter":".*"},"action":{"type":"block"}},)" +
         allow(std::string(origin) + "/") + "," + allow("data:") + "," + allow("blob:") + "]";
}

}  // namespace curiotheque
