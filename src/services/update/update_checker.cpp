/*
 * Drives an update from feed to restart: check() reads the feed into the observable state, and
 * with autoInstall it goes on to installUpdate(), which spawns runInstall() to download, verify,
 * wait for a quiet moment and swap. The launch task, its timer, wake and network events and the
 * relay in a health reply feed automaticCheck(), which applies the time limits and the allowance
 * before it calls check(true). Menu and settings checks call check(false) and then start the
 * install themselves as user initiated. The phase and installInFlight keep a second install from
 * starting, and countLastUpdate() judges at the next launch, from stored defaults, whether the
 * swap took.
 */
#include "services/update/update_checker.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include <fmt/format.h>

#include "api/coder.h"
#include "runtime/log.h"
#include "runtime/race.h"
#include "text/ascii.h"

namespace vorn::services::update {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const log::Logger& logger() {
  static const log::Logger instance("com.vorn.app", "update");
  return instance;
}

// Bad JSON and JSON that is not an object both end as none, so callers handle one failure and no
// decode error reaches them.
std::optional<api::JSONValue> parseObject(std::string_view body) {
  try {
    api::JSONValue value = api::decode<api::JSONValue>(body);
    if (!value.isObject()) return std::nullopt;
    return value;
  } catch (...) {
    return std::nullopt;
  }
}

// The result points into the object, so it may be used only while that object lives. Null stands
// for a missing key.
const std::string* textAt(const api::JSONValue& object, std::string_view key) {
  const api::JSONValue* value = object.find(key);
  return value ? value->asString() : nullptr;
}

// A JSON number that is a whole number an int64 holds.
std::optional<std::int64_t> wholeNumber(const api::JSONValue* value) {
  const double* number = value ? value->asNumber() : nullptr;
  // 1024.0 passes and gives 1024, while 1.5 fails the truncation test and gives none.
  if (!number || !std::isfinite(*number) || std::trunc(*number) != *number) return std::nullopt;
  // The cast below is undefined for a double outside the int64 range, which ends near 9.22e18, so
  // the bounds stop a little short of it.
  if (*number < -9.2e18 || *number > 9.2e18) return std::nullopt;
  return static_cast<std::int64_t>(*number);
}

std::optional<std::int64_t> storedInteger(const platform::UserDefaults& defaults, std::string_view key) {
  auto number = defaults.number(key);
  if (!number || !std::isfinite(*number) || std::trunc(*number) != *number) return std::nullopt;
  return static_cast<std::int64_t>(*number);
}

}  // namespace

UpdateChecker::UpdateChecker(Deps deps) : d_(std::move(deps)) {
  currentBuild_ = buildNumber(d_.currentBuild);
  // check() calls osMeets without testing it, and an empty std::function would throw there, so a
  // default is filled in.
  if (!d_.osMeets) {
    d_.osMeets = [](const std::string& minimum) { return UpdateRules::osMeets(minimum, UpdateRules::runningGlibc()); };
  }
  // The budget has no default in the class because it needs the clock, which is reached through
  // d_.
  budget = UpdateCheckBudget{1, now()};
  // Each change of the phase's case is posted to the bridge; a new fraction or message is not.
  connections_.push_back(phase.observe([this](const Phase& value) {
    // shownKind_ starts as idle, the same as the phase, so the first post comes with the first
    // real move, such as idle to downloading. Progress from 0.2 to 0.3 keeps the kind and stops
    // here.
    if (value.kind == shownKind_) return;
    shownKind_ = value.kind;
    bridge_.publish(std::nullopt);
  }));
}

UpdateChecker::~UpdateChecker() {
  // The guard is reset in the destructor's body, while the members that its tasks reach through
  // self still exist.
  guard_.reset();
  connections_.clear();
}

// "212" and "+212" both give 212. "212b", an empty text and a number too large for int64 give 0.
std::int64_t UpdateChecker::buildNumber(std::string_view text) {
  if (text.empty()) return 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars accepts a minus sign but not a plus, so the plus is stepped over first.
  if (*first == '+') ++first;
  if (first == last) return 0;
  std::int64_t value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last) return 0;
  return value;
}

std::optional<std::string> UpdateChecker::versionURL() const {
  if (!d_.proxyBase) return std::nullopt;
  return UpdateRules::feedURL(d_.proxyBase(), d_.architecture);
}

