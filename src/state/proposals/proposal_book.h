#pragma once
// ProposalBook: the store and client of the assistant's proposals. One card per proposal the
// application has taken in (never removed), the links from a proposal to its follow-up and to
// the proposal that replaced it, confirmation at most once per state of a proposal, and the
// watch that follows a confirmed proposal until it settles and announces it once.
//
//   ProposalBook book(client, desk, executor, clock, calendar, 2.0);   // takes desk.assistant
//   book.toasts = &toasts;  book.onChanged = [&] { reloadStores(); };
//   auto made = co_await book.proposalsMade(turn.askedAt);
//   for (const auto& id : book.currentIDs(turn.proposalIDs)) show(*book.card(id));
//   co_await book.confirm(id);                                          // failures stay on the card
//
// Views start the operations on the main executor and ignore their results: what the user sees
// comes back through the observed fields. The operations and the watches end, sending nothing
// more, once the book is gone. Main thread only.

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "api/wire/assistant.h"
#include "client/api_client.h"
#include "client/records/envelopes.h"
#include "design/calendar.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/task.h"
#include "state/root/desk_store.h"
#include "state/root/store_slots.h"
#include "state/root/toast_queue.h"

namespace vorn::state {

class ProposalBook {
 public:
  using Time = std::chrono::system_clock::time_point;
  using Proposal = api::AssistantProposal;

  enum class Busy { confirming, refreshing, checking, emailing, scoping, rechecking };

  struct Evidence {
    enum class State { shown, hidden, loading, failed };
    State state = State::hidden;
    std::vector<api::AssistantEvidenceItem> items;  // while shown

    static Evidence shown(std::vector<api::AssistantEvidenceItem> items) { return {State::shown, std::move(items)}; }
    static Evidence hidden() { return {State::hidden, {}}; }
    static Evidence loading() { return {State::loading, {}}; }
    static Evidence failed() { return {State::failed, {}}; }
    bool operator==(const Evidence&) const = default;
  };

  struct Card {
    Proposal proposal;
    std::optional<Busy> busy;
    std::optional<std::string> error;
    bool needsRefresh = false;  // the agreed meeting must be prepared again
    bool unsure = false;        // the last write may or may not have gone through
    std::string guestEmail;     // as typed
    Evidence evidence;
    std::optional<std::string> note;
    std::optional<std::string> noteDraft;
    bool noteSaved = false;
    bool operator==(const Card&) const = default;
  };

  // An announcement toast.
  struct Announcement {
    ToastQueue::Tone tone = ToastQueue::Tone::info;
    std::string title;
    std::string detail;
    double seconds = 0;
  };

  using Cards = std::map<std::string, Card>;  // by id
  using Links = std::map<std::string, std::string>;

  static constexpr int successorLimit = 17;  // links the turn's, the card's and the restore walks follow
  static constexpr int currentLimit = 16;    // links currentIDs follows
  static constexpr int watchReads = 60;      // reads of a running proposal
  static constexpr std::string_view unsureText = "Vorn couldn't tell whether that went through.";

  // Installs itself as the desk's assistant receiver and takes the list the desk holds; sends
  // nothing. calendar: the user's zone, for the card views' times.
  ProposalBook(client::APIClient& client, DeskStore& desk, Executor& executor, VornClock& clock,
               design::Calendar calendar, double pollInterval);
  ~ProposalBook();
  ProposalBook(const ProposalBook&) = delete;
  ProposalBook& operator=(const ProposalBook&) = delete;

  // Observed. A whole assignment notifies on a change; a write to one entry always notifies.
  Observable<Cards> cards;
  Observable<bool> available{true};
  Observable<Links> followups;   // proposal id -> its proposed follow-up
  Observable<Links> successors;  // proposal id -> the proposal that replaced it

  // Set by the root model.
  ToastQueue* toasts = nullptr;
  std::function<std::optional<TargetPlace>(const Proposal&)> targetPlace = [](const Proposal&) {
    return std::optional<TargetPlace>();
  };
  std::function<std::optional<std::string>(const Proposal&)> fromNumber = [](const Proposal&) {
    return std::optional<std::string>();
  };
  std::function<void()> onChanged = [] {};

