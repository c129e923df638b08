#pragma once

#include <string>
#include <string_view>

namespace vyre::runtime {

// Where the API service answers on a machine: the installed service, a child started from the program and a
// remote install all listen on this port, and all answer their health on the same path.
inline constexpr int kApiPort = 8420;
inline constexpr char kLoopbackAddress[] = "127.0.0.1";
inline constexpr std::string_view kHealthPath = "/api/health";

// http://localhost:8420, the API base of the local connection mode.
std::string local_api_url();

// The health address of a service at `api_url`.
std::string health_url(std::string_view api_url);

}  // namespace vyre::runtime