// ---- Checks ----

Task<void> UpdateChecker::check(bool autoInstall) {
  const auto url = versionURL();
  if (!url) co_return;
  // The time is noted before the request, so a check that fails also holds the timer back for a
  // full interval.
  lastCheckAt = now();
  checksInFlight = checksInFlight.get() + 1;
  platform::HttpRequest request;
  request.method = "GET";
  request.url = *url;
  request.idleTimeout = feedTimeout;
  request.totalLimit = feedTimeout;
  std::optional<platform::HttpResponse> response;
  try {
    response = co_await platform::fetch(d_.transport, std::move(request));
  } catch (const CancelledError&) {
    checksInFlight = checksInFlight.get() - 1;
    throw;
  } catch (...) {
  }
  // Whatever body arrives is read, whatever the status.
  std::optional<api::JSONValue> feed = response ? parseObject(response->body) : std::nullopt;
  const std::string* latest = feed ? textAt(*feed, "latest") : nullptr;
  // Without a text under "latest" the reply counts as not heard: lastHeardAt and everything kept
  // from an earlier reply stay as they were.
  if (!latest) {
    checksInFlight = checksInFlight.get() - 1;
    co_return;
  }
  const std::string offered = *latest;
  lastHeardAt = now();
  latestVersion = offered;
  urgency = UpdateUrgencies::parse(feed->find("urgency"));
  checkInterval = UpdateSchedule::checkInterval(feed->find("check_interval_seconds"));
  if (const std::string* link = textAt(*feed, "download_url")) {
    // Only an https address is ever downloaded.
    if (link->starts_with("https://") && link->size() > 8 && link->find_first_of(" \t\r\n") == std::string::npos) {
      downloadURL = *link;
    } else {
      // With the address cleared, installUpdate() stops with "no download URL" instead of using
      // one from an earlier check.
      downloadURL = std::nullopt;
    }
  }
  const std::string* sha = textAt(*feed, "sha256");
  // A reply without a checksum or size clears the earlier value, so numbers from another release
  // are not carried over. The checksum is lowercased so that the letter case in the feed does not
  // matter.
  expectedSHA256 = sha ? std::optional<std::string>(text::asciiLower(*sha)) : std::nullopt;
  expectedSize = wholeNumber(feed->find("size"));
  const std::string* minimum = textAt(*feed, "min_os");
  const std::string* architecture = textAt(*feed, "architecture");

  // The offer is dropped at the first reason found: not newer, built for another architecture, or
  // needing a newer system. A feed that leaves out "architecture" or "min_os" passes that test.
  if (!UpdateRules::isNewer(offered, d_.currentVersion)) {
    updateAvailable = false;
  } else if (architecture && *architecture != d_.architecture) {
    logger().error(fmt::format("proxy offered {} update to {}; skipping", *architecture, d_.architecture));
    updateAvailable = false;
  } else if (minimum && !d_.osMeets(*minimum)) {
    logger().notice(fmt::format("update {} needs glibc {}; skipping", offered, *minimum));
    updateAvailable = false;
  } else {
    updateAvailable = true;
    if (autoInstall) {
      if (auto problem = d_.steps.installProblem()) {
        // A copy that cannot install promises nothing and tries nothing: the newer version is
        // only reported, and a misplaced copy says where it must go.
        logger().notice(fmt::format("update {} available; this copy cannot install it: {}", offered, *problem));
        // While an install runs, the phase belongs to runInstall(), so the problem must not
        // overwrite it.
        if (d_.steps.misplaced() && !installInFlight.get()) phase = Phase::failed(*problem);
      } else if (failedBefore(offered)) {
        logger().notice(fmt::format("update {} failed before; not installing it automatically", offered));
      } else if (lastNotifiedVersion.get() == offered) {
        // This version was announced before, so a retry or a later check installs it without a
        // second notification.
        installUpdate(false);
      } else if (phase->kind != Phase::Kind::idle) {
        // Any phase but idle, for example failed after an earlier try, also goes on without the
        // announcement.
        installUpdate(false);
      } else {
        // Set before the wait below, so that another check(true) arriving during the authorization
        // question takes the quiet branch above and does not announce the version twice.
        lastNotifiedVersion = offered;
        co_await askAuthorization();
        postUpdateNotification(offered);
        installUpdate(false);
      }
    }
  }
  checksInFlight = checksInFlight.get() - 1;
}

