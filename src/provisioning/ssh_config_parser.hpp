#pragma once

// Kept free of the project's other headers so that the fuzz target can build it with a different compiler.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vyre::provisioning {

// One `Host` entry of an OpenSSH client configuration, as the locations screens offer it.
struct SshHost {
  std::string alias;  // the whole value of the Host line, several patterns included
  std::string hostname;
  std::string user;
  std::uint16_t port = 22;
  std::string identity_file;

  bool operator==(const SshHost&) const = default;
};

// The Host entries of `text` in file order. Only Host, HostName, User, Port and IdentityFile are read; entries
// whose alias holds an asterisk are dropped (they are defaults for many hosts, not hosts), and every tilde in an
// IdentityFile becomes `home`.
std::vector<SshHost> parse_ssh_config(std::string_view text, std::string_view home);

}  // namespace vyre::provisioning
