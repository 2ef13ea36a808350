/*
 * Turns fetch results, reported errors and stream events into observable facts, and computes one
 * status line from them on request. Two reloaders do the fetching, one for the WhatsApp state and
 * one for the calendar attention and the summary: refresh awaits both, while resync and some
 * events only kick them. The WhatsApp and attention calls end in note or noteSuccess, which drive
 * the service flags and the startup grace. The thinking text is kept apart from the line and has
 * its own timer. Background tasks are spawned through guard_, which the destructor resets.
 */
#include "state/status/status_store.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <exception>
#include <memory>
#include <utility>

namespace vorn::state {

using client::VornClientError;
using client::VornTopic;

namespace {

// Converts to whole nanoseconds and drops any smaller fraction: 0.5 becomes 500,000,000 ns.
std::chrono::nanoseconds seconds(double value) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(value));
}

// A missing key, a value that is not a string and an empty text all give null, so callers need one
// test. The pointer is borrowed, so object must outlive its use.
const std::string* nonEmptyString(const api::JSONValue& object, std::string_view key) {
  const api::JSONValue* found = object.find(key);
  if (!found) return nullptr;
  const std::string* text = found->asString();
  return text && !text->empty() ? text : nullptr;
}

StatusLine withFix(StatusKind kind, std::string text, StatusFix fix) {
  return {kind, std::move(text), fix, StatusStore::fixLabel(fix)};
}

}  // namespace

StatusStore::StatusStore(client::APIClient& client, VornClock& clock, Executor& mainExecutor,
                         ReadinessStore* readiness, double pollInterval, ShortTime shortTime)
    : client_(client),
      clock_(clock),
      executor_(mainExecutor),
      readiness_(readiness),
      pollInterval_(pollInterval),
      shortTime_(std::move(shortTime)) {}

StatusStore::~StatusStore() {
  if (pollTask_) pollTask_.cancel();
  if (thinkingTask_) thinkingTask_.cancel();
  if (startupTimer_) startupTimer_->cancel();
  // Reset before the members are destroyed, since the guarded tasks and the reloaders' lambdas
  // work through this.
  guard_.reset();
}

std::string StatusStore::fixLabel(StatusFix fix) {
  switch (fix) {
    case StatusFix::restartService: return "Restart";
    case StatusFix::relinkWhatsApp: return "Re-link";
    case StatusFix::reconnectCalendar: return "Reconnect";
    case StatusFix::signIn: return "Sign in with Google";
    case StatusFix::confirmGoogle: return "Continue";
  }
  return {};
}

bool StatusStore::isSignedOut(const api::ObservabilityConsent& consent) {
  // An unauthenticated consent with activation_pending passes this test, and then counts as signed
  // out only if requiresGoogleSignIn is set.
  if (!consent.authenticated && consent.status != "activation_pending") return true;
  if (consent.requiresGoogleSignIn) return true;
  return consent.status == "pending" || consent.status == "pending_google" || consent.status == "sign_in_required";
}

std::string StatusStore::pausedText(Instant until, const ShortTime& shortTime) {
  return "Reading is paused until " + (shortTime ? shortTime(until) : std::string()) +
         "; today\u2019s limit is reached.";
}

// History beats group, and group beats chat: with group "Family" and a chat also present, the text
// is "Reading a new message in Family". An empty name falls through to the next choice.
std::string StatusStore::thinkingText(const api::JSONValue& data) {
  if (data.isObject()) {
    if (const api::JSONValue* history = data.find("history")) {
      if (const bool* flag = history->asBool(); flag && *flag) return "Learning from your past chats";
    }
    if (const std::string* group = nonEmptyString(data, "group")) return "Reading a new message in " + *group;
    if (const std::string* chat = nonEmptyString(data, "chat")) return "Reading a new message from " + *chat;
  }
  return "Reading a new message";
}

