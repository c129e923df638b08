#include "support/free_memory.hpp"

// Any C library header tells whether it is glibc's; the test below needs one included first.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vyre {

void give_back_free_memory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace vyre
