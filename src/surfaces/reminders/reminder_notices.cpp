/*
 * Reads whether notifications may be shown, asks for them or opens the settings, and follows the
 * outcome. ReminderNotices works only through its three source functions, which from() builds over
 * the platform permission and the guide. turnOn() marks that the user is switching them on, and
 * the next refresh() that sees the change to allowed announces it for a short while. keepCurrent()
 * supplies those refreshes, while NotificationGuide polls on its own to drive its floating line.
 */
#include "surfaces/reminders/reminder_notices.h"

#include <exception>
#include <utility>

#include "runtime/channel.h"
#include "runtime/race.h"
#include "surfaces/reminders/change_latch.h"

namespace vorn::surfaces::reminders {

using Authorization = platform::NotificationAuthorization;
using Permission = ReminderNotices::Permission;

namespace {

// The pointer is a parameter, so it is copied into the coroutine's frame and does not depend on
// the lambda that started the read.
Task<Permission> readFrom(platform::NotificationPermission* permission) {
  co_return ReminderNotices::permissionOf(co_await permission->status());
}

Task<Permission> readAllowed() { co_return Permission::allowed; }

// A failed request is swallowed, so turnOn() still goes on to its refresh. Cancellation must pass
// through, or the task would carry on after being cancelled.
Task<void> askFrom(platform::NotificationPermission* permission) {
  try {
    co_await permission->request();
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    // The next read tells the truth.
  }
}

Task<void> askNothing() { co_return; }

}  // namespace

NotificationGuide::NotificationGuide(Executor& executor, VornClock& clock, platform::NotificationPermission* permission,
                                     platform::AppActivation& activation)
    : executor_(executor), clock_(clock), permission_(permission), activation_(activation) {}

std::string NotificationGuide::line(bool worked) {
  return worked ? "Notifications are on." : "Turn on Allow notifications for Vorn.";
}

void NotificationGuide::openVornsSettings() {
  if (permission_) permission_->openSettings();
  state = State::waiting;
  // A second call replaces the running watch, which starts the full window again; the activation
  // observer is kept if it is already there.
  if (watch_) watch_->cancel();
  watch_ = guard_.spawn(executor_, watch());
  if (!comeBack_) comeBack_ = activation_.observe(guard_.bind([this] { close(); }));
}

void NotificationGuide::close() {
  if (watch_) {
    watch_->cancel();
    watch_.reset();
  }
  comeBack_.reset();
  state = State::hidden;
}

// Sleeps before each reading, so the first one comes a second after the settings were opened.
// Without a permission object the loop only waits for the deadline. A failed reading counts as no
// answer and the next round tries again.
Task<void> NotificationGuide::watch() {
  const auto deadline = clock_.continuousNow() + std::chrono::duration_cast<std::chrono::nanoseconds>(window);
  while (clock_.continuousNow() < deadline) {
    co_await clock_.sleepContinuous(poll);
    if (!permission_) continue;
    Authorization status = Authorization::denied;
    try {
      status = co_await permission_->status();
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
      continue;
    }
    if (ReminderNotices::permissionOf(status) == Permission::allowed) {
      state = State::worked;
      co_await clock_.sleep(workedPause);
      // close() cancels the handle of this very task, so nothing may be awaited after it.
      close();
      co_return;
    }
  }
  close();
}

Permission ReminderNotices::permissionOf(Authorization status) {
  switch (status) {
    case Authorization::denied:
      return Permission::refused;
    case Authorization::notDetermined:
      return Permission::notAsked;
    default:
      return Permission::allowed;
  }
}

// The functions capture plain pointers, so the permission and the guide must outlive the Sources.
// A guide takes precedence for opening the settings, because it also shows its line and starts
// watching.
ReminderNotices::Sources ReminderNotices::from(platform::NotificationPermission* permission,
                                               NotificationGuide* guide) {
  Sources sources;
  if (permission) {
    sources.read = [permission] { return readFrom(permission); };
    sources.ask = [permission] { return askFrom(permission); };
  } else {
    sources.read = [] { return readAllowed(); };
    sources.ask = [] { return askNothing(); };
  }
  if (guide) {
    sources.openSettings = [guide] { guide->openVornsSettings(); };
  } else if (permission) {
    sources.openSettings = [permission] { permission->openSettings(); };
  } else {
    sources.openSettings = [] {};
  }
  return sources;
}

ReminderNotices::ReminderNotices(Executor& executor, VornClock& clock, Permission initial, Sources sources)
    : permission(initial), executor_(executor), clock_(clock), sources_(std::move(sources)) {}

std::string ReminderNotices::line() const {
  if (turnedOn.get() && permission.get() == Permission::allowed) return "Notifications are on.";
  return "Notifications are off for Vorn.";
}

Task<void> ReminderNotices::refresh() {
  Permission fresh = permission.get();
  try {
    fresh = co_await sources_.read();
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    co_return;  // keeps the last reading
  }
  // Compares with the previous permission, so this must run before the assignment below;
  // afterwards both would be equal and the change would go unannounced.
  if (turningOn_ && fresh == Permission::allowed && permission.get() != Permission::allowed) sayTurnedOn();
  permission = fresh;
}

// Clearing turningOn_ limits this to one announcement per turnOn(). An earlier timer is cancelled
// first, or it could end the new announcement before its four seconds are over.
void ReminderNotices::sayTurnedOn() {
  turningOn_ = false;
  turnedOn = true;
  if (settle_) settle_->cancel();
  settle_ = guard_.spawn(executor_, [this]() -> Task<void> {
    co_await clock_.sleepContinuous(settleTime);
    turnedOn = false;
  });
}

Task<bool> ReminderNotices::turnOn() {
  switch (permission.get()) {
    case Permission::allowed:
      co_return false;
    case Permission::notAsked:
      turningOn_ = true;
      co_await sources_.ask();
      co_await refresh();
      co_return false;
    case Permission::refused:
      // The flag outlives this call: the user changes the setting elsewhere, and a later refresh()
      // finds it and announces the change.
      turningOn_ = true;
      sources_.openSettings();
      co_return true;
  }
  co_return false;
}

Task<void> ReminderNotices::keepCurrent(Observable<int>& summons, platform::AppActivation& activation) {
  co_await firstOf(guard_.guarded(activationWatch(activation)), guard_.guarded(summonWatch(summons)));
}

Task<void> ReminderNotices::activationWatch(platform::AppActivation& activation) {
  // Holds one pending signal, so several activations during a slow refresh lead to one more
  // reading instead of a queue of them.
  auto [tx, rx] = makeChannel<int>(BufferPolicy::keepNewest(1));
  Connection watch = activation.observe([tx = tx] { tx.send(0); });
  while (co_await rx.next()) co_await refresh();
}

Task<void> ReminderNotices::summonWatch(Observable<int>& summons) {
  for (;;) {
    // The latch is set before the reading, so a summon that arrives while refresh() is suspended
    // still ends the wait below.
    auto latch = ChangeLatch::watching(summons);
    co_await refresh();
    co_await latch->wait();
  }
}

}  // namespace vorn::surfaces::reminders
