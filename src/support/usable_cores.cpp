/*
 * Counts the cores in the Linux affinity mask, with the standard library's count as fallback.
 */
#include "support/usable_cores.hpp"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace vyre::support {

unsigned usable_cores() {
#if defined(__linux__)
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
    const int count = CPU_COUNT(&allowed);
    if (count > 0) return static_cast<unsigned>(count);
  }
#endif
  // Also reached when the kernel's mask outgrows cpu_set_t and the call fails;
  // hardware_concurrency() may return 0, hence the floor.
  return std::max(1U, std::thread::hardware_concurrency());
}

}  // namespace vyre::support
