#include "provisioning/remote_installer.hpp"

#include "provisioning/install_script.hpp"
#include "runtime/config_dir.hpp"
#include "support/child_process.hpp"
#include "support/utf8_text.hpp"

namespace vyre::provisioning {

Result<std::string> install_remote(const std::string& ssh_host, const RemoteInstallSettings& settings) {
  // The host comes from the page; "-oProxyCommand=..." would make ssh run a local command.
  if (ssh_host.starts_with("-")) return failure("Invalid SSH host \"" + ssh_host + "\": it must not begin with \"-\"");

  support::ProcessOptions options;
  options.input = install_script(settings.download_base);
  // The remote shell expands $HOME: the app root is always the remote user's ~/.quenlorvyre.
  auto ran =
      support::run_process({settings.ssh_program, "-o", "ConnectTimeout=30", "-o", "BatchMode=yes", "--", ssh_host,
                            "bash", "-s", "--", "remote", std::string("$HOME/.") + runtime::kConfigFolderName},
                           options);
  if (!ran) return failure(ran.error());
  std::string log = support::utf8_lossy(ran->output) + "\n" + support::utf8_lossy(ran->errors);
  if (!ran->succeeded()) return failure(std::move(log));
  return log;
}

}  // namespace vyre::provisioning
