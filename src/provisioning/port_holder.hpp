#pragma once

#include <optional>
#include <string>

#include "provisioning/host_programs.hpp"

namespace vyre::provisioning {

struct StoppedHolders {
  std::string stopped;    // the numbers of the processes asked to stop, as "a, b"
  std::string remaining;  // those still listening after the grace time, as "a, b"; empty once the port is free
};

// Asks every process listening on the port to stop (`kill` with each number), waits a second, and waits a few
// seconds more for any that is slow to go. Only listeners hold the port: a process merely connected to it, such
// as a client of the service, is left alone. Answers nothing when no process listened or lsof could not be run.
std::optional<StoppedHolders> stop_port_holders(int port, const HostPrograms& programs);

}  // namespace vyre::provisioning
