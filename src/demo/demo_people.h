#pragma once
// The sample owner's profile, settings and connector state, with a lock of its own held for
// the whole of one answer. The sample service asks it first.
//
//   DemoPeople people(clock.wallNow());
//   if (auto answer = people.respond(request)) return *answer;   // else the client's routes

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "api/wire/types.h"
#include "client/api_request.h"
#include "demo/route.h"
#include "design/calendar.h"

namespace vorn::demo {

class DemoPeople {
 public:
  struct Health {
    std::string status;
    std::string detail;
    std::optional<std::string> ledger;
  };

  explicit DemoPeople(design::Instant createdAt);

  // The answer of a profile, settings or health route; nothing for any other route.
  std::optional<std::string> respond(const client::APIRequest& request);
  // Whether the assistant prepares meeting confirmations as drafts.
  bool meetingDrafts() const;

 private:
  mutable std::mutex mutex_;
  [[maybe_unused]] design::Instant createdAt_;  // the creation time of notes made here
  api::ProfileResponse profile_;
  bool signedIn_ = true;
  bool confirmGoogle_ = false;
  api::MemoryState memory_;
  api::ReminderSettings reminders_;
  bool meetingDrafts_ = true;
  Health whatsApp_{"healthy", "Linked and capturing messages.", "connected"};
  Health calendar_{"healthy", "Synced.", "connected"};
  bool calendarCanReauth_ = true;
  std::optional<std::string> linkState_;
  std::optional<std::string> linkCode_;
  std::vector<std::string> feedback_;
};

}  // namespace vorn::demo
