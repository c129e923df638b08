#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include "shell/bridge.hpp"

namespace vyre::shell {

struct WindowOptions {
  WebKitWebContext* context;
  WebKitNetworkSession* network_session;
  bool controlled_by_automation;
};

// The one window: the interface in a web view, with the page kept on the interface's own pages.
class MainWindow {
 public:
  MainWindow(GtkApplication* application, const WindowOptions& options, Bridge& bridge);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  GtkWindow* window() const { return window_; }
  WebKitWebView* view() const { return view_; }
  void present() const { gtk_window_present(window_); }

 private:
  GtkWindow* window_;
  WebKitWebView* view_;
};

}  // namespace vyre::shell
