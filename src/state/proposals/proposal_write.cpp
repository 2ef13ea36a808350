// The write step every changing action shares, and confirmation.
#include <exception>

#include "api/epoch_milliseconds.h"
#include "api/wire/record_rules.h"
#include "client/vorn_json.h"
#include "runtime/cancellation.h"
#include "state/proposals/proposal_book.h"
#include "state/proposals/proposal_rules.h"
#include "text/text.h"

namespace vorn::state {

namespace {

// With these kinds the request may have reached the service although no usable answer came back,
// so the failure alone does not tell whether the action happened.
bool leavesItUnclear(const client::VornClientError& error) {
  using Kind = client::VornClientError::Kind;
  return error.is(Kind::decoding) || error.is(Kind::timedOut) || error.is(Kind::invalidResponse);
}

}  // namespace

// Sends one request for a card that is not busy. After a failure it reads the proposal again and
// compares, because the action may have gone through although its answer was lost. It returns a
// proposal only when the write itself was answered.
Task<std::optional<ProposalBook::Proposal>> ProposalBook::write(std::string id, Busy busy,
                                                                 std::optional<client::APIRequest> request) {
  const Card* held = card(id);
  if (!held || held->busy) co_return std::nullopt;
  if (!request) {
    const std::string text = ProposalRules::copy(client::VornClientError::invalidResponse());
    edit(id, [&](Card& c) {
      c.error = text;
      c.needsRefresh = false;
      c.unsure = false;
    });
    co_return std::nullopt;
  }
  // The state before the write, copied for the comparison below, as the edit and the waits can
  // invalidate the card pointer.
  const std::string status = held->proposal.status;
  const std::int64_t updatedAt = held->proposal.updatedAt;
  edit(id, [&](Card& c) {
    c.busy = busy;
    c.error.reset();
    c.needsRefresh = false;
    c.unsure = false;
  });
  const auto settle = [this, &id] { edit(id, [](Card& c) { c.busy.reset(); }); };

  std::optional<client::VornClientError> failure;
  try {
    const std::string body = co_await client_.send(std::move(*request));
    // Decoding has its own handler so that an unreadable body counts as a failure to look into:
    // the service has answered and may have acted.
    try {
      auto answer = VornJSON::decode<api::AssistantActionResponse>(body);
      // Busy is cleared before take and onChanged, so whatever they set off finds the card free
      // again.
      settle();
      take(answer.proposal, id);
      onChanged();
      co_return std::move(answer.proposal);
    } catch (const client::VornClientError& error) {
      failure = error;
    }
  } catch (const CancelledError&) {
    // Cancellation skips the second read, but the card must not stay busy, as that would refuse
    // later writes.
    settle();
    throw;
  } catch (...) {
    failure = client::VornClientError::from(std::current_exception());
  }

  std::optional<api::AssistantActionResponse> reread;
  if (auto path = proposalPath(id)) {
    try {
      reread = co_await client_.get<api::AssistantActionResponse>(std::move(*path));
    } catch (const CancelledError&) {
      settle();
      throw;
    } catch (...) {
      reread.reset();
    }
  }
  settle();
  if (reread) {
    const Proposal& read = reread->proposal;
    // Any difference shows that the proposal moved on, for example an update time going from 500
    // to 700. The new state is then taken and the failure is not shown.
    if (read.id != id || read.status != status || read.updatedAt != updatedAt) {
      take(read, id);
      onChanged();
      co_return std::nullopt;
    }
  } else if (leavesItUnclear(*failure)) {
    // Neither the write nor the read gave an answer. The unsure mark makes confirmNow refuse until
    // a recheck or another write clears it.
    edit(id, [](Card& c) {
      c.unsure = true;
      c.error = std::string(unsureText);
    });
    co_return std::nullopt;
  }
  // Reached with an unchanged proposal, or with a failure that is clear without the read. A 409
  // asks for a new preparation only where there is an agreed meeting to prepare.
  const bool refresh = failure->is(client::VornClientError::Kind::http) && failure->status() == 409;
  const std::string text = ProposalRules::copy(*failure);
  edit(id, [&](Card& c) {
    c.error = text;
    c.needsRefresh = refresh && ProposalRules::hasAgreedMeeting(c.proposal);
  });
  co_return std::nullopt;
}

Task<std::optional<ProposalBook::Proposal>> ProposalBook::confirm(std::string id) {
  return guard_.guarded(confirmNow(std::move(id)));
}

// Passes every check and marks the confirmation before its first wait, so two quick presses cannot
// both send. A refused call returns none and leaves the card as it is.
Task<std::optional<ProposalBook::Proposal>> ProposalBook::confirmNow(std::string id) {
  const Card* held = card(id);
  if (!held) co_return std::nullopt;
  const Proposal& p = held->proposal;
  const bool expired = p.expiresAt <= epochMilliseconds(clock_.wallNow());
  if (held->busy || held->unsure || p.status != "proposed" || !available.get() || !api::waitingForTitles(p).empty() ||
      expired) {
    co_return std::nullopt;
  }
  // Trimmed first, since isEmail refuses a space anywhere in the text.
  const std::string email(text::trimWhitespace(held->guestEmail));
  const bool needsEmail = ProposalRules::needsEmail(p);
  if (needsEmail && !ProposalRules::isEmail(email)) co_return std::nullopt;
  // The key pairs the id with the state hash, so a proposal whose state has changed can be
  // confirmed anew.
  const Key key{id, p.stateHash};
  if (confirmed_.contains(key)) co_return std::nullopt;
  confirmed_.insert(key);
  confirmedHere_.insert(id);

  api::Confirm body{.guestEmail = needsEmail ? std::optional<std::string>(email) : std::nullopt,
                    .quote = std::nullopt,
                    .stateHash = p.stateHash};
  std::optional<client::APIRequest> request;
  if (auto path = proposalPath(id, "/confirm")) {
    try {
      request = client::postJSON(std::move(*path), body);
    } catch (const client::VornClientError&) {
      // An absent request still goes to write(), which puts the error on the card.
      request.reset();
    }
  }
  auto written = co_await write(id, Busy::confirming, std::move(request));
  if (written) co_return written;
  if (successors->contains(id)) co_return std::nullopt;
  // The key is released only when the proposal is known to be still open: a 422 with an unchanged
  // second read allows another try, while a timeout whose second read also failed keeps the key. A
  // cancelled write throws past this point and keeps it too, until recheckNow finds the proposal
  // unchanged.
  if (const Card* after = card(id); after && after->proposal.status == "proposed" && after->error && !after->unsure) {
    confirmed_.erase(key);
  }
  co_return std::nullopt;
}

}  // namespace vorn::state
