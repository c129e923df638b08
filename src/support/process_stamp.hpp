#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace vyre::support {

// A process as it can be recognised later: its id and when it started. Ids are reused, so a stamp whose id now
// belongs to a process that started at another time names a process that is gone.
struct ProcessStamp {
  pid_t pid = 0;
  // Clock ticks after boot at which the process started; 0 where the system does not tell, and then only the
  // id is compared.
  std::uint64_t started = 0;

  bool operator==(const ProcessStamp&) const = default;
};

// The stamp of the running process `pid`; none when no such process runs.
std::optional<ProcessStamp> stamp_of(pid_t pid);

// The calling process's stamp.
ProcessStamp stamp_of_this_process();

// Whether the process that the stamp names still runs (a zombie counts as gone: it can write nothing more).
bool is_running(const ProcessStamp& stamp);

}  // namespace vyre::support
