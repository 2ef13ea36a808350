#pragma once
// `vorn --probe-service <port> <WANT>`: the swap script's health gate. One GET of
// http://127.0.0.1:<port>/health with a fresh challenge (2 s); it passes only when the
// service proves it holds the token (VORN_HTTP_TOKEN) and reports the version WANT.
//
//   return probeService(arguments, env, liveHealthFetch());   // 0 passed, 1 not, 2 bad arguments

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"

namespace vorn::services::update {

struct HealthAnswer {
  int status = 0;
  std::string body;
  std::optional<std::string> proof;  // the proof header
};

// Blocking GET with one extra header; none on any transport failure.
using HealthFetch = std::function<std::optional<HealthAnswer>(const std::string& url, const std::string& headerName,
                                                              const std::string& headerValue,
                                                              std::chrono::milliseconds limit)>;
HealthFetch liveHealthFetch();

// `arguments` are the two after "--probe-service".
int probeService(const std::vector<std::string_view>& arguments, const platform::EnvironmentLookup& env,
                 const HealthFetch& fetch);

}  // namespace vorn::services::update
