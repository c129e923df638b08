#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "support/json.hpp"
#include "support/result.hpp"

namespace vyre::provisioning {

// Which of the programs that the API service drives a machine has.
struct DependencyReport {
  std::optional<std::string> python;  // first line of `python3 --version`
  bool tmux = false;
  bool ttyd = false;
  bool graphify = false;
  bool claude = false;
  bool codex = false;
  bool gemini = false;
  bool antigravity = false;  // the program is called `agy`
  bool copilot = false;
  bool docker = false;
  bool kubectl = false;

  bool operator==(const DependencyReport&) const = default;
};

Json to_json(const DependencyReport& report);

// The script a login shell runs to print the detection line. The remote variant reads the profiles in the order
// a Linux server usually needs them and leaves out graphify.
enum class DetectionSide { Local, Remote };
std::string detection_script(DetectionSide side);

// The report described by a detection line; missing or ill-typed members count as absent.
DependencyReport report_from_detection_line(std::string_view line);

// The shell that local detection runs as a login shell: $SHELL when it is set, else the account's login shell,
// else /bin/sh.
std::string detection_shell(const std::optional<std::string>& shell_variable);

// Runs the detection script in `shell` as a login shell with HOME set to `home`. Never fails: a shell that
// cannot start or prints no detection line gives the empty report.
DependencyReport detect_dependencies(const std::string& shell, const std::optional<std::filesystem::path>& home);

// Runs the remote script through `ssh HOST bash -l` and answers the remote detection line as text, unparsed (the
// whole output when it has no such line). Fails with ssh's error output when it exits with a non-zero status.
Result<std::string> detect_remote_deps(const std::string& host, const std::string& ssh_program);

}  // namespace vyre::provisioning
