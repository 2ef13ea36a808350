#pragma once
// The model behind one meeting card: the shown event (the calendar store's copy at once, then the
// service's), the guest list's read state, the copied join link and the owner's answer to the
// invitation, held five seconds behind an undo toast, confirmed through the assistant (or sent
// straight to the calendar) and checked until the calendar has it. Shared; main executor only.
//
//   auto card = MeetingCardModel::make(id, {client, calendar, toasts, clock, executor, pasteboard});
//   spawn(executor, card->load());
//   spawn(executor, card->rsvp(RsvpReply::tentative));   // the task holds the card until it ends
//
// Answer flows hold the card strongly, so closing the card never drops an answer; the undo of
// the hold's toast and the copied flag's timer hold it weakly.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "api/wire/assistant.h"
#include "api/wire/calendar.h"
#include "client/api_client.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/task.h"
#include "state/calendar/calendar_store.h"
#include "state/root/toast_queue.h"

namespace vorn::surfaces::calendar {

enum class RsvpReply { accepted, tentative, declined };
inline constexpr RsvpReply allReplies[] = {RsvpReply::accepted, RsvpReply::tentative, RsvpReply::declined};
std::string_view rawValue(RsvpReply reply);
// "Going", "Maybe", "Can't go".
std::string_view label(RsvpReply reply);

struct RsvpState {
  enum class Kind { idle, sending, choosingScope, checking, failed, unsure };
  Kind kind = Kind::idle;
  RsvpReply reply = RsvpReply::accepted;  // every kind but idle
  std::string reason;                     // failed only

  static RsvpState idle() { return {}; }
  static RsvpState of(Kind kind, RsvpReply reply) { return {kind, reply, {}}; }
  static RsvpState failed(RsvpReply reply, std::string reason) { return {Kind::failed, reply, std::move(reason)}; }
  // sending, choosingScope and checking.
  bool busy() const { return kind == Kind::sending || kind == Kind::choosingScope || kind == Kind::checking; }
  bool operator==(const RsvpState& other) const {
    if (kind != other.kind) return false;
    if (kind == Kind::idle) return true;
    return reply == other.reply && reason == other.reason;
  }
};

// The owner's own attendee: the first whose is_self is true.
const api::CalendarAttendee* me(const api::CalendarEvent& event);

class MeetingCardModel final : public std::enable_shared_from_this<MeetingCardModel> {
  struct Key {};

 public:
  using Scope = api::CalendarPreview::Scope;
  using Tone = state::ToastQueue::Tone;
  using Pasteboard = std::function<void(std::string)>;
  struct CalendarWords {
    std::string words;
    int color = 0;
    bool operator==(const CalendarWords&) const = default;
  };
  using CalendarPlace = std::function<std::optional<CalendarWords>(const api::CalendarEvent&)>;

  struct Deps {
    client::APIClient* client = nullptr;
    state::CalendarStore* calendar = nullptr;
    state::ToastQueue* toasts = nullptr;
    VornClock* clock = nullptr;
    Executor* executor = nullptr;
    Pasteboard pasteboard{};
    CalendarPlace calendarPlace{};  // empty: no calendar line
  };

  struct Pending {
    RsvpReply reply = RsvpReply::accepted;
    api::CalendarEvent before;
    std::optional<api::AssistantProposal> proposal;
  };
  // How a held answer leaves: confirm the proposal, or (none) the direct calendar answer.
  struct Route {
    std::optional<api::AssistantProposal> proposal;
  };
  struct Result {
    enum class Kind { sent, checking, failed };
    Kind kind = Kind::sent;
    std::string reason;  // failed only
    bool operator==(const Result&) const = default;
  };

  static constexpr const char* defaultReason = "Your answer didn't reach Calendar.";
  static constexpr const char* notFromHere = "Vorn can't answer this one from here. Answer it in Google Calendar.";
  static constexpr const char* serviceSilent = "Vorn's service isn't answering.";
  static constexpr const char* didntGoThrough = "Your answer didn't go through";
  static constexpr const char* notConfirmedYet = "Calendar hasn't confirmed your answer yet";
  static constexpr const char* checkingTitle = "Checking your answer";
  static constexpr const char* sentTitle = "Answer sent";
  static constexpr double holdSeconds = 5.0;
  static constexpr double copiedSeconds = 1.6;
  static constexpr double pollSeconds = 2.0;
  static constexpr int maxPolls = 10;

