#pragma once
// The sample contact book, don't-read choices, person tiers and notes, and the owner's profile,
// settings and connector state, with a lock of its own held for the whole of one answer. The
// sample service asks it first.
//
//   DemoPeople people(clock);                                   // contents relative to now
//   if (auto answer = people.respond(request)) return *answer;   // else the client's routes

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "api/wire/types.h"
#include "client/api_request.h"
#include "demo/route.h"
#include "design/calendar.h"
#include "runtime/clock.h"

namespace vorn::demo {

class DemoPeople {
 public:
  struct Health {
    std::string status;
    std::string detail;
    std::optional<std::string> ledger;
  };

  explicit DemoPeople(const VornClock& clock);

  // The answer of a profile, settings or health route; nothing for any other route.
  std::optional<std::string> respond(const client::APIRequest& request);
  // Whether the assistant prepares meeting confirmations as drafts.
  bool meetingDrafts() const;

 private:
  std::optional<std::string> peopleRoute(const Route& route, const client::APIRequest& request);
  bool setNotRead(bool on, const std::string& handle);
  api::PersonNotesResponse person(const std::string& handle) const;

  const VornClock& clock_;
  mutable std::mutex mutex_;
  std::vector<api::ContactBookEntry> contacts_;
  std::vector<api::DontReadGroup> groups_;
  std::map<std::string, std::vector<api::OwnerNote>> notes_;
  std::map<std::string, std::vector<api::OwnerNote>> suggested_;
  std::int64_t nextNote_ = 0;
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
