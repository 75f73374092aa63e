// The page's scheme: every request for it is answered from the bundle compiled into the
// executable, or by the host's own services, and never reaches a network.
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <string_view>

#include "shell.h"
#include "webkitgtk_host_requests.h"

namespace curiotheque {

// Registers the scheme as secure and open to CORS. Requests under the host's path go to
// `hostRequests` when given, every other one to `handler`; both must outlive the context.
void registerPageScheme(WebKitWebContext* context, const std::string& schemeWord,
                        RequestHandler& handler, HostRequestQueue* hostRequests);

// Finishes `request` with this answer; `contentType` may be empty when there is no body.
void finishSchemeRequest(WebKitURISchemeRequest* request, int status, std::string_view contentType,
                         const HeaderList& headers, GBytes* body);

}  // namespace curiotheque
