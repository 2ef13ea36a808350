// The watch of a running proposal and the one announcement of its outcome.
#include <chrono>

#include "client/vorn_json.h"
#include "runtime/cancellation.h"
#include "state/proposals/payload_reads.h"
#include "state/proposals/proposal_book.h"
#include "state/proposals/proposal_rules.h"

namespace vorn::state {

namespace {

using Tone = ToastQueue::Tone;

constexpr double kDoneSeconds = 2.6;
// Trouble stays up longer than success because its text asks the user to do something.
constexpr double kTroubleSeconds = 7.0;

}  // namespace

// The entry in polls_ allows one watch per id: while it is there, another running answer starts
// nothing.
void ProposalBook::watchIfRunning(const Proposal& proposal) {
  if (!ProposalRules::isRunning(proposal.status) || polls_.contains(proposal.id)) return;
  polls_[proposal.id] = guard_.spawn(executor_, watch(proposal.id));
}

// Waits first, then reads, up to 60 times. With an interval of 2.0 s that is about 120 s of
// waiting plus the time of the reads. Leaving the loop early or running out ends in giveUp; a
// settled proposal returns from inside.
Task<void> ProposalBook::watch(std::string id) {
  const auto interval = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(pollInterval_));
  int reads = 0;
  while (reads < watchReads) {
    bool waited = false;
    try {
      waited = co_await clock_.sleepQuietly(interval);
    } catch (const CancelledError&) {
      waited = false;
    }
    if (!waited) break;
    std::optional<api::AssistantActionResponse> answer;
    bool cancelled = false;
    try {
      auto path = proposalPath(id);
      if (!path) throw client::VornClientError::invalidResponse();
      answer = co_await client_.get<api::AssistantActionResponse>(std::move(*path));
    } catch (const CancelledError&) {
      cancelled = true;
    } catch (...) {
      answer.reset();
    }
    if (cancelled) break;
    // Counted before the answer is looked at, so failed reads use up the limit as well and a
    // silent service cannot keep the watch going.
    ++reads;
    if (!answer) continue;
    const Proposal& read = answer->proposal;
    take(read, id);
    // An answer about another proposal ends this watch even if that one is running.
    if (read.id == id && ProposalRules::isRunning(read.status)) continue;
    onChanged();
    if (read.status == "verified") {
      try {
        // Only a verified outcome asks the desk for a fresh assistant list; cancelling that read
        // does not undo the outcome.
        co_await desk_.freshAssistant();
      } catch (const CancelledError&) {
        // Settled all the same.
      }
    }
    polls_.erase(id);
    co_return;
  }
  giveUp(id);
}

// Drops the entry first, so a later running answer can start a new watch. Only a card still
// "uncertain" is announced; one left at "confirmed" or "running" ends quietly.
void ProposalBook::giveUp(const std::string& id) {
  polls_.erase(id);
  const Card* held = card(id);
  if (held && held->proposal.status == "uncertain") announce(held->proposal);
}

void ProposalBook::announce(const Proposal& proposal) {
  // Limited to calendar proposals confirmed through this book, so changes confirmed elsewhere
  // raise no toast.
  if (proposal.action != "calendar" || !confirmedHere_.contains(proposal.id)) return;
  // The insert is both test and mark: a second call for the id finds it present and returns. The
  // mark is set even when there is no toast queue.
  if (!announced_.insert(proposal.id).second) return;
  if (!toasts) return;
  const bool creation = payload::stringIs(proposal.payload, {"operation"}, "create");
  Announcement a;
  if (proposal.status == "verified") {
    a = {Tone::done, creation ? "Booked" : ProposalRules::doneWords(proposal), proposal.title, kDoneSeconds};
  } else if (proposal.status == "uncertain") {
    a = {Tone::error, creation ? "Booking not confirmed" : "Change not confirmed", "Check your calendar before trying again",
         kTroubleSeconds};
  } else {
    // Other statuses, such as "failed" and "conflict", use the outcome's own line when it has one.
    a = {Tone::error, creation ? "Not booked" : "Not changed",
         ProposalRules::outcomeLine(proposal).value_or("Look at your calendar before trying again"), kTroubleSeconds};
  }
  toasts->show(a.tone, a.title,
               ToastOptions{.detail = a.detail, .seconds = a.seconds, .prompt = ToastPrompt::standard()});
}

}  // namespace vorn::state
