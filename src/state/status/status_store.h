#pragma once
// StatusStore: the one status line of the service: whether it answers, whether a connection
// needs the user, a reading pause, the first read's progress, and what the assistant is doing.
//
//   StatusStore status(client, clock, executor, &readiness, 30.0, shortTime);
//   co_await status.refresh();                // first load
//   status.handle(event);                     // every stream event
//   status.note(error);                       // every failed call that reports here
//   status.panelVisibilityChanged(true);      // polls attention and summary every 30 s
//   std::optional<StatusLine> line = status.line();
//
// The line's fix is only named here; the root model runs it. Main executor only.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "api/json_value.h"
#include "api/wire/accounts.h"
#include "api/wire/calendar.h"
#include "api/wire/observability.h"
#include "client/api_client.h"
#include "client/event_stream.h"
#include "client/vorn_client_error.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/followed.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/reloader.h"
#include "runtime/task.h"
#include "state/status/readiness_store.h"

namespace vorn::state {

using Instant = std::chrono::system_clock::time_point;

enum class StatusKind { serviceDown, serviceRefused, confirmGoogle, signedOut, whatsapp, calendar, readingPaused,
                        gettingReady };
enum class StatusFix { restartService, relinkWhatsApp, reconnectCalendar, signIn, confirmGoogle };

struct StatusLine {
  StatusKind kind;
  std::string text;
  std::optional<StatusFix> fix;
  std::optional<std::string> fixLabel;
  bool operator==(const StatusLine&) const = default;
};

struct Thinking {
  std::string text;
  Instant since;
  bool operator==(const Thinking&) const = default;
};

// The facts the line is computed from.
struct StatusFacts {
  std::optional<std::string> whatsappState;
  bool calendarNeedsReconnect = false;
  std::optional<Instant> readingPausedUntil;
  std::optional<api::ObservabilityConsent> consent;
  bool serviceRefused = false;
  bool serviceDown = false;
  bool everAnswered = false;
  bool startupOver = false;
  std::optional<std::string> readinessLine;
};

class StatusStore {
 public:
  // A time of day without date in the user's locale and zone ("9:05 AM").
  using ShortTime = std::function<std::string(Instant)>;

  StatusStore(client::APIClient& client, VornClock& clock, Executor& mainExecutor, ReadinessStore* readiness,
              double pollInterval, ShortTime shortTime);
  ~StatusStore();
  StatusStore(const StatusStore&) = delete;
  StatusStore& operator=(const StatusStore&) = delete;

  // The first rule that holds gives the line.
  std::optional<StatusLine> line() const;
  // The same, with every fact read through reads.
  std::optional<StatusLine> line(const Reads& reads);
  static std::optional<StatusLine> lineFor(const StatusFacts& facts, Instant now, const ShortTime& shortTime);
  static bool isSignedOut(const api::ObservabilityConsent& consent);
  static std::string pausedText(Instant until, const ShortTime& shortTime);
  static std::string thinkingText(const api::JSONValue& data);
  // What the fix button says.
  static std::string fixLabel(StatusFix fix);

  // Runs both fetches at once and waits for both.
  Task<void> refresh();
  void resync();
  void note(const client::VornClientError& error);
  void noteSuccess();
  // The event stream refused the token: the flag alone, no grace timer.
  void noteStreamRefused() { serviceRefused_ = true; }
  void handle(const client::VornEvent& event);
  void panelVisibilityChanged(bool visible);
  void startThinking(std::string text);
  void endThinking();

  Observable<std::optional<std::string>> whatsappState;
  Observable<bool> calendarNeedsReconnect{false};
  Observable<std::optional<Instant>> readingPausedUntil;
  Observable<std::optional<api::ObservabilityConsent>> consent;
  const Observable<bool>& serviceRefused() const { return serviceRefused_; }
  Observable<bool>& serviceRefused() { return serviceRefused_; }
  const Observable<bool>& serviceDown() const { return serviceDown_; }
  Observable<bool>& serviceDown() { return serviceDown_; }
  Observable<std::optional<Thinking>> thinking;
  const Observable<bool>& everAnswered() const { return everAnswered_; }
  Observable<bool>& everAnswered() { return everAnswered_; }
  const Observable<bool>& startupOver() const { return startupOver_; }
  Observable<bool>& startupOver() { return startupOver_; }

  bool polling() const { return static_cast<bool>(pollTask_); }
  static constexpr std::chrono::seconds startupGrace{180};
  static constexpr std::chrono::seconds thinkingClear{30};

 private:
  Reloader& whatsappReloader();
  Reloader& panelReloader();
  void startStartupTimer();
  Task<void> fetchWhatsApp();
  Task<void> fetchPanelOnly();
  Task<void> refreshPass();
  Task<void> startupTimer();
  Task<void> thinkingTimer();
  Task<void> poll();

  client::APIClient& client_;
  VornClock& clock_;
  Executor& executor_;
  ReadinessStore* readiness_;
  double pollInterval_;
  ShortTime shortTime_;
  OwnerGuard guard_;
  Observable<bool> serviceRefused_{false};
  Observable<bool> serviceDown_{false};
  Observable<bool> everAnswered_{false};
  Observable<bool> startupOver_{false};
  std::optional<TaskHandle<void>> startupTimer_;
  std::optional<Reloader> whatsappReloader_;
  std::optional<Reloader> panelReloader_;
  TaskHandle<void> pollTask_;
  TaskHandle<void> thinkingTask_;
};

// The locale's short time in a zone, through ICU; the locale and zone come from the caller.
StatusStore::ShortTime icuShortTime(std::string locale, std::string zone);

}  // namespace vorn::state
