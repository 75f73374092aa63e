#include "webkitgtk_print.h"

#include <glib-unix.h>

#include <csignal>
#include <optional>
#include <string>

#include "glib_handles.h"
#include "webkitgtk_automation.h"

namespace curiotheque {
namespace {

// A print that fails after it was started says so on the terminal; the page is left as it was.
void onPrintFailed(WebKitPrintOperation* /*operation*/, GError* error, gpointer /*unused*/) {
  g_warning("Printing failed: %s", error->message);
}

void onPrintFinished(WebKitPrintOperation* operation, gpointer /*unused*/) {
  g_object_unref(operation);
}

// The operation lives until its printing is over; its end drops the reference taken for it.
void keepUntilFinished(WebKitPrintOperation* operation) {
  g_object_ref(operation);
  g_signal_connect(operation, "failed", G_CALLBACK(&onPrintFailed), nullptr);
  g_signal_connect(operation, "finished", G_CALLBACK(&onPrintFinished), nullptr);
}

// Prints to a PDF file with no dialog, as the printer "Print to File" of the dialog would.
void printToFile(WebKitPrintOperation* operation, const std::string& file) {
  const GObjectPtr<GtkPrintSettings> settings(gtk_print_settings_new());
  gtk_print_settings_set_printer(settings.get(), "Print to File");
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  const GCharPtr uri(g_filename_to_uri(file.c_str(), nullptr, nullptr));
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, uri.get());
  webkit_print_operation_set_print_settings(operation, settings.get());
  keepUntilFinished(operation);
  webkit_print_operation_print(operation);
}

gboolean onPrint(WebKitWebView* /*view*/, WebKitPrintOperation* operation, gpointer window) {
  if (const std::optional<std::string> file = printFileForTests()) {
    printToFile(operation, *file);
    return TRUE;
  }
  // A cancel in the dialog prints nothing and needs no word.
  if (webkit_print_operation_run_dialog(operation, GTK_WINDOW(window)) ==
      WEBKIT_PRINT_OPERATION_RESPONSE_PRINT) {
    keepUntilFinished(operation);
  }
  return TRUE;
}

// A view driven by WebKitWebDriver never passes the page's window.print() on, so the test variant
// also prints the first view when the test sends SIGUSR1: the same operation and settings, started
// by the host.
gboolean onPrintRequested(gpointer view) {
  if (const std::optional<std::string> file = printFileForTests()) {
    const GObjectPtr<WebKitPrintOperation> operation(
        webkit_print_operation_new(WEBKIT_WEB_VIEW(view)));
    printToFile(operation.get(), *file);
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace

void printThroughDialog(GtkWidget* window, WebKitWebView* view) {
  g_signal_connect(view, "print", G_CALLBACK(&onPrint), window);
  static bool printRequestsTaken = false;
  if (!printRequestsTaken && printFileForTests()) {
    printRequestsTaken = true;
    g_unix_signal_add(SIGUSR1, &onPrintRequested, view);
  }
}

}  // namespace curiotheque
