/*
 * Tests an SSH host with up to two logins. The first runs `echo ok` and alone decides success;
 * only when it works does the second run curl on that host to ask the service for its health. A
 * failure of the second leaves the host reported as connected, with the service not detected.
 */
#include "provisioning/ssh_host_probe.hpp"

#include "runtime/service_address.hpp"
#include "support/child_process.hpp"
#include "support/text_trim.hpp"
#include "support/utf8_text.hpp"

namespace vyre::provisioning {

SshTestReport test_ssh(const std::string& host, const std::string& ssh_program) {
  SshTestReport report;
  report.host = host;
  auto login =
      support::run_process({ssh_program, "-o", "ConnectTimeout=5", "-o", "BatchMode=yes", "--", host, "echo", "ok"});
  if (!login) {
    report.message = "SSH not available: " + login.error();
    return report;
  }
  // ssh ran but the login or the remote command failed; its own error text becomes the message,
  // unless that is blank.
  if (!login->succeeded()) {
    report.message = support::trimmed(support::utf8_lossy(login->errors));
    if (report.message.empty()) report.message = "Connection failed";
    return report;
  }

  // The remote shell prints only the HTTP status of the service's health path on that machine.
  auto health =
      support::run_process({ssh_program, "-o", "ConnectTimeout=5", "--", host, "curl", "-s", "-o", "/dev/null", "-w",
                            "%{http_code}", runtime::health_url(runtime::local_api_url())});
  report.success = true;
  // curl prints `000` when it gets no HTTP response, so a stopped service counts as not running,
  // just like a status of 500.
  report.vyre_api_running = health && support::trimmed(health->output) == "200";
  report.message = report.vyre_api_running ? "Connected — Vyre API running" : "Connected — Vyre API not detected";
  return report;
}

Json to_json(const SshTestReport& report) {
  return Json{{"host", report.host},
              {"success", report.success},
              {"message", report.message},
              {"vyre_api_running", report.vyre_api_running}};
}

}  // namespace vyre::provisioning
