/*
 * Runs one look at a time over the reminder feed and carries its result to the notification
 * centre, the stored ledger and the service. poll() sorts due reminders into banners, a summary
 * and Desk only, posts them, saves the ledger, then withdraws, reconciles backstops and reports.
 * The ledger ties the parts together: it keeps a later look from posting an occurrence twice and
 * lets presentation() silence a backstop already covered. Button presses go through handle() and
 * perform(), which schedule a fresh look once the service has answered.
 */
#include "services/notifications/reminder_notifier.h"

#include <algorithm>
#include <set>

#include "services/notifications/notification_categories.h"
#include "text/text.h"

namespace vorn::services::notifications {

using platform::NotificationPresentation;
using std::chrono::system_clock;

std::string_view authorizationWord(NotificationAuthorization status) {
  switch (status) {
    case NotificationAuthorization::notDetermined: return "not asked yet";
    case NotificationAuthorization::denied: return "off for Vorn";
    case NotificationAuthorization::authorized: return "on";
    case NotificationAuthorization::provisional: return "on, quietly";
    case NotificationAuthorization::ephemeral: return "unknown";
  }
  return "unknown";
}

namespace {
// The caller cannot tell a cancelled wait from a finished one and goes on with its next line. The
// clock must outlive the wait.
Task<void> sleepOn(VornClock* clock, double seconds, bool onBeat) {
  try {
    const auto delay = fromSeconds(seconds);
    co_await clock->sleepContinuous(onBeat ? clock->untilBeat(delay) : delay);
  } catch (const CancelledError&) {
    // A cancelled wait ends early, quietly.
  }
}

double secondsSince1970(system_clock::time_point t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}

bool allowedStatus(NotificationAuthorization status) {
  return status == NotificationAuthorization::authorized || status == NotificationAuthorization::provisional;
}
}  // namespace

// The lambda is no coroutine itself: sleepOn keeps its own copies of the arguments, so a running
// wait does not depend on the returned function staying alive.
std::function<Task<void>(double)> continuousSleep(VornClock& clock) {
  VornClock* c = &clock;
  return [c](double seconds) { return sleepOn(c, seconds, false); };
}

std::function<Task<void>(double)> continuousBeatSleep(VornClock& clock) {
  VornClock* c = &clock;
  return [c](double period) { return sleepOn(c, period, true); };
}

// Restoring the ledger keeps a relaunch from notifying again what is still due. An unreadable
// record counts as empty, so those reminders can be posted once more.
ReminderNotifier::ReminderNotifier(Executor& executor, Deps deps) : executor_(executor), deps_(std::move(deps)) {
  if (deps_.defaults) {
    if (auto data = deps_.defaults->data(ReminderLedger::key))
      ledger_ = ReminderLedger::decode(data->bytes).value_or(ReminderLedger{});
    if (auto data = deps_.defaults->data(ReminderPermissionAsks::key))
      permissionAsks_ = ReminderPermissionAsks::decode(data->bytes).value_or(ReminderPermissionAsks{});
  }
}

double ReminderNotifier::secondsNow() const { return secondsSince1970(deps_.now()); }

// Does nothing on a second call or when polls is false. A null session only leaves out the
// observers; the loop still runs.
void ReminderNotifier::start(platform::SessionEvents* session) {
  if (started_ || !deps_.polls) return;
  started_ = true;
  if (session) {
    observers_.push_back(session->prepareForSleep().connect(guard_.bind([this](const bool& goingToSleep) {
      if (goingToSleep) {
        // The task's closure owns the hold, which therefore lasts across the awaits of
        // takeDownBackstops().
        std::shared_ptr<void> hold = deps_.holdSleep ? deps_.holdSleep() : nullptr;
        guard_.spawn(executor_, [this, hold]() -> Task<void> { co_await takeDownBackstops(); });
      } else {
        pollSoon(wakeDelay);
      }
    })));
    observers_.push_back(session->screensWoke().connect(guard_.bind([this] { pollSoon(wakeDelay); })));
  }
  guard_.spawn(executor_, [this]() -> Task<void> { co_await loop(); });
}

// The launch ask is tried after each look until it is settled, since it can return undecided. It
// is spawned so that a permission question left open does not stop the looks, and
// launchAskRunning_ keeps a second one from starting meanwhile.
Task<void> ReminderNotifier::loop() {
  while (true) {
    co_await poll();
    if (!launchAskDone_ && !launchAskRunning_) {
      launchAskRunning_ = true;
      guard_.spawn(executor_, [this]() -> Task<void> {
        co_await askForPermissionAfterLaunch();
        launchAskRunning_ = false;
      });
    }
    co_await (deps_.beatSleep ? deps_.beatSleep : deps_.sleep)(loopDelay);
  }
}

// Calls are not merged: each spawns its own wait. A look that comes due while another is running
// is dropped by poll(), not queued.
void ReminderNotifier::pollSoon(double seconds) {
  guard_.spawn(executor_, [this, seconds]() -> Task<void> {
    co_await deps_.sleep(seconds);
    co_await poll();
  });
}

// Returning without setting launchAskDone_ means try again after the next look: asleep, locked, no
// feed read yet, or onboarding unknown. Reminders turned off, or a definite onboarding answer,
// settles it for this run.
Task<void> ReminderNotifier::askForPermissionAfterLaunch() {
  if (launchAskDone_) co_return;
  if (deps_.isAsleep() || deps_.screenLocked()) co_return;
  if (!notifyOn_) co_return;
  if (!*notifyOn_) {
    launchAskDone_ = true;
    co_return;
  }
  std::optional<bool> onboarded = co_await deps_.isOnboarded();
  if (!onboarded) co_return;
  launchAskDone_ = true;
  if (!*onboarded) co_return;
  NotificationAuthorization status = co_await deps_.authorization();
  deps_.log("notifications at launch: " + std::string(authorizationWord(status)));
  // Asks are at least 72,000 s (20 hours) apart: 50,000 s after the last one is too soon. Before
  // the first ask last is 0, so the gap is huge and passes. A negative gap means the clock was set
  // back; without that case asking would be blocked until the clock caught up.
  const double since = secondsNow() - permissionAsks_.last;
  if (status == NotificationAuthorization::notDetermined && permissionAsks_.count <= 2 &&
      (since >= permissionSpacing || since < 0))
    co_await askForPermission();
}

// The ask is counted and stored before the question appears, so quitting while it is open still
// uses it up. The request returns no answer, hence the second status read.
Task<NotificationAuthorization> ReminderNotifier::askForPermission() {
  permissionAsks_.count += 1;
  permissionAsks_.last = secondsNow();
  if (deps_.defaults) deps_.defaults->set(ReminderPermissionAsks::key, platform::DefaultsData{permissionAsks_.encode()});
  if (deps_.activate) deps_.activate();
  deps_.log("asking the desktop for permission to notify (ask " + std::to_string(permissionAsks_.count) + " of " +
            std::to_string(maxPermissionAsks) + ")");
  co_await deps_.requestAuthorization();
  NotificationAuthorization status = co_await deps_.authorization();
  deps_.log("the desktop answered: " + std::string(authorizationWord(status)));
  co_return status;
}

// Only scheduled backstops go. The first list given to remove() is for notifications already shown
// and stays empty here.
Task<void> ReminderNotifier::takeDownBackstops() {
  std::vector<ReminderNote> pending = co_await deps_.center.pending();
  std::vector<std::string> identifiers;
  for (const auto& note : pending)
    if (note.role == ReminderNote::Role::backstop) identifiers.push_back(note.identifier());
  if (identifiers.empty()) co_return;
  std::vector<std::string> none;
  co_await deps_.center.remove(std::move(none), std::move(identifiers));
}

// Expired entries are erased first, so any entry found is under 60 s old. A repeat does not renew
// the time: raised at 0 s, ignored at 50 s, raised again at 60 s.
void ReminderNotifier::raiseOnce(const std::string& id) {
  const auto now = deps_.now();
  for (auto it = raisedAt_.begin(); it != raisedAt_.end();)
    it = (now - it->second >= std::chrono::seconds(60)) ? raisedAt_.erase(it) : std::next(it);
  if (raisedAt_.count(id)) return;
  raisedAt_[id] = now;
  if (deps_.raise) deps_.raise(id);
}

// Bounding comes before encoding, so memory and the stored copy hold the same entries.
void ReminderNotifier::saveLedger() {
  ledger_.bound();
  if (deps_.defaults) deps_.defaults->set(ReminderLedger::key, platform::DefaultsData{ledger_.encode()});
}

// The service's own flag wins, even when it says false. Otherwise a reminder is late when more
// than 86,400 s have passed: fireAt 1,700,000,000,000 is late after second 1,700,086,400. Without
// a fire time it is not late.
bool ReminderNotifier::isLate(const ReminderFeed::Due& due, double nowSeconds) const {
  if (due.late) return *due.late;
  return due.fireAt && nowSeconds - static_cast<double>(*due.fireAt) / 1000.0 > latenessBound;
}

// An unknown idle time (-1) counts as no. 119 s idle still passes, 120 s does not.
Task<bool> ReminderNotifier::mayRaise() {
  const bool visible = overlayVisible;
  const bool locked = deps_.screenLocked();
  const double idle = co_await deps_.idleSeconds();
  co_return visible && !locked && idle >= 0 && idle < idleBound;
}

// polling_ is held across every await, so looks cannot overlap; an added early return must clear
// it. A failed fetch leaves notifyOn_ and dueTitles_ as the previous look set them.
Task<void> ReminderNotifier::poll() {
  if (polling_ || deps_.isAsleep()) co_return;
  polling_ = true;
  std::optional<ReminderFeed> fetched = co_await deps_.client.fetch();
  if (!fetched) {
    polling_ = false;
    co_return;
  }
  const ReminderFeed feed = std::move(*fetched);
  notifyOn_ = feed.notify;
  dueTitles_.clear();
  for (const auto& due : feed.due) dueTitles_.emplace(due.id, due.title);
  const std::set<std::string> paused(feed.pausedKinds.begin(), feed.pausedKinds.end());

  NotificationAuthorization status = co_await deps_.authorization();
  {
    const double since = secondsNow() - permissionAsks_.last;
    // Beyond the limits on count and spacing, an ask is spent only when some due reminder could be
    // shown as a notification. The new status replaces the old one, so a yes takes effect in this
    // same look.
    if (status == NotificationAuthorization::notDetermined && feed.notify && permissionAsks_.count < maxPermissionAsks &&
        (since >= permissionSpacing || since < 0)) {
      const double nowSeconds = secondsNow();
      const bool worthAsking = std::any_of(feed.due.begin(), feed.due.end(), [&](const ReminderFeed::Due& due) {
        return !isLate(due, nowSeconds) && !paused.count(due.kind) && !text::trimWhitespace(due.title).empty();
      });
      if (worthAsking) status = co_await askForPermission();
    }
  }

  // Both lists are read before anything is posted, so the later withdrawal and backstop decisions
  // compare against what was there before this look.
  std::vector<ReminderNote> delivered = co_await deps_.center.delivered();
  std::vector<ReminderNote> pending = co_await deps_.center.pending();

  // Read afresh because the permission question may have stayed open for long. This one instant
  // serves the banner window, lateness and backstops.
  const auto lookNow = deps_.now();
  const double lookSeconds = secondsSince1970(lookNow);
  std::erase_if(recentBanners_, [&](system_clock::time_point t) { return lookNow - t >= std::chrono::seconds(120); });

  const bool allowed = allowedStatus(status) && feed.notify;
  std::vector<std::pair<std::string, ReminderVia>> reports;
  // The pointers refer into feed, which lives in the coroutine frame until the look ends, so they
  // stay valid across the awaits.
  std::vector<const ReminderFeed::Due*> desk, candidates;
  std::set<std::string> seen;
  for (const auto& due : feed.due) {
    if (!ReminderPolicy::validID(due.id)) continue;
    if (!seen.insert(due.id).second) continue;
    // A posted occurrence is not shown again but is reported again on each look while it stays
    // due. A changed fire time makes a new key, "r1|1000" then "r1|2000", and so a new
    // notification.
    if (auto it = ledger_.posted.find(occurrenceKey(due.id, due.fireAt)); it != ledger_.posted.end()) {
      reports.emplace_back(due.id, it->second.via);
      continue;
    }
    if (!allowed || isLate(due, lookSeconds) || paused.count(due.kind) || text::trimWhitespace(due.title).empty()) {
      desk.push_back(&due);
      continue;
    }
    candidates.push_back(&due);
  }

  // With 2 banners in the last 120 s and 4 candidates, room is 1, one banner is posted and 3 go to
  // the summary. Subtracting as signed numbers keeps a list longer than the limit from wrapping to
  // a huge value.
  const std::size_t room =
      static_cast<std::size_t>(std::max<long>(0, bannersPerWindow - static_cast<long>(recentBanners_.size())));
  const std::size_t batchSize = std::min(room, candidates.size());

  std::set<std::string> bannered;
  for (std::size_t i = 0; i < batchSize; ++i) {
    const ReminderFeed::Due& due = *candidates[i];
    std::string category = co_await deps_.category(due);
    ReminderNote note;
    note.role = ReminderNote::Role::banner;
    note.ids = {due.id};
    note.kind = due.kind;
    note.title = due.title;
    note.body = due.body;
    note.category = std::move(category);
    note.sound = feed.sound;
    note.fireAt = due.fireAt;
    if (due.kind == "check") note.messageName = NotificationCategoryRegistry::displayName(due.messageName);
    std::optional<std::string> refused = co_await deps_.center.add(note);
    // A refused banner gets no ledger entry, no place in the window and no report, and it does not
    // move to the summary either.
    if (refused) {
      deps_.log("the desktop refused a reminder banner; the next look tries again");
      continue;
    }
    bannered.insert(due.id);
    const auto postedAt = deps_.now();
    recentBanners_.push_back(postedAt);
    ledger_.posted[occurrenceKey(due.id, due.fireAt)] = {secondsSince1970(postedAt), ReminderVia::banner};
    reports.emplace_back(due.id, ReminderVia::banner);
    const bool raise = co_await mayRaise();
    if (raise) raiseOnce(due.id);
  }

  // No list from the service stays distinct from an empty one. Due ids are added so that a due
  // reminder counts as live even if the list leaves it out.
  std::optional<std::set<std::string>> live;
  if (feed.live) {
    live.emplace(feed.live->begin(), feed.live->end());
    for (const auto& due : feed.due) live->insert(due.id);
  }

  bool summaryPosted = false;
  const std::size_t overflow = candidates.size() - batchSize;
  if (overflow > 0) {
    // Every summary has the same identifier, so the ids of the one on screen are carried over for
    // the new one to cover as well.
    std::vector<std::string> previous;
    for (const auto& note : delivered)
      if (note.role == ReminderNote::Role::summary) {
        previous = note.ids;
        break;
      }
    std::vector<std::string> fresh;
    for (std::size_t i = batchSize; i < candidates.size(); ++i) fresh.push_back(candidates[i]->id);
    std::vector<std::string> ids = ReminderPolicy::summaryIDs(previous, live, fresh);
    auto [title, body] = ReminderPolicy::summaryCopy(static_cast<long long>(ids.size()));
    ReminderNote summary;
    summary.role = ReminderNote::Role::summary;
    summary.ids = std::move(ids);
    summary.kind = "summary";
    summary.title = std::move(title);
    summary.body = std::move(body);
    summary.sound = feed.sound;
    std::optional<std::string> refused = co_await deps_.center.add(summary);
    // If the summary is refused, its reminders stay out of the ledger and are candidates again on
    // the next look.
    if (!refused) {
      summaryPosted = true;
      for (std::size_t i = batchSize; i < candidates.size(); ++i) {
        const ReminderFeed::Due& due = *candidates[i];
        ledger_.posted[occurrenceKey(due.id, due.fireAt)] = {secondsNow(), ReminderVia::summary};
        reports.emplace_back(due.id, ReminderVia::summary);
      }
    }
  }
  // Desk-only reminders get no ledger entry, so one held back by missing permission can still
  // become a banner once notifying is allowed.
  for (const auto* due : desk) reports.emplace_back(due->id, ReminderVia::desk);

  // Saved ahead of the removals and reports, so a quit during those awaits does not cause the same
  // notifications after a relaunch.
  saveLedger();

  std::vector<std::string> withdrawals = ReminderPolicy::withdrawals(delivered, live, bannered, summaryPosted);
  ReminderPolicy::BackstopChange change = ReminderPolicy::reconcileBackstops(
      feed.upcoming.value_or(std::vector<ReminderFeed::Upcoming>{}), pending, allowed, paused, feed.sound, lookNow);
  // A copy, as is shown below: both are moved into remove(), while the log line still needs the
  // original counts.
  std::vector<std::string> pendingRemovals = change.remove;
  // A reminder just shown as a banner must not appear again through its scheduled backstop.
  for (const auto& id : bannered) pendingRemovals.push_back(std::string(ids::backstopPrefix) + id);
  if (!withdrawals.empty() || !pendingRemovals.empty()) {
    std::vector<std::string> shown = withdrawals;
    co_await deps_.center.remove(std::move(shown), std::move(pendingRemovals));
  }
  // Added after the removals; the other way round, a backstop replaced under the same identifier
  // would be removed again at once.
  for (const auto& note : change.add) {
    std::optional<std::string> refused = co_await deps_.center.add(note);
    (void)refused;  // the next look finds it missing and adds it again
  }
  // Results can be ignored because the next look reports every reminder that is still due.
  for (const auto& [id, via] : reports) {
    ReminderStep step = ReminderStep::shown(via);
    ReminderSendResult result = co_await deps_.client.send(id, std::move(step));
    (void)result;
  }
  if (summaryPosted || !bannered.empty() || !withdrawals.empty() || !change.add.empty() || !change.remove.empty()) {
    deps_.log("due " + std::to_string(feed.due.size()) + ": " + std::to_string(bannered.size()) + " banners, " +
              std::to_string(summaryPosted ? overflow : 0) + " in the summary, " + std::to_string(desk.size()) +
              " Desk only; " + std::to_string(withdrawals.size()) + " taken down; backstops +" +
              std::to_string(change.add.size()) + " -" + std::to_string(change.remove.size()));
  }
  // Runs before polling_ is cleared, so no other look starts until it returns.
  if (feed.bookings > 0 && deps_.bookings) co_await deps_.bookings();
  polling_ = false;
}

void ReminderNotifier::handle(const ReminderRoute& route) {
  switch (route.kind) {
    case ReminderRoute::Kind::act:
      // The route is captured by copy because the caller's reference may be gone before the task
      // runs.
      guard_.spawn(executor_, [this, route]() -> Task<void> {
        ReminderSendResult result = co_await perform(route.action, route.id);
        (void)result;
      });
      break;
    case ReminderRoute::Kind::reminders:
      if (deps_.openDesk) deps_.openDesk(state::AttentionTarget::reminders());
      break;
    case ReminderRoute::Kind::message:
      if (deps_.openDesk) deps_.openDesk(state::AttentionTarget::reminder(route.id, state::ReminderIntent::message));
      break;
    case ReminderRoute::Kind::open:
      if (deps_.openDesk) deps_.openDesk(state::AttentionTarget::reminder(route.id, state::ReminderIntent::open));
      break;
  }
}

Task<ReminderSendResult> ReminderNotifier::perform(ReminderAction action, std::string id) {
  const std::string banner = std::string(ids::reminderPrefix) + id;
  const std::string backstop = std::string(ids::backstopPrefix) + id;
  // Either form may be on screen, but only the backstop can be scheduled. Both go before the
  // service is told.
  std::vector<std::string> shown{banner, backstop};
  std::vector<std::string> scheduled{backstop};
  co_await deps_.center.remove(std::move(shown), std::move(scheduled));
  ReminderStep step = ReminderStep::done();
  if (action.kind == ReminderAction::Kind::arrived) step = ReminderStep::arrived();
  if (action.kind == ReminderAction::Kind::later) step = ReminderStep::later(action.preset);
  ReminderSendResult result = co_await deps_.client.send(id, step);
  std::size_t retries = 0;
  // Only a retry result repeats the step: up to 11 sends, with 190 s of waiting in total.
  while (result == ReminderSendResult::retry && retries < actionRetryDelays.size()) {
    co_await deps_.sleep(actionRetryDelays[retries]);
    ++retries;
    result = co_await deps_.client.send(id, step);
  }
  if (result == ReminderSendResult::retry) {
    deps_.log("a reminder button could not reach the backend after " + std::to_string(retries) + " retries");
    // The press did not reach the service and the reminder stays due: the user is told.
    if (deps_.center.notice) {
      platform::NotificationRequest notice;
      notice.identifier = std::string(ids::failedReminder) + id;
      notice.title = std::string(failedTitle);
      // Titles come from the last feed read; for an id that was not in it the body stays empty.
      if (auto known = dueTitles_.find(id); known != dueTitles_.end()) notice.body = known->second;
      notice.sound = false;
      notice.thread = reminderThread({});
      std::optional<std::string> refused = co_await deps_.center.notice(std::move(notice));
      (void)refused;  // nothing more can be said
    }
    co_return result;
  }
  pollSoon(actionDelay);
  co_return result;
}

Task<NotificationPresentation> ReminderNotifier::presentation(ReminderNote note) {
  if (note.role == ReminderNote::Role::backstop) {
    // The backstop is matched by id and fire time, so it is silenced only for the very occurrence
    // that was already posted.
    if (auto id = note.id(); id && ledger_.posted.count(occurrenceKey(*id, note.fireAt))) {
      std::vector<std::string> shown{note.identifier()};
      std::vector<std::string> none;
      co_await deps_.center.remove(std::move(shown), std::move(none));
      co_return NotificationPresentation::none();
    }
  }
  const bool raise = co_await mayRaise();
  if (raise) {
    // A summary has no single id: nothing is raised for it, yet it gets the same reduced
    // presentation.
    if (auto id = note.id()) raiseOnce(*id);
    co_return NotificationPresentation{false, true, false};
  }
  co_return NotificationPresentation::all();
}

}  // namespace vorn::services::notifications
