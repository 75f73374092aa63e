// Where the page's downloads are saved, and how a failed one is reported.
#pragma once

#include <webkit2/webkit2.h>

namespace curiotheque {

// Saves every download the context starts in the user's download folder, never over a file.
void saveDownloadsInDownloadFolder(WebKitWebContext* context);

}  // namespace curiotheque
