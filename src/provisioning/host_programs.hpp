#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.hpp"

namespace vyre::provisioning {

// How the installers reach this machine's programs (tar, lsof, kill, launchctl, systemctl) and its clock.
struct HostPrograms {
  // Where programs are looked up, also handed to them and to the installed service as PATH. Without it, this
  // process's own PATH.
  std::optional<std::string> search_path;
  // The home directory the installation is for, handed to the programs as HOME (so that a per-user service
  // manager looks at the same folders).
  std::optional<std::filesystem::path> home;
  std::function<void(std::chrono::milliseconds)> pause = [](std::chrono::milliseconds span) {
    std::this_thread::sleep_for(span);
  };

  // PATH as the installed service gets it: the search path, or this process's PATH, or empty.
  std::string path_env() const;
  // Runs a program with a closed standard input and its output captured.
  Result<support::ProcessResult> run(const std::vector<std::string>& argv) const;
};

}  // namespace vyre::provisioning
