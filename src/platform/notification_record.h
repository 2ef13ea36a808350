#pragma once
// Our own record of the notifications shown and scheduled, kept in one JSON file (0600, written
// atomically under an flock) so a later run still knows its server ids and scheduled requests.
// The lock is never waited for: while another process holds it, the record is read without it (it
// is only ever replaced whole) and a change is kept until a later save or flush finds it free.
//
//   NotificationRecordFile file(support / "notification-center.json", clock);
//   NotificationRecord record = file.load();   // an unreadable file is set aside; empty then
//   record.shown.push_back(entry);
//   file.save(record);
//   if (file.pending()) ... file.flush() later ...

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/notification_center.h"

namespace vorn::platform {

struct NotificationRecord {
  std::string busId;    // the session bus the shown entries belong to
  std::string server;   // the unique name of the server that showed them
  std::vector<NotificationEntry> shown;      // serverId set; no title or body
  std::vector<NotificationEntry> scheduled;  // request.at set
};

std::string encodeNotificationRecord(const NotificationRecord& record);
std::optional<NotificationRecord> decodeNotificationRecord(std::string_view json);

class NotificationRecordFile {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  explicit NotificationRecordFile(std::filesystem::path file, Clock now = {});
  // Tries a kept change once more; one still kept is named in one log line.
  ~NotificationRecordFile();
  NotificationRecordFile(const NotificationRecordFile&) = delete;
  NotificationRecordFile& operator=(const NotificationRecordFile&) = delete;

  // Empty when there is no file; an unreadable one is renamed aside first. A FIFO, folder or
  // device in the file's place is neither read nor, after that, written (save answers false).
  NotificationRecord load();
  // True when written. While another process holds the lock the record is kept (pending, one
  // log line) in place of any change kept before.
  bool save(const NotificationRecord& record);
  // Writes the kept record if the lock is free now; true when nothing is left to write.
  bool flush();
  bool pending() const { return kept_.has_value(); }
  const std::filesystem::path& path() const { return file_; }

 private:
  bool write();

  std::filesystem::path file_;
  Clock now_;
  bool notRegular_ = false;
  std::optional<std::string> kept_;  // encoded, waiting for the lock
  bool toldBusy_ = false;
};

}  // namespace vorn::platform
