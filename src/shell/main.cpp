#include <gtk/gtk.h>

#include <cstdio>

#include "shell/application.hpp"

int main(int argc, char** argv) {
  // The window only frames the web view, which draws on the CPU (see MainWindow). GTK's own GL renderer would
  // add start-up time and memory for nothing; a renderer chosen by the user still wins.
  g_setenv("GSK_RENDERER", "cairo", /*overwrite=*/FALSE);
  if (!gtk_init_check()) {
    std::fprintf(stderr, "error while running Vyre: %s\n", "the display cannot be opened");
    return 1;
  }
  vyre::shell::Application application;
  return application.run(argc, argv);
}
