#include "webkitgtk_drops.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "dropped_sheets.h"
#include "glib_handles.h"

namespace curiotheque {
namespace {

// The page listens for this event on its window; it is its only way in for a dropped file.
// The file travels as call arguments, so no name needs escaping and no address ever serves it:
// a one-time address on the page's scheme would keep the bytes waiting for whoever asks first.
constexpr const char* kHandOverRead =
    "dispatchEvent(new CustomEvent('curiotheque-file', { detail: { name, size, data } }));";
constexpr const char* kHandOverUnread =
    "dispatchEvent(new CustomEvent('curiotheque-file', { detail: { name, size, data: null } }));";

constexpr GdkDragAction kRefused = static_cast<GdkDragAction>(0);

// One drag over the window: whether it carries a spreadsheet, known once its URI list arrives,
// which is asked for on its first motion (the answer to the source waits for it) or on its drop.
struct DropState {
  WebKitWebView* view;
  GObjectPtr<GdkDragContext> context;
  bool requested = false;
  bool decided = false;
  bool dropped = false;
  guint dropTime = 0;
  std::optional<DroppedSheet> sheet;

  void follow(GdkDragContext* dragged) {
    if (context.get() == dragged) {
      return;
    }
    context.reset(GDK_DRAG_CONTEXT(g_object_ref(dragged)));
    requested = decided = dropped = false;
    sheet.reset();
  }

  // Asks for the URI list once, or decides at once when the drag offers none.
  void request(GtkWidget* window, guint time) {
    if (requested || decided) {
      return;
    }
    const GdkAtom target = gtk_drag_dest_find_target(window, context.get(), nullptr);
    if (target == GDK_NONE) {
      decided = true;
      return;
    }
    requested = true;
    gtk_drag_get_data(window, context.get(), target, time);
  }

