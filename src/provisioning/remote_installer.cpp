/*
 * Installs the service on another machine by feeding a locally built script to a remote bash over
 * ssh. The host is checked before anything runs, then the script is sent as ssh's standard input,
 * and both output streams come back joined into one text.
 */
#include "provisioning/remote_installer.hpp"

#include "provisioning/install_script.hpp"
#include "provisioning/ssh_host_check.hpp"
#include "runtime/config_dir.hpp"
#include "support/child_process.hpp"
#include "support/utf8_text.hpp"

namespace vyre::provisioning {

Result<std::string> install_remote(const std::string& ssh_host, const RemoteInstallSettings& settings) {
  if (auto checked = check_ssh_host(ssh_host); !checked) return failure(checked.error());

  support::ProcessOptions options;
  // `bash -s` reads its program from standard input, so the words after the second `--` become the
  // script's positional parameters.
  options.input = install_script(settings.download_base);
  // The remote shell expands $HOME: the app root is always the remote user's ~/.quenlorvyre.
  std::vector<std::string> argv({settings.ssh_program, "-o", "ConnectTimeout=30", "-o", "BatchMode=yes", "--", ssh_host,
                                 "bash", "-s", "--", "remote"});
  argv.push_back(std::string("$HOME/.") + runtime::kConfigFolderName);
  if (settings.loopback_only) argv.emplace_back("loopback-only");
  auto ran = support::run_process(argv, options);
  if (!ran) return failure(ran.error());
  std::string log = support::utf8_lossy(ran->output) + "\n" + support::utf8_lossy(ran->errors);
  if (!ran->succeeded()) return failure(std::move(log));
  return log;
}

}  // namespace vyre::provisioning
