// The book's state: intake of the assistant list, cards, successor walks and the reads.
#include "state/proposals/proposal_book.h"

#include <algorithm>

#include "api/epoch_milliseconds.h"
#include "api/wire/path_segment.h"
#include "client/vorn_json.h"
#include "state/proposals/payload_reads.h"
#include "state/proposals/proposal_rules.h"

namespace vorn::state {

namespace {
// Widens the time window of proposalsMadeNow() by this many milliseconds at both ends.
constexpr std::int64_t kMadeSlackMs = 5000;

ProposalBook::Card freshCard(const ProposalBook::Proposal& proposal) {
  ProposalBook::Card card;
  card.proposal = proposal;
  return card;
}
}  // namespace

std::optional<std::string> proposalPath(const std::string& id, std::string_view tail) {
  // Only the id is encoded. The tail is appended as it stands, so the caller must pass it ready
  // for a path.
  auto segment = api::encodePathSegment(id);
  if (!segment) return std::nullopt;
  return "/assistant/proposals/" + *segment + std::string(tail);
}

ProposalBook::ProposalBook(client::APIClient& client, DeskStore& desk, Executor& executor, VornClock& clock,
                           design::Calendar calendar, double pollInterval)
    : client_(client),
      desk_(desk),
      executor_(executor),
      clock_(clock),
      calendar_(std::move(calendar)),
      pollInterval_(pollInterval) {
  desk_.onAssistant = guard_.bind([this](const client::AssistantResponse& response) { absorb(response); });
  // The callback reports later lists only; one that the desk already holds is taken in here.
  if (const auto& held = desk_.assistant.get()) absorb(*held);
}

// The desk may already be gone (the root model destroys it first): its callback is bound to
// the guard and does nothing from here on.
ProposalBook::~ProposalBook() { guard_.reset(); }

void ProposalBook::absorb(const client::AssistantResponse& response) {
  available = response.available;
  for (const Proposal& proposal : response.proposals) {
    const std::string* followed = payload::stringAt(proposal.payload, {"meeting_confirmation", "proposal_id"});
    // A proposal still in status proposed whose payload names another one is that one's follow-up.
    // If B names A, followups maps A to B, and B gets a card even if nobody asked for it.
    if (followed && proposal.status == "proposed") {
      const std::string from = *followed;
      followups.modify([&](Links& links) { links[from] = proposal.id; });
      if (!cards->contains(proposal.id)) {
        cards.modify([&](Cards& all) { all.emplace(proposal.id, freshCard(proposal)); });
      }
    }
    // Other proposals in the list only refresh cards that exist; they do not create any.
    if (cards->contains(proposal.id)) adopt(proposal);
  }
}

void ProposalBook::adopt(const Proposal& proposal) {
  if (auto held = cards->find(proposal.id); held != cards->end()) {
    // An older copy is dropped whole, without announcing or watching. One with the same time still
    // passes, so the steps below can run more than once for one version.
    if (proposal.updatedAt < held->second.proposal.updatedAt) return;
    edit(proposal.id, [&](Card& card) { card.proposal = proposal; });
  } else {
    cards.modify([&](Cards& all) { all.emplace(proposal.id, freshCard(proposal)); });
  }
  if (ProposalRules::isFinished(proposal.status)) announce(proposal);
  watchIfRunning(proposal);
}

void ProposalBook::take(const Proposal& proposal, const std::string& from) {
  // An answer with another id replaces the proposal it came from. The test also keeps an id from
  // becoming its own successor. A confirmation made here carries over to the new id.
  if (proposal.id != from) {
    successors.modify([&](Links& links) { links[from] = proposal.id; });
    if (confirmedHere_.contains(from)) confirmedHere_.insert(proposal.id);
  }
  adopt(proposal);
}

const ProposalBook::Card* ProposalBook::card(const std::string& id) const {
  const auto found = cards->find(id);
  // The pointer leads into the held cards, so use it before they change again.
  return found == cards->end() ? nullptr : &found->second;
}

std::string ProposalBook::newestID(const std::string& from, int limit) const {
  std::string id = from;
  // The limit also ends the walk if links form a ring. With A to B and B to C, a limit of 1 gives
  // B and a limit of 2 gives C.
  for (int links = 0; links < limit; ++links) {
    const auto next = successors->find(id);
    if (next == successors->end()) break;
    id = next->second;
  }
  return id;
}

std::vector<std::string> ProposalBook::currentIDs(const std::vector<std::string>& ids, int limit) const {
  std::vector<std::string> current;
  std::set<std::string> seen;
  for (const std::string& id : ids) {
    std::string newest = newestID(id, limit);
    // Ids that lead to the same newest proposal give one entry, at the place of the first. Those
    // without a card are left out.
    if (!cards->contains(newest) || !seen.insert(newest).second) continue;
    current.push_back(std::move(newest));
  }
  return current;
}

Task<std::vector<ProposalBook::Proposal>> ProposalBook::proposalsMade(Time askedAt) {
  return guard_.guarded(proposalsMadeNow(askedAt));
}

Task<std::vector<ProposalBook::Proposal>> ProposalBook::proposalsMadeNow(Time askedAt) {
  const auto list = co_await desk_.freshAssistant();
  if (!list) co_return std::vector<Proposal>{};
  // A question asked at 100000 ms and read at 130000 ms takes proposals created from 95000 to
  // 135000 ms, both ends included.
  const std::int64_t from = epochMilliseconds(askedAt) - kMadeSlackMs;
  const std::int64_t to = epochMilliseconds(clock_.wallNow()) + kMadeSlackMs;
  std::vector<Proposal> made;
  for (const Proposal& proposal : list->proposals) {
    if (proposal.threadId == "chat" && proposal.createdAt >= from && proposal.createdAt <= to) made.push_back(proposal);
  }
  // Unlike absorb(), adopt() creates missing cards, so later lists keep these proposals up to
  // date.
  for (const Proposal& proposal : made) adopt(proposal);
  co_return made;
}

std::optional<std::string> ProposalBook::bookingUnderway(const std::string& loopID) const {
  std::vector<const Proposal*> candidates;
  for (const auto& [id, card] : cards.get()) {
    const Proposal& p = card.proposal;
    // A proposal with a successor is passed over, since the newer one speaks for the booking.
    if (p.loopId != loopID || !ProposalRules::hasAgreedMeeting(p) || successors->contains(id)) continue;
    // A failed or conflicting booking counts as underway only if it had been confirmed.
    const bool stuck = (p.status == "failed" || p.status == "conflict") && p.confirmedAt.has_value();
    // The pointers lead into the cards and hold because nothing changes those before the return.
    if (ProposalRules::isRunning(p.status) || stuck) candidates.push_back(&p);
  }
  // The latest update comes first; equal times keep the order in which the cards were walked.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Proposal* a, const Proposal* b) { return a->updatedAt > b->updatedAt; });
  if (candidates.empty()) return std::nullopt;
  return candidates.front()->id;
}

Task<ProposalBook::Proposal> ProposalBook::prepareBooking(std::string loopID) {
  return guard_.guarded(prepareBookingNow(std::move(loopID)));
}

Task<ProposalBook::Proposal> ProposalBook::prepareBookingNow(std::string loopID) {
  const auto segment = api::encodePathSegment(loopID);
  // An id that cannot form a path segment ends in an exception before any request is made.
  if (!segment) throw client::VornClientError::invalidResponse();
  auto request = client::APIRequest::post("/assistant/loops/" + *segment + "/meeting/prepare");
  const auto response = co_await client_.decode<api::AssistantActionResponse>(std::move(request));
  // Adopted before the return, so the caller finds a card for the proposal it gets.
  adopt(response.proposal);
  co_return response.proposal;
}

}  // namespace vorn::state
