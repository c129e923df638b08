#pragma once

#include <cstdlib>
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

inline std::optional<std::string> environment_variable_of_process(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// Everything outside the process that commands depend on, with the real values as defaults. Tests point
// the home directory at a temporary folder, the environment at their own PATH and SHELL, and the SSH programs
// at wrappers that reach a loopback server.
struct Context {
  std::function<std::optional<std::filesystem::path>()> home_dir = support::home_dir_of_process;
  std::function<std::optional<std::string>(const std::string&)> environment_variable = environment_variable_of_process;
  std::string ssh_program = "ssh";
  std::string ssh_keygen_program = "ssh-keygen";
  std::function<Status(const std::string&)> open_uri = support::open_in_default_app;
  std::string sign_in_base = build::kSignInBase;
  DesktopFacilities* desktop = nullptr;
};

}  // namespace vyre::commands
