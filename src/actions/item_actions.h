#pragma once
// The one place that changes loops on the service: close, reopen, later and their undos. Each
// action changes the local store first, writes one row after the other, reports its outcome in
// the toast queue and puts back what the service refused. One action per id at a time. Main
// thread.
//
//   auto result = co_await actions.done(items.parts(row), title);   // done, failed or ignored
//
// Undo and pick actions hold the actions weakly: once they are gone, pressing undo does nothing.

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "api/wire/accounts.h"
#include "api/wire/assistant.h"
#include "api/wire/loops.h"
#include "client/api_client.h"
#include "client/vorn_client_error.h"
#include "design/calendar_source.h"
#include "design/when_formatter.h"
#include "runtime/cancellation.h"
#include "runtime/clock.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "state/items/items_store.h"
#include "state/reminders/reminders_store.h"
#include "state/root/outbox_watch.h"
#include "state/root/toast_queue.h"

namespace vorn::actions {

class ItemActions {
 public:
  using Rows = std::vector<api::CommitmentRow>;
  using Time = std::chrono::system_clock::time_point;

  struct Result {
    enum class Kind { failed, done, ignored };
    Kind kind = Kind::ignored;
    std::optional<client::VornClientError> error;  // failed only

    static Result done() { return {Kind::done, std::nullopt}; }
    static Result ignored() { return {Kind::ignored, std::nullopt}; }
    static Result failed(client::VornClientError error) { return {Kind::failed, std::move(error)}; }
    bool operator==(const Result&) const = default;
  };

  // The state of the last WhatsApp message of a loop.
  struct Outgoing {
    enum class Phase { holding, sending, sent, failed, uncertain };
    Phase phase = Phase::holding;
    std::string reason;  // failed only
    std::string text;
    Time holdEndsAt{};
    bool delivered = false;
    bool operator==(const Outgoing&) const = default;
  };

  enum class LoopState { open, closed, unclear };

  ItemActions(client::APIClient& client, state::ItemsStore& items, state::RemindersStore& reminders, state::ToastQueue& toasts, Executor& executor,
              VornClock& clock, const design::CalendarSource& calendars, std::function<bool()> uses24Hour,
              state::OutboxWatch* outbox = nullptr);
  ItemActions(const ItemActions&) = delete;
  ItemActions& operator=(const ItemActions&) = delete;
  ~ItemActions();

  Observable<std::set<std::string>> busy;
  Observable<std::map<std::string, Outgoing>> outgoing;

  // Told of every reported error, before its toast.
  std::function<void(const client::VornClientError&)> onError = [](const client::VornClientError&) {};

  // Told when a reminder action has settled a reminder.
  std::function<void(const std::string&)> onReminderSettled = [](const std::string&) {};

  // Reminder actions.
  struct LaterChoice {
    std::optional<api::ReminderPreset> preset;  // else until
    Time until{};
    static LaterChoice of(api::ReminderPreset preset) { return {std::move(preset), {}}; }
    static LaterChoice at(Time time) { return {std::nullopt, time}; }
  };
  struct EditOutcome {
    enum class Kind { saved, unchanged, busy, refused };
    Kind kind = Kind::unchanged;
    std::string text;  // refused only
    bool operator==(const EditOutcome&) const = default;
  };
  Task<Result> done(api::ReminderItem reminder);
  Task<Result> gotIt(api::ReminderItem reminder);
  Task<Result> itCame(api::ReminderItem reminder);
  Task<Result> notNeeded(api::ReminderItem reminder);
  Task<Result> wrong(api::ReminderItem reminder);
  Task<Result> reopen(api::ReminderItem reminder);
  Task<Result> later(api::ReminderItem reminder, LaterChoice choice);
  Task<Result> message(api::ReminderItem reminder, std::string text, bool quote);
  Task<EditOutcome> edit(api::ReminderItem reminder, std::string title, std::string when,
                         std::optional<api::ReminderPreviewResponse> preview);
  static std::optional<std::string> reminderPath(const std::string& id, std::string_view action);

