/*
 * Builds the log sink from standard error, teeing it with a journal sink when asked, and installs
 * it after checking whether the journal runs at the given socket path.
 */
#include "platform/linux/standard_log_sinks.h"

#include "platform/linux/journal_sink.h"
#include "platform/log_sinks.h"

namespace vorn::platform {

std::shared_ptr<log::Sink> makeStandardLogSink(bool withJournal) {
  auto standardError = std::make_shared<log::StderrSink>();
  if (!withJournal) return standardError;
  return std::make_shared<TeeSink>(
      std::vector<std::shared_ptr<log::Sink>>{standardError, std::make_shared<JournalSink>()});
}

void installStandardLogSinks(const std::filesystem::path& journalSocket) {
  log::installSink(makeStandardLogSink(journalRunning(journalSocket)));
}

}  // namespace vorn::platform
