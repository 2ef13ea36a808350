// Any bytes as the update feed's and the service's health bodies, a proxy base or version texts:
// every reader gives a value or nothing without crashing, and keeps its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "api/coder.h"
#include "services/update/update_rules.h"
#include "fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorn::services::update;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto half = bytes.substr(0, bytes.size() / 2);
  const auto rest = bytes.substr(bytes.size() / 2);

  require(!(UpdateRules::isNewer(half, rest) && UpdateRules::isNewer(rest, half)));
  require(!UpdateRules::isNewer(bytes, bytes));
  (void)UpdateRules::osMeets(half, rest);
  if (auto url = UpdateRules::feedURL(bytes, "x86_64")) require(url->find("arch=x86_64") != std::string::npos);
  const std::string shown = UpdateRules::shownFailure(bytes);
  require(shown == bytes || shown == UpdateRules::longFailure);

  vorn::api::JSONValue body;
  try {
    body = vorn::api::decode<vorn::api::JSONValue>(bytes);
  } catch (...) {
    return 0;
  }
  const Instant now = Instant() + std::chrono::hours(500000);
  if (auto relay = UpdateRelay::parse(body, "x86_64", now)) {
    require(!relay->latest.empty());
    require(relay->seenAt <= now);
  }
  const double interval = UpdateSchedule::checkInterval(body.find("check_interval_seconds"));
  require(interval == 21600 || (interval >= 3600 && interval <= 86400));
  (void)UpdateUrgencies::parse(body.find("urgency"));
  return 0;
}
