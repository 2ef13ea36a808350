#pragma once
// DemoClient: the in-memory sample service of sample-data mode. It answers every request of
// the client interface from the sample data set, keeps the user's changes for the run,
// announces them on its event stream and pushes nothing else.
//
//   auto client = DemoClient::make(DemoData(clock.wallNow(), calendar, locale), 3.0, clock, executor);
//   auto overview = co_await client->get<CommitmentsOverviewResponse>("/commitments/overview");
//   auto events = client->lines(APIRequest::get("/events"));   // ": connected", "", then events
//
// Failures are VornClientError only. Two locks, never held together: the client's own guards
// every field; the people set has its own. No channel is fed, finished or dropped under the
// client's lock (a channel's termination callback takes it).

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/json_value.h"
#include "api/wire/types.h"
#include "client/api_client.h"
#include "client/response_envelopes.h"
#include "demo/demo_accounts.h"
#include "demo/demo_chat.h"
#include "demo/demo_data.h"
#include "demo/demo_people.h"
#include "demo/route.h"
#include "runtime/clock.h"
#include "runtime/executor.h"

namespace vorn::demo {

class DemoClient final : public client::APIClient, public std::enable_shared_from_this<DemoClient> {
 public:
  // The newest requests the log keeps.
  static constexpr std::size_t logLimit = 1000;
  // The pause before each line of a streamed chat answer.
  static constexpr std::chrono::milliseconds chatPace{120};

  static std::shared_ptr<DemoClient> make(DemoData data, double holdSeconds, DemoAccounts accounts, VornClock& clock,
                                          Executor& executor);

  Task<std::string> send(client::APIRequest request) override;
  Receiver<std::string> lines(client::APIRequest request) override;

  // Sends one event to every open event stream. Never call with the client's lock held.
  void publish(std::string_view topic, std::string_view eventType, api::JSONValue::Object data);

  // The newest requests given to send, oldest first.
  std::vector<client::APIRequest> requestLog() const;
  // Every request given to send so far (the log keeps the newest logLimit of them).
  std::size_t requestCount() const;
  std::size_t subscriberCount() const;
  const DemoData& data() const { return data_; }
  // Messages the chat of loop `loopId` held before its sample ones, oldest first: its history
  // reads them ahead of the sample messages (a long chat for whoever drives the views).
  void holdEarlierMessages(const std::string& loopId, std::vector<api::LoopMessage> earlier);
  // While down, every request fails as it does when the service is not running (unreachable).
  void setDown(bool down) { down_ = down; }

  DemoClient(DemoData data, double holdSeconds, DemoAccounts accounts, VornClock& clock, Executor& executor);

 private:
  std::atomic<bool> down_{false};
  using Captures = std::vector<std::string>;
  // An answer, or nothing to let the table go on.
  using Handler = std::optional<std::string> (DemoClient::*)(const Captures&, const client::APIRequest&);
  struct Row {
    client::HTTPMethod method;
    std::string_view pattern;
    Handler handler;
  };
  static std::span<const Row> routes();
  static std::span<const Row> conversationRoutes();
  static std::span<const Row> accountRoutes();

  std::string respond(const client::APIRequest& request);
  std::int64_t nowMs() const;

  // Route rows.
  std::optional<std::string> overviewRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> loopRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> loopSlotsRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> loopMessagesRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> loopDraftConfirmRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> loopWriteRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> remindersRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> presetsRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> reminderRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> reminderUndoLaterRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> reminderWriteRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> outboxRowRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> outboxConfirmRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> outboxCancelRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> sendDirectRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> meetingRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> rsvpRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> dayEventsRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> progressRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> okRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> calendarAttentionRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> assistantRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> assistantRefreshRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> confirmChatProposalRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> confirmProposalRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> learnedRulesRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> deleteLearnedRuleRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> lastReadRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> releaseRecheckRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> chatNewRoute(const Captures&, const client::APIRequest&);

