#pragma once

#include <functional>

namespace vyre::shell {

// Runs `work` on the main thread: at once when called there, otherwise from the main loop's next turn.
// The closure is also destroyed on the main thread, so it may own objects that only that thread may touch.
void run_on_main(std::function<void()> work);

}  // namespace vyre::shell
