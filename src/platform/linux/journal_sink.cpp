/*
 * Sends each log entry to the journal as one record, one printf-style argument per field, with
 * nullptr ending the list. Entries without a subsystem take a shorter form whose priority ignores
 * their level.
 */
#include "platform/linux/journal_sink.h"

#include <syslog.h>
#include <systemd/sd-journal.h>

namespace vorn::platform {

int JournalSink::priority(log::Level level) {
  switch (level) {
    case log::Level::debug: return LOG_DEBUG;
    case log::Level::info: return LOG_INFO;
    case log::Level::notice: return LOG_NOTICE;
    case log::Level::error: return LOG_ERR;
    case log::Level::fault: return LOG_CRIT;
  }
  // Reached only by a value outside the listed levels.
  return LOG_INFO;
}

void JournalSink::write(const log::Entry& entry) {
  const int length = static_cast<int>(entry.message.size());
  if (entry.subsystem.empty()) {
    sd_journal_send("MESSAGE=%.*s", length, entry.message.data(), "PRIORITY=%d", LOG_NOTICE,
                    "SYSLOG_IDENTIFIER=vorn", nullptr);
    return;
  }
  sd_journal_send("MESSAGE=%.*s", length, entry.message.data(), "PRIORITY=%d", priority(entry.level),
                  "SYSLOG_IDENTIFIER=vorn", "VORN_SUBSYSTEM=%s", entry.subsystem.c_str(), "VORN_CATEGORY=%s",
                  entry.category.c_str(), nullptr);
}

bool journalRunning(const std::filesystem::path& socket) {
  // With the error code, a path that is missing or cannot be examined gives false instead of
  // throwing.
  std::error_code ec;
  return std::filesystem::is_socket(socket, ec);
}

}  // namespace vorn::platform
