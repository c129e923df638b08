// libFuzzer target: identity.json is read at every start and may hold anything.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/identity.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto identity = vyre::runtime::parse_identity_file(text);
  if (!identity) return 0;
  // An accepted identity is written back in the file's own form and reads back the same.
  const auto again = vyre::runtime::parse_identity_file(vyre::runtime::identity_file_text(*identity));
  if (!again || *again != *identity) std::abort();
  return 0;
}