Task<void> UpdateChecker::checkForUpdatesFromMenu() {
  if (installInFlight.get()) {
    // awaitQuietMoment() reads this flag at its next look, at most about 10 s away. If the
    // download is still running, the flag stays set and the quiet wait ends as soon as it begins.
    skipQuietWait = true;
    if (phase->kind == Phase::Kind::waiting) {
      presentInfo("Vorn " + latestVersion.get() + " is downloaded. Installing now, which restarts Vorn in a few seconds.");
    } else {
      presentInfo("Vorn " + latestVersion.get() + " is downloading and will be installed in a moment.");
    }
    co_return;
  }
  // The check runs without autoInstall so that the install below can be started as user initiated,
  // which shows failures as alerts and skips the quiet wait.
  co_await check(false);
  if (!updateAvailable.get()) {
    if (latestVersion->empty()) {
      presentFailure("Couldn't reach the update server.");
    } else {
      presentInfo("Vorn " + d_.currentVersion + " is the latest version.");
    }
    co_return;
  }
  installUpdate(true);
  // installUpdate() sets the phase itself, so a refused install is visible here and no notice
  // promises a download that did not start.
  if (phase->kind == Phase::Kind::downloading) {
    co_await askAuthorization();
    postDownloadingNotice(latestVersion.get());
  }
}

// Follows the same path as checkForUpdatesFromMenu(), but each answer goes through the bridge as a
// message to the settings screen instead of an alert.
Task<void> UpdateChecker::checkFromSettings() {
  if (installInFlight.get()) {
    skipQuietWait = true;
    if (phase->kind == Phase::Kind::waiting) {
      bridge_.publish("Vorn " + latestVersion.get() + " is downloaded and installing now.");
    } else {
      bridge_.publish("Vorn " + latestVersion.get() + " is downloading and will be installed in a moment.");
    }
    co_return;
  }
  co_await check(false);
  if (!updateAvailable.get()) {
    if (latestVersion->empty()) {
      bridge_.publish("Couldn't reach the update server.");
    } else {
      bridge_.publish("Vorn " + d_.currentVersion + " is the latest version.");
    }
    co_return;
  }
  installUpdate(true);
  if (phase->kind == Phase::Kind::failed) {
    bridge_.publish(phase->message);
  } else {
    bridge_.publish("Vorn " + latestVersion.get() + " is downloading and will be installed in a moment.");
  }
}

void UpdateChecker::startMenuCheck() {
  // The checker is passed as a parameter, not captured: a coroutine's parameters live in its
  // frame, while a lambda's captures are gone once the temporary lambda is destroyed. The other
  // spawned lambdas with a self parameter follow the same rule.
  guard_.spawn(d_.executor, [](UpdateChecker* self) -> Task<void> { co_await self->checkForUpdatesFromMenu(); }(this));
}

void UpdateChecker::startSettingsCheck() {
  guard_.spawn(d_.executor, [](UpdateChecker* self) -> Task<void> { co_await self->checkFromSettings(); }(this));
}

void UpdateChecker::startRepublish() {
  guard_.spawn(d_.executor, [](UpdateChecker* self) -> Task<void> {
    self->bridge_.publish(std::nullopt);
    co_return;
  }(this));
}

void UpdateChecker::countLastUpdate() {
  forgetFailedVersionIfPassed();
  const auto stored = storedInteger(d_.defaults, UpdateKeys::updatingFromBuild);
  if (!stored) return;
  // The stored number is the build that started the swap. With 212 stored, running 213 means the
  // update was installed, and still running 212 means it failed.
  const bool installed = *stored < currentBuild_;
  const std::string event = installed ? "update_installed" : "update_failed";
  if (!installed) {
    // The version that rolled back is not installed automatically again.
    if (auto version = d_.defaults.string(UpdateKeys::installingVersion); version && !version->empty()) {
      d_.defaults.set(UpdateKeys::failedVersion, *version);
      // Drops the mark again at once if the running version has already reached the one that
      // failed.
      forgetFailedVersionIfPassed();
    }
  }
  if (!d_.recordAppEvent) return;
  guard_.spawn(d_.executor, [](UpdateChecker* self, std::string name) -> Task<void> {
    const bool recorded = co_await self->d_.recordAppEvent(name);
    // The keys go only after the event was recorded, so a failed recording is tried again at the
    // next launch.
    if (recorded) {
      self->d_.defaults.remove(UpdateKeys::updatingFromBuild);
      self->d_.defaults.remove(UpdateKeys::installingVersion);
    }
  }(this, event));
}

