#pragma once
// Log sinks beyond those of runtime/log.h.
//
//   auto sink = std::make_shared<TeeSink>(std::vector<std::shared_ptr<log::Sink>>{stderrSink, journal});
//   log::installSink(sink);
//
// The composition root installs the standard sinks with installStandardLogSinks()
// (platform/linux/standard_log_sinks.h).

#include <memory>
#include <vector>

#include "runtime/log.h"

namespace vorn::platform {

// Writes every entry to each of its sinks, in order. Thread-safe when its sinks are.
class TeeSink final : public log::Sink {
 public:
  explicit TeeSink(std::vector<std::shared_ptr<log::Sink>> sinks);
  void write(const log::Entry& entry) override;
  const std::vector<std::shared_ptr<log::Sink>>& sinks() const { return sinks_; }

 private:
  std::vector<std::shared_ptr<log::Sink>> sinks_;
};

}  // namespace vorn::platform
