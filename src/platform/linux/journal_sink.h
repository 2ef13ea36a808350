#pragma once
// The systemd journal as a log sink, through sd_journal_send.
//
// Structured entries carry MESSAGE, PRIORITY, SYSLOG_IDENTIFIER "vorn", VORN_SUBSYSTEM and
// VORN_CATEGORY; system-log lines (no subsystem) carry MESSAGE at notice priority.

#include <filesystem>

#include "runtime/log.h"

namespace vorn::platform {

class JournalSink final : public log::Sink {
 public:
  void write(const log::Entry& entry) override;

  // The syslog priority of a level (debug 7, info 6, notice 5, error 3, fault 2).
  static int priority(log::Level level);
};

// Whether a journal is running: its socket exists.
bool journalRunning(const std::filesystem::path& socket = "/run/systemd/journal/socket");

}  // namespace vorn::platform
