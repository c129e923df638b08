/*
 * Two lookups by name, neither of which keeps state between calls. The first turns a request path
 * into a stored file's name and learns what is stored only through the `exists` test its caller
 * passes in. The second takes such a name and picks the content type to send with it.
 */
#include "shell/ui_paths.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "support/percent_decoding.hpp"

namespace vyre::shell {
std::optional<std::string> resolve_ui_path(std::string_view request_path,
                                           const std::function<bool(const std::string&)>& exists) {
  // The root "/" becomes empty here. This runs before decoding, so an encoded slash at the end is
  // not dropped.
  if (request_path.ends_with('/')) request_path.remove_suffix(1);
  std::string path = support::percent_decode(request_path);
  if (path.empty()) {
    path = "index.html";
  } else if (path.front() == '/') {
    path.erase(0, 1);
  }

  // A decoded NUL would cut the stored name short; such a request matches no file.
  const bool usable = path.find('\0') == std::string::npos;
  // "/settings" tries "settings", "settings.html", then "settings/index.html", so an exact file
  // wins.
  for (std::string candidate : {path, path + ".html", path + "/index.html"}) {
    if (usable && !candidate.empty() && exists(candidate)) return candidate;
  }
  // An unknown path gets the root page, not an error, so a missing image is answered with HTML.
  if (exists("index.html")) return std::string("index.html");
  return std::nullopt;
}

std::string_view content_type_for(std::string_view file_path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kTypes{{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".map", "application/json"},
      {".txt", "text/plain; charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".webp", "image/webp"},
      {".ico", "image/x-icon"},
      {".woff", "font/woff"},
      {".woff2", "font/woff2"},
      {".ttf", "font/ttf"},
      {".wasm", "application/wasm"},
      {".mp3", "audio/mpeg"},
  }};
  auto slash = file_path.rfind('/');
  auto dot = file_path.rfind('.');
  // In "v1.2/readme" the last dot belongs to the directory, so the file has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return "application/octet-stream";
  }
  std::string extension(file_path.substr(dot));
  // "LOGO.PNG" matches ".png"; std::tolower needs the unsigned char for bytes above 127.
  std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& [suffix, type] : kTypes) {
    if (suffix == extension) return type;
  }
  return "application/octet-stream";
}

}  // namespace vyre::shell
