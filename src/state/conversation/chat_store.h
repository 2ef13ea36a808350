#pragma once
// ChatStore: the one conversation with the assistant. It holds the turns the transcript shows,
// asks a question and folds its streamed answer into the turn, loads and merges the service's
// history, stops an answer, starts a new conversation, undoes an answer's changes and rates it.
//
//   ChatStore chat(client, executor, clock, 500ms, 40);
//   chat.onChanged = [&] { reloadEverything(); };
//   chat.ask("What is left for today?");      // the answer streams into chat.turns
//   Connection c = chat.turnChanged.connect([](const std::string& id) { redraw(id); });
//
// Every task runs on the main executor and holds the store weakly. Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "api/wire/accounts.h"
#include "client/api_client.h"
#include "client/chat_response.h"
#include "client/chat_stream.h"
#include "client/vorn_client_error.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/reloader.h"
#include "runtime/signal.h"
#include "runtime/task.h"
#include "state/root/load_phase.h"
#include "state/root/outbox_watch.h"
#include "state/root/toast_queue.h"

namespace vorn::state {

class ChatStore {
 public:
  using Instant = std::chrono::system_clock::time_point;
  using DraftNumber = client::ChatDraftNumber;

  // The one session every question and cancel runs under.
  static constexpr std::string_view sessionID = "primary";
  static constexpr std::size_t turnLimit = 60;
  static constexpr std::chrono::seconds undoWindow{118};
  static constexpr std::chrono::milliseconds busyPause{1500};
  static constexpr int busyReloadLimit = 180;

  enum class Rating { up, down };
  static std::string_view rawValue(Rating rating);

  struct Source {
    enum class Kind { history, asked, local };
    Kind kind = Kind::asked;
    std::int64_t number = 0;  // history only
    static Source history(std::int64_t n) { return {Kind::history, n}; }
    static Source asked() { return {Kind::asked, 0}; }
    static Source local() { return {Kind::local, 0}; }
    bool operator==(const Source& other) const {
      return kind == other.kind && (kind != Kind::history || number == other.number);
    }
  };

  struct UndoState {
    enum class Kind { none, available, refused, undoing, undone };
    Kind kind = Kind::none;
    std::string token;  // available
    Instant until{};    // available
    std::string text;   // refused
    static UndoState none() { return {}; }
    static UndoState available(std::string token, Instant until) { return {Kind::available, std::move(token), until, {}}; }
    static UndoState refused(std::string text) { return {Kind::refused, {}, {}, std::move(text)}; }
    static UndoState undoing() { return {Kind::undoing, {}, {}, {}}; }
    static UndoState undone() { return {Kind::undone, {}, {}, {}}; }
    bool operator==(const UndoState&) const = default;
  };

  struct Draft {
    enum class Phase { draft, sending, sent, failed, discarded };
    Phase phase = Phase::draft;
    std::optional<std::string> note;
    // The draft of a confirmation status (case-sensitive).
    static Draft from(std::string_view status);
    bool operator==(const Draft&) const = default;
  };

  struct Turn {
    std::string id;
    Source source;
    std::string question;
    Instant askedAt{};
    std::string text;
    std::vector<client::ChatStep> steps;
    std::optional<client::ChatResponse> response;
    std::optional<client::VornClientError> error;
    std::optional<std::string> savedError;
    bool isAnswering = false;
    std::optional<std::string> loopID;
    UndoState undo;
    std::map<std::string, Draft> drafts;
    std::vector<std::string> proposalIDs;
    std::optional<Rating> rating;

    bool canRate() const;
    bool canEditRequest() const;
    bool operator==(const Turn&) const = default;
  };

  enum class AskOutcome { asked, empty, stillAnswering };

  ChatStore(client::APIClient& client, Executor& mainExecutor, VornClock& clock,
            std::chrono::nanoseconds pollInterval = std::chrono::milliseconds(500), int pollLimit = 40);
  ~ChatStore();
  ChatStore(const ChatStore&) = delete;
  ChatStore& operator=(const ChatStore&) = delete;

  Observable<LoadPhase> phase;
  Observable<std::vector<client::ChatHistoryTurn>> history;
  Observable<std::vector<Turn>> turns;
  Observable<bool> busy{false};
  Observable<std::optional<Instant>> freshFrom;
  // After a change inside one turn (also notified through `turns`): that turn's id.
  Signal<std::string> turnChanged;

  std::function<void()> onChanged = [] {};
  std::function<void(const Turn&)> onAnswered = [](const Turn&) {};
  std::function<void()> onHistoryLoaded = [] {};

