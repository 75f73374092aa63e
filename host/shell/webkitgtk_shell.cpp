// The Linux backend: GTK 3 windows with WebKitGTK 4.1 web views.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "compositing_choice.h"
#include "glib_handles.h"
#include "graphics_probe.h"
#include "navigation_rules.h"
#include "shell.h"
#include "webkitgtk_automation.h"
#include "webkitgtk_downloads.h"
#include "webkitgtk_drops.h"
#include "webkitgtk_host_requests.h"
#include "webkitgtk_print.h"
#include "webkitgtk_scheme.h"

namespace curiotheque {
namespace {

constexpr const char* kContentFilterId = "offline";

class WebKitGtkShell final : public Shell {
 public:
  explicit WebKitGtkShell(ShellSetup setup)
      : setup_(std::move(setup)), origin_(setup_.schemeWord + "://localhost") {}

  WebKitGtkShell(const WebKitGtkShell&) = delete;
  WebKitGtkShell& operator=(const WebKitGtkShell&) = delete;
  WebKitGtkShell(WebKitGtkShell&&) = delete;
  WebKitGtkShell& operator=(WebKitGtkShell&&) = delete;
  ~WebKitGtkShell() override = default;

  std::optional<ShellError> start();
  std::optional<ShellError> openWindow() override;
  void run() override;

 private:
  void createContext(const ShellFolders& folders);
  void createViewResources();
  void runInEveryView(const std::string& script) const;
  void choosePaintingFor(WebKitSettings* settings) const;
  std::optional<ShellError> installContentFilter(const std::filesystem::path& storeFolder);
  void loadWaitingWindows();

  WebKitWebView* createWindow();
  GtkWidget* newView(WebKitWebView* relatedView) const;
  [[nodiscard]] WebKitWebView* firstView() const;
  void loadStartPage(WebKitWebView* view) const;

  static gboolean onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static void onWindowDestroyed(GtkWidget* window, gpointer self);

