/*
 * Polls the sign-in state and connector health a few times after launch and hands a confirmed
 * problem to a callback. One coroutine drives the sequence: it waits, fetches both answers, and
 * lets a pure decision function compare them with the previous poll. That function holds the whole
 * policy and touches no clock or network, so it can be exercised on its own.
 */
#include "services/launch_connection_check.h"

#include <algorithm>

namespace vorn::services {

namespace {

// An id without a name here is left out of disconnected(), so its loss alone never causes a
// report.
std::optional<std::string> displayName(const std::string& id) {
  if (id == "gcal") return "Google Calendar";
  if (id == "whatsapp") return "WhatsApp";
  return std::nullopt;
}

bool isDisconnected(const std::string& status) {
  return status == "disconnected" || status == "qr" || status == "logged_out";
}

// Settled means the status will not be waited on further, whether good or bad; any other status
// counts as still starting.
bool isSettled(const std::string& status) { return status == "healthy" || isDisconnected(status); }

}  // namespace

std::vector<std::string> LaunchConnectionState::disconnected() const {
  std::vector<std::string> out;
  for (const auto& connector : connectors)
    if (isDisconnected(connector.status))
      if (auto name = displayName(connector.id)) out.push_back(*name);
  return out;
}

bool LaunchConnectionState::settled() const {
  return !connectors.empty() &&
         std::all_of(connectors.begin(), connectors.end(), [](const auto& c) { return isSettled(c.status); });
}

// A first poll never reports. With gcal down on poll 1 and only whatsapp down on poll 2, no name
// repeats, so poll 3 decides, and it reports whatever is still down without needing a repeat.
LaunchCheckStep decideLaunchCheck(int poll, const LaunchConnectionState& now, const LaunchConnectionState* previous) {
  const bool later = poll >= 2 && previous;
  // An absent sign-in value does not equal false, so a failed request neither counts as signed out
  // nor confirms an earlier signed-out answer.
  if (later && now.signedIn == false && previous->signedIn == false) return LaunchCheckStep::report;
  const std::vector<std::string> names = now.disconnected();
  bool confirmed = poll >= 3;
  if (later && !confirmed) {
    const std::vector<std::string> before = previous->disconnected();
    confirmed = std::any_of(names.begin(), names.end(),
                            [&](const std::string& name) { return std::find(before.begin(), before.end(), name) != before.end(); });
  }
  bool settleTest = false;
  if (now.signedIn == false) {
    if (confirmed) return LaunchCheckStep::report;
    settleTest = true;
  } else {
    if (!names.empty() && confirmed) return LaunchCheckStep::report;
    settleTest = now.signedIn.has_value();
  }
  // The early quiet end needs a known good sign-in and settled connectors. A disconnected
  // connector with an unknown id counts as settled and has no name, so it does not hold this back.
  if (settleTest && now.settled() && now.signedIn == true && names.empty()) return LaunchCheckStep::end;
  return poll >= 3 ? LaunchCheckStep::end : LaunchCheckStep::next;
}

LaunchConnectionCheck::LaunchConnectionCheck(Executor& executor, VornClock& clock, client::APIClient& client)
    : executor_(executor), clock_(clock), api_(client) {}

// The running check uses this object's members, so the guard is reset before any of them is
// destroyed.
LaunchConnectionCheck::~LaunchConnectionCheck() { guard_.reset(); }

void LaunchConnectionCheck::start(std::function<void(const LaunchConnectionState&)> onAttention) {
  if (started_) return;
  started_ = true;
  guard_.spawn(executor_, check(std::move(onAttention)));
}

// Both requests are spawned before the first await, so neither waits for the other to finish. The
// lambdas take the client as a parameter because a coroutine lambda's captures would die with the
// temporary closure.
Task<LaunchConnectionState> LaunchConnectionCheck::poll() {
  auto signIn = guard_.spawn(executor_, [](client::VornAPI* api) -> Task<std::optional<bool>> {
    try {
      co_return co_await api->googleSignInStatus();
    } catch (const CancelledError&) {
      // Cancellation must pass through; swallowed by the handler below, it would look like a
      // failed request and polling would go on.
      throw;
    } catch (...) {
      co_return std::nullopt;
    }
  }(&api_));
  auto health = guard_.spawn(executor_, [](client::VornAPI* api) -> Task<std::vector<client::ConnectionHealth>> {
    try {
      co_return co_await api->connectionHealth();
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
      co_return std::vector<client::ConnectionHealth>{};
    }
  }(&api_));
  LaunchConnectionState state;
  state.signedIn = co_await signIn;
  state.connectors = co_await health;
  co_return state;
}

Task<void> LaunchConnectionCheck::check(std::function<void(const LaunchConnectionState&)> onAttention) {
  (void)co_await clock_.sleepQuietly(pause);
  std::optional<LaunchConnectionState> previous;
  for (int number = 1; number <= maxPolls; ++number) {
    co_await clock_.sleep(std::chrono::nanoseconds::zero());  // ends here when cancelled
    LaunchConnectionState now = co_await poll();
    ++polls_;
    LaunchCheckStep step = decideLaunchCheck(number, now, previous ? &*previous : nullptr);
    if (step == LaunchCheckStep::report) {
      if (onAttention) onAttention(now);
      co_return;
    }
    if (step == LaunchCheckStep::end) co_return;
    (void)co_await clock_.sleepQuietly(pause);
    // Kept only after the decision, so the next round compares two different polls.
    previous = std::move(now);
  }
}

}  // namespace vorn::services
