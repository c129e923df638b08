#pragma once

#include <string>

#include "build_settings.hpp"
#include "support/result.hpp"

namespace vyre::provisioning {

struct RemoteInstallSettings {
  std::string download_base = build::kDownloadBase;
  std::string ssh_program = "ssh";
  // The service listens on the server's loopback only, for a server reached through an SSH tunnel; otherwise a
  // Linux server's service listens on every interface.
  bool loopback_only = false;
};

// Logs in to `ssh_host` with ssh (keys only, no prompts) and runs the install script there under bash. The
// log is the remote standard output, a line feed and the standard error; it is the answer when the script
// succeeds and the error text otherwise. A host that ssh would read as an option is refused before anything
// runs.
Result<std::string> install_remote(const std::string& ssh_host, const RemoteInstallSettings& settings = {});

}  // namespace vyre::provisioning
