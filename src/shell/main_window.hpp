#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include "shell/bridge.hpp"

namespace vyre::shell {

struct WindowOptions {
  WebKitWebContext* context;
  WebKitNetworkSession* network_session;
  bool controlled_by_automation;
  bool compositing;
};

// The one window: the interface in a web view, with the page kept on the interface's own pages.
class MainWindow {
 public:
  MainWindow(GtkApplication* application, const WindowOptions& options, Bridge& bridge);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  GtkWindow* window() const { return window_; }
  WebKitWebView* view() const { return view_; }
  // Shows the window at once if the interface has loaded, otherwise as soon as it has (see main_window.cpp).
  void present();

 private:
  static void on_first_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean on_show_anyway(gpointer self);
  void become_ready_to_show();

  GtkWindow* window_;
  WebKitWebView* view_;
  bool ready_to_show_ = false;
  bool show_requested_ = false;
  guint show_anyway_source_ = 0;
};

}  // namespace vyre::shell
