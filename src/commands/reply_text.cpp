/*
 * Makes outgoing text valid UTF-8; answers need the replace handler because dump's default throws
 * on ill-formed bytes.
 */
#include "commands/reply_text.hpp"

#include "support/utf8_text.hpp"

namespace vyre::commands {

std::string answer_text(const Json& value, int indent) {
  return value.dump(indent, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

std::string error_text(std::string_view text) { return support::utf8_lossy(text); }

}  // namespace vyre::commands
