#pragma once

#include <string>

#include "support/result.hpp"

namespace vyre::provisioning {

// Every SSH host comes from the page. ssh reads an argument beginning with "-" as an option, and one such as
// "-oProxyCommand=..." runs a local command, so such a host is refused before ssh runs.
inline Status check_ssh_host(const std::string& ssh_host) {
  if (ssh_host.empty()) return failure("No SSH host given");
  if (ssh_host.starts_with("-")) return failure("Invalid SSH host \"" + ssh_host + "\": it must not begin with \"-\"");
  return {};
}

}  // namespace vyre::provisioning
