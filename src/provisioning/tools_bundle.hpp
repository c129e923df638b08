#pragma once

#include <filesystem>
#include <string>

#include "provisioning/host_programs.hpp"

namespace vyre::provisioning {

// Downloads the helper tools archive for the platform into the app root, unpacks it there with tar and makes
// the tools executable. Never fails the installation: answers the log line, either the tools found or
// "Tools: skipped (<reason>)".
std::string install_tools_bundle(const std::string& download_base, const std::string& platform,
                                 const std::filesystem::path& app_root, const HostPrograms& programs);

}  // namespace vyre::provisioning
