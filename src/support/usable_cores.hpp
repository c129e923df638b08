#pragma once

namespace vyre::support {

// How many cores this process may run on: the ones its affinity mask allows (a container's cpuset, or `taskset`),
// not every core the machine has, so that work split over threads makes no more threads than can run at once.
// At least 1.
unsigned usable_cores();

}  // namespace vyre::support
