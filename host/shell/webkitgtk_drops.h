// Spreadsheets dropped on a window: the shell takes them and hands them to the page.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace curiotheque {

// Makes `window` take a single dropped .csv, .tsv, .txt or .xlsx file and give it to `view`'s page
// as a "curiotheque-file" event; every other drop is refused. The view itself takes no drops, so
// the page never sees drag events and never navigates to a dropped file.
void takeSheetDrops(GtkWidget* window, WebKitWebView* view);

}  // namespace curiotheque
