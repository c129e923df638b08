#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <memory>

#include "auth/sign_in_callbacks.hpp"
#include "commands/dispatcher.hpp"
#include "provisioning/ssh_tunnels.hpp"
#include "runtime/rendering_choice.hpp"
#include "shell/bridge.hpp"
#include "shell/folder_picker.hpp"
#include "shell/gobject_ptr.hpp"
#include "shell/main_window.hpp"
#include "support/worker_pool.hpp"

namespace vyre::shell {

// The desktop program: one instance per user session (a second launch hands its URLs to the first), one
// window, the command bridge and the web engine's shared state.
class Application {
 public:
  // `rendering` is the path chosen for this machine, its environment already applied.
  explicit Application(const runtime::RenderingChoice& rendering);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  int run(int argc, char** argv);

 private:
  static void on_startup(GApplication* application, gpointer);
  static void on_activate(GApplication*, gpointer self);
  static void on_show_notifications(GSimpleAction*, GVariant*, gpointer self);
  static void on_open(GApplication*, GFile** files, int count, const char* hint, gpointer self);
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self);
  static WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer self);
  static gboolean on_termination_signal(gpointer application);

  MainWindow& window();

  // Under a WebDriver session the program runs as a separate, automation-controlled instance.
  const bool automation_;
  // Whether WebKit composites (its hardware acceleration), as the rendering path asks.
  const bool compositing_;
  GObjectPtr<GtkApplication> application_;
  // Before the pool: its jobs may use the tunnels until the last one ends.
  provisioning::SshTunnels tunnels_;
  support::WorkerPool pool_;
  WindowFacilities facilities_;
  auth::SignInCallbacks sign_in_callbacks_;
  commands::Dispatcher dispatcher_;
  Bridge bridge_;
  GObjectPtr<WebKitWebContext> context_;
  GObjectPtr<WebKitNetworkSession> network_session_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace vyre::shell
