/*
 * Builds the GTK menu bar and the actions behind its items. A menu item holds only the text name
 * of an action, which GTK looks up in the application for "app." names and in the window for
 * "win." names. install_app_menu describes the bar and adds the application's actions,
 * add_window_actions supplies the window's half, and the names on both sides must agree. Handlers
 * receive their target as an unowned pointer, so it must live as long as the action can be
 * activated.
 */
#include "shell/app_menu.hpp"

#include <array>

#include "build_settings.hpp"
#include "shell/gobject_ptr.hpp"

namespace vyre::shell {
namespace {

struct MenuItem {
  const char* label;
  const char* action;
  const char* shown_keys;  // the accelerator shown beside the item, or nullptr
};

// Appending copies the item's attributes into the menu, so each entry can be released at the end
// of its turn.
GObjectPtr<GMenu> section_of(std::initializer_list<MenuItem> items) {
  auto section = GObjectPtr<GMenu>::adopt(g_menu_new());
  for (const auto& item : items) {
    auto entry = GObjectPtr<GMenuItem>::adopt(g_menu_item_new(item.label, item.action));
    if (item.shown_keys != nullptr) g_menu_item_set_attribute(entry.get(), "accel", "s", item.shown_keys);
    g_menu_append_item(section.get(), entry.get());
  }
  return section;
}

// The new menu and the bar take references of their own, so the pointers held here may drop
// theirs.
void append_submenu(GMenu* bar, const char* label, std::initializer_list<GObjectPtr<GMenu>> sections) {
  auto menu = GObjectPtr<GMenu>::adopt(g_menu_new());
  for (const auto& section : sections) g_menu_append_section(menu.get(), nullptr, G_MENU_MODEL(section.get()));
  g_menu_append_submenu(bar, label, G_MENU_MODEL(menu.get()));
}

void on_about(GSimpleAction*, GVariant*, gpointer application) {
  GtkWindow* parent = gtk_application_get_active_window(GTK_APPLICATION(application));
  gtk_show_about_dialog(parent, "program-name", build::kAppName, "version", build::kAppVersion, "logo-icon-name",
                        VYRE_ICON_NAME, "comments", "Control centre for AI coding agents", nullptr);
}

void on_quit(GSimpleAction*, GVariant*, gpointer application) { g_application_quit(G_APPLICATION(application)); }

struct EditingAction {
  const char* name;
  const char* command;
};
// The name is both the window action's name and the key on_editing looks up: "win.select-all" in
// the menu activates "select-all", which runs WEBKIT_EDITING_COMMAND_SELECT_ALL. Renaming one here
// means renaming its menu item too.
constexpr std::array kEditingActions{
    EditingAction{"undo", WEBKIT_EDITING_COMMAND_UNDO},
    EditingAction{"redo", WEBKIT_EDITING_COMMAND_REDO},
    EditingAction{"cut", WEBKIT_EDITING_COMMAND_CUT},
    EditingAction{"copy", WEBKIT_EDITING_COMMAND_COPY},
    EditingAction{"paste", WEBKIT_EDITING_COMMAND_PASTE},
    EditingAction{"select-all", WEBKIT_EDITING_COMMAND_SELECT_ALL},
};

// One handler serves the whole table. Its data pointer is taken up by the view, so the action's
// own name tells which command to run.
void on_editing(GSimpleAction* action, GVariant*, gpointer view) {
  const char* name = g_action_get_name(G_ACTION(action));
  for (const auto& editing : kEditingActions) {
    if (g_str_equal(editing.name, name))
      webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(view), editing.command);
  }
}

// Asks the window for its state at each activation instead of remembering it, so a window
// maximized from its title bar is restored by the next Zoom.
void toggle(GtkWindow* window, gboolean (*is_on)(GtkWindow*), void (*turn_on)(GtkWindow*),
            void (*turn_off)(GtkWindow*)) {
  if (is_on(window)) {
    turn_off(window);
  } else {
    turn_on(window);
  }
}

void on_full_screen(GSimpleAction*, GVariant*, gpointer window) {
  toggle(GTK_WINDOW(window), gtk_window_is_fullscreen, gtk_window_fullscreen, gtk_window_unfullscreen);
}

void on_minimize(GSimpleAction*, GVariant*, gpointer window) { gtk_window_minimize(GTK_WINDOW(window)); }

void on_zoom(GSimpleAction*, GVariant*, gpointer window) {
  toggle(GTK_WINDOW(window), gtk_window_is_maximized, gtk_window_maximize, gtk_window_unmaximize);
}

// Asks the window to close as its title bar button does, so a close-request handler can still
// refuse; on_quit ends the main loop without asking.
void on_close(GSimpleAction*, GVariant*, gpointer window) { gtk_window_close(GTK_WINDOW(window)); }

void add_action(GActionMap* map, const char* name, void (*activate)(GSimpleAction*, GVariant*, gpointer),
                gpointer target) {
  auto action = GObjectPtr<GSimpleAction>::adopt(g_simple_action_new(name, nullptr));
  g_signal_connect(action.get(), "activate", G_CALLBACK(activate), target);
  g_action_map_add_action(map, G_ACTION(action.get()));
}

}  // namespace

// Has to run in the primary instance once it is registered, as gtk_application_set_menubar
// requires; the startup signal is such a moment.
void install_app_menu(GtkApplication* application) {
  add_action(G_ACTION_MAP(application), "about", on_about, application);
  add_action(G_ACTION_MAP(application), "quit", on_quit, application);

  auto bar = GObjectPtr<GMenu>::adopt(g_menu_new());
  append_submenu(bar.get(), build::kAppName,
                 {section_of({{"About Quenlor Vyre", "app.about", nullptr}}),
                  section_of({{"Quit Quenlor Vyre", "app.quit", nullptr}})});
  append_submenu(bar.get(), "_Edit",
                 {section_of({{"Undo", "win.undo", "<Control>z"}, {"Redo", "win.redo", "<Control><Shift>z"}}),
                  section_of({{"Cut", "win.cut", "<Control>x"},
                              {"Copy", "win.copy", "<Control>c"},
                              {"Paste", "win.paste", "<Control>v"},
                              {"Select All", "win.select-all", "<Control>a"}})});
  append_submenu(bar.get(), "_View", {section_of({{"Full Screen", "win.full-screen", nullptr}})});
  append_submenu(bar.get(), "_Window",
                 {section_of({{"Minimize", "win.minimize", nullptr}, {"Zoom", "win.zoom", nullptr}}),
                  section_of({{"Close Window", "win.close", nullptr}})});
  gtk_application_set_menubar(application, G_MENU_MODEL(bar.get()));
}

// `window` must be a GtkApplicationWindow, the kind of window that carries an action map. The
// editing actions act on `view`, the others on the window itself.
void add_window_actions(GtkWindow* window, WebKitWebView* view) {
  auto* actions = G_ACTION_MAP(window);
  for (const auto& editing : kEditingActions) add_action(actions, editing.name, on_editing, view);
  add_action(actions, "full-screen", on_full_screen, window);
  add_action(actions, "minimize", on_minimize, window);
  add_action(actions, "zoom", on_zoom, window);
  add_action(actions, "close", on_close, window);
}

}  // namespace vyre::shell