void UpdateChecker::forgetFailedVersionIfPassed() {
  auto failed = d_.defaults.string(UpdateKeys::failedVersion);
  if (!failed) return;
  // A mark for 2.9.1 is kept while 2.9.0 runs and removed once 2.9.1 or later does.
  if (!UpdateRules::isNewer(*failed, d_.currentVersion)) {
    d_.defaults.remove(UpdateKeys::failedVersion);
  }
}

bool UpdateChecker::failedBefore(const std::string& version) const {
  auto failed = d_.defaults.string(UpdateKeys::failedVersion);
  // The version must match exactly, so a later release is not held back. Only check(true) asks
  // this, which leaves a user free to try the same version again.
  return failed && *failed == version;
}

// ---- Schedule and triggers ----

void UpdateChecker::checkOnLaunch() {
  // Must come before the first check, since it marks a version that rolled back and check(true)
  // would otherwise install it again.
  countLastUpdate();
  startTriggers();
  // Cancelling the earlier task keeps a single timer loop when this is called twice.
  recheckTask_.cancel();
  recheckTask_ = guard_.spawn(d_.executor, [](UpdateChecker* self) -> Task<void> {
    // The launch check calls check() directly, so neither the interval nor the allowance can hold
    // it back.
    co_await self->check(true);
    while (true) {
      co_await self->d_.clock.sleep(timerPeriod);
      // The timer looks every 300 s and automaticCheck() decides whether a check is due. With an
      // interval of 1000 s, the looks at 300, 600 and 900 s do nothing and the one at 1200 s is
      // the first that may check.
      co_await self->automaticCheck(UpdateSchedule::Trigger::timer);
    }
  }(this));
}

void UpdateChecker::noteBackendHealth(std::string_view body) {
  auto health = parseObject(body);
  if (!health) return;
  const Instant at = now();
  auto relay = UpdateRelay::parse(*health, d_.architecture, at);
  if (!relay) return;
  // lastHeardAt moves only forward, so an older relayed reply cannot make the news look staler.
  // distantPast stands in when nothing has been heard yet.
  if (relay->seenAt > lastHeardAt.get().value_or(UpdateRelay::distantPast())) lastHeardAt = relay->seenAt;
  // An install already under way takes over a changed urgency if the relay names its version or a
  // newer one. awaitQuietMoment() then applies the new limits at its next look.
  if (installInFlight.get() && !UpdateRules::isNewer(latestVersion.get(), relay->latest) &&
      relay->urgency != urgency.get()) {
    urgency = relay->urgency;
  }
  // canSpend() only asks here. The allowance itself is spent in automaticCheck().
  if (checksInFlight.get() != 0 || !budget->canSpend(at, checkInterval.get()) || installInFlight.get()) return;
  if (!UpdateRules::isNewer(relay->latest, d_.currentVersion)) return;
  // A version the feed has already reported is no news, so repeated health replies do not start a
  // check each time.
  if (!latestVersion->empty() && !UpdateRules::isNewer(relay->latest, latestVersion.get())) return;
  guard_.spawn(d_.executor,
               [](UpdateChecker* self) -> Task<void> { co_await self->automaticCheck(UpdateSchedule::Trigger::relay); }(this));
}

Task<void> UpdateChecker::automaticCheck(UpdateSchedule::Trigger trigger) {
  const Instant at = now();
  if (checksInFlight.get() != 0) co_return;
  if (!networkUp.get()) co_return;
  // Zero stands for "no earlier check" and is not used as an age, because the tests below also
  // require the time to be present.
  const double sinceCheck = lastCheckAt.get() ? std::chrono::duration<double>(at - *lastCheckAt.get()).count() : 0;
  const double sinceHeard = lastHeardAt.get() ? std::chrono::duration<double>(at - *lastHeardAt.get()).count() : 0;
  // The timer is measured from the last check, an event from the last news, which a relay also
  // refreshes. A relay trigger has no time test of its own and is limited by the allowance alone.
  if (trigger == UpdateSchedule::Trigger::timer && lastCheckAt.get() && sinceCheck < checkInterval.get()) co_return;
  if (trigger == UpdateSchedule::Trigger::event && lastHeardAt.get() && sinceHeard < eventFreshness) co_return;
  UpdateCheckBudget allowance = budget.get();
  const bool allowed = allowance.spend(at, checkInterval.get());
  // The changed copy is stored whether or not the spend was allowed.
  budget = allowance;
  if (!allowed) {
    logger().notice(fmt::format("update check ({}) waits for the allowance", UpdateSchedule::logName(trigger)));
    co_return;
  }
  logger().notice(fmt::format("checking for updates ({})", UpdateSchedule::logName(trigger)));
  co_await check(true);
}

