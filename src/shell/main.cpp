#include <gtk/gtk.h>

#include <cstdio>

#include "runtime/config_dir.hpp"
#include "runtime/rendering_setting.hpp"
#include "shell/application.hpp"
#include "shell/rendering_probe.hpp"
#include "support/home_dir.hpp"

namespace {

std::optional<std::string> environment_rendering() {
  const char* value = g_getenv("VYRE_RENDERING");
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (!gtk_init_check()) {
    std::fprintf(stderr, "error while running Vyre: %s\n", "the display cannot be opened");
    return 1;
  }
  // The drawing path must be in place before the first window and the web process exist: GTK picks its renderer
  // when a window is first drawn, and the web process inherits the environment when it starts.
  using namespace vyre;
  auto setting = runtime::read_rendering_setting(runtime::config_dir(support::home_dir_of_process()));
  auto rendering =
      runtime::choose_rendering(shell::probe_machine(gdk_display_get_default()), setting, environment_rendering());
  shell::apply_rendering_environment(rendering);
  shell::Application application(rendering);
  return application.run(argc, argv);
}