  static std::shared_ptr<MeetingCardModel> make(std::string id, Deps deps);
  MeetingCardModel(Key, std::string id, Deps deps);
  MeetingCardModel(const MeetingCardModel&) = delete;
  MeetingCardModel& operator=(const MeetingCardModel&) = delete;

  const std::string id;
  Observable<std::optional<api::CalendarEvent>> detail;
  Observable<bool> loading{false};
  Observable<bool> guestsFailed{false};
  Observable<RsvpState> answer;
  Observable<bool> copied{false};
  Observable<bool> showAllGuests{false};

  Task<void> load();
  void copyLink(const std::string& link);
  Task<void> rsvp(RsvpReply reply);
  Task<void> chooseScope(Scope scope);
  void cancelScope();
  Task<void> checkAgain();
  // "Try again": only while the answer is still failed, from idle again with the failed reply.
  Task<void> retry();

  std::optional<CalendarWords> calendarPlace(const api::CalendarEvent& event) const;
  state::CalendarStore* calendar() const { return deps_.calendar; }
  const std::optional<Pending>& pending() const { return pending_; }
  const std::optional<Scope>& chosenScope() const { return chosenScope_; }
  int holds() const { return holds_; }
  // The reply's label · the meeting's title.
  std::string answerLine(RsvpReply reply) const;
  // The load time of the calendar store's day holding the shown meeting's start; empty without an event.
  std::vector<std::optional<state::Instant>> calendarStamp() const;

  static std::optional<api::CalendarEvent> fromStore(const std::string& id, const state::CalendarStore& store);
  static api::CalendarEvent keepingMyAnswer(const std::optional<api::CalendarEvent>& old, api::CalendarEvent fresh);
  static bool needsScope(const api::AssistantProposal& proposal);
  static Result result(const api::AssistantProposal& proposal);
  static std::string reason(const api::AssistantProposal& proposal);
  static std::string failureText(std::exception_ptr error);
  static std::string failureLine(RsvpReply reply, const std::string& reason);

 private:
  using Self = std::shared_ptr<MeetingCardModel>;
  using Weak = std::weak_ptr<MeetingCardModel>;

  static Task<void> reading(Self self);
  static Task<void> answering(Self self, RsvpReply reply);
  static Task<void> scoping(Self self, Scope scope);
  static Task<void> checkingAgain(Self self);
  static Task<void> retrying(Self self);
  static Task<Route> prepare(Self self, RsvpReply reply, std::optional<Scope> scope);
  static Task<void> holdThenSend(Self self, RsvpReply reply, Route route);
  static Task<void> confirm(Self self, api::AssistantProposal proposal, RsvpReply reply, std::optional<std::int64_t> toast);
  static Task<void> settle(Self self, api::AssistantProposal proposal, RsvpReply reply, std::optional<std::int64_t> toast);
  static Task<void> sent(Self self, RsvpReply reply, std::optional<std::int64_t> toast);
  static Task<void> watch(Self self, api::AssistantProposal proposal, RsvpReply reply);
  static Task<void> copiedOff(Weak weak, VornClock* clock);
  static Task<void> undoing(Weak weak, int hold);
  void dismissQuietly(const api::AssistantProposal& proposal);
  void undoHeldAnswer(int hold);
  void setMyAnswer(std::string_view response);
  void rollBack();
  void fail(RsvpReply reply, std::string reason, std::optional<std::int64_t> toast);
  void unsure(RsvpReply reply, std::optional<std::int64_t> toast);
  void show(std::optional<std::int64_t> toast, Tone tone, std::string title, std::string detail, double seconds);
  std::optional<std::string> segment(const std::string& text) const;

  Deps deps_;
  std::optional<Pending> pending_;
  int holds_ = 0;
  std::set<int> undoneHolds_;
  std::set<int> wokenHolds_;
  std::optional<Scope> chosenScope_;
  std::uint64_t readsStarted_ = 0;
  std::uint64_t readApplied_ = 0;
};

}  // namespace vorn::surfaces::calendar
