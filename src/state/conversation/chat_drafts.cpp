// Drafted WhatsApp messages: send with its undo window, follow to an outcome, change the number, discard.
#include <algorithm>
#include <exception>
#include <utility>

#include "api/wire/path_segment.h"
#include "client/records/chat_answers.h"
#include "state/conversation/chat_store.h"
#include "state/items/action_text.h"

namespace vorn::state {

using client::APIRequest;
using client::VornClientError;
using Status = api::OutboxStatus;

namespace {

// Ends the polling in watch(). Any other status, such as pending or sending, keeps it going.
bool isFinal(const Status& status) {
  auto raw = status.rawValue();
  return raw == "sent" || raw == "failed" || raw == "cancelled" || raw == "uncertain";
}

std::string inQuotes(const std::string& text) { return "\u201C" + text + "\u201D"; }

bool isHTTP(const VornClientError& error, int status) {
  return error.is(VornClientError::Kind::http) && error.status() == status;
}

}  // namespace

// Both are borrowed pointers that may be null: without toasts the draft passes show none, and
// without a watch outbox() makes its own on first use.
void ChatStore::attach(ToastQueue* toasts, OutboxWatch* watch) {
  toasts_ = toasts;
  outbox_ = watch;
}

OutboxWatch& ChatStore::outbox() {
  if (outbox_) return *outbox_;
  if (!ownOutbox_) ownOutbox_ = std::make_unique<OutboxWatch>(executor_, clock_);
  return *ownOutbox_;
}

// The shared gate of sending, switching the number and discarding. A draft qualifies while its
// phase is draft or failed and no work on it is under way, so a second tap during a request does
// nothing.
bool ChatStore::draftTakesAction(const std::string& turnID, const std::string& id) const {
  const Turn* found = turn(turnID);
  if (!found) return false;
  auto draft = found->drafts.find(id);
  if (draft == found->drafts.end()) return false;
  if (draft->second.phase != Draft::Phase::draft && draft->second.phase != Draft::Phase::failed) return false;
  return !draftWork_.contains(id);
}

// Replaces a draft that is already on the turn and adds none. Callers may come here after an
// await, when a reload may have dropped the turn or the draft.
void ChatStore::setDraft(const std::string& turnID, const std::string& id, Draft draft) {
  const Turn* found = turn(turnID);
  if (!found || !found->drafts.contains(id)) return;
  changeTurn(turnID, [&](Turn& t) { t.drafts[id] = std::move(draft); });
}

// Seconds left before the send is due, and so how long undo can be offered. With sendAt 1005000 ms
// and now at 1002 s, 1005 - 1002 gives 3; a time already past gives 0. A pending, unattempted item
// without sendAt counts as 3 seconds, and one that is not pending or has been attempted gives 0.
double ChatStore::hold(const api::WhatsAppOutboxItem& item, Instant now) {
  if (item.status != Status(Status::Case::pending) || item.attempts != 0) return 0;
  if (!item.sendAt) return 3.0;
  if (*item.sendAt <= 0) return 0;
  double ahead = static_cast<double>(*item.sendAt) / 1000.0 -
                 std::chrono::duration<double>(now.time_since_epoch()).count();
  return std::max(0.0, ahead);
}

Task<void> ChatStore::sendDraft(std::string turnID, std::string confirmationID) {
  return guard_.guarded(sendPass(std::move(turnID), std::move(confirmationID)));
}

// Confirms the draft, shows a toast with the undo window, then waits for watch() to follow the
// item. The id stays in draftWork_ meanwhile, which blocks other actions and makes merged() keep
// the local draft over the service's copy.
Task<void> ChatStore::sendPass(std::string turnID, std::string id) {
  if (!draftTakesAction(turnID, id)) co_return;
  std::string who = "them";
  std::string text;
  if (const Turn* found = turn(turnID); found && found->response) {
    const auto& confirmations = found->response->confirmations;
    auto c = std::find_if(confirmations.begin(), confirmations.end(), [&](const auto& x) { return x.id == id; });
    if (c != confirmations.end()) {
      who = c->recipient;
      text = c->text;
    }
  }
  draftWork_.insert(id);
  // A mark left by an earlier undo would make watch() end this new send quietly at its first
  // check.
  cancelledSends_.erase(id);
  setDraft(turnID, id, {Draft::Phase::sending, std::nullopt});

  std::optional<api::WhatsAppOutboxItem> item;
  std::optional<VornClientError> failure;
  if (auto path = outboxPath(id, "confirm")) {
    try {
      item = co_await client_.decode<api::WhatsAppOutboxItem>(APIRequest::confirmSend(*path));
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
      failure = VornClientError::from(std::current_exception());
    }
  } else {
    failure = VornClientError::invalidResponse();
  }
  if (!item) {
    draftWork_.erase(id);
    // A conflict is taken to mean that the draft is out of date, so it is discarded with a
    // sentence; the general conflict wording is swapped for one that fits a draft. Other failures
    // leave it failed, which can be sent again.
    if (isHTTP(*failure, 409)) {
      std::string sentence = failure->friendlyMessage();
      if (sentence == "That changed in the meantime. Try again.") sentence = "This draft is outdated. Ask Vorn again.";
      setDraft(turnID, id, {Draft::Phase::discarded, sentence});
    } else {
      setDraft(turnID, id, {Draft::Phase::failed, std::nullopt});
    }
    co_return;
  }

  Instant at = now();
  double held = hold(*item, at);
  std::string quoted = inQuotes(text);
  std::optional<std::int64_t> toastID;
  if (toasts_) {
    ToastOptions options;
    options.detail = quoted;
    options.holdEndsAt = at + std::chrono::duration_cast<Instant::duration>(std::chrono::duration<double>(held));
    // A hold shorter than the threshold gets a toast without undo. The closure copies its values,
    // as it may run long after this point.
    if (held >= ToastQueue::keepThreshold) {
      options.undo = guard_.bindTask([this, turnID, id, who] { return cancelSend(turnID, id, who); });
    }
    toastID = toasts_->show(ToastQueue::Tone::sending, "Sending to " + who, std::move(options));
  }
  TaskHandle<void> following = guard_.spawn(executor_, watch(turnID, id, *item, who, quoted, toastID));
  watches_[id] = following;
  try {
    co_await following;
  } catch (const std::exception&) {
    // The following records its own outcome.
  }
  watches_.erase(id);
  draftWork_.erase(id);
}

// Follows one item until a final status, an undo or the read limit, then writes the outcome to the
// draft and the toast. A wake that carries a status is used as it is; any other wake leads to a
// read from the service.
Task<void> ChatStore::watch(std::string turnID, std::string id, api::WhatsAppOutboxItem item, std::string who,
                            std::string quoted, std::optional<std::int64_t> toastID) {
  OutboxWatch& watcher = outbox();
  watcher.watched.insert(id);
  Status status = item.status;
  int reads = 0;
  double poll = std::chrono::duration<double>(pollInterval_).count();
  bool quiet = false;
  while (!isFinal(status)) {
    if (cancelledSends_.contains(id)) {
      quiet = true;
      break;
    }
    OutboxWatch::Wake wake = co_await watcher.next(id, poll);
    // Checked again because cancelSend() can run while this is suspended.
    if (cancelledSends_.contains(id)) {
      quiet = true;
      break;
    }
    if (wake.kind == OutboxWatch::Wake::Kind::heard) {
      status = wake.status;
      continue;
    }
    if (auto path = outboxPath(id)) {
      try {
        status = (co_await client_.get<api::WhatsAppOutboxItem>(*path)).status;
      } catch (const CancelledError&) {
        throw;
      } catch (...) {
        // A failed read counts and keeps the status.
      }
    }
    // Failed reads count too, so an unreachable service can't keep the loop alive. With a limit of
    // 3, the third read still updates status before the loop ends; heard statuses don't count.
    if (++reads >= pollLimit_) break;
  }
  watcher.drop(id);
  // After an undo, cancelSend() has the last word on draft and toast, so nothing is reported here.
  if (quiet || cancelledSends_.contains(id)) co_return;

  auto update = [&](ToastQueue::Tone tone, std::string title, std::string detail, double seconds) {
    if (toastID && toasts_) toasts_->update(*toastID, tone, std::move(title), std::move(detail), seconds);
  };
  auto raw = status.rawValue();
  if (raw == "cancelled") {
    // Cancelled by the service: the message did not go, so the draft can be sent again.
    setDraft(turnID, id, {Draft::Phase::draft, std::nullopt});
    update(ToastQueue::Tone::later, "Not sent", "Nothing went to " + who, 2.6);
  } else if (raw == "sent") {
    setDraft(turnID, id, {Draft::Phase::sent, std::nullopt});
    update(ToastQueue::Tone::sent, "Sent to " + who, quoted, 2.6);
  } else if (raw == "failed") {
    setDraft(turnID, id, {Draft::Phase::failed, std::nullopt});
    update(ToastQueue::Tone::error, "Not sent yet", "Your draft is saved in the conversation", 7.0);
  } else if (raw == "uncertain") {
    setDraft(turnID, id, Draft::from("uncertain"));
    update(ToastQueue::Tone::error, "Not sent yet", "Check WhatsApp before trying again", 7.0);
  } else {
    // The reads ran out before an outcome, so the draft stays in its sending phase.
    update(ToastQueue::Tone::sending, "Sending to " + who, quoted, 4.0);
  }
}

// Marks the id before asking the service, so that watch() goes quiet instead of reporting the
// cancelled item itself. On success the draft returns to its first phase and can be sent again.
Task<void> ChatStore::cancelSend(std::string turnID, std::string id, std::string who) {
  cancelledSends_.insert(id);
  std::optional<VornClientError> failure;
  if (auto path = outboxPath(id, "cancel")) {
    try {
      co_await client_.post(*path);
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
      failure = VornClientError::from(std::current_exception());
    }
  } else {
    failure = VornClientError::invalidResponse();
  }
  if (!failure) {
    setDraft(turnID, id, {Draft::Phase::draft, std::nullopt});
    if (toasts_) toasts_->show(ToastQueue::Tone::later, "Not sent", {.detail = "Nothing went to " + who, .seconds = 2.6});
    co_return;
  }
  cancelledSends_.erase(id);
  if (toasts_) {
    // A conflict here is read as too late to cancel, so the toast names the recipient; other
    // failures show their own text.
    std::string detail = isHTTP(*failure, 409) ? who + " has the message" : failure->friendlyMessage();
    toasts_->show(ToastQueue::Tone::error, "It has already gone out", {.detail = detail, .seconds = 7.0});
  }
}

Task<void> ChatStore::switchDraftNumber(std::string turnID, std::string confirmationID, std::string accountID) {
  return guard_.guarded(switchPass(std::move(turnID), std::move(confirmationID), std::move(accountID)));
}

Task<void> ChatStore::switchPass(std::string turnID, std::string id, std::string accountID) {
  if (!draftTakesAction(turnID, id)) co_return;
  draftWork_.insert(id);
  std::optional<DraftNumber> number;
  std::optional<VornClientError> failure;
  if (auto path = outboxPath(id, "account")) {
    client::ChatDraftAccountBody body;
    body.accountId = accountID;
    try {
      number = co_await client_.decode<DraftNumber>(APIRequest::putBody(*path, api::encode(body)));
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
      failure = VornClientError::from(std::current_exception());
    }
  } else {
    failure = VornClientError::invalidResponse();
  }
  if (number) {
    // Looked up after the await, since the turn list may have been replaced by then.
    const Turn* found = turn(turnID);
    if (found && found->response) {
      const auto& confirmations = found->response->confirmations;
      auto c = std::find_if(confirmations.begin(), confirmations.end(), [&](const auto& x) { return x.id == id; });
      if (c != confirmations.end()) {
        auto index = static_cast<std::size_t>(c - confirmations.begin());
        changeTurn(turnID, [&](Turn& t) {
          auto& confirmation = t.response->confirmations[index];
          confirmation.accountId = number->accountId;
          confirmation.accountLabel = number->accountLabel;
        });
      }
    }
  } else if (toasts_) {
    toasts_->show(ToastQueue::Tone::error, "Couldn't change the number", {.detail = failure->friendlyMessage()});
  }
  draftWork_.erase(id);
}

Task<void> ChatStore::discardDraft(std::string turnID, std::string confirmationID) {
  return guard_.guarded(discardPass(std::move(turnID), std::move(confirmationID)));
}

Task<void> ChatStore::discardPass(std::string turnID, std::string id) {
  if (!draftTakesAction(turnID, id)) co_return;
  draftWork_.insert(id);
  std::optional<VornClientError> failure;
  if (auto path = outboxPath(id)) {
    try {
      co_await client_.send(APIRequest::del(*path));
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
      failure = VornClientError::from(std::current_exception());
    }
  } else {
    failure = VornClientError::invalidResponse();
  }
  // A 404 means the service has no such draft any more, which is what discarding wanted.
  if (!failure || isHTTP(*failure, 404)) {
    setDraft(turnID, id, {Draft::Phase::discarded, std::nullopt});
  } else if (toasts_) {
    toasts_->show(ToastQueue::Tone::error, "Couldn't discard the draft",
                  {.detail = failure->friendlyMessage(), .seconds = 7.0});
  }
  // Released on both outcomes; after a failure the unchanged phase lets the user try again.
  draftWork_.erase(id);
}

}  // namespace vorn::state
