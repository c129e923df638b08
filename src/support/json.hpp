#pragma once

#include <nlohmann/json.hpp>

namespace vyre {

// Objects keep their insertion order: record keys reach the page and files in the documented order.
using Json = nlohmann::ordered_json;

}  // namespace vyre
