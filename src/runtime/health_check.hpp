#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "support/json.hpp"
#include "support/result.hpp"

namespace vyre::runtime {

inline constexpr std::chrono::seconds kHealthCheckLimit{5};

// GET <api_url of the connection mode>/api/health within one limit for the whole request; the body parsed as
// JSON, whatever the status. Every failure (bad URL, refused connection, time limit, a body that is not JSON)
// is the HTTP client's or the JSON reader's text.
Result<Json> check_service_health(const std::filesystem::path& config_dir,
                                  std::chrono::milliseconds limit = kHealthCheckLimit);

// The same check of the service at `api_url`.
Result<Json> check_health_at(const std::string& api_url, std::chrono::milliseconds limit = kHealthCheckLimit);

}  // namespace vyre::runtime
