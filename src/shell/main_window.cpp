#include "shell/main_window.hpp"

#include <array>
#include <string_view>

#include "build_settings.hpp"
#include "shell/app_menu.hpp"
#include "shell/gobject_ptr.hpp"
#include "shell/ui_scheme.hpp"
#include "shell/uri_opener.hpp"

namespace vyre::shell {
namespace {

constexpr int kInitialWidth = 1400;
constexpr int kInitialHeight = 900;
constexpr int kMinimumWidth = 900;
constexpr int kMinimumHeight = 600;
// A page that has not loaded by then (a stuck web process) still gets its window.
constexpr guint kShowAnywayMs = 3000;

bool opens_outside(std::string_view uri) {
  constexpr std::array<std::string_view, 4> kExternal{"http://", "https://", "mailto:", "tel:"};
  for (auto prefix : kExternal) {
    if (uri.size() >= prefix.size() && g_ascii_strncasecmp(uri.data(), prefix.data(), prefix.size()) == 0) return true;
  }
  return false;
}

// Links meant for a new window go to the system's default handler; the window itself never changes page.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (uri != nullptr && opens_outside(uri)) {
    // A missing default handler is not the page's concern; the window simply stays where it is.
    [[maybe_unused]] auto opened = open_in_default_app(uri);
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// The top-level page only ever shows the interface. Frames inside it (web terminals) may load other pages,
// but a top-level load of another address is stopped before it replaces the interface.
void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_STARTED && event != WEBKIT_LOAD_REDIRECTED) return;
  if (!is_ui_uri(webkit_web_view_get_uri(view))) webkit_web_view_stop_loading(view);
}

}  // namespace

MainWindow::MainWindow(GtkApplication* application, const WindowOptions& options, Bridge& bridge) {
  auto content = GObjectPtr<WebKitUserContentManager>::adopt(webkit_user_content_manager_new());
  // One property name and its value per line.
  // clang-format off
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW,
                                       "web-context", options.context,
                                       "network-session", options.network_session,
                                       "user-content-manager", content.get(),
                                       "is-controlled-by-automation", options.controlled_by_automation,
                                       nullptr));
  // clang-format on
  // Without compositing WebKit paints the view straight into the window on the CPU (see rendering_choice.hpp).
  webkit_settings_set_hardware_acceleration_policy(
      webkit_web_view_get_settings(view_),
      options.compositing ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  bridge.attach(content.get(), view_);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), nullptr);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_first_load_changed), this);

  window_ = GTK_WINDOW(gtk_application_window_new(application));
  gtk_window_set_title(window_, build::kAppName);
  gtk_window_set_default_size(window_, kInitialWidth, kInitialHeight);
  gtk_window_set_resizable(window_, TRUE);
  gtk_window_set_decorated(window_, TRUE);
  gtk_widget_set_size_request(GTK_WIDGET(view_), kMinimumWidth, kMinimumHeight);
  gtk_window_set_child(window_, GTK_WIDGET(view_));
  gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(window_), TRUE);
  add_window_actions(window_, view_);

  webkit_web_view_load_uri(view_, kUiRoot);
}

// The view goes with its window, which GTK may already have destroyed; only the timer can outlive this object.
MainWindow::~MainWindow() {
  if (show_anyway_source_ != 0) g_source_remove(show_anyway_source_);
}

// The window is first shown once the interface has loaded, so its first frame is the page's. Shown earlier it
// would sit empty, and GTK sizing and drawing it would take the CPU from the web process starting at that very
// moment: on two cores the sign-in screen's first pixels came about 0.25 s later that way (bench/startup).
void MainWindow::present() {
  if (ready_to_show_) {
    gtk_window_present(window_);
    return;
  }
  show_requested_ = true;
  if (show_anyway_source_ == 0) show_anyway_source_ = g_timeout_add(kShowAnywayMs, on_show_anyway, this);
}

void MainWindow::become_ready_to_show() {
  if (ready_to_show_) return;
  ready_to_show_ = true;
  if (show_anyway_source_ != 0) g_source_remove(show_anyway_source_);
  show_anyway_source_ = 0;
  if (show_requested_) gtk_window_present(window_);
}

void MainWindow::on_first_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(on_first_load_changed), self);
  static_cast<MainWindow*>(self)->become_ready_to_show();
}

gboolean MainWindow::on_show_anyway(gpointer self) {
  auto& window = *static_cast<MainWindow*>(self);
  window.show_anyway_source_ = 0;
  window.become_ready_to_show();
  return G_SOURCE_REMOVE;
}

}  // namespace vyre::shell