  [[nodiscard]] GdkDragAction action() const { return sheet ? GDK_ACTION_COPY : kRefused; }
};

struct SheetRead {
  GObjectPtr<WebKitWebView> view;
  GObjectPtr<GFile> file;
  std::string name;
};

void reportUnread(const std::string& name, const char* reason) {
  std::fprintf(stderr, "cannot read the dropped file %s: %s\n", name.c_str(), reason);
}

void onHandedOver(GObject* view, GAsyncResult* result, gpointer /*data*/) {
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  const GErrorPtr failure(error);
  if (value != nullptr) {
    g_object_unref(value);
  } else {
    std::fprintf(stderr, "cannot hand a dropped file to the page: %s\n", failure->message);
  }
}

// Without `contents` the page learns the name and size only, and refuses the file.
void handToPage(const SheetRead& read, std::uint64_t size,
                std::optional<std::string_view> contents) {
  const GCharPtr name(g_utf8_make_valid(read.name.c_str(), -1));
  GVariantBuilder arguments;
  g_variant_builder_init(&arguments, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&arguments, "{sv}", "name", g_variant_new_string(name.get()));
  g_variant_builder_add(&arguments, "{sv}", "size",
                        g_variant_new_double(static_cast<double>(size)));
  if (contents) {
    g_variant_builder_add(
        &arguments, "{sv}", "data",
        g_variant_new_take_string(
            g_base64_encode(reinterpret_cast<const guchar*>(contents->data()), contents->size())));
  }
  // Held here as well, so it is freed whether or not the call takes its own reference.
  GVariant* values = g_variant_ref_sink(g_variant_builder_end(&arguments));
  webkit_web_view_call_async_javascript_function(
      read.view.get(), contents ? kHandOverRead : kHandOverUnread, -1, values, nullptr, nullptr,
      nullptr, onHandedOver, nullptr);
  g_variant_unref(values);
}

void onContentsLoaded(GObject* file, GAsyncResult* result, gpointer data) {
  const std::unique_ptr<SheetRead> read(static_cast<SheetRead*>(data));
  char* contents = nullptr;
  gsize length = 0;
  GError* error = nullptr;
  const bool loaded = g_file_load_contents_finish(G_FILE(file), result, &contents, &length, nullptr,
                                                  &error) != FALSE;
  const GErrorPtr failure(error);
  const GCharPtr owned(contents);
  if (!loaded) {
    reportUnread(read->name, failure->message);
    handToPage(*read, 0, std::nullopt);
    return;
  }
  // The file may have grown since its size was asked.
  if (!isReadableDroppedSize(length)) {
    handToPage(*read, length, std::nullopt);
    return;
  }
  handToPage(*read, length, std::string_view(contents, length));
}

void onSizeKnown(GObject* file, GAsyncResult* result, gpointer data) {
  std::unique_ptr<SheetRead> read(static_cast<SheetRead*>(data));
  GError* error = nullptr;
  const GObjectPtr<GFileInfo> info(g_file_query_info_finish(G_FILE(file), result, &error));
  const GErrorPtr failure(error);
  if (!info || g_file_info_get_file_type(info.get()) != G_FILE_TYPE_REGULAR) {
    reportUnread(read->name, failure ? failure->message : "not a regular file");
    handToPage(*read, 0, std::nullopt);
    return;
  }
  const auto size = static_cast<std::uint64_t>(g_file_info_get_size(info.get()));
  if (!isReadableDroppedSize(size)) {
    handToPage(*read, size, std::nullopt);
    return;
  }
  g_file_load_contents_async(G_FILE(file), nullptr, onContentsLoaded, read.release());
}

// Both steps run on GLib's worker threads, so a slow disk never holds the window.
void readDroppedSheet(WebKitWebView* view, const DroppedSheet& sheet) {
  auto read = std::make_unique<SheetRead>(SheetRead{
      .view = GObjectPtr<WebKitWebView>(WEBKIT_WEB_VIEW(g_object_ref(view))),
      .file = GObjectPtr<GFile>(g_file_new_for_path(sheet.path.c_str())),
      .name = sheet.name,
  });
  GFile* file = read->file.get();
  g_file_query_info_async(file, G_FILE_ATTRIBUTE_STANDARD_TYPE "," G_FILE_ATTRIBUTE_STANDARD_SIZE,
                          G_FILE_QUERY_INFO_NONE, G_PRIORITY_DEFAULT, nullptr, onSizeKnown,
                          read.release());
}

void finishDrop(DropState& drops) {
  gtk_drag_finish(drops.context.get(), drops.sheet ? TRUE : FALSE, FALSE, drops.dropTime);
  if (drops.sheet) {
    readDroppedSheet(drops.view, *drops.sheet);
  }
  drops.context.reset();
}

gboolean onDragMotion(GtkWidget* window, GdkDragContext* context, gint /*x*/, gint /*y*/,
                      guint time, gpointer data) {
  auto& drops = *static_cast<DropState*>(data);
  drops.follow(context);
  drops.request(window, time);
  if (drops.decided) {
    gdk_drag_status(context, drops.action(), time);
  }
  return TRUE;
}

gboolean onDragDrop(GtkWidget* window, GdkDragContext* context, gint /*x*/, gint /*y*/, guint time,
                    gpointer data) {
  auto& drops = *static_cast<DropState*>(data);
  drops.follow(context);
  drops.dropped = true;
  drops.dropTime = time;
  drops.request(window, time);
  if (drops.decided) {
    finishDrop(drops);
  }
  return TRUE;
}

void onDragDataReceived(GtkWidget* /*window*/, GdkDragContext* context, gint /*x*/, gint /*y*/,
                        GtkSelectionData* selection, guint /*info*/, guint time, gpointer data) {
  auto& drops = *static_cast<DropState*>(data);
  if (drops.context.get() != context || drops.decided) {
    return;
  }
  const guchar* bytes = gtk_selection_data_get_data(selection);
  const gint length = gtk_selection_data_get_length(selection);
  if (bytes != nullptr && length > 0) {
    drops.sheet = droppedSheet(
        std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)));
  }
  drops.decided = true;
  if (drops.dropped) {
    finishDrop(drops);
  } else {
    gdk_drag_status(context, drops.action(), time);
  }
}

}  // namespace

void takeSheetDrops(GtkWidget* window, WebKitWebView* view) {
  // Handled by hand: which drags are accepted depends on the file they carry.
  static std::array<GtkTargetEntry, 1> targets = {
      GtkTargetEntry{.target = const_cast<gchar*>("text/uri-list"), .flags = 0, .info = 0}};
  gtk_drag_dest_set(window, static_cast<GtkDestDefaults>(0), targets.data(), targets.size(),
                    GDK_ACTION_COPY);
  auto* drops = new DropState{.view = view};
  g_object_set_data_full(G_OBJECT(window), "curiotheque-drops", drops,
                         [](gpointer state) { delete static_cast<DropState*>(state); });
  g_signal_connect(window, "drag-motion", G_CALLBACK(onDragMotion), drops);
  g_signal_connect(window, "drag-drop", G_CALLBACK(onDragDrop), drops);
  g_signal_connect(window, "drag-data-received", G_CALLBACK(onDragDataReceived), drops);
}

}  // namespace curiotheque
