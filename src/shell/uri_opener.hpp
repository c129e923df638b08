#pragma once

#include <string>

#include "support/result.hpp"

namespace vyre::shell {

// Opens an address in the desktop's default handler for its scheme (the web browser for https).
Status open_in_default_app(const std::string& uri);

}  // namespace vyre::shell
