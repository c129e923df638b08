#pragma once

#include <gtk/gtk.h>

#include "commands/context.hpp"

namespace vyre::shell {

// The desktop facilities that need the window: for now the native folder chooser.
class WindowFacilities final : public commands::DesktopFacilities {
 public:
  void set_parent(GtkWindow* parent) { parent_ = parent; }
  void pick_folder(std::function<void(Result<std::optional<std::string>>)> done) override;

 private:
  GtkWindow* parent_ = nullptr;
};

}  // namespace vyre::shell
