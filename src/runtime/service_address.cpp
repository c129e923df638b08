#include "runtime/service_address.hpp"

namespace vyre::runtime {

std::string local_api_url() { return "http://localhost:" + std::to_string(kApiPort); }

std::string health_url(std::string_view api_url) { return std::string(api_url) + std::string(kHealthPath); }

}  // namespace vyre::runtime
