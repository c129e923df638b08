// libFuzzer target: mode.json may hold anything a crash, an editor or another program left in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/mode_store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto mode = vyre::runtime::parse_mode_file(text);
  if (!mode) return 0;
  // What was accepted is written back in the file's own form and reads back the same.
  if (vyre::runtime::parse_mode_file(vyre::runtime::mode_file_text(*mode)) != mode) std::abort();
  return 0;
}
