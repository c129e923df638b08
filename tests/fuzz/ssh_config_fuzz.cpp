// libFuzzer target: the SSH client configuration parser reads whatever the user's file holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "provisioning/ssh_config_parser.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto hosts = vyre::provisioning::parse_ssh_config(text, "/home/fuzz");
  for (const auto& host : hosts) {
    // Wildcard entries never reach the list, and nothing read from a line keeps a line break.
    if (host.alias.empty() || host.alias.find('*') != std::string::npos) std::abort();
    for (const auto* field : {&host.alias, &host.hostname, &host.user, &host.identity_file}) {
      if (field->find('\n') != std::string::npos) std::abort();
    }
  }
  return 0;
}
