#pragma once

#include <webkit/webkit.h>

namespace vyre::shell {

// The interface is served under this scheme from the resources compiled into the program.
inline constexpr char kUiScheme[] = "vyre-app";
inline constexpr char kUiRoot[] = "vyre-app://ui/";

void register_ui_scheme(WebKitWebContext* context);

bool is_ui_uri(const char* uri);

}  // namespace vyre::shell
