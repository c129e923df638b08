/*
 * Asks a service for its health over HTTP: the connection mode gives the base address, health_url
 * adds the path, and the reply's body is read as JSON.
 */
#include "runtime/health_check.hpp"

#include "runtime/mode_store.hpp"
#include "runtime/service_address.hpp"
#include "support/http_client.hpp"

namespace vyre::runtime {

Result<Json> check_service_health(const std::filesystem::path& config_dir, std::chrono::milliseconds limit) {
  // Without a usable mode.json, read_mode yields the local defaults, so the local service is
  // asked.
  return check_health_at(read_mode(config_dir).api_url, limit);
}

Result<Json> check_health_at(const std::string& api_url, std::chrono::milliseconds limit) {
  const std::string url = health_url(api_url);
  auto response = support::http_get(url, {.total_timeout = limit});
  if (!response) return failure(response.error());
  try {
    return Json::parse(response->body);
  } catch (const Json::exception& error) {
    return failure(error.what());
  }
}

}  // namespace vyre::runtime
