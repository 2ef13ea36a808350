/*
 * Takes a sign-in from the press of a button to a verdict on whether the connection exists.
 * connect() records what was known at the press and opens the starter, which later reports to
 * browserFinished(). A success there is not believed yet: it spawns confirm(), which polls the
 * service through confirmFresh() and check() and then sets the final phase. The press time, known
 * accounts and reconnecting id are shared members read during that polling, while attempt_ tells a
 * running confirmation whether it still counts.
 */
#include "state/signin/oauth_flow.h"

#include "api/wire/accounts.h"
#include "api/wire/calendar.h"
#include "runtime/cancellation.h"
#include "state/signin/live_sign_in.h"

#include <limits>

namespace vorn::state {

std::optional<OAuthService> oauthServiceFrom(std::string_view raw) {
  // The reverse of rawValue(), built on it so that both directions agree. A service left out of
  // this list would have its reports dropped by browserFinished().
  for (OAuthService service : {OAuthService::google, OAuthService::gcal, OAuthService::gcalAccount}) {
    if (raw == rawValue(service)) return service;
  }
  return std::nullopt;
}

OAuthFlow::OAuthFlow(client::APIClient& client, VornClock& clock, Executor& mainExecutor, int confirmAttempts,
                     double confirmInterval, MakeStarter makeStarter)
    : client_(client),
      clock_(clock),
      executor_(mainExecutor),
      confirmAttempts_(confirmAttempts),
      confirmInterval_(confirmInterval),
      makeStarter_(std::move(makeStarter)) {}

std::unique_ptr<OAuthFlow> OAuthFlow::live(client::APIClient& client, std::function<OAuthAnchor*()> anchor,
                                           LiveSignIn& signIn) {
  return std::make_unique<OAuthFlow>(
      client, signIn.clock(), signIn.executor(), liveConfirmAttempts, liveConfirmInterval,
      [&signIn, anchor = std::move(anchor)](OAuthFlowSink& sink) { return signIn.makeStarter(sink, anchor); });
}

OAuthFlow::~OAuthFlow() {
  // The guard that confirmations are spawned through goes first, then the starter, which was given
  // this flow as its sink and so must not outlive it.
  guard_.reset();
  starter_.reset();
}

void OAuthFlow::connect(OAuthService service, std::set<std::string> known, std::optional<std::string> reconnecting) {
  // Made on the first connect and kept for later ones, so whatever makeStarter_ refers to must
  // live at least until then.
  if (!starter_ && makeStarter_) starter_ = makeStarter_(*this);
  // Strands a confirmation still polling for an earlier sign-in. For example, the first connect
  // makes this 1 and its success 2; a second connect makes it 3, so the confirmation holding 2
  // ends without touching the phase.
  ++attempt_;
  knownAccounts_ = std::move(known);
  reconnecting_ = service == OAuthService::gcalAccount ? std::move(reconnecting) : std::nullopt;
  pressedAt_ = clock_.wallNow();
  // Everything a report relies on is set before open(). If the starter reported from inside
  // open(), setting the phase afterwards would overwrite the result with waiting.
  phase = OAuthPhase::waiting(service);
  if (willPresent) willPresent();
  if (starter_) starter_->open(std::string(rawValue(service)));
}

void OAuthFlow::cancel() {
  if (starter_) starter_->cancel();
  if (phase->kind == OAuthPhase::Kind::waiting) phase = OAuthPhase::idle();
  if (didFinish) didFinish();
}

void OAuthFlow::browserFinished(const std::string& raw, bool succeeded, std::optional<std::string> message) {
  // Runs before the service name is checked, so even a report with an unknown name ends the
  // presentation begun by willPresent.
  if (didFinish) didFinish();
  const auto service = oauthServiceFrom(raw);
  if (!service) return;
  if (succeeded) {
    successCount = successCount.get() + 1;
    phase = OAuthPhase::confirming(*service);
    const auto attempt = ++attempt_;
    // The press time and attempt number are passed by value and stay fixed for this confirmation.
    // Without a recorded press, Instant::min() makes the time tests pass for any moment.
    guard_.spawn(executor_, confirm(*service, pressedAt_.value_or(Instant::min()), attempt));
    return;
  }
  failureCount = failureCount.get() + 1;
  const std::string sentence = message.value_or(std::string(browserFailed));
  phase = OAuthPhase::failed(*service, sentence);
  if (onFailed) onFailed(*service, sentence);
}

Task<void> OAuthFlow::confirm(OAuthService service, Instant after, std::uint64_t attempt) {
  const Confirmed result = co_await confirmFresh(service, after);
  // A later connect or success report owns the phase now.
  if (attempt != attempt_) co_return;
  switch (result.kind) {
    case Confirmation::fresh:
      phase = OAuthPhase::connected(service);
      if (onConnected) onConnected(service);
      break;
    case Confirmation::already:
      phase = OAuthPhase::already(service, result.email);
      if (onConnected) onConnected(service);
      break;
    case Confirmation::unconfirmed:
      phase = OAuthPhase::failed(service, std::string(notConfirmed));
      if (onFailed) onFailed(service, std::string(notConfirmed));
      break;
  }
}

Task<OAuthFlow::Confirmed> OAuthFlow::confirmFresh(OAuthService service, Instant after) {
  for (int check = 0; check < confirmAttempts_; ++check) {
    // The first check runs at once and only the later ones wait: 6 attempts 1.5 s apart sleep five
    // times, 7.5 s in all plus the requests.
    if (check > 0) (void)co_await clock_.sleepQuietly(fromSeconds(confirmInterval_));
    // With the wall clock set back to before the press, times can't be compared. The check is
    // skipped but still uses up one of the attempts.
    if (clock_.wallNow() < after) continue;
    auto found = co_await this->check(service, after);
    if (found) co_return *found;
  }
  co_return Confirmed{};
}

Task<std::optional<OAuthFlow::Confirmed>> OAuthFlow::check(OAuthService service, Instant after) {
  switch (service) {
    case OAuthService::google: {
      std::optional<api::GoogleStatusResponse> status;
      try {
        status = co_await client_.get<api::GoogleStatusResponse>("/connect/google/status");
      } catch (const CancelledError&) {
        // Cancellation must end the whole confirmation. Treated like other errors, it would count
        // as "not yet" and the loop would go on polling.
        throw;
      } catch (...) {
        co_return std::nullopt;
      }
      if (status->connected) co_return Confirmed{Confirmation::fresh, std::nullopt};
      co_return std::nullopt;
    }
    case OAuthService::gcal: {
      std::optional<api::ConnectionStatusResponse> status;
      try {
        const client::QueryMap refresh{{"refresh", "true"}};
        status = co_await client_.get<api::ConnectionStatusResponse>("/connect/gcal/status", refresh);
      } catch (const CancelledError&) {
        throw;
      } catch (...) {
        co_return std::nullopt;
      }
      if (status->connected) co_return Confirmed{Confirmation::fresh, std::nullopt};
      co_return std::nullopt;
    }
    case OAuthService::gcalAccount: {
      std::vector<api::CalendarAccount> accounts;
      try {
        accounts = (co_await client_.get<api::CalendarAccountsResponse>("/calendar/accounts")).accounts;
      } catch (const CancelledError&) {
        // Any other failure leaves the list empty, so no loop below finds a match and the result
        // is "not yet".
        throw;
      } catch (...) {
      }
      // When an account is signed in again, only that account with status connected counts; a new
      // or relinked other account doesn't confirm it.
      if (reconnecting_) {
        for (const auto& account : accounts) {
          if (account.id == *reconnecting_ && account.status.value() == api::CalendarAccount::Status::Case::connected) {
            co_return Confirmed{Confirmation::fresh, std::nullopt};
          }
        }
        co_return std::nullopt;
      }
      for (const auto& account : accounts) {
        if (!knownAccounts_.contains(account.id)) co_return Confirmed{Confirmation::fresh, std::nullopt};
      }
      // relinkedAt is compared in whole milliseconds, so the press is rounded down: a press at
      // 5000.7 ms becomes 5000, and a relink stamped 5000 still counts. A missing relinkedAt is
      // taken as 0, which lies before any press after 1970.
      const auto pressed = after == Instant::min()
                               ? std::numeric_limits<std::int64_t>::min()
                               : std::chrono::floor<std::chrono::milliseconds>(after.time_since_epoch()).count();
      for (const auto& account : accounts) {
        if (knownAccounts_.contains(account.id) && account.relinkedAt.value_or(0) >= pressed) {
          co_return Confirmed{Confirmation::already, account.email};
        }
      }
      co_return std::nullopt;
    }
  }
  co_return std::nullopt;
}

}  // namespace vorn::state