  // The assistant's current proposals (the desk store's fresh read); none by default.
  std::function<Task<std::vector<api::AssistantProposal>>()> freshProposals;
  // The time-zone identifier time-bearing requests carry: by default the IANA id of the
  // calendar source's current calendar (the system zone), asked at each call.
  std::function<std::string()> timeZone;

  Task<Result> send(api::CommitmentRow loop, std::string text, bool quote);
  Task<Result> acceptTime(api::CommitmentRow loop);
  Task<Result> offerSlot(api::CommitmentRow loop, Time start);
  static std::string firstName(const std::optional<std::string>& name);
  const std::map<std::string, std::pair<std::string, std::string>>& failedRows() const { return failedRows_; }
  const std::map<std::string, std::pair<std::string, std::string>>& replyIDs() const { return replyIDs_; }

  bool isWorking() const;
  state::OutboxWatch& outbox() { return *outbox_; }

  // The send hold: a cancel window, then following the message to its outcome.
  using After = std::function<Task<std::optional<std::string>>()>;
  using Sent = std::function<Task<void>(std::int64_t toastID)>;
  void hold(api::WhatsAppOutboxItem item, std::string who, std::string text, std::string itemID, After after = {},
            Sent sent = {}, bool restoreOnFailure = true);
  static double holdLength(const api::WhatsAppOutboxItem& item, Time now);
  void clearOutgoing(const std::string& itemID);
  Task<bool> waitForSends(double timeoutSeconds);
  bool holdsPending() const { return !holds_.empty(); }
  // Stream events, after the outbox watch has seen them.
  void outboxChanged(const client::VornEvent& event);
  // On every panel opening.
  void readDeliveries();

  const std::map<std::string, std::string>& awaitingDelivery() const { return awaitingDelivery_; }
  const std::set<std::string>& cancelledSends() const { return cancelledSends_; }

  Task<Result> done(Rows rows, std::string name);
  Task<Result> notNeeded(Rows rows, std::string name);
  Task<Result> wrong(Rows rows);
  Task<Result> notMine(Rows rows);
  Task<Result> reopen(api::CommitmentRow row);
  Task<Result> later(Rows rows, std::optional<Time> until);

  // "/loops/<encoded id>" and "/<action>" when given; nothing when the id cannot be encoded.
  static std::optional<std::string> loopPath(const std::string& id, std::string_view action = {});

  static constexpr const char* uncheckable = "Vorn couldn't check that one. Look in Done today.";

 private:
  using Body = std::function<Task<Result>()>;
  using Step = std::function<Task<void>(const api::CommitmentRow&)>;
  using Then = std::function<void(const Rows&)>;