  // Conversation routes.
  std::optional<std::string> chatUndoRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> discardDraftRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> reminderPreviewRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> createReminderRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> createLoopRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> searchRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> availabilityRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> evidenceRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> calendarPrepareRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> readProposalRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> scopeRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> checkResultRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> requestEmailRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> meetingPrepareRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> chatHistoryRoute(const Captures&, const client::APIRequest&);

  // Held proposals.
  std::optional<api::JSONValue> settleChatProposal(const std::string& id, const std::string& status,
                                                   const api::JSONValue::Object& payload);
  std::optional<api::JSONValue> chatProposal(const std::string& id) const;
  void keepChatProposalLocked(api::JSONValue proposal);
  std::optional<std::string> readNoteRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> writeNoteRoute(const Captures&, const client::APIRequest&);

  // Account routes.
  std::optional<std::string> numbersRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> addNumberRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> renameNumberRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> removeNumberRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> googleRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> calendarReadRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> calendarDefaultRoute(const Captures&, const client::APIRequest&);
  std::optional<std::string> removeGoogleRoute(const Captures&, const client::APIRequest&);

  // Loops and outbox.
  client::CommitmentsOverviewResponse overview() const;
  api::CommitmentRow updateLoop(const std::string& id, const std::function<void(api::CommitmentRow&)>& change);
  std::optional<api::CommitmentRow> loopWithId(const std::string& id) const;
  api::WhatsAppOutboxItem draft(std::string to, std::string text);
  std::string confirmDraft(const std::string& id, const client::APIRequest& request);
  // The outbox row `id`, encoded, once `change` has run on it under the lock; not found when there is none.
  std::string changedDraft(const std::string& id, const std::function<void(api::WhatsAppOutboxItem&)>& change);

  // Reminders. reminderLocked: the caller holds the lock.
  std::optional<api::ReminderItem> reminderLocked(const std::string& id) const;
  void replaceReminder(const api::ReminderItem& reminder);

  // Calendar.
  api::CalendarEvent meeting(const std::string& id) const;
  api::CalendarEvent answered(api::CalendarEvent event) const;

  Receiver<std::string> eventStream();
  Receiver<std::string> chatStream(const client::APIRequest& request);
  // Files what a scripted answer made.
  void remember(const ChatMade& made);

  const DemoData data_;
  const double holdSeconds_;
  VornClock& clock_;
  Executor& executor_;

  mutable std::mutex mutex_;
  std::vector<api::CommitmentRow> loops_;
  client::RemindersResponse reminders_;
  std::map<std::string, api::WhatsAppOutboxItem> outbox_;
  std::map<std::string, api::ReminderItem> laterBefore_;
  std::map<std::string, Sender<std::string>> subscribers_;
  std::int64_t nextOutbox_ = 0;
  std::vector<api::JSONValue> chatProposals_;
  std::set<std::string> undoTokens_;
  std::string note_;
  std::map<std::string, std::string> rsvps_;
  std::map<std::string, std::vector<api::LoopMessage>> earlierMessages_;
  std::vector<client::APIRequest> log_;
  std::size_t logStart_ = 0;  // the oldest entry of the ring once it is full
  std::size_t requestCount_ = 0;
  std::vector<api::LearnedRule> learnedRules_;
  DemoAccounts accounts_;
  DemoPeople people_;  // its own lock; never called with mutex_ held
};

// The sample client of sample-data mode: the data set of the clock's now and the user's
// calendar, a send hold of 3 seconds, the sample accounts. `clockFormat` is the desktop's forced
// 12/24-hour choice for the wording of proposed times (none: the locale decides).
std::shared_ptr<DemoClient> makeSampleClient(VornClock& clock, Executor& executor,
                                             std::shared_ptr<const design::CalendarSource> calendar,
                                             std::shared_ptr<const platform::ClockFormatDefaults> clockFormat = nullptr);

}  // namespace vorn::demo
