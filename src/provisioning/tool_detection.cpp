/*
 * Finds out which programs a machine has by letting a login shell run a generated script that
 * prints one line of JSON. One table drives both the script that writes the members and the parser
 * that reads them, which keeps their keys in step. Local detection turns the line into a
 * DependencyReport, while remote detection feeds the script to bash over ssh and hands the line on
 * as text.
 */
#include "provisioning/tool_detection.hpp"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <string_view>

#include "provisioning/detection_line.hpp"
#include "support/child_process.hpp"
#include "support/utf8_text.hpp"

namespace vyre::provisioning {
namespace {

struct Tool {
  std::string_view key;      // member of the detection line and of the report
  std::string_view program;  // what is looked up on PATH
  bool DependencyReport::*member;
  bool checked_remotely;
};

// A new tool needs a row here and a bool in DependencyReport; the script, the parser and to_json
// pick it up from the table. Key and program may differ, as with antigravity, which is looked up
// as "agy".
constexpr std::array kTools{
    Tool{"tmux", "tmux", &DependencyReport::tmux, true},
    Tool{"ttyd", "ttyd", &DependencyReport::ttyd, true},
    Tool{"graphify", "graphify", &DependencyReport::graphify, false},
    Tool{"claude", "claude", &DependencyReport::claude, true},
    Tool{"codex", "codex", &DependencyReport::codex, true},
    Tool{"gemini", "gemini", &DependencyReport::gemini, true},
    Tool{"antigravity", "agy", &DependencyReport::antigravity, true},
    Tool{"copilot", "copilot", &DependencyReport::copilot, true},
    Tool{"docker", "docker", &DependencyReport::docker, true},
    Tool{"kubectl", "kubectl", &DependencyReport::kubectl, true},
};

}  // namespace

Json to_json(const DependencyReport& report) {
  Json json = Json::object();
  // An unknown Python version becomes null rather than a missing member, so the key is present in
  // either case.
  json["python"] = report.python ? Json(*report.python) : Json(nullptr);
  for (const auto& tool : kTools) json[std::string(tool.key)] = report.*tool.member;
  return json;
}

std::string detection_script(DetectionSide side) {
  const bool remote = side == DetectionSide::Remote;
  std::string script = "\n";
  // Order matters because the files are sourced into the same shell: where two of them set the
  // same variable, the later one wins.
  script += remote ? "for f in ~/.bashrc ~/.zshrc ~/.profile ~/.nvm/nvm.sh; do\n"
                   : "for f in ~/.zshrc ~/.bashrc ~/.profile ~/.nvm/nvm.sh; do\n";
  // has prints true only if the answer of which is an existing, executable regular file. Other
  // text, such as the alias description that zsh's builtin which can print, therefore counts as
  // absent.
  script +=
      "  [ -f \"$f\" ] && . \"$f\" 2>/dev/null\n"
      "done\n"
      "py=$(python3 --version 2>/dev/null | head -n 1)\n"
      "has() { p=$(which \"$1\" 2>/dev/null) && [ -f \"$p\" ] && [ -x \"$p\" ] && echo true || echo false; }\n"
      // The version text goes in unescaped: the line's readers expect exactly this shape.
      "echo \"{\\\"python\\\":\\\"$py\\\"";
  for (const auto& tool : kTools) {
    if (remote && !tool.checked_remotely) continue;
    // The tmux row adds \"tmux\":$(has tmux) after a comma. This sits inside the double-quoted
    // echo, so the shell prints "tmux":true or "tmux":false, with the value as a bare JSON
    // boolean.
    script += ",\\\"" + std::string(tool.key) + "\\\":$(has " + std::string(tool.program) + ")";
  }
  script += "}\"\n";
  return script;
}

DependencyReport report_from_detection_line(std::string_view line) {
  DependencyReport report;
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // ends in the empty report.
  Json parsed = Json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object()) return report;
  if (auto python = parsed.find("python"); python != parsed.end() && python->is_string()) {
    // The script prints an empty string when python3 gives no version; that leaves python unset
    // instead of holding "".
    if (auto text = python->get<std::string>(); !text.empty()) report.python = text;
  }
  for (const auto& tool : kTools) {
    auto value = parsed.find(std::string(tool.key));
    report.*tool.member = value != parsed.end() && value->is_boolean() && value->get<bool>();
  }
  return report;
}

std::string detection_shell(const std::optional<std::string>& shell_variable) {
  // An empty value or one that is not valid UTF-8 is treated like an unset variable.
  if (shell_variable && !shell_variable->empty() && support::is_valid_utf8(*shell_variable)) return *shell_variable;
  // Linux machines seldom have zsh, the usual login shell elsewhere: the account's own shell is the better guess.
  if (const passwd* account = ::getpwuid(::getuid());
      account != nullptr && account->pw_shell != nullptr && *account->pw_shell != '\0') {
    return account->pw_shell;
  }
  return "/bin/sh";
}

DependencyReport detect_dependencies(const std::string& shell, const std::optional<std::filesystem::path>& home) {
  support::ProcessOptions options;
  if (home) options.environment["HOME"] = home->string();
  auto ran = support::run_process({shell, "-l", "-c", detection_script(DetectionSide::Local)}, options);
  if (!ran) return {};
  // Profiles may print text of their own, so the detection line is searched for in the output. The
  // shell's exit status plays no part in the result.
  const std::string output = support::utf8_lossy(ran->output);
  auto line = find_detection_line(output);
  return line ? report_from_detection_line(*line) : DependencyReport{};
}

Result<std::string> detect_remote_deps(const std::string& host, const std::string& ssh_program) {
  support::ProcessOptions options;
  // The script travels as standard input, which spares it a round of quoting for the remote shell.
  options.input = detection_script(DetectionSide::Remote);
  // BatchMode makes ssh fail instead of waiting for a password nobody can type, and "--" keeps a
  // host that begins with a dash from being read as an option.
  auto ran = support::run_process(
      {ssh_program, "-o", "ConnectTimeout=10", "-o", "BatchMode=yes", "--", host, "bash", "-l"}, options);
  if (!ran) return failure(ran.error());
  if (!ran->succeeded()) return failure(support::utf8_lossy(ran->errors));
  std::string output = support::utf8_lossy(ran->output);
  auto line = find_detection_line(output);
  return line ? std::string(*line) : output;
}

}  // namespace vyre::provisioning
