#include "provisioning/port_holder.hpp"

#include <chrono>
#include <sstream>
#include <string_view>

namespace vyre::provisioning {
namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n";
  auto first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

}  // namespace

std::optional<std::string> stop_port_holders(int port, const HostPrograms& programs) {
  auto listed = programs.run({"lsof", "-ti", ":" + std::to_string(port)});
  if (!listed) return std::nullopt;
  const std::string holders(trimmed(listed->output));
  if (holders.empty()) return std::nullopt;

  std::string stopped;
  std::istringstream lines(holders);
  for (std::string line; std::getline(lines, line);) {
    (void)programs.run({"kill", std::string(trimmed(line))});
    if (!stopped.empty()) stopped += ", ";
    stopped += trimmed(line);
  }
  programs.pause(std::chrono::seconds(1));
  return stopped;
}

}  // namespace vyre::provisioning
