#include "shell/desktop_notifier.hpp"

#include <string>

#include "shell/gobject_ptr.hpp"

namespace vyre::shell {
namespace {

// One id for every inbox notification, so the desktop shows at most one of ours at a time.
constexpr char kInboxNotificationId[] = "inbox";

}  // namespace

Status send_desktop_notification(GApplication* application, const commands::DesktopNotice& notice) {
  if (!g_application_get_is_registered(application))
    return failure("The application is not registered on the session bus");
  auto notification = GObjectPtr<GNotification>::adopt(g_notification_new(notice.title.c_str()));
  // Notification servers read the body as markup; the text comes from the API service and must show as written.
  GCharPtr body(g_markup_escape_text(notice.body.c_str(), static_cast<gssize>(notice.body.size())));
  g_notification_set_body(notification.get(), body.get());
  const std::string action = std::string("app.") + kShowNotificationsAction;
  g_notification_set_default_action(notification.get(), action.c_str());
  g_application_send_notification(application, kInboxNotificationId, notification.get());
  return {};
}

}  // namespace vyre::shell
