/*
 * Moves a closure to the heap so GLib's C callbacks can carry it to the default main context.
 */
#include "shell/main_loop.hpp"

#include <glib.h>

namespace vyre::shell {

void run_on_main(std::function<void()> work) {
  auto* owned = new std::function<void()>(std::move(work));
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        // Stops after one run; the destroy callback then deletes the closure.
        return G_SOURCE_REMOVE;
      },
      owned, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace vyre::shell
