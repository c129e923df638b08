#include "shell/application.hpp"

#include <glib-unix.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "auth/sign_in_callbacks.hpp"
#include "build_settings.hpp"
#include "runtime/config_dir.hpp"
#include "secrets/secret_store.hpp"
#include "shell/app_menu.hpp"
#include "shell/desktop_notifier.hpp"
#include "shell/ui_scheme.hpp"
#include "shell/uri_opener.hpp"

extern "C" void vyre_ui_register_resource(void);
extern "C" void vyre_shell_register_resource(void);
extern "C" void vyre_icons_register_resource(void);

namespace vyre::shell {
namespace {

constexpr size_t kWorkerThreads = 4;

bool automation_requested() {
  const char* flag = std::getenv("VYRE_AUTOMATION");
  return flag != nullptr && std::strcmp(flag, "1") == 0;
}

std::string user_dir(const char* base) { return std::string(base) + "/" + runtime::kConfigFolderName + "/webview"; }

commands::Context with_rendering(const runtime::RenderingChoice& rendering, commands::Context context) {
  context.rendering = rendering;
  return context;
}

commands::Context command_context(commands::DesktopFacilities& facilities, auth::SignInCallbacks& sign_in_callbacks,
                                  provisioning::SshTunnels& tunnels, GApplication* application) {
  commands::Context context;
  context.tunnels = &tunnels;
  context.desktop = &facilities;
  context.open_uri = open_in_default_app;
  context.notify_desktop = [application](const commands::DesktopNotice& notice) {
    return send_desktop_notification(application, notice);
  };
  context.sign_in_callbacks = &sign_in_callbacks;
  context.secret_store = &secrets::system_secret_store();
  return context;
}

}  // namespace

Application::Application(const runtime::RenderingChoice& rendering)
    : automation_(automation_requested()),
      compositing_(runtime::uses_compositing(rendering.path)),
      application_(
          GObjectPtr<GtkApplication>::adopt(gtk_application_new(build::kApplicationId, G_APPLICATION_HANDLES_OPEN))),
      pool_(kWorkerThreads),
      dispatcher_(with_rendering(rendering, command_context(facilities_, sign_in_callbacks_, tunnels_,
                                                            G_APPLICATION(application_.get()))),
                  commands::command_table(), pool_),
      bridge_(dispatcher_) {
  vyre_ui_register_resource();
  vyre_shell_register_resource();
  vyre_icons_register_resource();

  context_ = GObjectPtr<WebKitWebContext>::adopt(webkit_web_context_new());
  register_ui_scheme(context_.get());
  // Everything the window shows comes from the program itself or a service on this machine: no page cache.
  webkit_web_context_set_cache_model(context_.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  if (automation_) {
    webkit_web_context_set_automation_allowed(context_.get(), TRUE);
    g_signal_connect(context_.get(), "automation-started", G_CALLBACK(on_automation_started), this);
    network_session_ =
        GObjectPtr<WebKitNetworkSession>::retain(webkit_web_context_get_network_session_for_automation(context_.get()));
  } else {
    // Page storage (the interface's saved settings) lives in the user's data directory across runs.
    network_session_ = GObjectPtr<WebKitNetworkSession>::adopt(
        webkit_network_session_new(user_dir(g_get_user_data_dir()).c_str(), user_dir(g_get_user_cache_dir()).c_str()));
  }

  auto show_notifications = GObjectPtr<GSimpleAction>::adopt(g_simple_action_new(kShowNotificationsAction, nullptr));
  g_signal_connect(show_notifications.get(), "activate", G_CALLBACK(on_show_notifications), this);
  g_action_map_add_action(G_ACTION_MAP(application_.get()), G_ACTION(show_notifications.get()));

  // Asked to end (a logout, `kill`), the program leaves its main loop like a closed window does, so that its SSH
  // tunnels end with it.
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    g_unix_signal_add(signal_number, on_termination_signal, application_.get());
  }
  g_signal_connect(application_.get(), "startup", G_CALLBACK(on_startup), nullptr);
  g_signal_connect(application_.get(), "activate", G_CALLBACK(on_activate), this);
  g_signal_connect(application_.get(), "open", G_CALLBACK(on_open), this);
}

Application::~Application() {
  // Commands still waiting for a tunnel are answered now, so the pool's last jobs end soon.
  tunnels_.close_all();
  window_.reset();
}

gboolean Application::on_termination_signal(gpointer application) {
  g_application_quit(G_APPLICATION(application));
  return G_SOURCE_CONTINUE;
}

int Application::run(int argc, char** argv) { return g_application_run(G_APPLICATION(application_.get()), argc, argv); }

MainWindow& Application::window() {
  if (!window_) {
    window_ = std::make_unique<MainWindow>(
        application_.get(), WindowOptions{context_.get(), network_session_.get(), automation_, compositing_}, bridge_);
    facilities_.set_parent(window_->window());
  }
  return *window_;
}

void Application::on_startup(GApplication* application, gpointer) {
  // The program's icon travels inside it, as a piece of the icon theme that every window of this display reads.
  gtk_icon_theme_add_resource_path(gtk_icon_theme_get_for_display(gdk_display_get_default()),
                                   "/com/quenlorvyre/vyre/icons");
  gtk_window_set_default_icon_name(VYRE_ICON_NAME);
  install_app_menu(GTK_APPLICATION(application));
}

void Application::on_activate(GApplication*, gpointer self) { static_cast<Application*>(self)->window().present(); }

void Application::on_show_notifications(GSimpleAction*, GVariant*, gpointer self) {
  auto& app = *static_cast<Application*>(self);
  app.window().present();
  app.bridge_.send_page_event(PageEvent::ShowNotifications);
}

void Application::on_open(GApplication*, GFile** files, int count, const char*, gpointer self) {
  // A first launch with an address also lands here, before any window exists: the holders keep what
  // arrived, and the window is made here so the page can take it.
  auto& app = *static_cast<Application*>(self);
  bool signed_in = false;
  for (int i = 0; i < count; ++i) {
    GCharPtr uri(g_file_get_uri(files[i]));
    if (uri && app.sign_in_callbacks_.receive(uri.get())) signed_in = true;
  }
  if (signed_in || !app.window_) app.window().present();
}

void Application::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
  support::UniqueHandle<WebKitApplicationInfo, webkit_application_info_unref> info(webkit_application_info_new());
  webkit_application_info_set_name(info.get(), "vyre");
  webkit_application_info_set_version(info.get(), PROJECT_VERSION_MAJOR, PROJECT_VERSION_MINOR, PROJECT_VERSION_PATCH);
  webkit_automation_session_set_application_info(session, info.get());
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), self);
}

WebKitWebView* Application::on_create_web_view(WebKitAutomationSession*, gpointer self) {
  auto& window = static_cast<Application*>(self)->window();
  window.present();
  return window.view();
}

}  // namespace vyre::shell
