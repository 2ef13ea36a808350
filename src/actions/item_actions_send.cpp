// The send hold with its cancel window, following a message to its outcome, and delivery checks.
#include <algorithm>

#include "actions/item_actions.h"
#include "api/wire/path_segment.h"
#include "runtime/cancellation.h"
#include "state/items/action_text.h"

namespace vorn::actions {
namespace {

using Status = api::OutboxStatus;

std::string inQuotes(const std::string& text) { return "\u201C" + text + "\u201D"; }

// Compares the raw text, so "pending", "draft" and any status this client does not know count as
// still open and keep watch going.
bool isFinal(const Status& status) {
  auto raw = status.rawValue();
  return raw == "sent" || raw == "failed" || raw == "cancelled" || raw == "uncertain";
}

constexpr int maxReads = 40;
constexpr std::size_t awaitingLimit = 50;

}  // namespace

// Seconds left in which the send can be taken back; a message past pending, or already attempted,
// has none. Without sendAt the hold is 3 seconds. Otherwise sendAt is epoch milliseconds, so
// 1700000005000 read at 1700000000 s gives 5, and a moment already past gives 0.
double ItemActions::holdLength(const api::WhatsAppOutboxItem& item, Time now) {
  if (item.status != Status(Status::Case::pending) || item.attempts != 0) return 0;
  if (!item.sendAt) return 3.0;
  if (*item.sendAt <= 0) return 0;
  double nowSeconds = std::chrono::duration<double>(now.time_since_epoch()).count();
  return std::max(0.0, static_cast<double>(*item.sendAt) / 1000.0 - nowSeconds);
}

// Edits a copy and assigns the map back whole. An unknown item returns early, because operator[]
// below would bring back an entry that clearOutgoing had removed.
void ItemActions::setPhase(const std::string& itemID, Outgoing::Phase phase, std::string reason) {
  auto found = outgoing->find(itemID);
  if (found == outgoing->end()) return;
  auto next = outgoing.get();
  next[itemID].phase = phase;
  next[itemID].reason = std::move(reason);
  outgoing = std::move(next);
}

void ItemActions::clearOutgoing(const std::string& itemID) {
  if (!outgoing->contains(itemID)) return;
  auto next = outgoing.get();
  next.erase(itemID);
  outgoing = std::move(next);
}

void ItemActions::hold(api::WhatsAppOutboxItem item, std::string who, std::string text, std::string itemID, After after,
                       Sent sent, bool restoreOnFailure) {
  Time now = clock_.wallNow();
  double length = holdLength(item, now);
  Time ends = now + std::chrono::duration_cast<Time::duration>(fromSeconds(length));
  state::ToastQueue::Action undo;
  // Below keepThreshold the action stays empty and the toast offers no undo.
  if (length >= state::ToastQueue::keepThreshold) {
    undo = weakAction([id = item.id, who, itemID](ItemActions& self) { return self.cancelSend(id, who, itemID); });
  }
  std::int64_t toastID = toasts_.show(state::ToastQueue::Tone::sending, "Sending to " + who,
                                      {.detail = inQuotes(text), .undo = std::move(undo), .holdEndsAt = ends});
  auto next = outgoing.get();
  next[itemID] = Outgoing{Outgoing::Phase::holding, {}, text, ends, false};
  outgoing = std::move(next);
  outbox_->watched.insert(item.id);
  std::string id = item.id;
  auto task = guard_.spawn(executor_, holdTask(std::move(item), std::move(who), std::move(text), std::move(itemID), length,
                                               toastID, std::move(after), std::move(sent), restoreOnFailure));
  // The entry goes in before the finisher starts, so the finisher's erase cannot come ahead of it.
  holds_[id] = task;
  guard_.spawn(executor_, finisher(id, task));
}

// Runs after the hold's last step. The cancelled mark has to last until then because holdTask
// looks at it twice, and the last hold to end wakes the callers of waitForSends.
Task<void> ItemActions::finisher(std::string id, TaskHandle<void> task) {
  co_await task;
  holds_.erase(id);
  cancelledSends_.erase(id);
  if (holds_.empty()) releaseSendWaiters();
}

// Only unhides, and only when restoreOnFailure is set; holdTask has called items_.reload() before
// either use.
void ItemActions::unhideAndReload(const std::string& itemID, bool restoreOnFailure) {
  if (restoreOnFailure) items_.unhide(itemID);
}

Task<void> ItemActions::holdTask(api::WhatsAppOutboxItem item, std::string who, std::string text, std::string itemID,
                                 double length, std::int64_t toastID, After after, Sent sent, bool restoreOnFailure) {
  try {
    // Sleeps 0.4 s beyond the window given to the toast, so a 3 s hold waits 3.4 s and a cancel
    // accepted near the end can still be noted before the check below.
    co_await clock_.sleepQuietly(fromSeconds(length + 0.4));
  } catch (const CancelledError&) {
    // a cancelled sleep goes on as if it had run out
  }
  const std::string title = "Sending to " + who;
  if (cancelledSends_.contains(item.id)) {
    outbox_->drop(item.id);
    co_return;
  }
  setPhase(itemID, Outgoing::Phase::sending);
  toasts_.update(toastID, state::ToastQueue::Tone::sending, title, inQuotes(text));

  Status status = co_await watch(item);

  // Asked again because a cancel can be accepted while watch is suspended. watch may then return a
  // status that is no outcome, which would otherwise show as still sending.
  if (cancelledSends_.contains(item.id)) {
    outbox_->drop(item.id);
    co_return;
  }
  if (status == Status(Status::Case::cancelled)) {
    // Cancelled on the service, not from here: end the send as an accepted cancel does.
    outbox_->drop(item.id);
    clearOutgoing(itemID);
    items_.unhide(itemID);
    items_.reload();
    reminders_.reload();
    toasts_.update(toastID, state::ToastQueue::Tone::later, "Not sent", "Nothing went to " + who, 2.6);
    co_return;
  }
  items_.reload();
  auto raw = status.rawValue();
  if (raw == "pending" || raw == "draft") {
    if (!toasts_.update(toastID, state::ToastQueue::Tone::sending, "Still sending to " + who, "Vorn keeps trying", 7.0)) {
      toasts_.show(state::ToastQueue::Tone::sending, "Still sending to " + who, {.detail = "Vorn keeps trying", .seconds = 7.0});
    }
    // Nothing follows the message any more: the client cannot tell whether it went.
    setPhase(itemID, Outgoing::Phase::uncertain);
    unhideAndReload(itemID, restoreOnFailure);
    outbox_->drop(item.id);
    co_return;
  }
  if (raw == "sent") {
    setPhase(itemID, Outgoing::Phase::sent);
    replyIDs_.erase(itemID);
    // Checked before the insert, so the map can reach 51 entries; the next sent message then
    // empties it and starts again at one.
    if (awaitingDelivery_.size() > awaitingLimit) awaitingDelivery_.clear();
    // Registered before the callbacks are awaited, since outboxChanged ignores ids it does not
    // find here.
    awaitingDelivery_[item.id] = itemID;
    if (sent) {
      co_await sent(toastID);
    } else {
      std::optional<std::string> line;
      if (after) line = co_await after();
      toasts_.update(toastID, state::ToastQueue::Tone::sent, "Sent to " + who, line ? *line : inQuotes(text), 2.6);
    }
    outbox_->drop(item.id);
    co_return;
  }
  // Reached by failed, by uncertain, and by an unrecognised status still standing after the last
  // read. That last case is shown as failed but adds no entry to failedRows_.
  unhideAndReload(itemID, restoreOnFailure);
  if (raw == "failed") failedRows_[itemID] = {item.id, state::trimmedWords(text)};
  std::string reason =
      raw == "uncertain" ? "Check WhatsApp before trying again" : "Check the connection, then try again";
  if (raw == "uncertain") {
    setPhase(itemID, Outgoing::Phase::uncertain);
  } else {
    setPhase(itemID, Outgoing::Phase::failed, reason);
  }
  if (!toasts_.update(toastID, state::ToastQueue::Tone::error, "Not sent yet", reason, 7.0)) {
    toasts_.show(state::ToastQueue::Tone::error, "Not sent yet", {.detail = reason, .seconds = 7.0});
  }
  outbox_->drop(item.id);
}

// Asks the service first: nothing changes locally until the cancel is accepted, so a refused one
// leaves the hold to run on to its outcome.
Task<void> ItemActions::cancelSend(std::string id, std::string who, std::string itemID) {
  std::exception_ptr error;
  try {
    auto path = state::outboxPath(id, "cancel");
    if (!path) throw client::VornClientError::invalidResponse();
    co_await client_.post(*path);
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    auto clientError = client::VornClientError::from(error);
    bool gone = clientError.is(client::VornClientError::Kind::http) && clientError.status() == 409;
    toasts_.show(state::ToastQueue::Tone::error, "It has already gone out",
                 {.detail = gone ? who + " has the message" : clientError.friendlyMessage(), .seconds = 7.0});
    co_return;
  }
  // The hold task is not stopped here. It finds the id at its next check and ends there.
  cancelledSends_.insert(id);
  clearOutgoing(itemID);
  items_.unhide(itemID);
  items_.reload();
  reminders_.reload();
  toasts_.show(state::ToastQueue::Tone::later, "Not sent", {.detail = "Nothing went to " + who, .seconds = 2.6});
}

// Returns a final status, or the last one known when the reads run out or a cancel is noted. Each
// wake either carries a status or asks for a read.
Task<api::OutboxStatus> ItemActions::watch(api::WhatsAppOutboxItem item) {
  Status status = item.status;
  int reads = 0;
  state::OutboxWatch::Wake wake = state::OutboxWatch::Wake::read();
  if (!(outbox_->visible && !outbox_->streamUp)) wake = co_await outbox_->next(item.id, state::OutboxWatch::defaultPoll);
  while (true) {
    if (wake.kind == state::OutboxWatch::Wake::Kind::read) {
      if (reads >= maxReads) co_return status;
      try {
        auto path = state::outboxPath(item.id);
        if (!path) throw client::VornClientError::invalidResponse();
        auto reply = co_await client_.get<api::WhatsAppOutboxItem>(*path);
        status = reply.status;
      } catch (const CancelledError&) {
        throw;
      } catch (...) {
      }
      // A failed read counts too and keeps the previous status, so 40 failures with no pushed
      // status between them return the status the item came with.
      ++reads;
    } else {
      status = wake.status;
    }
    if (isFinal(status)) co_return status;
    if (cancelledSends_.contains(item.id)) co_return status;
    wake = co_await outbox_->next(item.id, state::OutboxWatch::defaultPoll);
  }
}

// True when no hold is left. The wake can come from the last finisher or from a timer, so holds_
// is read afresh afterwards.
Task<bool> ItemActions::waitForSends(double timeoutSeconds) {
  if (holds_.empty()) co_return true;
  auto timer = guard_.spawn(executor_, sendTimer(timeoutSeconds));
  auto channel = makeChannel<bool>();
  sendWaiters_.push_back(channel.sender);
  auto receiver = std::move(channel.receiver);
  // Taken before the wait because the object may be destroyed during it; holds_ may be read only
  // once alive() has confirmed it still exists.
  auto owner = guard_.weak();
  co_await receiver.next();
  timer.cancel();
  if (!owner.alive()) co_return true;  // the actions are gone, and their holds with them
  co_return holds_.empty();
}

// A timeout of zero or less releases the waiters at once; a sleep that is cut short releases no
// one.
Task<void> ItemActions::sendTimer(double timeoutSeconds) {
  try {
    if (timeoutSeconds > 0 && !co_await clock_.sleepQuietly(fromSeconds(timeoutSeconds))) co_return;
  } catch (const CancelledError&) {
    co_return;
  }
  releaseSendWaiters();
}

void ItemActions::releaseSendWaiters() {
  auto waiters = std::move(sendWaiters_);
  sendWaiters_.clear();
  for (auto& waiter : waiters) {
    waiter.send(true);
    waiter.finish();
  }
}

// Ids not in awaitingDelivery_ are ignored. While the outbox is not visible the request is put off
// until readDeliveries runs.
void ItemActions::outboxChanged(const client::VornEvent& event) {
  if (event.topic.value() != client::VornTopic::Case::outbox || !event.data.isObject()) return;
  const api::JSONValue* id = event.data.find("id");
  if (!id || !id->asString()) return;
  if (!awaitingDelivery_.contains(*id->asString())) return;
  if (outbox_->visible) {
    guard_.spawn(executor_, checkDelivered(*id->asString()));
  } else {
    deliveryDue_.insert(*id->asString());
  }
}

void ItemActions::readDeliveries() {
  auto due = std::move(deliveryDue_);
  deliveryDue_.clear();
  for (const auto& id : due) guard_.spawn(executor_, checkDelivered(id));
}

// A failed read or a missing deliveredAt leaves the id waiting, so a later outbox event tries
// again.
Task<void> ItemActions::checkDelivered(std::string id) {
  if (!awaitingDelivery_.contains(id)) co_return;
  std::optional<api::WhatsAppOutboxItem> reply;
  try {
    auto path = state::outboxPath(id);
    if (!path) co_return;
    reply = co_await client_.get<api::WhatsAppOutboxItem>(*path);
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    co_return;
  }
  if (!reply->deliveredAt) co_return;
  // Looked up again because another check of the same id may have finished during the request.
  auto found = awaitingDelivery_.find(id);
  if (found == awaitingDelivery_.end()) co_return;
  std::string itemID = found->second;
  awaitingDelivery_.erase(found);
  if (outgoing->contains(itemID)) {
    auto next = outgoing.get();
    next[itemID].delivered = true;
    outgoing = std::move(next);
  }
}

}  // namespace vorn::actions