std::optional<StatusLine> StatusStore::lineFor(const StatusFacts& facts, Instant now, const ShortTime& shortTime) {
  // Until the first answer or the end of the 180 s grace, a service that is down or refusing reads
  // as starting up, with no fix to press. After either, the same flags give the restart lines
  // below.
  if (!facts.everAnswered && !facts.startupOver && (facts.serviceDown || facts.serviceRefused)) {
    return StatusLine{StatusKind::gettingReady, "Vorn is starting up. After an update this can take a minute or two.",
                      std::nullopt, std::nullopt};
  }
  if (facts.serviceRefused) {
    return withFix(StatusKind::serviceRefused, "Vorn can't reach its service.", StatusFix::restartService);
  }
  if (facts.serviceDown) {
    return withFix(StatusKind::serviceDown, "Vorn's service isn't answering.", StatusFix::restartService);
  }
  // Tested before the sign-in rule because an authenticated consent can satisfy isSignedOut too,
  // for instance with status pending_google; confirming then wins.
  if (facts.consent && facts.consent->authenticated && facts.consent->confirmGoogleRequired) {
    return withFix(StatusKind::confirmGoogle, "Confirm your Google account.", StatusFix::confirmGoogle);
  }
  if (facts.consent && isSignedOut(*facts.consent)) {
    return withFix(StatusKind::signedOut, "Vorn is signed out.", StatusFix::signIn);
  }
  if (facts.whatsappState &&
      (*facts.whatsappState == "logged_out" || *facts.whatsappState == "not_linked" ||
       *facts.whatsappState == "notLinked")) {
    return withFix(StatusKind::whatsapp, "WhatsApp is disconnected.", StatusFix::relinkWhatsApp);
  }
  if (facts.calendarNeedsReconnect) {
    return withFix(StatusKind::calendar, "Google Calendar is disconnected.", StatusFix::reconnectCalendar);
  }
  // The comparison is strict, so the rule stops holding at the very instant the pause ends, even
  // while readingPausedUntil still keeps its old value.
  if (facts.readingPausedUntil && *facts.readingPausedUntil > now) {
    return StatusLine{StatusKind::readingPaused, pausedText(*facts.readingPausedUntil, shortTime), std::nullopt,
                      std::nullopt};
  }
  if (facts.readinessLine) return StatusLine{StatusKind::gettingReady, *facts.readinessLine, std::nullopt, std::nullopt};
  return std::nullopt;
}

std::optional<StatusLine> StatusStore::line() const {
  // Filled by position, so the order must follow StatusFacts; swapping neighbouring bools such as
  // serviceRefused and serviceDown would still compile.
  StatusFacts facts{whatsappState.get(), calendarNeedsReconnect.get(), readingPausedUntil.get(), consent.get(),
                    serviceRefused_.get(),   serviceDown_.get(),           everAnswered_.get(),     startupOver_.get(),
                    readiness_ ? readiness_->line() : std::nullopt};
  return lineFor(facts, clock_.wallNow(), shortTime_);
}

std::optional<StatusLine> StatusStore::line(const Reads& reads) {
  std::optional<std::string> readiness;
  // Worked out from the progress observable through reads, not by readiness_->line(), so that this
  // fact is read the same way as the others.
  if (readiness_) readiness = ReadinessStore::lineFor(reads.read(readiness_->progress()));
  StatusFacts facts{reads.read(whatsappState),  reads.read(calendarNeedsReconnect), reads.read(readingPausedUntil),
                    reads.read(consent),        reads.read(serviceRefused_),        reads.read(serviceDown_),
                    reads.read(everAnswered_),  reads.read(startupOver_),           std::move(readiness)};
  return lineFor(facts, clock_.wallNow(), shortTime_);
}

Reloader& StatusStore::whatsappReloader() {
  // Made on first use and then kept, so that every kick and run goes to the same reloader.
  if (!whatsappReloader_) whatsappReloader_.emplace(executor_, clock_, guard_.bindTask([this] { return fetchWhatsApp(); }));
  return *whatsappReloader_;
}

Reloader& StatusStore::panelReloader() {
  if (!panelReloader_) panelReloader_.emplace(executor_, clock_, guard_.bindTask([this] { return fetchPanelOnly(); }));
  return *panelReloader_;
}

Task<void> StatusStore::refresh() { return guard_.guarded(refreshPass()); }

Task<void> StatusStore::refreshPass() {
  // Both are spawned before either is awaited, so the panel fetch need not wait for the WhatsApp
  // one to end.
  auto whatsapp = guard_.spawn(executor_, whatsappReloader().run());
  auto panel = guard_.spawn(executor_, panelReloader().run());
  co_await whatsapp;
  co_await panel;
}

void StatusStore::resync() {
  whatsappReloader().kick();
  panelReloader().kick();
}

// Errors of other kinds set no flag, and none clears one; that is left to noteSuccess. Both flags
// can be set together, in which case lineFor reports the refusal.
void StatusStore::note(const VornClientError& error) {
  if (error.is(VornClientError::Kind::unauthorized)) serviceRefused_ = true;
  if (error.is(VornClientError::Kind::unreachable) || error.is(VornClientError::Kind::timedOut)) serviceDown_ = true;
  if (serviceDown_.get() || serviceRefused_.get()) startStartupTimer();
}

void StatusStore::noteSuccess() {
  serviceRefused_ = false;
  serviceDown_ = false;
  // Not set back to false by later errors, so an outage after the first answer shows its restart
  // line at once, without the grace.
  everAnswered_ = true;
  if (startupTimer_) startupTimer_->cancel();
}

void StatusStore::startStartupTimer() {
  // The handle stays set after a cancel, so at most one timer is ever started; by then
  // everAnswered_ makes another needless.
  if (everAnswered_.get() || startupOver_.get() || startupTimer_) return;
  startupTimer_ = guard_.spawn(executor_, startupTimer());
}

