// vorn-update-probe: `vorn --probe-service <port> <WANT>` without the rest of the application,
// for the swap script's sandbox tests.

#include <string_view>
#include <vector>

#include "platform/environment.h"
#include "services/update/service_probe.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (arguments.empty() || arguments.front() != "--probe-service") return 2;
  return vorn::services::update::probeService({arguments.begin() + 1, arguments.end()},
                                              vorn::platform::processEnvironment(),
                                              vorn::services::update::liveHealthFetch());
}
