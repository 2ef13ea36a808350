#pragma once
// AccountsStore: the WhatsApp numbers and Google calendar accounts linked to the service, the
// chosen-number filter, and the operations on numbers.
//
//   AccountsStore accounts(client, clock, executor, defaults, feedback);
//   accounts.onFilterChanged = [](const std::optional<std::string>& id) { ... };
//   co_await accounts.reloader().run();           // first load
//   accounts.handle(event);                       // whatsapp and connection topics reload
//   WhatsAppLinkModel& link = accounts.flow(id, mainLink);
//   std::string id = co_await accounts.addNumber();
//
// Local state changes only after the service answered; errors reach the caller unchanged.
// Main executor only.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "api/wire/accounts.h"
#include "api/wire/calendar.h"
#include "client/api_client.h"
#include "client/event_stream.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/reloader.h"
#include "runtime/task.h"
#include "state/linking/whatsapp_link_model.h"
#include "state/root/feedback_log.h"
#include "state/root/load_phase.h"

namespace vorn::state {

struct CalendarPlace {
  std::string words;
  long long color = 0;
  bool operator==(const CalendarPlace&) const = default;
};

class AccountsStore {
 public:
  static constexpr std::string_view filterKey = "vorn.accounts.filter";
  static constexpr std::size_t labelLimit = 40;

  AccountsStore(client::APIClient& client, VornClock& clock, Executor& mainExecutor,
                platform::UserDefaults& defaults, FeedbackLog& feedback);
  ~AccountsStore();
  AccountsStore(const AccountsStore&) = delete;
  AccountsStore& operator=(const AccountsStore&) = delete;

  Observable<LoadPhase> phase;
  Observable<std::vector<api::WhatsAppAccount>> numbers;  // the default number first
  Observable<long long> maxNumbers{2};
  Observable<std::vector<api::CalendarAccount>> google;
  Observable<std::optional<api::CalendarTarget>> defaultTarget;
  Observable<bool> canAddGoogle{false};
  Observable<std::optional<std::string>> filter;

  // Told the effective filter: none while fewer than two numbers are linked.
  std::function<void(const std::optional<std::string>&)> onFilterChanged = [](const auto&) {};

  Reloader& reloader();
  // Both do nothing before the first load started.
  void resync();
  void handle(const client::VornEvent& event);
  Task<void> connectionsChanged();

  void pick(std::optional<std::string> id);
  // The first default entry's id; "whatsapp:local" when none is marked.
  std::string firstNumberID() const;
  std::optional<api::WhatsAppAccount> number(const std::optional<std::string>& id) const;
  // The given model for the default number; one kept model per other number.
  WhatsAppLinkModel& flow(const std::string& id, WhatsAppLinkModel& first);
  bool holdsFlow(const std::string& id) const { return flows_.contains(id); }
  // The numbers whose kept model exists: a model made on first use (a number's "Link") or
  // dropped changes it, so views follow the models as they come and go.
  Observable<std::set<std::string>> flowIDs;

  // Google accounts and calendars.
  std::optional<api::CalendarAccount> googleAccount(const std::optional<std::string>& id) const;
  bool holdsDefault(const api::CalendarAccount& account) const;
  // Shows the new value at once; a failure puts back only this calendar's flag and rethrows.
  Task<void> setRead(bool read, std::string calendarId, std::string accountId);
  Task<void> makeDefault(std::string calendarId, std::string accountId);
  Task<void> removeGoogle(std::string accountId);
  // "Calendar · account" with the account's colour index; none with fewer than two accounts.
  std::optional<CalendarPlace> calendarPlace(const api::CalendarEvent& event) const;
  std::optional<CalendarPlace> targetPlace(const std::optional<api::CalendarTarget>& target) const;

  Task<std::string> addNumber();
  Task<void> cancelAdding(std::string id);
  Task<void> rename(std::string id, std::string label);
  Task<void> unlink(std::string id);

 private:
  Task<void> fetch();
  Task<std::string> addPass();
  Task<void> cancelPass(std::string id);
  Task<void> renamePass(std::string id, std::string label);
  Task<void> unlinkPass(std::string id);
  Task<void> connectionsPass();
  Task<void> setReadPass(bool read, std::string calendarId, std::string accountId);
  Task<void> makeDefaultPass(std::string calendarId, std::string accountId);
  Task<void> removeGooglePass(std::string accountId);
  // Applies change to the calendar inside google as one observed write; nothing when not found.
  template <class Change>
  void changeCalendar(const std::string& accountId, const std::string& calendarId, Change change);
  void tellFilter();
  void dropFlow(const std::string& id);
  std::string accountPath(const std::string& id) const;

  client::APIClient& client_;
  VornClock& clock_;
  Executor& executor_;
  platform::UserDefaults& defaults_;
  FeedbackLog& feedback_;
  OwnerGuard guard_;
  std::optional<Reloader> reloader_;
  std::map<std::string, std::shared_ptr<WhatsAppLinkModel>> flows_;
};

}  // namespace vorn::state
