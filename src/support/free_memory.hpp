#pragma once

namespace vyre {

// Hands memory the program has freed back to the system. The C library keeps freed memory for reuse, one arena per
// thread that allocated it, so a burst of large allocations on a pool thread (a big graph layout's arguments and
// arrays) would otherwise stay with the program for its life.
void give_back_free_memory();

}  // namespace vyre
