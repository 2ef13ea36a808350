// Replies, the assistant's prepared replies, resends, accepted times and offered slots.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "actions/item_actions.h"
#include "api/wire/path_segment.h"
#include "design/when_formatter.h"
#include "platform/net/crypto.h"
#include "runtime/cancellation.h"
#include "state/items/action_text.h"
#include "state/items/item_rules.h"

namespace vorn::actions {
namespace {

// Quoting is the default: only "do not quote" goes on the wire.
std::optional<bool> quoteFlag(bool quote) { return quote ? std::nullopt : std::optional<bool>(false); }

std::optional<std::string> segment(const std::string& id) { return api::encodePathSegment(id); }

}  // namespace

std::string ItemActions::who(const api::CommitmentRow& loop) { return loop.chatName.value_or("them"); }

// Cuts at the first space after trimming: "  Ana Maria" gives "Ana". A missing or blank name gives
// "them", which still reads well in "Sent to them".
std::string ItemActions::firstName(const std::optional<std::string>& name) {
  std::string_view text = text::trimSpacesAndTabs(name ? std::string_view(*name) : std::string_view());
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return "them";
  text.remove_prefix(start);
  return std::string(text.substr(0, text.find(' ')));
}

// With no source set the list is empty, so callers needn't test for one.
Task<std::vector<api::AssistantProposal>> ItemActions::proposals() {
  if (!freshProposals) co_return std::vector<api::AssistantProposal>{};
  co_return co_await freshProposals();
}

// Picks one of three routes: resend a message that failed earlier, confirm the prepared reply
// unchanged, or send the words as a new reply. The order matters, because a failed row with the
// same words must be found before a new draft is made.
Task<ItemActions::Result> ItemActions::send(api::CommitmentRow loop, std::string text, bool quote) {
  std::string words = state::trimmedWords(text);
  if (words.empty()) co_return Result::ignored();
  std::vector<std::string> ids{loop.id};
  // failedRows_ keeps the outbox row id and its words for each loop. Only identical words reuse
  // that row; different words discard the entry below and go on as a new message.
  if (auto failed = failedRows_.find(loop.id); failed != failedRows_.end() && failed->second.second == words) {
    std::string rowID = failed->second.first;
    Body body = [this, loop, rowID, words]() { return resendBody(loop, rowID, words); };
    co_return co_await once(std::move(ids), std::move(body));
  }
  failedRows_.erase(loop.id);
  auto yes = state::ItemRules::yes(loop);
  std::optional<api::LoopAction> edited;
  if (yes.kind == state::ItemRules::Yes::Kind::reply && yes.action) {
    // Unchanged words confirm the proposal itself. This returns directly because sendPrepared
    // calls once on its own for the same loop id.
    if (state::trimmedWords(yes.action->text.value_or("")) == words) co_return co_await sendPrepared(loop, *yes.action, quote);
    // The words differ from the suggestion, so the proposal goes along for replyBody to report as
    // adjusted after the reply is confirmed.
    edited = yes.action;
  }
  Body body = [this, loop, words, quote, edited]() { return replyBody(loop, words, quote, edited); };
  co_return co_await once(std::move(ids), std::move(body));
}

Task<ItemActions::Result> ItemActions::replyBody(api::CommitmentRow loop, std::string words, bool quote,
                                                 std::optional<api::LoopAction> edited) {
  // Taken before hide, so a failed send can bring the row back as it was.
  auto snapshot = items_.snapshot(loop.id);
  items_.hide(loop.id);
  api::ReplyBody reply{messageKey(loop.id, words), quoteFlag(quote), words};
  auto confirmed = co_await attempt(draftAndConfirm(loopPath(loop.id, "reply"), std::move(reply)));
  if (confirmed.error) {
    items_.restore(snapshot);
    co_return failed(confirmed.error);
  }
  if (edited && edited->proposalId) {
    if (auto proposal = segment(*edited->proposalId)) {
      std::string path = "/assistant/proposals/" + *proposal + "/adjust";
      // Runs apart from the reply, which is already confirmed. Errors are swallowed, so a failed
      // adjust neither holds up the message nor brings the row back.
      guard_.spawn(executor_, [this, path]() -> Task<void> {
        try {
          api::Adjust adjust{true, std::nullopt, std::nullopt};
          co_await client_.post(path, adjust);
        } catch (const CancelledError&) {
          throw;
        } catch (...) {
        }
      });
    }
  }
  hold(*confirmed.value, who(loop), words, loop.id);
  co_return Result::done();
}

Task<ItemActions::Result> ItemActions::sendPrepared(api::CommitmentRow loop, api::LoopAction action, bool quote) {
  // Without a proposal id there is nothing to confirm. preparedBody relies on this check when it
  // dereferences the id.
  if (!action.proposalId) co_return Result::ignored();
  std::vector<std::string> ids{loop.id};
  Body body = [this, loop, action, quote]() { return preparedBody(loop, action, quote); };
  co_return co_await once(std::move(ids), std::move(body));
}

Task<ItemActions::Result> ItemActions::preparedBody(api::CommitmentRow loop, api::LoopAction action, bool quote) {
  auto snapshot = items_.snapshot(loop.id);
  items_.hide(loop.id);
  std::exception_ptr error;
  const std::string proposalID = *action.proposalId;
  auto proposal = segment(proposalID);
  try {
    if (!proposal) throw client::VornClientError::invalidResponse();
    auto current = co_await proposals();
    // The hash is worked out from proposals fetched just before, not only from the action the row
    // has been carrying.
    api::Confirm confirm{std::nullopt, quoteFlag(quote), state::ItemRules::freshHash(action, current)};
    co_await client_.post("/assistant/proposals/" + *proposal + "/confirm", confirm);
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    items_.restore(snapshot);
    co_return failed(error);
  }
  std::string actionText = action.text.value_or("");
  std::optional<api::WhatsAppOutboxItem> item;
  // The confirm has already gone through, so this lookup only fills in details. A failure here
  // must not restore the row or report the send as failed.
  try {
    item = co_await client_.get<api::WhatsAppOutboxItem>("/whatsapp/outbox/" + *proposal);
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
  }
  if (!item) {
    api::WhatsAppOutboxItem local;
    // Stands in for the outbox entry under the proposal's id, the same id the lookup used, with
    // status pending so that hold has an item to work with.
    local.id = proposalID;
    local.status = api::OutboxStatus(api::OutboxStatus::Case::pending);
    local.text = actionText;
    item = local;
  }
  // The action's own text wins; the outbox text is used only when that is empty.
  std::string text = actionText.empty() ? item->text : actionText;
  hold(*item, who(loop), text, loop.id);
  co_return Result::done();
}

Task<ItemActions::Result> ItemActions::resendBody(api::CommitmentRow loop, std::string rowID, std::string words) {
  auto snapshot = items_.snapshot(loop.id);
  items_.hide(loop.id);
  auto confirmed = co_await attempt(confirmOutbox(std::move(rowID)));
  if (confirmed.error) {
    items_.restore(snapshot);
    co_return failed(confirmed.error);
  }
  // Erased only after success. If the resend fails, the entry stays, and trying the same words
  // again takes this route once more.
  failedRows_.erase(loop.id);
  hold(*confirmed.value, who(loop), words, loop.id);
  co_return Result::done();
}

// Returns the stored key while the words for an id stay the same, so a repeated attempt can be
// recognised as the same message. Only the latest pair is kept: sending "yes", "no", then "yes"
// makes three keys, while "yes" twice makes one. Loops and reminders share this map.
std::string ItemActions::messageKey(const std::string& id, const std::string& words) {
  if (auto found = replyIDs_.find(id); found != replyIDs_.end() && found->second.second == words) {
    return found->second.first;
  }
  std::string key = state::randomMessageKey();
  replyIDs_[id] = {key, words};
  return key;
}

Task<api::WhatsAppOutboxItem> ItemActions::confirmOutbox(std::string id) {
  auto path = state::outboxPath(id, "confirm");
  if (!path) throw client::VornClientError::invalidResponse();
  co_return co_await client_.decode<api::WhatsAppOutboxItem>(client::APIRequest::confirmSend(*path));
}

Task<ItemActions::Result> ItemActions::acceptTime(api::CommitmentRow loop) {
  auto found = std::find_if(loop.allowedActions.begin(), loop.allowedActions.end(),
                            [](const api::LoopAction& a) { return a.kind.rawValue() == "accept_time"; });
  // Only the first accept_time action is considered, and without a start it is ignored. The
  // dereference of action.start below depends on this.
  if (found == loop.allowedActions.end() || !found->start) co_return Result::ignored();
  api::LoopAction action = *found;
  std::vector<std::string> ids{loop.id};
  Body body = [this, loop, action]() { return proposalBody(loop, "accept", *action.start, action); };
  co_return co_await once(std::move(ids), std::move(body));
}

Task<ItemActions::Result> ItemActions::offerSlot(api::CommitmentRow loop, Time start) {
  double seconds = std::chrono::duration<double>(start.time_since_epoch()).count();
  auto ms = static_cast<std::int64_t>(std::llround(seconds * 1000.0));
  std::vector<std::string> ids{loop.id};
  // Passes no accepted action, so an offered slot is never followed by a booking.
  Body body = [this, loop, ms]() { return proposalBody(loop, "proposal", ms, std::nullopt); };
  co_return co_await once(std::move(ids), std::move(body));
}

// Works in two steps inside one try: draft the message, then confirm it under the id from the
// draft. A failure in either step restores the row. draftPath tells accepting from offering, but
// both confirm under "proposal/".
Task<ItemActions::Result> ItemActions::proposalBody(api::CommitmentRow loop, std::string draftPath, std::int64_t start,
                                                    std::optional<api::LoopAction> accepted) {
  auto snapshot = items_.snapshot(loop.id);
  items_.hide(loop.id);
  std::optional<api::WhatsAppOutboxItem> confirmed;
  std::exception_ptr error;
  try {
    auto path = loopPath(loop.id, draftPath);
    if (!path) throw client::VornClientError::invalidResponse();
    api::ProposalBody proposal{std::nullopt, start, timeZone()};
    auto drafted = co_await client_.post<api::WhatsAppOutboxItem>(*path, proposal);
    auto item = segment(drafted.id);
    if (!item) throw client::VornClientError::invalidResponse();
    confirmed = co_await client_.decode<api::WhatsAppOutboxItem>(
        client::APIRequest::confirmSend(*loopPath(loop.id, "proposal/" + *item + "/confirm")));
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    items_.restore(snapshot);
    co_return failed(error);
  }
  After after;
  // Booking is added only for an accepted time that came from a proposal. It is handed to hold as
  // a follow-up and not run here.
  if (accepted && accepted->proposalId) {
    api::LoopAction action = *accepted;
    auto owner = guard_.weak();
    after = [this, owner, action, start]() -> Task<std::optional<std::string>> {
      // The follow-up can outlive ItemActions, so owner is checked before book is reached.
      if (!owner.alive()) return []() -> Task<std::optional<std::string>> { co_return std::nullopt; }();
      return book(action, start);
    };
  }
  std::string text = confirmed->text;
  hold(*confirmed, who(loop), text, loop.id, std::move(after));
  co_return Result::done();
}

// Confirms the proposal and answers with a line of text in both cases, so a failed booking becomes
// "Not booked: ..." instead of an error. The action must have a proposal id, which proposalBody
// checks before setting this up.
Task<std::optional<std::string>> ItemActions::book(api::LoopAction action, std::int64_t start) {
  std::exception_ptr error;
  try {
    auto proposal = segment(*action.proposalId);
    if (!proposal) throw client::VornClientError::invalidResponse();
    auto current = co_await proposals();
    api::Confirm confirm{std::nullopt, std::nullopt, state::ItemRules::freshHash(action, current)};
    co_await client_.post("/assistant/proposals/" + *proposal + "/confirm", confirm);
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_return "Not booked: " + client::VornClientError::from(error).friendlyMessage();
  items_.reload();
  design::WhenFormatter formatter{clock_.wallNow(), calendars_.currentCalendar(), uses24Hour_ && uses24Hour_()};
  Time at{std::chrono::duration_cast<Time::duration>(std::chrono::milliseconds(start))};
  co_return "Booking it for " + formatter.time(at);
}

}  // namespace vorn::actions
