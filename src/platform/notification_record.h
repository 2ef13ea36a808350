#pragma once
// Our own record of the notifications shown and scheduled, kept in one JSON file (0600, written
// atomically under an flock) so a later run still knows its server ids and scheduled requests.
//
//   NotificationRecordFile file(support / "notification-center.json", clock);
//   NotificationRecord record = file.load();   // an unreadable file is set aside; empty then
//   record.shown.push_back(entry);
//   file.save(record);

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

  // Empty when there is no file; an unreadable one is renamed aside first. A FIFO, folder or
  // device in the file's place is neither read nor, after that, written (save answers false).
  NotificationRecord load();
  bool save(const NotificationRecord& record);
  const std::filesystem::path& path() const { return file_; }

 private:
  std::filesystem::path file_;
  Clock now_;
  bool notRegular_ = false;
};

}  // namespace vorn::platform
