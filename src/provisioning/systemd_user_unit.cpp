#include <string_view>

#include "provisioning/service_definition.hpp"

namespace vyre::provisioning {
namespace {

// "%" starts a specifier everywhere in a unit file.
std::string without_specifiers(std::string_view value) {
  std::string escaped;
  for (char c : value) {
    escaped += c;
    if (c == '%') escaped += '%';
  }
  return escaped;
}

// A value for ExecStart or Environment: plain when systemd takes it as it is, else double-quoted with C-style
// escapes. In ExecStart "$" would also expand a variable, so it is doubled there.
std::string unit_value(std::string_view value, bool command_line) {
  bool needs_quotes = value.empty();
  for (char c : value) {
    if (c == ' ' || c == '\t' || c == '"' || c == '\'' || c == '\\' || c == '\n' || c == ';') needs_quotes = true;
  }
  std::string text;
  for (char c : without_specifiers(value)) {
    if (command_line && c == '$') text += '$';
    if (needs_quotes && (c == '"' || c == '\\')) text += '\\';
    if (needs_quotes && c == '\n') {
      text += "\\n";
      continue;
    }
    text += c;
  }
  return needs_quotes ? "\"" + text + "\"" : text;
}

std::string environment_line(std::string_view name, std::string_view value) {
  return "Environment=" + unit_value(std::string(name) + "=" + std::string(value), false) + "\n";
}

}  // namespace

std::string systemd_user_unit(const ServiceDefinition& service) {
  std::string unit =
      "[Unit]\n"
      "Description=Quenlor Vyre API\n"
      "After=network.target\n"
      "\n"
      "[Service]\n"
      "Type=simple\n";
  unit += "ExecStart=" + unit_value(service.binary.string(), true) + "\n";
  unit += "WorkingDirectory=" + without_specifiers(service.app_root.string()) + "\n";
  unit += environment_line("VYRE_API_HOST", runtime::kLoopbackAddress);
  unit += environment_line("VYRE_API_PORT", std::to_string(runtime::kApiPort));
  unit += environment_line("VYRE_HOME", service.app_root.string());
  unit += environment_line("PATH", service.path_env);
  unit +=
      "Restart=always\n"
      "RestartSec=5\n"
      "\n"
      "[Install]\n"
      "WantedBy=default.target\n";
  return unit;
}

}  // namespace vyre::provisioning