  ShellSetup setup_;
  std::string origin_;
  GObjectPtr<WebKitWebsiteDataManager> dataManager_;
  GObjectPtr<WebKitWebContext> context_;
  GObjectPtr<WebKitUserContentManager> contentManager_;
  GObjectPtr<WebKitSettings> webSettings_;
  GObjectPtr<GdkPixbuf> icon_;
  std::unique_ptr<HostRequestQueue> hostRequests_;  // null when the host offers no services
  std::unique_ptr<Automation> automation_;          // null unless a driver may take control
  std::vector<GtkWidget*> windows_;
  bool filterInstalled_ = false;
};

// Installing the content filter runs a nested main loop, and a driver may ask for a window while
// it runs (the automation variant). So everything a window needs exists before the filter is
// installed, and a window created meanwhile loads its page only once the filter is in place.
std::optional<ShellError> WebKitGtkShell::start() {
  if (gtk_init_check(nullptr, nullptr) == FALSE) {
    return ShellError{"cannot open the display"};
  }
  g_set_prgname(setup_.programName.c_str());
  g_set_application_name(setup_.settings.productName.c_str());

  const ShellFolders folders = shellFolders(setup_.settings.identifier);
  createContext(folders);
  createViewResources();
  if (auto error = installContentFilter(folders.cache / "content-filters")) {
    return error;
  }
  loadWaitingWindows();
  return std::nullopt;
}

void WebKitGtkShell::createContext(const ShellFolders& folders) {
  dataManager_.reset(webkit_website_data_manager_new("base-data-directory", folders.data.c_str(),
                                                     "base-cache-directory", folders.cache.c_str(),
                                                     nullptr));
  context_.reset(webkit_web_context_new_with_website_data_manager(dataManager_.get()));
  webkit_web_context_set_sandbox_enabled(context_.get(), TRUE);
  if (setup_.hostRequests.answer) {
    hostRequests_ = std::make_unique<HostRequestQueue>(
        setup_.hostRequests, origin_,
        [this](const std::string& script) { runInEveryView(script); });
  }
  registerPageScheme(context_.get(), setup_.schemeWord, setup_.handler, hostRequests_.get());
  saveDownloadsInDownloadFolder(context_.get());
  automation_ =
      attachAutomation(setup_.controlledByAutomation, context_.get(), setup_.settings.productName,
                       AutomationWindows{
                           .firstView = [this] { return firstView(); },
                           .createWindow = [this] { return createWindow(); },
                       });
}

// The settings, icon and content manager every window is made with.
void WebKitGtkShell::createViewResources() {
  webSettings_.reset(webkit_settings_new_with_settings("enable-developer-extras", FALSE,
                                                       "javascript-can-open-windows-automatically",
                                                       FALSE, "enable-javascript", TRUE, nullptr));
  choosePaintingFor(webSettings_.get());

  const WindowIcon& icon = setup_.settings.icon;
  GBytes* pixels = toGBytes(icon.rgba);
  icon_.reset(gdk_pixbuf_new_from_bytes(pixels, GDK_COLORSPACE_RGB, TRUE, 8, icon.width,
                                        icon.height, icon.width * 4));
  g_bytes_unref(pixels);

  contentManager_.reset(webkit_user_content_manager_new());
  if (!setup_.documentStartScript.empty()) {
    WebKitUserScript* script = webkit_user_script_new(
        setup_.documentStartScript.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(contentManager_.get(), script);
    webkit_user_script_unref(script);
  }
}

void WebKitGtkShell::runInEveryView(const std::string& script) const {
  for (GtkWidget* window : windows_) {
    webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(gtk_bin_get_child(GTK_BIN(window))),
                                        script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                        nullptr);
  }
}

// A window of this size paints quickly on the processor, while the compositor, where GL is
// rendered in software, held each typed character and each scroll step back by several frames
// with a thousand cards, and cost memory besides. With a GPU the compositor draws the header's
// backdrop blur and scrolls without repainting.
void WebKitGtkShell::choosePaintingFor(WebKitSettings* settings) const {
  const PaintingChoice choice = choosePainting(probeGraphics());
  if (!choice.warning.empty()) {
    std::fprintf(stderr, "%s\n", choice.warning.c_str());
  }
  g_log(setup_.programName.c_str(), G_LOG_LEVEL_DEBUG, "painting %s: %s",
        choice.painting == Painting::kCompositor ? "through the compositor" : "on the processor",
        choice.reason.c_str());
  if (choice.painting == Painting::kProcessor) {
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
}

void WebKitGtkShell::loadWaitingWindows() {
  filterInstalled_ = true;
  for (GtkWidget* window : windows_) {
    loadStartPage(WEBKIT_WEB_VIEW(gtk_bin_get_child(GTK_BIN(window))));
  }
}

std::optional<ShellError> WebKitGtkShell::installContentFilter(
    const std::filesystem::path& storeFolder) {
  struct Outcome {
    GMainLoop* loop = nullptr;
    WebKitUserContentFilter* filter = nullptr;
    GError* error = nullptr;
  };
  const GObjectPtr<WebKitUserContentFilterStore> store(
      webkit_user_content_filter_store_new(storeFolder.c_str()));
  const std::string rules = offlineFilterRules(origin_);
  GBytes* source = g_bytes_new(rules.data(), rules.size());
  Outcome outcome{.loop = g_main_loop_new(nullptr, FALSE)};
  // The first page load must wait for the filter, so block here until it is compiled.
  webkit_user_content_filter_store_save(
      store.get(), kContentFilterId, source, nullptr,
      [](GObject* object, GAsyncResult* result, gpointer data) {
        auto* waiting = static_cast<Outcome*>(data);
        waiting->filter = webkit_user_content_filter_store_save_finish(
            WEBKIT_USER_CONTENT_FILTER_STORE(object), result, &waiting->error);
        g_main_loop_quit(waiting->loop);
      },
      &outcome);
  g_main_loop_run(outcome.loop);
  g_main_loop_unref(outcome.loop);
  g_bytes_unref(source);
  const GErrorPtr error(outcome.error);
  if (outcome.filter == nullptr) {
    return ShellError{std::string("cannot install the content filter: ") +
                      (error ? error->message : "unknown error")};
  }
  webkit_user_content_manager_add_filter(contentManager_.get(), outcome.filter);
  webkit_user_content_filter_unref(outcome.filter);
  return std::nullopt;
}

GtkWidget* WebKitGtkShell::newView(WebKitWebView* relatedView) const {
  // A related view brings its context and automation state; WebKit refuses them given again.
  if (relatedView != nullptr) {
    return GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", relatedView,
                                   "user-content-manager", contentManager_.get(), "settings",
                                   webSettings_.get(), nullptr));
  }
  return GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                 "user-content-manager", contentManager_.get(), "settings",
                                 webSettings_.get(), "is-controlled-by-automation",
                                 automation_ != nullptr ? TRUE : FALSE, nullptr));
}

