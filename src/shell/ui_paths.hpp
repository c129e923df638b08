#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vyre::shell {

// Maps a request path of the embedded interface to a stored file: one trailing slash dropped, the path
// percent-decoded, then the first of `path`, `path.html`, `path/index.html` and `index.html` that exists.
// Nothing when even the root page is missing.
std::optional<std::string> resolve_ui_path(std::string_view request_path,
                                           const std::function<bool(const std::string&)>& exists);

// The content type for a stored file, from its extension.
std::string_view content_type_for(std::string_view file_path);

}  // namespace vyre::shell
