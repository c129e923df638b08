/*
 * Writes the download address into the embedded shell script by replacing the rest of one
 * assignment line with a single-quoted word.
 */
#include "provisioning/install_script.hpp"

namespace vyre::provisioning {
namespace {

// The leading line feed ties the match to the start of a line, so the assignment cannot be the
// script's first line.
constexpr std::string_view kBaseLineStart = "\nDOWNLOAD_BASE=";

std::string single_quoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      // Closes the quoted text, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace

std::string install_script(std::string_view download_base) {
  std::string script(embedded_install_script());
  const auto start = script.find(kBaseLineStart);
  if (start == std::string::npos) std::abort();  // the build embeds a script without the line it must carry
  const auto value = start + kBaseLineStart.size();
  script.replace(value, script.find('\n', value) - value, single_quoted(download_base));
  return script;
}

}  // namespace vyre::provisioning
