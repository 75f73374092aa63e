/*
 * Puts every download of a web context into the user's download folder under a name that is still
 * free. One connection on the context is enough: each download that starts gets a handler that
 * picks its destination and another that logs its failure to stderr. Nothing is remembered between
 * downloads, so each choice rests on what the folder holds at that moment.
 */
#include "webkitgtk_downloads.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "download_names.h"
#include "glib_handles.h"

namespace curiotheque {
namespace {

std::filesystem::path downloadFolder() {
  const gchar* configured = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  if (configured != nullptr) {
    return configured;
  }
  return std::filesystem::path(g_get_home_dir()) / "Downloads";
}

// The page cannot be told whether a download was saved, so a failure is at least logged.
void reportDownloadFailure(const std::string& file, const std::string& reason) {
  std::fprintf(stderr, "cannot save the download %s: %s\n", file.c_str(), reason.c_str());
}

gboolean onDecideDestination(WebKitDownload* download, const gchar* suggestedName,
                             gpointer /*data*/) {
  const std::filesystem::path folder = downloadFolder();
  if (g_mkdir_with_parents(folder.c_str(), 0700) != 0) {
    // Saved first, because building the message makes calls that may change errno.
    const int error = errno;
    reportDownloadFailure(suggestedName, "cannot create the download folder " + folder.string() +
                                             ": " + g_strerror(error));
  }
  const std::filesystem::path target =
      unusedDownloadPath(folder, suggestedName, [](const std::filesystem::path& candidate) {
        // Links are not followed, so a dangling link counts as a taken name. Errors other than a
        // missing file count as taken too, and none throws through the C caller.
        std::error_code error;
        return std::filesystem::symlink_status(candidate, error).type() !=
               std::filesystem::file_type::not_found;
      });
  const GCharPtr uri(g_filename_to_uri(target.c_str(), nullptr, nullptr));
  if (uri == nullptr) {
    reportDownloadFailure(target.string(), "the path cannot be used");
    webkit_download_cancel(download);
    return TRUE;
  }
  // Covers the time between the check above and the write: if a file with that name appears
  // meanwhile, the download fails instead of replacing it.
  webkit_download_set_allow_overwrite(download, FALSE);
  webkit_download_set_destination(download, uri.get());
  return TRUE;
}

void onDownloadFailed(WebKitDownload* download, GError* error, gpointer /*data*/) {
  // A download cancelled above has been reported already.
  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER) !=
      FALSE) {
    return;
  }
  std::string file = "(no name)";
  if (const gchar* destination = webkit_download_get_destination(download)) {
    const GCharPtr path(g_filename_from_uri(destination, nullptr, nullptr));
    file = path ? path.get() : destination;
  } else if (WebKitURIResponse* response = webkit_download_get_response(download)) {
    if (const gchar* suggested = webkit_uri_response_get_suggested_filename(response)) {
      file = suggested;
    }
  }
  reportDownloadFailure(file, error->message);
}

void onDownloadStarted(WebKitWebContext* /*context*/, WebKitDownload* download, gpointer /*data*/) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(onDecideDestination), nullptr);
  g_signal_connect(download, "failed", G_CALLBACK(onDownloadFailed), nullptr);
}

}  // namespace

void saveDownloadsInDownloadFolder(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(onDownloadStarted), nullptr);
}

}  // namespace curiotheque