  const design::Calendar& calendar() const { return calendar_; }
  double pollInterval() const { return pollInterval_; }

  // Intake and reads.
  void absorb(const client::AssistantResponse& response);
  void adopt(const Proposal& proposal);
  // Valid until cards next changes.
  const Card* card(const std::string& id) const;
  // The newest proposal that replaced id (id itself when none), at most `limit` links on.
  std::string newestID(const std::string& from, int limit = successorLimit) const;
  // Each id's newest successor (at most `limit` links on) that has a card, first occurrences only,
  // in order.
  std::vector<std::string> currentIDs(const std::vector<std::string>& ids, int limit = currentLimit) const;
  // The chat proposals created from 5 s before askedAt to 5 s after now, adopted.
  Task<std::vector<Proposal>> proposalsMade(Time askedAt);
  // The loop's agreed-meeting booking in flight or stuck, newest first.
  std::optional<std::string> bookingUnderway(const std::string& loopID) const;
  // Throws the client error; adopts the prepared proposal.
  Task<Proposal> prepareBooking(std::string loopID);

  // Confirmation: the service's copy, or none (nothing sent, or failed; failures stay on the card).
  Task<std::optional<Proposal>> confirm(std::string id);

  // Follow-up actions.
  Task<void> recheck(std::string id);
  Task<std::optional<Proposal>> refreshMeeting(std::string id);
  Task<void> checkResult(std::string id);
  Task<void> requestEmail(std::string id);
  Task<void> setScope(std::string id, bool series);
  void follow(const std::string& id);
  void setGuestEmail(const std::string& id, std::string text);

  // Evidence and the conversation's note.
  Task<void> toggleEvidence(std::string id);
  void editNote(const std::string& id, std::string text);
  Task<void> saveNote(std::string id);

  // For tests and diagnostics.
  bool watching(const std::string& id) const { return polls_.contains(id); }
  bool wasConfirmedHere(const std::string& id) const { return confirmedHere_.contains(id); }
  bool holdsConfirmation(const std::string& id, const std::string& stateHash) const {
    return confirmed_.contains({id, stateHash});
  }

 private:
  using Key = std::pair<std::string, std::string>;  // id, state hash

  // The write step every changing action shares: none when refused or failed. No request:
  // the id cannot go into a path.
  Task<std::optional<Proposal>> write(std::string id, Busy busy, std::optional<client::APIRequest> request);
  void take(const Proposal& proposal, const std::string& from);
  void watchIfRunning(const Proposal& proposal);
  Task<void> watch(std::string id);
  void giveUp(const std::string& id);
  void announce(const Proposal& proposal);
  // Edits the card in place (always notifying); false when there is none.
  template <class F>
  bool edit(const std::string& id, F&& change) {
    if (!cards->contains(id)) return false;
    cards.modify([&](Cards& all) { change(all.at(id)); });
    return true;
  }
  void forgetConfirmations(const std::string& id);

  Task<std::vector<Proposal>> proposalsMadeNow(Time askedAt);
  Task<Proposal> prepareBookingNow(std::string loopID);
  Task<std::optional<Proposal>> confirmNow(std::string id);
  Task<void> recheckNow(std::string id);
  Task<void> toggleEvidenceNow(std::string id);
  Task<void> saveNoteNow(std::string id);
  Task<void> discard(Task<std::optional<Proposal>> task);

  client::APIClient& client_;
  DeskStore& desk_;
  Executor& executor_;
  VornClock& clock_;
  design::Calendar calendar_;
  double pollInterval_;
  std::map<std::string, TaskHandle<void>> polls_;
  std::set<Key> confirmed_;
  std::set<std::string> confirmedHere_;
  std::set<std::string> announced_;
  OwnerGuard guard_;
};

// "/assistant/proposals/<id>" and what follows it; none when the id cannot be a path segment.
std::optional<std::string> proposalPath(const std::string& id, std::string_view tail = {});

}  // namespace vorn::state
