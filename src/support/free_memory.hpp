#pragma once

namespace vyre {

// Hands memory the program has freed back to the system, from every thread's arena. The C library keeps freed memory
// for reuse, so a burst of allocations (a big graph layout's arguments, arrays and answer) would otherwise stay with
// the program for its life. Costs a walk over the free lists: call it after such a burst, not after every small task.
void give_back_free_memory();

}  // namespace vyre
