#pragma once

#include <gio/gio.h>

#include "commands/context.hpp"

namespace vyre::shell {

// The application action a click on a desktop notification activates: the window comes forward on the
// notifications screen.
inline constexpr char kShowNotificationsAction[] = "show-notifications";

// Sends `notice` as the application's inbox notification, replacing the one still showing.
Status send_desktop_notification(GApplication* application, const commands::DesktopNotice& notice);

}  // namespace vyre::shell
