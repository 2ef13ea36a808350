/*
 * Lets a coroutine wait for news of an outbox id and resumes it with a status that was heard or
 * with a request to read. next() takes a buffered status at once, or else registers a sender and
 * arms a timer. handle(), timer(), readAll() and drop() all reach the waiter through wake(), which
 * removes its timer and sender, so each wait ends once. Setting streamUp does not touch running
 * timers; they keep their interval until rearm().
 */
#include "state/root/outbox_watch.h"

#include <vector>

#include "runtime/cancellation.h"

namespace vorn::state {

OutboxWatch::OutboxWatch(Executor& executor, VornClock& clock) : executor_(executor), clock_(clock) {}

OutboxWatch::~OutboxWatch() {
  for (auto& [id, timer] : timers_) timer.task.cancel();
  timers_.clear();
  // Timers stop before the senders finish. A waiter finished without a value gets read from
  // next(), which uses only its own locals after the await.
  guard_.reset();
  auto parked = std::move(waiting_);
  for (auto& [id, sender] : parked) sender.finish();
}

Task<OutboxWatch::Wake> OutboxWatch::next(std::string id, double poll) {
  if (auto found = heard_.find(id); found != heard_.end()) {
    Wake wake = Wake::heard(found->second);
    heard_.erase(found);
    co_return wake;
  }
  poll_[id] = poll;
  auto channel = makeChannel<Wake>();
  // An id has one waiter: a second next() sends the first one away with read, and arm() replaces
  // its timer.
  if (auto old = waiting_.find(id); old != waiting_.end()) {
    old->second.send(Wake::read());
    old->second.finish();
  }
  waiting_[id] = channel.sender;
  arm(id);
  auto receiver = std::move(channel.receiver);
  auto wake = co_await receiver.next();
  co_return wake.value_or(Wake::read());
}

void OutboxWatch::arm(const std::string& id) {
  if (auto found = timers_.find(id); found != timers_.end()) {
    found->second.task.cancel();
    timers_.erase(found);
  }
  if (!visible) return;
  // After next(id, 5) the timer takes 5 s with the stream down and 30 s with it up.
  double interval = defaultPoll;
  if (streamUp) {
    interval = streamUpPoll;
  } else if (auto found = poll_.find(id); found != poll_.end()) {
    interval = found->second;
  }
  std::uint64_t serial = ++nextSerial_;
  timers_[id] = Timer{serial, guard_.spawn(executor_, timer(id, fromSeconds(interval), serial))};
}

Task<void> OutboxWatch::timer(std::string id, std::chrono::nanoseconds delay, std::uint64_t serial) {
  try {
    if (!co_await clock_.sleepQuietly(delay)) co_return;
  } catch (const CancelledError&) {
    co_return;
  }
  // Only the id's current timer wakes it (one replaced after it fired stays silent).
  auto found = timers_.find(id);
  if (found == timers_.end() || found->second.serial != serial) co_return;
  // Removed before wake(), which would otherwise find this entry and cancel the task now running.
  timers_.erase(found);
  wake(id, Wake::read());
}

void OutboxWatch::wake(const std::string& id, Wake wake) {
  if (auto found = timers_.find(id); found != timers_.end()) {
    found->second.task.cancel();
    timers_.erase(found);
  }
  auto found = waiting_.find(id);
  if (found == waiting_.end()) return;
  Sender<Wake> sender = std::move(found->second);
  waiting_.erase(found);
  sender.send(std::move(wake));
  sender.finish();
}

void OutboxWatch::readAll() {
  if (!visible) return;
  // The ids are copied because wake() erases from waiting_, which would break a loop over it.
  std::vector<std::string> ids;
  for (const auto& [id, sender] : waiting_) ids.push_back(id);
  for (const auto& id : ids) wake(id, Wake::read());
}

void OutboxWatch::rearm() {
  std::vector<std::string> ids;
  for (const auto& [id, sender] : waiting_) ids.push_back(id);
  for (const auto& id : ids) arm(id);
}

void OutboxWatch::visibilityChanged(bool nowVisible) {
  if (nowVisible == visible) return;
  visible = nowVisible;
  if (visible) {
    // Events are handled while hidden too, so with the stream up only the timers need restarting.
    // With it down, waiters read at once.
    if (streamUp) {
      rearm();
    } else {
      readAll();
    }
    return;
  }
  for (auto& [id, timer] : timers_) timer.task.cancel();
  timers_.clear();
}

void OutboxWatch::handle(const client::VornEvent& event) {
  if (event.topic.value() != client::VornTopic::Case::outbox) return;
  if (!event.data.isObject()) {
    readAll();
    return;
  }
  const api::JSONValue* id = event.data.find("id");
  const api::JSONValue* status = event.data.find("status");
  // Without a usable id and status there is no telling whom the event concerns, so every waiter
  // reads.
  if (!id || !id->asString() || !status || !status->asString()) {
    readAll();
    return;
  }
  if (!watched.contains(*id->asString())) return;
  Status heard(*status->asString());
  if (waiting_.contains(*id->asString())) {
    wake(*id->asString(), Wake::heard(std::move(heard)));
  } else {
    heard_[*id->asString()] = std::move(heard);
  }
}

void OutboxWatch::drop(const std::string& id) {
  watched.erase(id);
  heard_.erase(id);
  poll_.erase(id);
  wake(id, Wake::read());
}

}  // namespace vorn::state
