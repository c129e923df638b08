#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "support/json.hpp"
#include "support/result.hpp"

namespace vyre::commands {

enum class ArgType { String, Number, Boolean, Object, Array };

struct ArgSpec {
  std::string_view key;  // camel case, as the page sends it
  ArgType type;
  bool optional = false;
};

// Arguments that have been checked against a command's schema, so the typed getters cannot fail for the
// declared keys. An optional argument sent as null reads as absent.
class Arguments {
 public:
  explicit Arguments(Json object) : object_(std::move(object)) {}

  std::string string(std::string_view key) const;
  std::optional<std::string> optional_string(std::string_view key) const;
  const Json& json(std::string_view key) const;
  bool has(std::string_view key) const;
  // All the accepted arguments, for a module that reads its own request from them.
  const Json& object() const { return object_; }

 private:
  Json object_;
};

// Checks `payload` (an object, or null for no arguments) against the schema and keeps the accepted values, moved
// out of it (a large graph's arguments are not copied). The error text names the command and, for a bad argument,
// its key.
Result<Arguments> decode_arguments(std::string_view command, std::span<const ArgSpec> schema, Json payload);

}  // namespace vyre::commands