  std::chrono::nanoseconds pollInterval() const { return pollInterval_; }
  int pollLimit() const { return pollLimit_; }

  const Turn* turn(std::string_view id) const;

  // Asking and the streamed answer.
  AskOutcome ask(std::string_view question, std::optional<std::string> loopID = std::nullopt,
                 std::optional<std::string> person = std::nullopt, std::optional<std::string> askedAs = std::nullopt);
  void apply(const client::ChatStreamEvent& event, const std::string& turnID);
  void finish(const std::string& turnID);
  static std::string copy(const client::VornClientError& error, const std::optional<std::string>& loopID);

  // History.
  void loadIfNeeded();
  Reloader& reloader();
  static std::string copy(std::string_view saved);
  static Turn turnFrom(const client::ChatHistoryTurn& turn);
  static std::vector<Turn> inTimeOrder(std::vector<Turn> turns);
  // The merged transcript of the service's turns with the pending ones of `current`.
  static std::vector<Turn> merged(const std::vector<client::ChatHistoryTurn>& service, bool busy,
                                  const std::vector<Turn>& current, const std::set<std::string>& draftWork);

  // Stop, new conversation, undo, rating, proposals.
  Task<void> stop();
  Task<void> startNew();
  Task<void> undo(std::string turnID);
  void setUndo(const std::string& turnID, UndoState state);
  void rate(const std::string& turnID, std::optional<Rating> rating);
  std::string addLocal(std::string question, std::string proposalID, std::optional<Instant> askedAt = std::nullopt);
  void attach(const std::string& proposalID, const std::string& turnID);

  // Drafted WhatsApp messages. The root attaches the shared toast queue and outbox watch; without
  // a watch the store makes its own on first use (visible, stream down: it polls).
  void attach(ToastQueue* toasts, OutboxWatch* outbox);
  OutboxWatch& outbox();
  Task<void> sendDraft(std::string turnID, std::string confirmationID);
  Task<void> switchDraftNumber(std::string turnID, std::string confirmationID, std::string accountID);
  Task<void> discardDraft(std::string turnID, std::string confirmationID);
  bool isDraftInWork(const std::string& confirmationID) const { return draftWork_.contains(confirmationID); }
  // Seconds the service holds a confirmed message back (the window of its Undo).
  static double hold(const api::WhatsAppOutboxItem& item, Instant now);

  // The body of the rating call: {"rating": "up"|"down"} or {"rating": null}.
  static std::string ratingBody(std::optional<Rating> rating);

 private:
  Task<void> answer(std::string turnID, std::optional<Receiver<client::ChatStreamEvent>> events,
                    std::optional<TaskHandle<void>> stop, std::string message, std::optional<std::string> loopID,
                    std::optional<std::string> person, std::optional<std::string> askedAs);
  Task<void> fetch();
  void pollWhileBusy();
  Task<void> busyPoll();
  Task<void> stopPass();
  Task<void> undoPass(std::string turnID);
  bool draftTakesAction(const std::string& turnID, const std::string& confirmationID) const;
  void setDraft(const std::string& turnID, const std::string& confirmationID, Draft draft);
  Task<void> sendPass(std::string turnID, std::string id);
  Task<void> watch(std::string turnID, std::string id, api::WhatsAppOutboxItem item, std::string who,
                   std::string quoted, std::optional<std::int64_t> toastID);
  Task<void> cancelSend(std::string turnID, std::string id, std::string who);
  Task<void> switchPass(std::string turnID, std::string id, std::string accountID);
  Task<void> discardPass(std::string turnID, std::string id);
  // Rewrites one turn in place (always notifies); false when no turn has that id.
  bool changeTurn(const std::string& turnID, const std::function<void(Turn&)>& change);
  Instant now() const { return clock_.wallNow(); }

  client::APIClient& client_;
  Executor& executor_;
  VornClock& clock_;
  std::chrono::nanoseconds pollInterval_;
  int pollLimit_;
  OwnerGuard guard_;
  client::ChatStream stream_;
  std::optional<Reloader> reloader_;
  std::optional<TaskHandle<void>> answering_;
  std::optional<TaskHandle<void>> stopping_;
  std::optional<TaskHandle<void>> busyPoll_;
  std::set<std::string> draftWork_;
  std::set<std::string> cancelledSends_;
  std::map<std::string, TaskHandle<void>> watches_;
  ToastQueue* toasts_ = nullptr;
  OutboxWatch* outbox_ = nullptr;
  std::unique_ptr<OutboxWatch> ownOutbox_;
  int nextLocal_ = 0;
};

}  // namespace vorn::state
