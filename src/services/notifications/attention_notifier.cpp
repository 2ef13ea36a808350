/*
 * Runs one check at a time through poll() and cycle(): gates and clock tests first, then a feed
 * reading, a selection, a second reading, a pending record, the post and a delivered record.
 * Hour-long waits are measured in uptime, while ledger stamps and feed limits use wall time. Every
 * co_await lets panelVisibilityChanged() or apply() run, so cycle() captures both generation
 * counters beforehand and compares them afterwards. Ledger changes are made on a copy and reach
 * ledger_ once persistLedger has accepted them.
 */
#include "services/notifications/attention_notifier.h"

#include <cmath>

#include "api/json_writer.h"
#include "api/simdjson_dom.h"

namespace vorn::services::notifications {

namespace {
// Seconds, like the uptime differences it is compared with.
constexpr double hour = 3600;

bool allowed(AttentionAuthorization a) {
  return a == AttentionAuthorization::authorized || a == AttentionAuthorization::provisional;
}
}  // namespace

std::string_view AttentionNotifier::modeText(AttentionMode mode) {
  switch (mode) {
    case AttentionMode::off: return "off";
    case AttentionMode::hourly: return "hourly";
    case AttentionMode::urgent: return "urgent";
  }
  return "off";
}

std::string_view AttentionNotifier::authorizationText(AttentionAuthorization a) {
  switch (a) {
    case AttentionAuthorization::authorized: return "authorized";
    case AttentionAuthorization::denied: return "denied";
    case AttentionAuthorization::notDetermined: return "notDetermined";
    case AttentionAuthorization::provisional: return "provisional";
    case AttentionAuthorization::unknown: return "unknown";
  }
  return "unknown";
}

// A missing value, unparsable JSON, a missing mode and an unknown text all give off, so damaged
// settings post nothing.
AttentionMode AttentionNotifier::loadSettings(const platform::UserDefaults& defaults) {
  auto data = defaults.data(settingsKey);
  if (!data) return AttentionMode::off;
  // The parser owns the strings it hands out: text is valid until this thread parses again.
  thread_local simdjson::dom::parser parser;
  simdjson::dom::element root;
  std::string_view text;
  if (parser.parse(data->bytes.data(), data->bytes.size()).get(root) != simdjson::SUCCESS ||
      root["mode"].get_string().get(text) != simdjson::SUCCESS)
    return AttentionMode::off;
  if (text == "hourly") return AttentionMode::hourly;
  if (text == "urgent") return AttentionMode::urgent;
  return AttentionMode::off;
}

bool AttentionNotifier::saveSettings(AttentionMode mode, platform::UserDefaults& defaults, std::function<bool()> confirm) {
  api::JsonWriter w;
  w.beginObject();
  w.key("mode");
  w.string(modeText(mode));
  w.endObject();
  // Read before the write, because set replaces it.
  const std::optional<platform::DefaultsValue> before = defaults.value(settingsKey);
  const bool stored = defaults.set(settingsKey, platform::DefaultsData{std::move(w).take()});
  // The defaults file is written (and synced) by set itself: its answer is the confirmation.
  const bool confirmed = stored && (!confirm || confirm());
  if (confirmed) return true;
  // An absent key is restored by removing it, so a failed first save leaves no value behind.
  if (before) {
    defaults.set(settingsKey, *before);
  } else {
    defaults.remove(settingsKey);
  }
  return false;
}

// Transport failure, a status other than 200 and a body that fails decoding all become none, which
// ends the cycle without a change to the ledger.
Task<std::optional<AttentionNotificationSnapshot>> AttentionNotifier::fetchSnapshot(LocalService service) {
  ServiceReply reply =
      co_await service.get("/notifications/attention", std::chrono::seconds(8), AttentionNotificationSnapshot::bodyCap);
  if (!reply.ok() || reply.status != 200) co_return std::nullopt;
  co_return AttentionNotificationSnapshot::decode(reply.body);
}

AttentionNotifier::Alert AttentionNotifier::alertFor(AttentionSelection::Kind kind) {
  if (kind == AttentionSelection::Kind::urgent)
    return {kind, std::string(identifier), "Needs attention soon",
            "An open loop may need your attention soon. Open Vorn to review."};
  return {kind, std::string(identifier), "Your open loops",
          "There are open loops to review. Open Vorn when you\u2019re ready."};
}

// Injected settings and ledger win over stored ones. The default persistSettings keeps the
// defaults pointer, which must stay valid as long as the notifier; with neither given, apply()
// reports the settings as unsaved.
AttentionNotifier::AttentionNotifier(Executor& executor, Deps deps) : executor_(executor), deps_(std::move(deps)) {
  if (!deps_.persistSettings && deps_.defaults)
    deps_.persistSettings = [defaults = deps_.defaults](AttentionMode m) { return saveSettings(m, *defaults); };
  if (!deps_.persistLedger)
    deps_.persistLedger = [file = deps_.ledgerFile](const AttentionNotificationLedger& l) {
      return saveAttentionLedger(file, l);
    };
  mode_ = deps_.settings ? *deps_.settings : (deps_.defaults ? loadSettings(*deps_.defaults) : AttentionMode::off);
  bool obtained = true;
  if (deps_.ledger) {
    ledger_ = *deps_.ledger;
  } else if (auto loaded = loadAttentionLedger(deps_.ledgerFile)) {
    ledger_ = std::move(*loaded);
  } else {
    // The empty ledger is a placeholder. With ledgerUsable_ false, cycle() returns before any
    // persistLedger call, so the unreadable file is not overwritten.
    ledger_ = AttentionNotificationLedger{};
    ledgerUsable_ = false;
    obtained = false;
  }
  const double now = deps_.uptime();
  digestAnchor_ = now;
  if (obtained) {
    // A pending entry means a post whose outcome was not recorded, perhaps just before the exit,
    // so a full hour is waited from now.
    if (!ledger_.pending.empty()) {
      lastAttemptUptime_ = now;
    } else if (auto latest = ledger_.latestAttempt()) {
      // Translates the stored wall time to uptime: at uptime 5000 with an attempt 1200 s ago this
      // gives 3800, leaving 2400 s to wait. An attempt stamped in the future counts as made now.
      lastAttemptUptime_ = now - std::max(0.0, wallSeconds() - *latest);
    }
  }
}

double AttentionNotifier::wallSeconds() const {
  return std::chrono::duration<double>(deps_.wallClock().time_since_epoch()).count();
}

// noticeCleared_ makes repeated calls harmless. It starts false, so the first call in a new
// process also clears a notice left by the previous one.
void AttentionNotifier::withdraw() {
  if (noticeCleared_) return;
  if (deps_.clearAlerts) deps_.clearAlerts();
  noticeCleared_ = true;
}

void AttentionNotifier::start() {
  if (started_) return;
  started_ = true;
  guard_.spawn(executor_, [this]() -> Task<void> { co_await loop(); });
}

Task<void> AttentionNotifier::loop() {
  while (true) {
    // The first check a minute after the start, later ones on the shared beat.
    co_await (deps_.beatSleep && checkedOnce_ ? deps_.beatSleep : deps_.sleep)(60);
    checkedOnce_ = true;
    co_await poll();
  }
}

// Opening the panel raises the generation even if it closes again before a suspended cycle
// resumes; overlayVisible_ alone would miss that. Closing just lifts the block.
void AttentionNotifier::panelVisibilityChanged(bool visible) {
  overlayVisible_ = visible;
  if (!visible) return;
  ++reviewGeneration_;
  withdraw();
}

// Asked immediately before the post and again after it, with a fresh clock reading, since selected
// items can expire in between.
bool AttentionNotifier::mayPost(std::uint64_t settingsGeneration, std::uint64_t reviewGeneration,
                                const AttentionSelection& selection) const {
  return settingsGeneration == settingsGeneration_ && reviewGeneration == reviewGeneration_ && ledgerUsable_ &&
         mode_ != AttentionMode::off && !overlayVisible_ && !deps_.isAsleep() &&
         AttentionRules::stillLive(selection, wallSeconds() * 1000.0);
}

// An overlapping call returns at once instead of queueing. The flag is cleared here so that every
// early co_return in cycle() is covered.
Task<void> AttentionNotifier::poll() {
  if (checking_) co_return;
  checking_ = true;
  co_await cycle();
  checking_ = false;
}

Task<void> AttentionNotifier::cycle() {
  const double w1 = wallSeconds();
  const double u1 = deps_.uptime();
  // An expiry loaded from the ledger that still lies ahead keeps an earlier notice in place after
  // a restart.
  if ((!ledger_.noticeExpiresAt || !(*ledger_.noticeExpiresAt > w1 * 1000.0)) && !noticeCleared_) withdraw();

  if (lastPollUptime_ && lastPollWall_) {
    // Differences against the old uptime would be negative, so both hour-long waits start over
    // from the new value.
    if (u1 < *lastPollUptime_) {
      digestAnchor_ = u1;
      if (lastAttemptUptime_) lastAttemptUptime_ = u1;
      lastPollUptime_ = u1;
      lastPollWall_ = w1;
      co_return;
    }
    // Checks normally come about 60 s apart. A gap of 200 s, or a wall clock set back 10 s, skips
    // this check and restarts the digest hour; the spacing since the last attempt is kept. The new
    // stamps let the next check proceed.
    if (u1 - *lastPollUptime_ > 180 || w1 - *lastPollWall_ < -5 || w1 - *lastPollWall_ > 180) {
      digestAnchor_ = u1;
      lastPollUptime_ = u1;
      lastPollWall_ = w1;
      co_return;
    }
  }
  lastPollUptime_ = u1;
  lastPollWall_ = w1;

  if (!ledgerUsable_ || mode_ == AttentionMode::off || overlayVisible_) {
    if (overlayVisible_ || mode_ == AttentionMode::off) withdraw();
    co_return;
  }
  if (deps_.isAsleep()) co_return;
  // Saves the feed reading when nothing could come of it. A notice still showing must go on, as
  // the feed decides whether to withdraw it. The first two terms are the negation of
  // AttentionRules::needsMigration and must change with it.
  if (ledger_.episodeVersion == 2 && !(!ledger_.baseline.empty() && !ledger_.migrationWatermark) && noticeCleared_ &&
      lastAttemptUptime_ && u1 - *lastAttemptUptime_ < hour)
    co_return;

  const std::uint64_t settingsGeneration = settingsGeneration_;
  const std::uint64_t reviewGeneration = reviewGeneration_;
  AttentionAuthorization permission = co_await deps_.readAuthorization();
  if (!allowed(permission)) co_return;

  std::optional<AttentionNotificationSnapshot> first = co_await deps_.fetch();
  if (!first || settingsGeneration != settingsGeneration_ || reviewGeneration != reviewGeneration_) co_return;
  // Taken after the fetch, so time spent waiting for the reply counts against freshness.
  const auto w2 = deps_.wallClock();
  const double t2 = std::chrono::duration<double>(w2.time_since_epoch()).count() * 1000.0;
  if (mode_ == AttentionMode::off || overlayVisible_ || deps_.isAsleep() || !first->isFresh(w2)) co_return;

  const auto live = AttentionRules::liveItems(first->items, t2);
  const auto eligible = AttentionRules::eligibleItems(live, mode_, t2);
  // Judged on eligible items, before newItems drops announced ones; otherwise the notice's own
  // episodes would be missing.
  if (AttentionRules::shouldWithdraw(eligible, ledger_)) withdraw();

  if (AttentionRules::needsMigration(ledger_)) {
    AttentionNotificationLedger migrated = ledger_;
    AttentionRules::migrate(migrated, live, t2, first->generated_at);
    // If the write fails, ledger_ stays unmigrated and the next cycle that gets here tries again.
    // Either way nothing is announced in this one.
    if (deps_.persistLedger(migrated)) ledger_ = std::move(migrated);
    co_return;
  }
  // Needed again because a showing notice or a due migration passes the earlier hour test.
  if (lastAttemptUptime_ && deps_.uptime() - *lastAttemptUptime_ < hour) co_return;

  std::optional<AttentionSelection> selection = AttentionRules::select(
      AttentionRules::newItems(live, ledger_), mode_, t2, deps_.uptime() - digestAnchor_ >= hour);
  if (!selection) co_return;

  std::optional<AttentionNotificationSnapshot> second = co_await deps_.fetch();
  if (!second || settingsGeneration != settingsGeneration_ || reviewGeneration != reviewGeneration_ || !ledgerUsable_ ||
      mode_ == AttentionMode::off || overlayVisible_ || deps_.isAsleep())
    co_return;
  const auto w3 = deps_.wallClock();
  if (!second->isFresh(w3) ||
      !AttentionRules::confirms(*selection, *second, std::chrono::duration<double>(w3.time_since_epoch()).count() * 1000.0))
    co_return;

  const AttentionNotificationLedger before = ledger_;
  const std::optional<double> attemptBefore = lastAttemptUptime_;
  AttentionNotificationLedger pending = ledger_;
  const std::vector<std::string> keys = AttentionRules::recordPending(pending, *selection, wallSeconds());
  // Written before the post: if the process ends in between, the episode is found in pending after
  // a restart and is not announced twice.
  if (!deps_.persistLedger(pending)) co_return;
  ledger_ = std::move(pending);
  lastAttemptUptime_ = deps_.uptime();

  // Memory goes back only if the disk did. If this write fails, the pending entries and the hour's
  // wait both stand.
  auto rollBack = [&] {
    if (deps_.persistLedger(before)) {
      ledger_ = before;
      lastAttemptUptime_ = attemptBefore;
    }
  };
  if (!mayPost(settingsGeneration, reviewGeneration, *selection)) {
    rollBack();
    co_return;
  }
  // Set before the await so that canPresentNotification() can already answer yes while the post is
  // under way.
  noticeCleared_ = false;
  noticeSettingsGeneration_ = settingsGeneration;
  noticeReviewGeneration_ = reviewGeneration;
  Alert alert = alertFor(selection->kind);
  std::optional<std::string> refused = co_await deps_.postAlert(std::move(alert));
  if (refused) {
    rollBack();
    withdraw();
    co_return;
  }
  AttentionNotificationLedger delivered = ledger_;
  AttentionRules::recordDelivered(delivered, keys, wallSeconds());
  lastAttemptUptime_ = deps_.uptime();
  // Urgent posts restart the digest hour too, so a digest comes at least an hour after any
  // delivered notice.
  digestAnchor_ = deps_.uptime();
  // On failure the keys stay in pending, which newItems skips just like delivered.
  if (deps_.persistLedger(delivered)) ledger_ = std::move(delivered);
  if (!mayPost(settingsGeneration, reviewGeneration, *selection)) {
    // Calls clearAlerts directly: if the panel opened during the post, withdraw() has already set
    // noticeCleared_ and would return without removing the notice that arrived later.
    if (deps_.clearAlerts) deps_.clearAlerts();
    noticeCleared_ = true;
  }
}

// mode_ is read after the await, so a change made meanwhile is reported. A given message takes
// precedence over the paused sentence.
Task<state::BridgedDictionary> AttentionNotifier::state(std::optional<std::string> message) {
  AttentionAuthorization permission = co_await deps_.readAuthorization();
  state::BridgedDictionary result;
  result["mode"] = std::string(modeText(mode_));
  result["authorization"] = std::string(authorizationText(permission));
  if (message) {
    result["message"] = *message;
  } else if (!ledgerUsable_) {
    result["message"] = std::string(pausedSentence);
  }
  co_return result;
}

// The mode is stored before it takes effect, so a failed save leaves the session as it was.
Task<state::BridgedDictionary> AttentionNotifier::apply(AttentionMode mode) {
  if (!deps_.persistSettings || !deps_.persistSettings(mode)) {
    auto failed = co_await state(std::string(unsavedSentence));
    co_return failed;
  }
  // Switching on from off starts a new digest hour; moving between hourly and urgent keeps the
  // running one.
  if (mode_ == AttentionMode::off && mode != AttentionMode::off) digestAnchor_ = deps_.uptime();
  mode_ = mode;
  const std::uint64_t generation = ++settingsGeneration_;
  if (mode == AttentionMode::off) {
    withdraw();
    auto off = co_await state();
    co_return off;
  }
  AttentionAuthorization permission = co_await deps_.readAuthorization();
  // A later apply() during the await takes over, so this one no longer asks. The answer is dropped
  // because state() reads the authorization again.
  if (generation == settingsGeneration_ && permission == AttentionAuthorization::notDetermined) {
    AttentionAuthorization answered = co_await deps_.requestAuthorization();
    (void)answered;
  }
  auto result = co_await state();
  co_return result;
}

// Both notice generations are unset until this process posts, so a notice from an earlier run is
// refused. The expiry instant itself is already too late.
bool AttentionNotifier::canPresentNotification() const {
  if (!ledgerUsable_ || mode_ == AttentionMode::off) return false;
  if (overlayVisible_) return false;
  if (deps_.isAsleep() || noticeCleared_ || noticeSettingsGeneration_ != settingsGeneration_ ||
      noticeReviewGeneration_ != reviewGeneration_ || !noticeSettingsGeneration_ || !noticeReviewGeneration_ ||
      !ledger_.noticeExpiresAt)
    return false;
  return wallSeconds() * 1000.0 < *ledger_.noticeExpiresAt;
}

}  // namespace vorn::services::notifications
