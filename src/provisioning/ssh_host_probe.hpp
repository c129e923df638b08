#pragma once

#include <string>

#include "support/json.hpp"

namespace vyre::provisioning {

// Whether a host can be reached and logged into without a password, and whether the API service answers there.
struct SshTestReport {
  std::string host;
  bool success = false;
  std::string message;
  bool vyre_api_running = false;
};

// Never fails: every problem is described in the report. The host goes to ssh after "--", so a value such as
// "-oProxyCommand=..." is a (refused) host name and never an option.
SshTestReport test_ssh(const std::string& host, const std::string& ssh_program);

Json to_json(const SshTestReport& report);

}  // namespace vyre::provisioning
