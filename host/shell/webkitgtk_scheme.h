// The page's scheme: every request for it is answered from the bundle compiled into the
// executable, and never reaches a network.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "shell.h"

namespace curiotheque {

// Registers the scheme as secure and open to CORS, answered by `handler`, which must outlive the
// context.
void registerPageScheme(WebKitWebContext* context, const std::string& schemeWord,
                        RequestHandler& handler);

}  // namespace curiotheque
