/*
 * Frees a TCP port: lists its listeners with lsof, sends each a kill, and lists again until none
 * is left or the checks run out.
 */
#include "provisioning/port_holder.hpp"

#include <chrono>
#include <sstream>
#include <string_view>
#include <vector>

#include "support/text_trim.hpp"

namespace vyre::provisioning {
namespace {

constexpr std::chrono::seconds kStopPause{1};
// Checks after the first one, each preceded by a pause, so the waiting adds up to at most 1 + 4 =
// 5 seconds.
constexpr int kGraceChecks = 4;

std::vector<std::string> listeners(int port, const HostPrograms& programs) {
  // -t prints bare process numbers, one per line. Without a match lsof prints nothing, which gives
  // an empty list.
  auto listed = programs.run({"lsof", "-ti", "TCP:" + std::to_string(port), "-sTCP:LISTEN"});
  std::vector<std::string> numbers;
  if (!listed) return numbers;
  std::istringstream lines(listed->output);
  for (std::string line; std::getline(lines, line);) {
    if (auto number = support::trimmed(line); !number.empty()) numbers.emplace_back(number);
  }
  return numbers;
}

std::string joined(const std::vector<std::string>& numbers) {
  std::string text;
  for (const auto& number : numbers) text += (text.empty() ? "" : ", ") + number;
  return text;
}

}  // namespace

std::optional<StoppedHolders> stop_port_holders(int port, const HostPrograms& programs) {
  const auto holders = listeners(port, programs);
  if (holders.empty()) return std::nullopt;
  // The result is ignored because a process may already be gone; the new listing decides.
  for (const auto& number : holders) (void)programs.run({"kill", number});
  programs.pause(kStopPause);

  auto remaining = listeners(port, programs);
  for (int check = 0; check < kGraceChecks && !remaining.empty(); ++check) {
    programs.pause(kStopPause);
    remaining = listeners(port, programs);
  }
  return StoppedHolders{joined(holders), joined(remaining)};
}

}  // namespace vyre::provisioning