void UpdateChecker::startTriggers() {
  // A second call would connect every signal twice, and each wake would then arrive double.
  if (triggersStarted_) return;
  triggersStarted_ = true;
  if (d_.session) {
    connections_.push_back(d_.session->prepareForSleep().connect(guard_.bind([this](const bool& goingToSleep) {
      // The signal carries true before sleep and false after it, so only the wake counts.
      if (!goingToSleep) eventArrived("wake");
    })));
    connections_.push_back(d_.session->screensWoke().connect(guard_.bind([this] { eventArrived("wake"); })));
  }
  if (d_.network) {
    connections_.push_back(d_.network->pathChanged().connect(guard_.bind([this](const bool& satisfied) { handlePath(satisfied); })));
    // Started after the connection is made, so that the first path report is not missed.
    d_.network->start();
  }
}

void UpdateChecker::eventArrived(std::string name) {
  UpdateEventDebounce debounce = eventDebounce.get();
  // A refused event leaves both the stored debounce state and the pending task untouched.
  if (!debounce.eventArrived(now())) return;
  eventDebounce = debounce;
  // An accepted event replaces the pending one and starts the 30 s again: events accepted at 0 s
  // and 20 s give one check at 50 s.
  eventTask_.cancel();
  eventTask_ = guard_.spawn(d_.executor, [](UpdateChecker* self, std::string event) -> Task<void> {
    co_await self->d_.clock.sleep(eventDelay);
    // The burst is over, so the next event starts with a fresh debounce.
    self->eventDebounce = UpdateEventDebounce{};
    logger().notice(fmt::format("update event ({})", event));
    co_await self->automaticCheck(UpdateSchedule::Trigger::event);
  }(this, std::move(name)));
}

void UpdateChecker::handlePath(bool satisfied) {
  const bool wasUp = networkUp.get();
  sawFirstPath = true;
  networkUp = satisfied;
  // networkUp begins as true, so a first report of a working network raises no event. Only a
  // change from down to up does.
  if (!wasUp && satisfied) eventArrived("network");
}

void UpdateChecker::scheduleRetry() {
  retryTask_.cancel();
  const double wait = retryDelay.get();
  // Successive failures wait 600, 1200, 2400 and then 3600 s, where the cap holds.
  retryDelay = std::min(wait * 2, maxRetryDelay);
  retryTask_ = guard_.spawn(d_.executor, [](UpdateChecker* self, double seconds) -> Task<void> {
    co_await self->d_.clock.sleep(fromSeconds(seconds));
    // The retry goes through a full check, so it reads the feed again instead of reusing the old
    // address.
    co_await self->check(true);
  }(this, wait));
}

// ---- The install ----

void UpdateChecker::installUpdate(bool userInitiated) {
  if (installInFlight.get()) return;
  // A new install may start from idle or after a failure. Every other phase means one is already
  // under way.
  if (phase->kind != Phase::Kind::idle && phase->kind != Phase::Kind::failed) return;
  if (!downloadURL.get()) {
    phase = Phase::failed("no download URL");
    if (userInitiated) presentFailure("No download URL was published.");
    return;
  }
  if (auto problem = d_.steps.installProblem()) {
    if (d_.steps.misplaced()) phase = Phase::failed(*problem);
    if (userInitiated) presentFailure(*problem);
    return;
  }
  // Set before the task is spawned, so that a second call returns at the top.
  installInFlight = true;
  retryTask_.cancel();
  phase = Phase::downloading();
  // The address is copied into the task, so a later check that changes downloadURL does not affect
  // this download.
  guard_.spawn(d_.executor, runInstall(*downloadURL.get(), userInitiated));
}

