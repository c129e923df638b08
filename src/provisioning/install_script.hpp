#pragma once

#include <string>
#include <string_view>

#include "build_settings.hpp"

namespace vyre::provisioning {

// install.sh as compiled into the program.
std::string_view embedded_install_script();

// The install script with `download_base` written into its DOWNLOAD_BASE line, quoted for the shell.
std::string install_script(std::string_view download_base = build::kDownloadBase);

}  // namespace vyre::provisioning
