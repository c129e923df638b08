/*
 * Hands an address to GIO's default handler launch and turns its success flag and GError into a
 * Status.
 */
#include "shell/uri_opener.hpp"

#include <gio/gio.h>

namespace vyre::shell {

Status open_in_default_app(const std::string& uri) {
  g_autoptr(GError) error = nullptr;
  if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return {};
  return failure(error != nullptr ? error->message : "The default application could not be started");
}

}  // namespace vyre::shell
