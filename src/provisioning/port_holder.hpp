#pragma once

#include <optional>
#include <string>

#include "provisioning/host_programs.hpp"

namespace vyre::provisioning {

// Kills every process that `lsof` finds on the port (each by its own number), then waits a second for the
// port to come free. Answers the numbers as "a, b", or nothing when no process held the port or lsof could
// not be run. Never fails.
std::optional<std::string> stop_port_holders(int port, const HostPrograms& programs);

}  // namespace vyre::provisioning
