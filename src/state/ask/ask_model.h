#pragma once
// AskModel: the model behind the ask bar. It holds what the user types, the chip mode, the
// recipient of a direct WhatsApp message, the lists under the bar and a one-line notice, and
// keeps lookups and sends from acting on stale input (`generation`).
//
//   AskModel ask(conversation, contacts, toasts, client, clock, executor);
//   ask.update("/person Ana");                 // person mode, "Ana" in the bar
//   ask.handle(AskModel::Key::enter());        // submits in a task of the model's own
//   Connection c = ask.changed.connect([&] { redraw(); });
//
// Lookups sleep on the injected clock (find 0.16 s, resolution 0.32 s) in tasks bound to the
// model; the model lives as long as the home model. Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/wire/accounts.h"
#include "api/wire/contacts.h"
#include "client/api_client.h"
#include "client/conversation_wire.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/signal.h"
#include "runtime/task.h"
#include "state/accounts/accounts_store.h"
#include "state/ask/ask_conversation.h"
#include "state/ask/ask_rules.h"
#include "state/ask/chip_mode.h"
#include "state/contacts/contacts_store.h"
#include "state/root/toast_queue.h"

namespace vorn::state {

class NativeVorn;

class AskModel {
 public:
  using Entry = api::ContactBookEntry;
  using BriefPick = AskBriefPick;
  using FindResult = AskFindResult;

  static constexpr std::chrono::milliseconds findPause{160};
  static constexpr std::chrono::milliseconds resolvePause{320};
  static constexpr double sentToastSeconds = 2.6;

  struct Key {
    enum class Kind { enter, tab, backspaceOnEmpty, up, down, escape };
    Kind kind = Kind::enter;
    bool shift = false;      // enter
    bool composing = false;  // enter
    bool backward = false;   // tab
    static Key enter(bool shift = false, bool composing = false) { return {Kind::enter, shift, composing, false}; }
    static Key tab(bool backward = false) { return {Kind::tab, false, false, backward}; }
    static Key backspaceOnEmpty() { return {Kind::backspaceOnEmpty}; }
    static Key up() { return {Kind::up}; }
    static Key down() { return {Kind::down}; }
    static Key escape() { return {Kind::escape}; }
    bool operator==(const Key&) const = default;
  };

  struct Find {
    enum class Kind { found, idle, looking };
    Kind kind = Kind::idle;
    std::vector<FindResult> results;  // found
    static Find idle() { return {}; }
    static Find looking() { return {Kind::looking, {}}; }
    static Find found(std::vector<FindResult> results) { return {Kind::found, std::move(results)}; }
    bool operator==(const Find&) const = default;
  };

  struct Resolved {
    std::string words;
    std::vector<Entry> people;
    bool operator==(const Resolved&) const = default;
  };

  struct Submitted {
    enum class Kind { blocked, opened, feedback, asked, pickedPerson, sent, startedNew, nothing };
    Kind kind = Kind::nothing;
    std::string text;  // blocked, opened, feedback
    static Submitted blocked(std::string t) { return {Kind::blocked, std::move(t)}; }
    static Submitted opened(std::string t) { return {Kind::opened, std::move(t)}; }
    static Submitted feedback(std::string t) { return {Kind::feedback, std::move(t)}; }
    static Submitted asked() { return {Kind::asked, {}}; }
    static Submitted pickedPerson() { return {Kind::pickedPerson, {}}; }
    static Submitted sent() { return {Kind::sent, {}}; }
    static Submitted startedNew() { return {Kind::startedNew, {}}; }
    static Submitted nothing() { return {Kind::nothing, {}}; }
    bool operator==(const Submitted&) const = default;
  };

