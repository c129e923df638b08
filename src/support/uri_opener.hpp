#pragma once

#include <string>

#include "support/result.hpp"

namespace vyre::support {

// Opens an address in the desktop's default handler for its scheme (the web browser for https).
Status open_in_default_app(const std::string& uri);

}  // namespace vyre::support
