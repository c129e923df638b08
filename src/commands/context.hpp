#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "auth/sign_in_callbacks.hpp"
#include "build_settings.hpp"
#include "provisioning/ssh_tunnels.hpp"
#include "runtime/api_process.hpp"
#include "runtime/rendering_choice.hpp"
#include "secrets/secret_store.hpp"
#include "support/executable_path.hpp"
#include "support/home_dir.hpp"
#include "support/result.hpp"

namespace vyre::commands {

// What only the desktop window can do. The shell provides it; vyrectl and tests run without one.
class DesktopFacilities {
 public:
  virtual ~DesktopFacilities() = default;
  // Shows a folder chooser and reports the chosen folder, or nothing when the user cancels. Main thread only.
  virtual void pick_folder(std::function<void(Result<std::optional<std::string>>)> done) = 0;
};

// A desktop notification: plain text, shown as it is.
struct DesktopNotice {
  std::string title;
  std::string body;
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
  // Opens an address in the desktop's default handler (the browser for https). Only the desktop window can.
  std::function<Status(const std::string&)> open_uri = [](const std::string&) -> Status {
    return failure("Opening a web page needs the desktop window");
  };
  // Shows a desktop notification whose click brings the window forward on the notifications screen. A newer
  // notification replaces the one still showing. Only the desktop window can.
  std::function<Status(const DesktopNotice&)> notify_desktop = [](const DesktopNotice&) -> Status {
    return failure("Desktop notifications need the desktop window");
  };
  // What the sign-in website sent back through vyre:// addresses. Only the desktop window receives them;
  // without it there is never anything to take.
  auth::SignInCallbacks* sign_in_callbacks = nullptr;
  std::string sign_in_base = build::kSignInBase;
  // The program's executable, from which start_api finds the API sources.
  std::function<std::optional<std::filesystem::path>()> executable_path = support::executable_path_of_process;
  // Where child programs are looked up (and the PATH the installed service gets); nullopt: this process's PATH.
  std::optional<std::string> search_path = std::nullopt;
  std::string download_base = build::kDownloadBase;
  runtime::ApiProcess* api_process = &runtime::api_process();
  std::function<std::optional<std::string>(const std::string&)> environment_variable = environment_variable_of_process;
  std::string ssh_program = "ssh";
  std::string ssh_keygen_program = "ssh-keygen";
  DesktopFacilities* desktop = nullptr;
  // The system's credential store; the programs fill it in, since its library is not part of the core.
  secrets::SecretStore* secret_store = nullptr;
  // How the window draws, as the program chose at start. Only the desktop window has one.
  std::optional<runtime::RenderingChoice> rendering = std::nullopt;
  // The program's SSH tunnels, owned by the program so that they end with it. Without them, no tunnel opens.
  provisioning::SshTunnels* tunnels = nullptr;
};

}  // namespace vyre::commands
