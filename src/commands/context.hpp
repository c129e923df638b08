#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "build_settings.hpp"
#include "support/home_dir.hpp"
#include "support/uri_opener.hpp"
#include "support/result.hpp"

namespace vyre::commands {

// What only the desktop window can do. The shell provides it; vyrectl and tests run without one.
class DesktopFacilities {
 public:
  virtual ~DesktopFacilities() = default;
  // Shows a folder chooser and reports the chosen folder, or nothing when the user cancels. Main thread only.
  virtual void pick_folder(std::function<void(Result<std::optional<std::string>>)> done) = 0;
};

// Everything outside the process that commands depend on, with the real values as defaults. Tests point
// the home directory at a temporary folder.
struct Context {
  std::function<std::optional<std::filesystem::path>()> home_dir = support::home_dir_of_process;
  std::function<Status(const std::string&)> open_uri = support::open_in_default_app;
  std::string sign_in_base = build::kSignInBase;
  DesktopFacilities* desktop = nullptr;
};

}  // namespace vyre::commands
