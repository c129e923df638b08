#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "support/usable_cores.hpp"

namespace vyre::support {
namespace {

// A thread held to some of the allowed cores (as `taskset` or a container's cpuset would hold the program) counts
// only those, however many the machine has.
TEST(UsableCores, CountsOnlyTheCoresTheAffinityMaskAllows) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
  std::vector<int> cores;
  for (int core = 0; core < CPU_SETSIZE; ++core) {
    if (CPU_ISSET(core, &allowed)) cores.push_back(core);
  }
  EXPECT_EQ(usable_cores(), cores.size());

  for (std::size_t keep = 1; keep <= std::min<std::size_t>(2, cores.size()); ++keep) {
    unsigned counted = 0;
    std::thread held([&] {
      cpu_set_t some;
      CPU_ZERO(&some);
      for (std::size_t at = 0; at < keep; ++at) CPU_SET(cores[at], &some);
      if (sched_setaffinity(0, sizeof(some), &some) == 0) counted = usable_cores();
    });
    held.join();
    EXPECT_EQ(counted, keep);
  }
}

}  // namespace
}  // namespace vyre::support
