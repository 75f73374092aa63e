// Which addresses the web view may show, and which it may fetch at all.
#pragma once

#include <string>
#include <string_view>

namespace curiotheque {

// The page's own documents, its blob: URLs and about:blank; nothing else.
bool isAllowedNavigation(std::string_view origin, std::string_view uri);

// Whether a frame may show a response: the page's blob: URLs are let through only as downloads.
bool isDisplayableResponse(std::string_view uri);

// Content-blocker rules (JSON) that block every load except the page's origin, data: and blob:.
std::string offlineFilterRules(std::string_view origin);

}  // namespace curiotheque
