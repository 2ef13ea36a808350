#include "platform/log_sinks.h"

#include <algorithm>

namespace vorn::platform {

TeeSink::TeeSink(std::vector<std::shared_ptr<log::Sink>> sinks) : sinks_(std::move(sinks)) {
  sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), nullptr), sinks_.end());
}

void TeeSink::write(const log::Entry& entry) {
  for (const auto& sink : sinks_) sink->write(entry);
}

}  // namespace vorn::platform
