// libFuzzer target: any value a command can answer with, built from arbitrary bytes (strings and keys that are
// rarely UTF-8), becomes reply text that is valid UTF-8 and reads back as JSON; error texts likewise.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "commands/reply_text.hpp"
#include "support/utf8_text.hpp"

namespace {

// Reads the input as a small program: each byte picks what comes next, runs of bytes become texts.
class ValueReader {
 public:
  explicit ValueReader(std::string_view input) : input_(input) {}

  vyre::Json value(int depth = 0) {
    if (input_.empty()) return nullptr;
    const auto kind = static_cast<unsigned char>(take(1)[0]);
    switch (depth > 6 ? kind % 4 : kind % 6) {
      case 0: return nullptr;
      case 1: return (kind & 0x80) != 0;
      case 2: return static_cast<std::int64_t>(kind) - 128;
      case 3: return text();
      case 4: {
        vyre::Json array = vyre::Json::array();
        for (int items = kind % 5; items > 0 && !input_.empty(); --items) array.push_back(value(depth + 1));
        return array;
      }
      default: {
        vyre::Json object = vyre::Json::object();
        for (int members = kind % 5; members > 0 && !input_.empty(); --members) object[text()] = value(depth + 1);
        return object;
      }
    }
  }

  std::string text() {
    if (input_.empty()) return {};
    const std::size_t length = static_cast<unsigned char>(take(1)[0]) % 17;
    return std::string(take(length));
  }

  std::string_view rest() const { return input_; }

 private:
  std::string_view take(std::size_t count) {
    auto taken = input_.substr(0, count);
    input_.remove_prefix(taken.size());
    return taken;
  }

  std::string_view input_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  ValueReader reader(input);
  const vyre::Json answer = reader.value();

  const std::string text = vyre::commands::answer_text(answer);
  if (!vyre::support::is_valid_utf8(text)) std::abort();
  if (vyre::Json::parse(text, nullptr, /*allow_exceptions=*/false).is_discarded()) std::abort();

  const std::string error = vyre::commands::error_text(input);
  if (!vyre::support::is_valid_utf8(error)) std::abort();
  if (vyre::support::is_valid_utf8(input) && error != input) std::abort();  // valid text passes unchanged
  return 0;
}
