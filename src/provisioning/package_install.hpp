#pragma once

#include <optional>
#include <string>

#include "support/json.hpp"
#include "support/result.hpp"

namespace vyre::provisioning {

struct PackageInstallReport {
  std::string package;
  bool success = false;
  std::string output;  // the installer's standard output on success, its standard error otherwise
};

Json to_json(const PackageInstallReport& report);

// Installs one package of a fixed table with Homebrew or npm, run directly (never through a shell) and found on
// `path_variable` (this program's PATH). Only a name outside the table is an error; a failed installation is a
// report with `success` false.
Result<PackageInstallReport> install_dep(const std::string& package, const std::optional<std::string>& path_variable);

}  // namespace vyre::provisioning