Task<void> UpdateChecker::runInstall(std::string url, bool userInitiated) {
  std::optional<fs::path> archive;
  std::optional<std::string> failure;
  try {
    const auto startedAt = d_.clock.continuousNow();
    while (!networkUp.get()) {
      // A wait that uses up the whole limit ends as a timeout and takes the common failure path
      // below.
      if (d_.clock.continuousNow() - startedAt >= downloadLimit)
        throw platform::TransportError(platform::TransportError::Kind::timedOut, "no network");
      co_await d_.clock.sleepContinuous(offlineLook);
    }
    UpdateInstallSteps::Progress progress =
        guard_.bind([this](std::optional<double> fraction) { phase = Phase::downloading(fraction); });
    // What the wait for the network took comes off the download's own time.
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(downloadLimit) -
                      std::chrono::duration_cast<std::chrono::nanoseconds>(d_.clock.continuousNow() - startedAt);
    // Wraps the path in an optional so that both sides of the race return the same type, with none
    // meaning that the time ran out.
    auto fetch = [](Task<fs::path> download) -> Task<std::optional<fs::path>> { co_return co_await std::move(download); };
    auto bound = [](VornClock& clock, std::chrono::nanoseconds wait) -> Task<std::optional<fs::path>> {
      co_await clock.sleepContinuous(wait);
      co_return std::nullopt;
    };
    // After 600 s offline, the timer in this race gets the remaining 1200 s.
    std::optional<fs::path> fetched = co_await firstOf(fetch(d_.steps.downloadDMG(url, std::move(progress))),
                                                       bound(d_.clock, left));
    if (!fetched) throw platform::TransportError(platform::TransportError::Kind::timedOut, "download took longer than 1800 s");
    fs::path downloaded = *fetched;
    // Remembered outside the try block so that a failure in any later step can delete the file.
    archive = downloaded;
    ExpectedArchive expected{expectedSize.get(), expectedSHA256.get()};
    co_await d_.steps.verifyIntegrity(downloaded, std::move(expected));
    // A verified archive ends the run of failures, so the next retry wait starts from 600 s again.
    retryDelay = baseRetryDelay;
    // A user who asked for the update expects the restart, so only an unattended install waits.
    if (!userInitiated) {
      phase = Phase::waiting();
      const auto stagedAt = d_.clock.continuousNow();
      co_await awaitQuietMoment(stagedAt);
    }
    phase = Phase::installing();
    const fs::path staged = *archive;
    co_await d_.steps.swapAndRelaunch(staged);
    // Written after the swap step returned without an error and before quitting, because
    // countLastUpdate() needs both values at the next launch.
    d_.defaults.set(UpdateKeys::updatingFromBuild, currentBuild_);
    d_.defaults.set(UpdateKeys::installingVersion, latestVersion.get());
    if (d_.quitForInstall) d_.quitForInstall();
    // installInFlight stays true on success, so no other install can start while the app is
    // quitting.
    co_return;
  } catch (const CancelledError&) {
    // Cancellation is not a failed update: it records no event, shows no failure and schedules no
    // retry.
    throw;
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "update failed";
  }
  logger().error(fmt::format("update failed: {}", *failure));
  if (archive) {
    // The error code overload keeps a failed delete from throwing and hiding the real failure.
    std::error_code ignored;
    fs::remove(*archive, ignored);
  }
  const std::string message = UpdateRules::shownFailure(*failure);
  phase = Phase::failed(message);
  // Must be cleared before any retry, because installUpdate() returns at once while it is set.
  installInFlight = false;
  // A request left over from this attempt would make the next unattended install skip its quiet
  // wait.
  skipQuietWait = false;
  if (d_.recordAppEvent) {
    guard_.spawn(d_.executor, [](UpdateChecker* self) -> Task<void> {
      (void)co_await self->d_.recordAppEvent("update_failed");
    }(this));
  }
  if (userInitiated) {
    presentFailure(message);
  } else {
    // Only an unattended install is retried. A user sees the failure and can ask again.
    scheduleRetry();
  }
}

