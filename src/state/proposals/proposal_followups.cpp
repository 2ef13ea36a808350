// The smaller actions on a card: re-read, refresh, result check, e-mail request, scope, follow-up.
#include "api/wire/calendar.h"
#include "api/wire/path_segment.h"
#include "client/vorn_json.h"
#include "runtime/cancellation.h"
#include "state/proposals/proposal_book.h"

namespace vorn::state {

namespace {

// A missing path or a body that cannot be encoded becomes an absent request. write() turns that
// into an error on the card, so callers need no handling of their own.
template <class Body>
std::optional<client::APIRequest> postTo(std::optional<std::string> path, const Body& body) {
  if (!path) return std::nullopt;
  try {
    return client::postJSON(std::move(*path), body);
  } catch (const client::VornClientError&) {
    return std::nullopt;
  }
}

// Gives the plain functions below a task to return when there is no card to act on.
Task<std::optional<api::AssistantProposal>> nothing() { co_return std::nullopt; }

std::optional<client::APIRequest> postTo(std::optional<std::string> path) {
  if (!path) return std::nullopt;
  return client::APIRequest::post(std::move(*path));
}

}  // namespace

// The set is ordered by id and then by state hash, so the entries of one id lie side by side and
// an empty hash sorts before them. With {a,h2}, {b,h1}, {b,h3}, {c,h1}, forgetting b erases the
// middle two.
void ProposalBook::forgetConfirmations(const std::string& id) {
  auto first = confirmed_.lower_bound(Key{id, std::string()});
  auto last = first;
  while (last != confirmed_.end() && last->first == id) ++last;
  confirmed_.erase(first, last);
}

Task<void> ProposalBook::recheck(std::string id) { return guard_.guarded(recheckNow(std::move(id))); }

// Reads the proposal again without changing it on the service, which settles a card left unsure by
// a write.
Task<void> ProposalBook::recheckNow(std::string id) {
  const Card* held = card(id);
  if (!held || held->busy) co_return;
  // Kept from before the read, to tell afterwards whether the proposal has moved on.
  const std::int64_t updatedAt = held->proposal.updatedAt;
  // Busy keeps write() and a second recheck off this card while the read is under way.
  edit(id, [](Card& c) { c.busy = Busy::rechecking; });
  std::optional<api::AssistantActionResponse> answer;
  try {
    auto path = proposalPath(id);
    if (!path) throw client::VornClientError::invalidResponse();
    answer = co_await client_.get<api::AssistantActionResponse>(std::move(*path));
  } catch (const CancelledError&) {
    edit(id, [](Card& c) {
      c.busy.reset();
      c.error = std::string(unsureText);
    });
    throw;
  } catch (...) {
    answer.reset();
  }
  if (!answer) {
    edit(id, [](Card& c) {
      c.busy.reset();
      c.error = std::string(unsureText);
    });
    co_return;
  }
  edit(id, [](Card& c) {
    c.busy.reset();
    c.error.reset();
    c.unsure = false;
  });
  const Proposal& read = answer->proposal;
  // The same id, still proposed and with the same update time, means the earlier confirmation left
  // no trace, so its key is released and confirm can send again. With any difference the key
  // stays.
  if (read.id == id && read.status == "proposed" && read.updatedAt == updatedAt) forgetConfirmations(id);
  take(read, id);
}

// This is a plain function, so the card is read at the call, before anything suspends. The path
// names the loop, while write() still works on the card of the proposal id.
Task<std::optional<ProposalBook::Proposal>> ProposalBook::refreshMeeting(std::string id) {
  const Card* held = card(id);
  if (!held || !held->proposal.loopId) return nothing();
  std::optional<std::string> path;
  if (auto loop = api::encodePathSegment(*held->proposal.loopId)) path = "/assistant/loops/" + *loop + "/meeting/prepare";
  return guard_.guarded(write(std::move(id), Busy::refreshing, postTo(std::move(path))));
}

Task<void> ProposalBook::checkResult(std::string id) {
  // Built in its own statement because the id is moved into write() next, and the order in which
  // arguments are evaluated is not fixed.
  auto request = postTo(proposalPath(id, "/check-result"));
  return guard_.guarded(discard(write(std::move(id), Busy::checking, std::move(request))));
}

Task<void> ProposalBook::requestEmail(std::string id) {
  const Card* held = card(id);
  if (!held) return discard(nothing());
  // The state hash ties the request to the state this card holds.
  auto request = postTo(proposalPath(id, "/request-email"), api::Confirm{.guestEmail = std::nullopt, .quote = std::nullopt, .stateHash = held->proposal.stateHash});
  return guard_.guarded(discard(write(std::move(id), Busy::emailing, std::move(request))));
}

Task<void> ProposalBook::setScope(std::string id, bool series) {
  using Value = api::Scope::ScopeValue;
  api::Scope body{.scope = series ? Value(Value::Case::series) : Value(Value::Case::occurrence)};
  auto request = postTo(proposalPath(id, "/scope"), body);
  // The card is not looked up here; write() refuses when there is none or it is busy.
  return guard_.guarded(discard(write(std::move(id), Busy::scoping, std::move(request))));
}

// Drops the returned proposal but lets an exception through, cancellation included.
Task<void> ProposalBook::discard(Task<std::optional<Proposal>> task) { co_await std::move(task); }

// Enters the follow-up as the successor of id, so walks along the successors move on to it.
// Nothing is linked while the follow-up has no card, as the walk would then lead to an id with
// nothing to show.
void ProposalBook::follow(const std::string& id) {
  const auto followup = followups->find(id);
  if (followup == followups->end() || !cards->contains(followup->second)) return;
  const std::string next = followup->second;
  successors.modify([&](Links& links) { links[id] = next; });
}

void ProposalBook::setGuestEmail(const std::string& id, std::string text) {
  edit(id, [&](Card& c) { c.guestEmail = std::move(text); });
}

}  // namespace vorn::state
