#pragma once
// Read access to environment variables, injectable for tests.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::platform {

using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process environment (getenv).
EnvironmentLookup processEnvironment();

// A fixed set of variables; anything else is unset.
EnvironmentLookup fixedEnvironment(std::map<std::string, std::string, std::less<>> variables);

}  // namespace vorn::platform