Task<void> StatusStore::startupTimer() {
  co_await clock_.sleep(startupGrace);
  startupOver_ = true;
}

void StatusStore::handle(const client::VornEvent& event) {
  switch (event.topic.value()) {
    case VornTopic::Case::loop:
      endThinking();
      break;
    case VornTopic::Case::whatsapp:
      if (event.data.isObject()) {
        if (const api::JSONValue* state = event.data.find("state")) {
          // The state carried by the event shows at once; the fetch kicked below then replaces it
          // with the service's answer.
          if (const std::string* text = state->asString()) whatsappState = *text;
        }
      }
      whatsappReloader().kick();
      break;
    case VornTopic::Case::assistant:
      if (event.eventType == "reviewing") startThinking(thinkingText(event.data));
      if (event.eventType == "settled") endThinking();
      break;
    case VornTopic::Case::thinking:
      if (event.eventType == "settled") {
        endThinking();
      } else {
        // Here any type but settled starts thinking, whereas the assistant topic needs reviewing.
        startThinking(thinkingText(event.data));
      }
      break;
    case VornTopic::Case::connection:
      panelReloader().kick();
      break;
    default:
      break;
  }
}

void StatusStore::startThinking(std::string text) {
  thinking = Thinking{std::move(text), clock_.wallNow()};
  // The older timer must go, or it would clear the newer text early: with texts at 0 s and 20 s,
  // the second is due to clear at 50 s, not at 30 s.
  if (thinkingTask_) thinkingTask_.cancel();
  thinkingTask_ = guard_.spawn(executor_, thinkingTimer());
}

Task<void> StatusStore::thinkingTimer() {
  co_await clock_.sleep(thinkingClear);
  thinking = std::nullopt;
}

void StatusStore::endThinking() {
  if (thinkingTask_) thinkingTask_.cancel();
  thinkingTask_ = {};
  thinking = std::nullopt;
}

void StatusStore::panelVisibilityChanged(bool visible) {
  // Cancelling first means that repeated calls with true leave one poll running. Clearing the
  // handle makes polling() false while the panel is hidden.
  if (pollTask_) pollTask_.cancel();
  pollTask_ = {};
  if (!visible) return;
  // The poll sleeps before its first fetch, so this kick gives fresh facts on opening; with a
  // period of 30 the kicks come at 0, 30 and 60 s.
  panelReloader().kick();
  pollTask_ = guard_.spawn(executor_, poll());
}

Task<void> StatusStore::poll() {
  auto context = co_await currentContext();
  while (!context->isCancelled()) {
    if (pollInterval_ > 0) {
      co_await clock_.sleep(seconds(pollInterval_));
      // Checked again after the sleep, so a poll cancelled meanwhile does not kick one more fetch.
      if (context->isCancelled()) co_return;
      panelReloader().kick();
    } else {
      // Without a period the poll waits for each fetch, so it never spins without yielding.
      co_await panelReloader().run();
    }
  }
}

Task<void> StatusStore::fetchWhatsApp() {
  std::exception_ptr failure;
  try {
    auto response = co_await client_.get<api::WhatsAppStatusResponse>("/whatsapp/status");
    whatsappState = response.state;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    note(VornClientError::from(failure));
  } else {
    noteSuccess();
  }
}

Task<void> StatusStore::fetchPanelOnly() {
  std::exception_ptr failure;
  try {
    auto attention = co_await client_.get<api::CalendarAttentionResponse>("/connect/gcal/attention");
    calendarNeedsReconnect = attention.reconnect;
  } catch (...) {
    failure = std::current_exception();
  }
  // Only the attention call decides here whether the service counts as answering. The summary is
  // tried either way, and its failure is not passed to note.
  if (failure) {
    note(VornClientError::from(failure));
  } else {
    noteSuccess();
  }
  try {
    auto summary = co_await client_.get<api::ObservabilitySummaryResponse>("/observability/summary");
    consent = summary.consent;
    // Starts empty, so a summary without a pause clears an earlier one. A given value is read as
    // milliseconds since the epoch: 60,000 is one minute after it.
    std::optional<Instant> until;
    if (summary.readingPausedUntil) {
      until = Instant(std::chrono::duration_cast<Instant::duration>(std::chrono::milliseconds(*summary.readingPausedUntil)));
    }
    readingPausedUntil = until;
  } catch (...) {
    // A failed summary keeps the consent and the pause.
  }
}

StatusStore::ShortTime icuShortTime(std::string locale, std::string zone) {
  return [locale = std::move(locale), zone = std::move(zone)](Instant when) -> std::string {
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, icu::Locale(locale.c_str())));
    if (!format) return {};
    // The format takes ownership of the zone. ICU answers an unknown zone id with one that behaves
    // like GMT, not with null.
    format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)));
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    icu::UnicodeString text;
    format->format(static_cast<UDate>(ms), text);
    std::string out;
    text.toUTF8String(out);
    return out;
  };
}

}  // namespace vorn::state