  Task<Result> once(std::vector<std::string> ids, Body body);
  Result failed(std::exception_ptr error);
  Task<Result> closing(Rows rows, std::string reason, std::string path, Step each, Then then);
  Task<void> postLoop(const std::string& id, std::string_view action);
  Task<void> dismissReasons(Rows rows, std::string reason);
  Task<Result> notMineBody(Rows rows);
  Task<Result> reopenBody(api::CommitmentRow row);
  Task<Result> laterBody(Rows rows, std::optional<Time> until);
  Task<void> undoClose(Rows rows);
  Task<void> undoLater(Rows rows);
  Task<LoopState> loopState(std::string id);
  Task<void> reopenGuarded(std::string id);
  std::string backAt(Time time) const;
  state::ToastQueue::Action weakAction(std::function<Task<void>(ItemActions&)> action);
  Task<Result> sendPrepared(api::CommitmentRow loop, api::LoopAction action, bool quote);
  Task<Result> preparedBody(api::CommitmentRow loop, api::LoopAction action, bool quote);
  Task<Result> resendBody(api::CommitmentRow loop, std::string rowID, std::string words);
  Task<Result> replyBody(api::CommitmentRow loop, std::string words, bool quote, std::optional<api::LoopAction> edited);
  Task<Result> proposalBody(api::CommitmentRow loop, std::string draftPath, std::int64_t start,
                            std::optional<api::LoopAction> accepted);
  Task<std::vector<api::AssistantProposal>> proposals();
  Task<std::optional<std::string>> book(api::LoopAction action, std::int64_t start);
  static std::string who(const api::CommitmentRow& loop);
  enum class Closing { done, arrived, notNeeded, wrong };
  Task<Result> closeReminder(api::ReminderItem reminder, Closing closing);
  Task<Result> closeBody(api::ReminderItem reminder, Closing closing);
  Task<Result> reopenReminderBody(api::ReminderItem reminder);
  Task<Result> laterReminderBody(api::ReminderItem reminder, LaterChoice choice);
  Task<Result> messageBody(api::ReminderItem reminder, std::string words, std::string name, bool quote);
  Task<void> undoReminder(api::ReminderItem before, std::string action);
  Task<void> afterReminderMessage(api::ReminderItem old, std::string name, std::string words, std::int64_t toastID);
  void takeBack(const std::string& id, const std::optional<api::ReminderItem>& before, std::int64_t generation);
  design::WhenFormatter formatter() const;
  Task<void> cancelSend(std::string id, std::string who, std::string itemID);
  Task<void> holdTask(api::WhatsAppOutboxItem item, std::string who, std::string text, std::string itemID,
                      double length, std::int64_t toastID, After after, Sent sent, bool restoreOnFailure);
  Task<void> finisher(std::string id, TaskHandle<void> task);
  Task<api::OutboxStatus> watch(api::WhatsAppOutboxItem item);
  Task<void> checkDelivered(std::string id);
  Task<void> sendTimer(double timeoutSeconds);
  void releaseSendWaiters();
  void setPhase(const std::string& itemID, Outgoing::Phase phase, std::string reason = {});
  void unhideAndReload(const std::string& itemID, bool restoreOnFailure);

  // What a task gave, or the error it threw instead; a cancellation goes on up.
  template <class T>
  struct Attempt {
    std::optional<T> value;
    std::exception_ptr error;
  };
  template <class T>
  static Task<Attempt<T>> attempt(Task<T> task);
  // The key a message to `id` goes with: the same while the words are, so a retry is not sent twice.
  std::string messageKey(const std::string& id, const std::string& words);
  // Drafts the message `body` at `path`, then confirms it; throws when there is no path.
  template <class MessageBody>
  Task<api::WhatsAppOutboxItem> draftAndConfirm(std::optional<std::string> path, MessageBody body);
  // Confirms the outbox row `id` for sending: the row as the service answers.
  Task<api::WhatsAppOutboxItem> confirmOutbox(std::string id);
  // Posts `action` for the reminder; throws when its id makes no path.
  Task<api::ReminderActionResponse> reminderAction(std::string id, std::string action);

  client::APIClient& client_;
  state::ItemsStore& items_;
  state::RemindersStore& reminders_;
  state::ToastQueue& toasts_;
  Executor& executor_;
  VornClock& clock_;
  const design::CalendarSource& calendars_;
  std::function<bool()> uses24Hour_;
  std::unique_ptr<state::OutboxWatch> ownOutbox_;
  state::OutboxWatch* outbox_;
  std::map<std::string, std::string> awaitingDelivery_;
  std::set<std::string> deliveryDue_;
  std::set<std::string> cancelledSends_;
  std::map<std::string, TaskHandle<void>> holds_;
  std::vector<Sender<bool>> sendWaiters_;
  std::map<std::string, std::pair<std::string, std::string>> failedRows_;  // loop id -> (outbox id, text)
  std::map<std::string, std::pair<std::string, std::string>> replyIDs_;    // loop id -> (reply id, text)
  OwnerGuard guard_;
};

template <class T>
Task<ItemActions::Attempt<T>> ItemActions::attempt(Task<T> task) {
  Attempt<T> outcome;
  try {
    outcome.value = co_await std::move(task);
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    outcome.error = std::current_exception();
  }
  co_return outcome;
}

template <class MessageBody>
Task<api::WhatsAppOutboxItem> ItemActions::draftAndConfirm(std::optional<std::string> path, MessageBody body) {
  if (!path) throw client::VornClientError::invalidResponse();
  auto drafted = co_await client_.post<api::WhatsAppOutboxItem>(*path, body);
  co_return co_await confirmOutbox(drafted.id);
}

}  // namespace vorn::actions