  AskModel(AskConversation& conversation, ContactsStore& contacts, ToastQueue& toasts,
           client::APIClient& client, VornClock& clock, Executor& executor);
  // The home model's form: the root model's client, clock and executor, and its number names;
  // the stores the root model's slots do not hand out yet come alongside.
  AskModel(NativeVorn& vorn, AskConversation& conversation, ContactsStore& contacts, ToastQueue& toasts,
           AccountsStore* accounts);
  ~AskModel();
  AskModel(const AskModel&) = delete;
  AskModel& operator=(const AskModel&) = delete;

  Observable<std::string> text;
  Observable<std::optional<ChipMode>> mode;
  Observable<std::optional<Entry>> person;
  Observable<std::optional<std::string>> fromChoice;
  Observable<std::optional<Resolved>> resolved;  // notifies on every assignment
  Observable<Find> find;
  Observable<int> selection{0};
  Observable<std::optional<std::string>> notice;
  Observable<bool> working{false};
  Observable<int> focusRequest{0};
  Observable<bool> peopleDismissed{false};
  // After any of the observed fields changed.
  Signal<> changed;

  std::function<void(const std::string&)> onFeedback = [](const std::string&) {};
  std::function<void(const Entry&)> onOpenPerson;        // default: the contacts layer
  std::function<void(const std::string&)> onOpenMeeting = [](const std::string&) {};
  std::function<void(const std::string&)> onOpenItem;    // default: the loop's card
  std::function<std::string(const std::string&)> numberName = [](const std::string& id) { return id; };
  AccountsStore* accounts = nullptr;

  const std::optional<std::string>& messageID() const { return messageID_; }
  const std::optional<std::string>& pickedAs() const { return pickedAs_; }
  std::int64_t generation() const { return generation_; }
  bool fieldHasFocus() const { return fieldHasFocus_; }

  // State, modes and keys.
  void update(std::string_view newText);
  bool handle(const Key& key);
  void choose(std::optional<ChipMode> wanted);
  void fieldFocusChanged(bool focused);
  void typeElsewhere(std::string_view typed);
  void edit(std::string_view request);
  bool dismissList();
  void reset();
  std::string placeholder() const;
  bool canSend() const;
  bool showsList() const;
  int listCount() const;
  std::vector<std::string> askedBefore() const;

  // Submitting.
  Task<Submitted> submit();
  Task<Submitted> askPlain(std::string text);
  Task<Submitted> message(std::string text);
  Submitted brief(std::string_view text, const std::optional<BriefPick>& pick);
  Submitted open(const FindResult& result);
  Submitted openSelected();
  Task<Submitted> startNew();
  std::vector<std::string> fromNumbers() const;
  std::optional<std::string> sendingFrom() const;
  void switchFrom();

  // Lookups.
  std::vector<Entry> people() const;
  std::vector<BriefPick> briefPeople() const;
  void pick(const Entry& entry);
  std::optional<std::string> resolvedWords(const Entry& entry) const;

 private:
  void cycle(bool backward);
  bool recall(bool back);
  void bringBack(std::string question, std::optional<std::size_t> index);
  void textChanged();
  void moveSelection(int step);
  void scheduleFind();
  void scheduleResolve();
  Task<void> findPass(std::string query, std::int64_t generation);
  Task<void> resolvePass(std::string query, std::int64_t generation);
  Task<Submitted> submitPass();
  Task<Submitted> messagePass(std::string text);
  Task<Submitted> startNewPass();
  Submitted stillAnswering();
  bool anyAnswering() const;
  std::vector<Entry> contactLists() const;

  AskConversation& conversation_;
  ContactsStore& contacts_;
  ToastQueue& toasts_;
  client::APIClient& client_;
  VornClock& clock_;
  Executor& executor_;
  std::optional<std::string> messageID_;
  std::optional<std::string> pickedAs_;
  std::optional<TaskHandle<void>> resolveTask_;
  std::optional<TaskHandle<void>> findTask_;
  bool fieldHasFocus_ = false;
  std::optional<std::size_t> recalled_;
  std::int64_t generation_ = 0;
  std::vector<Connection> forwards_;
  OwnerGuard guard_;
};

}  // namespace vorn::state
