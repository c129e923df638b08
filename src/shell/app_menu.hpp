#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

namespace vyre::shell {

// The desktop's usual application menu on the window: the application (About, Quit), Edit (Undo, Redo, Cut,
// Copy, Paste, Select All, carried out by the web view), View (Full Screen) and Window (Minimize, Zoom, Close).
// The Edit keys are the web view's own; the menu only shows them, so a terminal in the page still gets Ctrl+C.
void install_app_menu(GtkApplication* application);

// The window's own actions behind the Edit, View and Window menus.
void add_window_actions(GtkWindow* window, WebKitWebView* view);

}  // namespace vyre::shell
