/*
 * Reads the user's SSH client configuration and finds or creates a login key, all in `.ssh` under
 * the given home. Paths are turned into UTF-8 text before they go into reports or answers. Key
 * checks look at files only, while key creation runs ssh-keygen.
 */
#include "provisioning/ssh_hosts.hpp"

#include <system_error>

#include "support/atomic_file.hpp"
#include "support/child_process.hpp"
#include "support/utf8_text.hpp"

namespace vyre::provisioning {
namespace {

namespace fs = std::filesystem;

std::string path_text(const fs::path& path) { return support::utf8_lossy(path.native()); }

// The error_code overload does not throw: a path that cannot be examined, for example in a folder
// without search permission, counts as absent.
bool can_examine(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
}

}  // namespace

std::vector<SshHost> read_ssh_config(const fs::path& home) {
  auto text = support::read_whole_file(home / ".ssh" / "config");
  if (!text || !support::is_valid_utf8(*text)) return {};
  // `home` goes in as its native bytes, to replace tildes in the key paths.
  return parse_ssh_config(*text, home.native());
}

Json to_json(const SshHost& host) {
  return Json{{"alias", host.alias},
              {"hostname", host.hostname},
              {"user", host.user},
              {"port", host.port},
              {"identity_file", host.identity_file}};
}

SshKeyReport check_ssh_keys(const fs::path& home) {
  const fs::path keys = home / ".ssh";
  // The order sets the preference: with both keys present, ed25519 is reported. Only the private
  // file is looked for, so the public path may name a file that is not there.
  for (const char* name : {"id_ed25519", "id_rsa"}) {
    if (can_examine(keys / name)) {
      return {true, path_text(keys / (std::string(name) + ".pub")), path_text(keys / name)};
    }
  }
  return {false, path_text(keys / "id_ed25519.pub"), path_text(keys / "id_ed25519")};
}

Json to_json(const SshKeyReport& report) {
  return Json{{"exists", report.exists},
              {"public_key_path", report.public_key_path},
              {"private_key_path", report.private_key_path}};
}

Result<std::string> generate_ssh_key(const fs::path& home, const std::string& email,
                                     const std::string& ssh_keygen_program) {
  const fs::path keys = home / ".ssh";
  std::error_code error;
  // A folder that already exists is no error here.
  fs::create_directories(keys, error);
  if (error) return failure(error.message());

  const fs::path private_key = keys / "id_ed25519";
  // The empty argument after `-N` is the passphrase; without that option ssh-keygen would ask for
  // one.
  auto ran =
      support::run_process({ssh_keygen_program, "-t", "ed25519", "-C", email, "-f", private_key.string(), "-N", ""});
  if (!ran) return failure(ran.error());
  // ssh-keygen writes some refusals, such as "… already exists. Overwrite (y/n)?", to standard output and
  // nothing to standard error; an empty error text would tell the user nothing.
  if (!ran->succeeded()) return failure(support::utf8_lossy(ran->errors.empty() ? ran->output : ran->errors));
  // ssh-keygen names the public half by adding `.pub` to the path given with `-f`.
  return path_text(keys / "id_ed25519.pub");
}

}  // namespace vyre::provisioning
