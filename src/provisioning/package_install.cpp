/*
 * Looks a package name up in a fixed table, runs the command stored there and reports how it went.
 * The caller's text only selects a row and never becomes part of the command.
 */
#include "provisioning/package_install.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "support/child_process.hpp"
#include "support/utf8_text.hpp"

namespace vyre::provisioning {
namespace {

struct Package {
  std::string_view name;
  std::vector<std::string> command;
};

const std::array<Package, 6>& package_table() {
  static const std::array<Package, 6> table{{
      {"tmux", {"brew", "install", "tmux"}},
      {"ttyd", {"brew", "install", "ttyd"}},
      {"python", {"brew", "install", "python@3.12"}},
      {"claude", {"npm", "install", "-g", "@anthropic-ai/claude-code"}},
      {"gemini", {"npm", "install", "-g", "@google/gemini-cli"}},
      {"codex", {"npm", "install", "-g", "@openai/codex"}},
  }};
  return table;
}

}  // namespace

Json to_json(const PackageInstallReport& report) {
  return Json{{"package", report.package}, {"success", report.success}, {"output", report.output}};
}

Result<PackageInstallReport> install_dep(const std::string& package, const std::optional<std::string>& path_variable) {
  const auto& table = package_table();
  auto row = std::ranges::find(table, std::string_view(package), &Package::name);
  if (row == table.end()) return failure("Unknown package: " + package);

  support::ProcessOptions options;
  if (path_variable) options.environment["PATH"] = *path_variable;
  auto ran = support::run_process(row->command, options);
  // An installer that cannot be run, such as a missing brew, is a report too, not an error of this
  // function.
  if (!ran) return PackageInstallReport{package, false, "Failed to run " + row->command.front() + ": " + ran.error()};
  // The report is turned into JSON, which must be UTF-8, while an installer may print other bytes.
  if (ran->succeeded()) return PackageInstallReport{package, true, support::utf8_lossy(ran->output)};
  return PackageInstallReport{package, false, support::utf8_lossy(ran->errors)};
}

}  // namespace vyre::provisioning
