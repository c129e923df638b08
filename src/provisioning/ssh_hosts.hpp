#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "provisioning/ssh_config_parser.hpp"
#include "support/json.hpp"
#include "support/result.hpp"

namespace vyre::provisioning {

// The Host entries of `.ssh/config` under `home`; an empty list when the file is missing, unreadable or not UTF-8.
std::vector<SshHost> read_ssh_config(const std::filesystem::path& home);

Json to_json(const SshHost& host);

// Which login key the user has: the ed25519 pair when its private file is there, else the RSA pair, else a
// report saying no key exists (naming the ed25519 paths that generate_ssh_key would create).
struct SshKeyReport {
  bool exists = false;
  std::string public_key_path;
  std::string private_key_path;
};

SshKeyReport check_ssh_keys(const std::filesystem::path& home);

Json to_json(const SshKeyReport& report);

// Creates `.ssh/id_ed25519` without a passphrase and answers the path of its public half. An existing key is
// never replaced: ssh-keygen, with no input to confirm the overwrite, refuses and its message is the error.
Result<std::string> generate_ssh_key(const std::filesystem::path& home, const std::string& email,
                                     const std::string& ssh_keygen_program);

}  // namespace vyre::provisioning
