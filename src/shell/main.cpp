#include <gtk/gtk.h>

#include <cstdio>

#include "shell/application.hpp"

int main(int argc, char** argv) {
  if (!gtk_init_check()) {
    std::fprintf(stderr, "error while running Vyre: %s\n", "the display cannot be opened");
    return 1;
  }
  vyre::shell::Application application;
  return application.run(argc, argv);
}
