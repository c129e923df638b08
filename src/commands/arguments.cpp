/*
 * Checks a command's JSON payload against its schema and builds an Arguments object that holds
 * only declared keys, each with a value of its declared JSON type. A failed check becomes an error
 * text, while json and string abort the program when asked for a key that was not kept. A handler
 * therefore tests an optional key with has, or reads it with optional_string.
 */
#include "commands/arguments.hpp"

#include <cstdlib>

namespace vyre::commands {
namespace {

// Looks at the outermost type only: 22.5 passes as a Number and an array may hold anything, so
// ranges and elements are left to the handler.
bool has_type(const Json& value, ArgType type) {
  switch (type) {
    case ArgType::String: return value.is_string();
    case ArgType::Number: return value.is_number();
    case ArgType::Boolean: return value.is_boolean();
    case ArgType::Object: return value.is_object();
    case ArgType::Array: return value.is_array();
  }
  return false;
}

const char* type_name(ArgType type) {
  switch (type) {
    case ArgType::String: return "a string";
    case ArgType::Number: return "a number";
    case ArgType::Boolean: return "a boolean";
    case ArgType::Object: return "an object";
    case ArgType::Array: return "an array";
  }
  return "a value";
}

}  // namespace

bool Arguments::has(std::string_view key) const {
  auto found = object_.find(key);
  return found != object_.end() && !found->is_null();
}

const Json& Arguments::json(std::string_view key) const {
  auto found = object_.find(key);
  if (found == object_.end()) std::abort();  // a handler asked for a key its schema does not declare
  return *found;
}

std::string Arguments::string(std::string_view key) const { return json(key).get<std::string>(); }

std::optional<std::string> Arguments::optional_string(std::string_view key) const {
  if (!has(key)) return std::nullopt;
  return json(key).get<std::string>();
}

Result<Arguments> decode_arguments(std::string_view command, std::span<const ArgSpec> schema, Json payload) {
  if (!payload.is_null() && !payload.is_object()) {
    return failure("invalid args for command `" + std::string(command) + "`: expected an object of arguments");
  }
  Json accepted = Json::object();
  for (const ArgSpec& spec : schema) {
    const std::string key(spec.key);
    Json* value = nullptr;
    if (payload.is_object()) {
      if (auto found = payload.find(key); found != payload.end()) value = &*found;
    }
    // Null counts as absent: an optional key is left out of the result, a required one is an
    // error.
    if (value == nullptr || value->is_null()) {
      if (spec.optional) continue;
      return failure("invalid args `" + key + "` for command `" + std::string(command) + "`: missing required key");
    }
    if (!has_type(*value, spec.type)) {
      return failure("invalid args `" + key + "` for command `" + std::string(command) + "`: expected " +
                     type_name(spec.type));
    }
    // Only keys of the schema get here, so an undeclared key is dropped without an error.
    accepted[key] = std::move(*value);
  }
  return Arguments(std::move(accepted));
}

}  // namespace vyre::commands