WebKitWebView* WebKitGtkShell::firstView() const {
  if (windows_.empty()) {
    return nullptr;
  }
  return WEBKIT_WEB_VIEW(gtk_bin_get_child(GTK_BIN(windows_.front())));
}

WebKitWebView* WebKitGtkShell::createWindow() {
  const WindowSettings& settings = setup_.settings.window;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_set_name(window, settings.label.c_str());
  gtk_window_set_role(GTK_WINDOW(window), settings.label.c_str());
  gtk_window_set_title(GTK_WINDOW(window), settings.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), static_cast<gint>(settings.width),
                              static_cast<gint>(settings.height));
  gtk_window_set_resizable(GTK_WINDOW(window), settings.resizable ? TRUE : FALSE);
  gtk_window_set_icon(GTK_WINDOW(window), icon_.get());

  // Every window shares the first one's web process: each web process keeps its own copy of the
  // storage, so two of them would save over each other's changes.
  GtkWidget* view = newView(firstView());
  // Files dropped on the window must neither navigate nor reach the page as drag events: the
  // window takes a spreadsheet itself and hands it over, and refuses everything else.
  gtk_drag_dest_unset(view);
  g_signal_connect(view, "decide-policy", G_CALLBACK(&WebKitGtkShell::onDecidePolicy), this);
  gtk_container_add(GTK_CONTAINER(window), view);
  takeSheetDrops(window, WEBKIT_WEB_VIEW(view));
  printThroughDialog(window, WEBKIT_WEB_VIEW(view));
  g_signal_connect(window, "destroy", G_CALLBACK(&WebKitGtkShell::onWindowDestroyed), this);
  windows_.push_back(window);
  gtk_widget_show_all(window);

  // A window asked for while the filter is still being installed loads once it is in place.
  if (filterInstalled_) {
    loadStartPage(WEBKIT_WEB_VIEW(view));
  }
  return WEBKIT_WEB_VIEW(view);
}

void WebKitGtkShell::loadStartPage(WebKitWebView* view) const {
  const std::string startPage = origin_ + "/" + setup_.settings.window.startPage;
  webkit_web_view_load_uri(view, startPage.c_str());
}

std::optional<ShellError> WebKitGtkShell::openWindow() {
  if (automation_ != nullptr && automation_->takeStartupWindow()) {
    return std::nullopt;
  }
  createWindow();
  return std::nullopt;
}

void WebKitGtkShell::run() {
  if (windows_.empty()) {
    return;
  }
  gtk_main();
}

gboolean WebKitGtkShell::onDecidePolicy(WebKitWebView* /*view*/, WebKitPolicyDecision* decision,
                                        WebKitPolicyDecisionType type, gpointer self) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    // A link with a download attribute never gets here, so this only stops a blob: navigation
    // from replacing the page.
    WebKitURIResponse* response =
        webkit_response_policy_decision_get_response(WEBKIT_RESPONSE_POLICY_DECISION(decision));
    const gchar* uri = webkit_uri_response_get_uri(response);
    if (uri == nullptr || isDisplayableResponse(uri)) {
      return FALSE;
    }
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    return FALSE;
  }
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (uri != nullptr && isAllowedNavigation(static_cast<WebKitGtkShell*>(self)->origin_, uri)) {
    return FALSE;
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

void WebKitGtkShell::onWindowDestroyed(GtkWidget* window, gpointer self) {
  auto& windows = static_cast<WebKitGtkShell*>(self)->windows_;
  std::erase(windows, window);
  if (windows.empty()) {
    gtk_main_quit();
  }
}

}  // namespace

ShellFolders shellFolders(std::string_view identifier) {
  return ShellFolders{
      .data = std::filesystem::path(g_get_user_data_dir()) / identifier,
      .cache = std::filesystem::path(g_get_user_cache_dir()) / identifier,
  };
}

std::filesystem::path originStorageFile(const ShellFolders& folders, std::string_view schemeWord) {
  return folders.data / "localstorage" / (std::string(schemeWord) + "_localhost_0.localstorage");
}

std::variant<std::unique_ptr<Shell>, ShellError> createShell(ShellSetup setup) {
  auto shell = std::make_unique<WebKitGtkShell>(std::move(setup));
  if (auto error = shell->start()) {
    return *std::move(error);
  }
  return std::unique_ptr<Shell>(std::move(shell));
}

}  // namespace curiotheque
