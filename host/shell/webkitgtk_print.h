// Printing from the page: the page's window.print() asks its web view to print, and the host
// answers with the system's print dialog, which also offers printing to a PDF file.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace curiotheque {

// Makes `view`, shown in `window`, print through the system's print dialog over that window.
void printThroughDialog(GtkWidget* window, WebKitWebView* view);

}  // namespace curiotheque
