#pragma once

#include <filesystem>
#include <string>

#include "runtime/service_address.hpp"

namespace vyre::provisioning {

// What the per-user service manager is told about the installed API service.
struct ServiceDefinition {
  std::string label;               // launchd label, or the systemd unit's name without ".service"
  std::filesystem::path binary;    // the program the service runs
  std::filesystem::path app_root;  // working directory and VYRE_HOME
  std::filesystem::path log_dir;   // where launchd writes the service's output (unused by systemd)
  std::string path_env;            // PATH given to the service
};

// The launch-agent property list, byte for byte: two spaces per level inside the top-level dict, values
// escaped as XML text, no line feed at the end.
std::string launch_agent_plist(const ServiceDefinition& service);

// The systemd user unit, every line ending with a line feed. Values that systemd would otherwise split or
// expand (spaces, quotes, backslashes, "%", "$") are quoted and escaped.
std::string systemd_user_unit(const ServiceDefinition& service);

}  // namespace vyre::provisioning
