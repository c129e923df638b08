#pragma once

#include <string>
#include <vector>

namespace vyre::provisioning {

// The lines an installation reports to the user, in order.
class InstallLog {
 public:
  void add(std::string line) { lines_.push_back(std::move(line)); }
  // The lines joined by single line feeds, without one at the end.
  std::string text() const {
    std::string joined;
    for (const auto& line : lines_) {
      if (!joined.empty()) joined += '\n';
      joined += line;
    }
    return joined;
  }

 private:
  std::vector<std::string> lines_;
};

}  // namespace vyre::provisioning
