#pragma once

#include <optional>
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

// The host and port of an http address such as "http://box:8420/x" or "http://[::1]:8420": the host without
// brackets (empty when the address has none), the port when one is written and is a number from 1 to 65535.
std::string url_host(std::string_view url);
std::optional<int> url_port(std::string_view url);

}  // namespace vyre::runtime
