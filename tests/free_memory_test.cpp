#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "support/free_memory.hpp"

namespace vyre {
namespace {

long resident_kib() {
  long pages = 0;
  long resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return -1;
  const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
  std::fclose(statm);
  return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// Many small blocks freed below one still in use stay with the process after free(); handing them back must shrink
// what it holds in memory.
TEST(GiveBackFreeMemory, ReturnsFreedBlocksBelowALiveOneToTheSystem) {
#if !defined(__GLIBC__)
  GTEST_SKIP() << "only the GNU C library keeps freed memory this way";
#endif
  constexpr std::size_t kBlocks = 48 * 1024;
  constexpr std::size_t kBlockBytes = 1024;
  std::vector<void*> blocks(kBlocks);
  for (void*& block : blocks) {
    block = std::malloc(kBlockBytes);
    std::memset(block, 1, kBlockBytes);
  }
  void* above = std::malloc(kBlockBytes);
  for (void* block : blocks) std::free(block);
  const long held = resident_kib();
  ASSERT_GT(held, 0);

  give_back_free_memory();
  const long after = resident_kib();
  std::free(above);
  EXPECT_LT(after, held - 24 * 1024) << "held " << held << " KiB before, " << after << " KiB after";
}

}  // namespace
}  // namespace vyre