Task<void> UpdateChecker::awaitQuietMoment(std::chrono::nanoseconds stagedAt) {
  while (true) {
    if (skipQuietWait.get()) {
      skipQuietWait = false;
      co_return;
    }
    // -1 means the idle time is unknown, and it stays below both thresholds, so an unknown value
    // does not count as idle.
    double idle = -1;
    if (d_.idleSeconds) idle = co_await d_.idleSeconds();
    const bool locked = d_.screenLocked && d_.screenLocked();
    // A missing callback counts as not locked or as display awake, so it does not make the user
    // look away.
    const bool away = locked || (d_.displayAwake && !d_.displayAwake());
    const bool asleep = d_.sleeping && d_.sleeping();
    // Read anew at each look, since the urgency can change during the wait. An update staged for
    // 2000 s has passed the urgent deadline of 1800 s, but a normal one waits on towards 21600 s.
    const UpdateUrgency level = urgency.get();
    const double idleThreshold = level == UpdateUrgency::urgent ? 30 : 120;
    const double deadline = level == UpdateUrgency::urgent ? 1800 : 21600;
    const double staged = std::chrono::duration<double>(d_.clock.continuousNow() - stagedAt).count();
    std::string_view reason;
    bool notice = false;
    // While the machine counts as asleep, neither away nor idle applies, but the deadline still
    // does.
    if (!asleep && away) {
      reason = "away";
    } else if (!asleep && idle >= idleThreshold) {
      reason = "idle";
    } else if (staged >= deadline) {
      reason = "deadline";
      // The restart is announced only when the deadline forces it on someone who may be at the
      // screen. Away and idle installs pass silently.
      notice = !asleep;
    }
    if (!reason.empty()) {
      logger().notice(fmt::format("installing staged update ({}, {})", reason, rawValue(level)));
      if (notice) postRestartNotice(latestVersion.get());
      co_return;
    }
    co_await d_.clock.sleepContinuous(quietLook);
  }
}

// ---- What the user sees ----

void UpdateChecker::post(platform::NotificationRequest request) {
  if (!d_.notify) return;
  guard_.spawn(d_.executor, [](UpdateChecker* self, platform::NotificationRequest r) -> Task<void> {
    co_await self->d_.notify(std::move(r));
  }(this, std::move(request)));
}

Task<void> UpdateChecker::askAuthorization() {
  if (!d_.requestAuthorization) co_return;
  try {
    co_await d_.requestAuthorization();
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
  }
}

void UpdateChecker::post(std::string identifier, std::string title, std::string body, bool sound) {
  platform::NotificationRequest request;
  request.identifier = std::move(identifier);
  request.title = std::move(title);
  request.body = std::move(body);
  request.sound = sound;
  post(std::move(request));
}

void UpdateChecker::postUpdateNotification(const std::string& version) {
  // postDownloadingNotice() uses the same identifier for the same version, so both notices share
  // one identity.
  post("vorn-update-" + version, "Update available", "Vorn " + version + " will install itself next time you step away.",
       true);
}

void UpdateChecker::postDownloadingNotice(const std::string& version) {
  post("vorn-update-" + version, "Updating Vorn",
       "Vorn " + version + " is downloading and will be installed in a moment. Vorn restarts on its own.", true);
}

void UpdateChecker::postRestartNotice(const std::string& version) {
  post("vorn-update-restart", "Updating Vorn",
       "Vorn is restarting to install " + version + ". It will be back in a few seconds.", false);
}

void UpdateChecker::presentInfo(const std::string& text) {
  if (d_.alert) d_.alert({UpdateAlert::Style::informational, "Vorn", text});
}

void UpdateChecker::presentFailure(const std::string& text) {
  if (d_.alert) d_.alert({UpdateAlert::Style::warning, "Vorn couldn't update", text});
}

// ---- The bridge ----

void UpdateBridge::publish(std::optional<std::string> message) {
  UpdateStateInfo info{{"phase", std::string(wireName(checker_.phase->kind))},
                       {"current", checker_.currentVersion()},
                       {"latest", checker_.latestVersion.get()},
                       {"available", checker_.updateAvailable.get() ? "1" : "0"}};
  // The key is left out when there is no text, so an observer can tell a plain state post from the
  // outcome of a check.
  if (message) info.emplace("message", std::move(*message));
  posted_.emit(info);
}

void UpdateBridge::request(std::string command) {
  if (command == "check") {
    checker_.startSettingsCheck();
  } else {
    checker_.startRepublish();
  }
}

}  // namespace vorn::services::update
