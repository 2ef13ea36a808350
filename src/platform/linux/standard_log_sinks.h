#pragma once
// The process's standard log sinks: standard error, and the journal when one is running.

#include <filesystem>
#include <memory>

#include "runtime/log.h"

namespace vorn::platform {

// Standard error alone, or a tee of standard error and the journal.
std::shared_ptr<log::Sink> makeStandardLogSink(bool withJournal);

// Installs makeStandardLogSink(journalRunning(journalSocket)) as the process's sink. Called once
// by the composition root at start-up.
void installStandardLogSinks(const std::filesystem::path& journalSocket = "/run/systemd/journal/socket");

}  // namespace vorn::platform
