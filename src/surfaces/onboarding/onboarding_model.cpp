/*
 * Drives first-time setup as a machine of steps, from splash to done. Steps change through go(),
 * which cancels the leaving step's named tasks and lets enter() start those of the next. Those
 * tasks poll the service and put its answers into observed fields, where an empty optional means
 * "not answered yet", and the texts, rows and moods are computed from these fields. start() and
 * stop() may alternate: stop() cancels the named tasks but keeps the step and the answers, so
 * start() can resume. Setup ends once the onboarded mark is saved, with completed set and
 * onComplete() called.
 */
#include "surfaces/onboarding/onboarding_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "api/wire/calendar.h"
#include "api/wire/path_segment.h"
#include "client/vorn_client_error.h"
#include "client/vorn_json.h"
#include "design/when_formatter.h"
#include "runtime/log.h"
#include "state/status/readiness_words.h"
#include "text/ascii.h"
#include "text/text.h"

namespace vorn::surfaces {

namespace {

using state::OAuthService;

const log::Logger& logger() {
  static const log::Logger instance("onboarding", "model");
  return instance;
}

// Indexed by the step's integer value in rawValue(), so the names must stand in the order of the
// enum. onboardingStepFrom() reads the same names back.
constexpr std::string_view stepNames[] = {"splash", "welcome", "connect", "whatsapp", "people", "notify", "done"};

// Rounds to the nearest millisecond instead of cutting off: 1,500,000 ns gives 2, and 1,499,999 ns
// gives 1.
std::int64_t epochMilliseconds(OnboardingInstant at) {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
  return static_cast<std::int64_t>(std::llround(static_cast<long double>(ns) / 1e6L));
}

OnboardingInstant fromMilliseconds(std::int64_t ms) {
  return OnboardingInstant(std::chrono::duration_cast<OnboardingInstant::duration>(std::chrono::milliseconds(ms)));
}

// Counts UTF-8 code points by skipping continuation bytes, those of the form 10xxxxxx. "don’t"
// with a curly apostrophe is 7 bytes but counts as 5.
std::size_t characterCount(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

std::string_view rawValue(OnboardingStep step) { return stepNames[static_cast<int>(step)]; }

std::optional<OnboardingStep> onboardingStepFrom(std::string_view raw) {
  for (auto s : allOnboardingSteps)
    if (rawValue(s) == raw) return s;
  return std::nullopt;
}

namespace {

// Three answers: empty when there is no permission object or the user has not decided, false when
// denied, true otherwise. saveBody() uses the empty answer to decide whether the notify step is
// needed.
Task<std::optional<bool>> permissionStatus(platform::NotificationPermission* permission) {
  if (!permission) co_return std::nullopt;
  auto status = co_await permission->status();
  if (status == platform::NotificationAuthorization::notDetermined) co_return std::nullopt;
  co_return status != platform::NotificationAuthorization::denied;
}

// The status read after the request decides, not what the request itself returns. A failure reads
// as "not allowed", while a cancellation is passed on so that the calling task still ends.
Task<bool> permissionRequest(platform::NotificationPermission* permission) {
  if (!permission) co_return false;
  bool allowed = false;
  try {
    co_await permission->request();
    auto status = co_await permission->status();
    allowed = status != platform::NotificationAuthorization::notDetermined &&
              status != platform::NotificationAuthorization::denied;
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    allowed = false;
  }
  co_return allowed;
}

}  // namespace

// Both functions hold the raw pointer, so the permission object must outlive their use. A null
// pointer is fine: the status is then unknown and a request answers false.
NotificationAsk NotificationAsk::live(platform::NotificationPermission* permission) {
  return {[permission] { return permissionStatus(permission); }, [permission] { return permissionRequest(permission); }};
}

// ---------------------------------------------------------------------------------------------
// Copy.

std::optional<std::string> OnboardingCopy::privacyPolicyURL(std::string_view configured) {
  // Gives back the trimmed text when it passes the checks below, and nothing otherwise. The checks
  // look at the text alone; nothing is fetched.
  std::string text = std::string(text::trimASCIIWhitespace(configured));
  constexpr std::string_view scheme = "https://";
  // The size test comes first and also refuses a bare scheme with nothing after it. The scheme is
  // compared in lower case, but the returned text keeps the casing it was given.
  if (text.size() <= scheme.size() || text::asciiLower(text.substr(0, scheme.size())) != scheme) return std::nullopt;
  for (unsigned char c : text)
    if (c <= 0x20 || c == 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' || c == '{' ||
        c == '|' || c == '}')
      return std::nullopt;
  std::string_view rest = std::string_view(text).substr(scheme.size());
  // The authority ends at the first slash, question mark or hash. When there is none,
  // find_first_of gives npos and substr takes the whole rest.
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return std::nullopt;  // no user info
  // Cuts a port off at the last colon, so "host:8443" is checked as "host".
  std::string_view host = authority.substr(0, authority.rfind(':') == std::string_view::npos ? authority.size()
                                                                                              : authority.rfind(':'));
  if (host.empty() || host.front() == '.' || host.back() == '.') return std::nullopt;
  // Bytes from 0x80 up are let through so that host names written in other scripts as UTF-8 pass.
  // A bracketed IP address is refused, since "[" is not in the set.
  for (unsigned char c : host)
    if (!(std::isalnum(c) || c == '.' || c == '-' || c >= 0x80)) return std::nullopt;
  return text;
}

std::string OnboardingCopy::signInFailure(const std::optional<std::string>& message) {
  static constexpr std::string_view fallback = "Vorn couldn\u2019t start the connection. Try again.";
  // Searched from the top, and the first fragment found wins, so a message that holds two
  // fragments takes the upper row's sentence. Fragments must be in lower case because they are
  // looked up in the folded text.
  static constexpr std::pair<std::string_view, std::string_view> rows[] = {
      {"cancelled or could not be completed", "Sign-in didn\u2019t finish. Try again when you\u2019re ready."},
      {"couldn't finish sign-in", "Sign-in didn\u2019t finish. Try again."},
      {"isn't confirmed yet", "You signed in, but Vorn can\u2019t confirm it yet. Try again."},
      {"appears to be offline", "This computer looks offline. Connect, then try again."},
      {"took too long", "That took too long. Check your connection and try again."},
      {"couldn't reach the connection service", "Vorn couldn\u2019t reach Google. Check your connection and try again."},
      {"google sign-in is unavailable", "Google sign-in isn\u2019t available right now. Try again in a moment."},
      {"calendar connection is unavailable", "Calendar isn\u2019t available right now. Try again in a moment."},
      {"secure sign-in window", "The sign-in window didn\u2019t open. Try again."},
      {"unexpected sign-in response", "Sign-in came back in a way Vorn didn\u2019t expect. Try again."},
      {"invalid sign-in link", "Vorn couldn\u2019t start the connection. Try again."},
      {"couldn't start the connection", "Vorn couldn\u2019t start the connection. Try again."},
  };
  std::string text = std::string(text::trimASCIIWhitespace(message.value_or("")));
  std::string folded = text::asciiLower(text);
  for (const auto& [fragment, sentence] : rows)
    if (folded.find(fragment) != std::string::npos) return std::string(sentence);
  // An unmatched message is shown as it came when it looks like a sentence meant for people: no
  // brace, no "HTTP", at most 120 characters, a capital first. "Quota reached." is kept, while
  // "quota reached." gives the fallback. The empty test must stay first, since front() needs a
  // character.
  bool keeps = !text.empty() && text.find('{') == std::string::npos && text.find("HTTP") == std::string::npos &&
               characterCount(text) <= 120 && std::isupper(static_cast<unsigned char>(text.front()));
  return keeps ? text : std::string(fallback);
}

// ---------------------------------------------------------------------------------------------
// Model, tasks and steps.

OnboardingModel::OnboardingModel(Deps deps)
    : client_(deps.client),
      clock_(deps.clock),
      executor_(deps.executor),
      oauth_(deps.oauth),
      link_(deps.link),
      timing_(deps.timing),
      calendar_(std::move(deps.calendar)),
      uses24Hour_(deps.uses24Hour ? std::move(deps.uses24Hour) : std::function<bool()>([] { return false; })),
      notifications_(std::move(deps.notifications)) {
  // Both functions are called later without a check, so a pair with either half missing is
  // replaced as a whole.
  if (!notifications_.status || !notifications_.request) notifications_ = NotificationAsk::live(nullptr);
  oauth_.onConnected = guard_.bind([this](OAuthService service) { oauthConnected(service); });
  oauth_.onFailed = guard_.bind(
      [this](OAuthService service, const std::string& message) { oauthFailed(service, message); });
}

OnboardingModel::~OnboardingModel() {
  // The guard goes first, then the callbacks are replaced with ones that do nothing, so oauth_ is
  // not left holding functions that refer to this model.
  guard_.reset();
  oauth_.onConnected = [](OAuthService) {};
  oauth_.onFailed = [](OAuthService, const std::string&) {};
}

// The task names go() cancels on leaving a step; they must match the names given to run(), or the
// task would live on. "load", "whatsApp", "account", "stale-google", "stale-gcal" and
// "calendarPoll" are absent, so they carry on across steps.
const std::vector<std::string>& OnboardingModel::stepTasks(Step step) {
  static const std::vector<std::string> none;
  static const std::vector<std::string> connect = {"calendarFresh", "calendarFreshCap", "meetings", "fold"};
  static const std::vector<std::string> whatsapp = {"whatsAppStart", "whatsAppHold"};
  static const std::vector<std::string> people = {"people", "orderWait", "bookWait", "save"};
  static const std::vector<std::string> notify = {"notify"};
  static const std::vector<std::string> done = {"stamp", "progress", "people", "meetings"};
  switch (step) {
    case Step::connect: return connect;
    case Step::whatsapp: return whatsapp;
    case Step::people: return people;
    case Step::notify: return notify;
    case Step::done: return done;
    default: return none;
  }
}

// Erasing the handle makes isRunning() false at once. A name that is not there is ignored, so
// callers need not check first.
void OnboardingModel::cancelTask(const std::string& name) {
  if (auto found = tasks_.find(name); found != tasks_.end()) {
    found->second.cancel();
    tasks_.erase(found);
  }
}

std::vector<std::string> OnboardingModel::runningTasks() const {
  std::vector<std::string> names;
  // A finished task can still have its handle in the map, so being listed there is not enough to
  // count as running.
  for (const auto& [name, handle] : tasks_)
    if (!handle.isDone()) names.push_back(name);
  return names;
}

bool OnboardingModel::isRunning(const std::string& name) const {
  auto found = tasks_.find(name);
  return found != tasks_.end() && !found->second.isDone();
}

Task<void> OnboardingModel::pause(double seconds) { co_await clock_.sleep(fromSeconds(seconds)); }

// Turns a failed request into an empty answer, which callers treat as "nothing new" and ask again
// or keep what they have. Cancellation is rethrown; otherwise a cancelled poll would look like a
// failed one and go round again.
template <class T>
Task<std::optional<T>> OnboardingModel::tryGet(std::string path, client::QueryMap query) {
  std::optional<T> answer;
  try {
    answer = co_await client_.get<T>(std::move(path), query);
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    answer.reset();
  }
  co_return answer;
}

// A state that has not been read yet counts as not linked, as does a word outside these three.
bool OnboardingModel::whatsAppLinked() const {
  const auto& word = whatsAppState.get();
  return word && (*word == "connected" || *word == "linked" || *word == "open");
}

// Asks whether the answers have arrived, not what they are: googleConnected holding false is an
// answer. WhatsApp is left out, so a missing status there does not hold up the splash; load()
// starts a watch for it instead.
bool OnboardingModel::basicsAnswered() const {
  return profileAnswered.get() && googleConnected->has_value() && calendarConnected->has_value();
}

// Without Google the answer is welcome, whatever else is connected. With Google, the calendar and
// WhatsApp must both be there to skip to people; if one is missing or unknown, it is connect.
OnboardingStep OnboardingModel::firstStep() const {
  if (!googleConnected->value_or(false)) return Step::welcome;
  if (calendarConnected->value_or(false) && whatsAppLinked()) return Step::people;
  return Step::connect;
}

// Ignores a move to the step already showing and anything after completion, so a late timer cannot
// reopen setup. The calling task may be among those cancelled, as "fold" is when it moves to
// people, so in such tasks go() is the last call.
void OnboardingModel::go(Step next) {
  if (next == step.get() || completed.get()) return;
  Step leaving = step.get();
  for (const auto& name : stepTasks(leaving)) cancelTask(name);
  if (leaving == Step::whatsapp) link_.stopPolling();
  // Must come before enter(), because what enter() starts checks the current step;
  // whatsAppStart(), for one, gives up unless the step is whatsapp.
  put(step, next);
  logger().info("Onboarding step: " + std::string(rawValue(next)));
  enter(next);
}

// Besides go(), start() calls this for the step already showing, to bring back the tasks that
// stop() cancelled. It must therefore bear being run more than once for a step.
void OnboardingModel::enter(Step entered) {
  switch (entered) {
    case Step::splash: run("load", [this]() -> Task<void> { co_await load(); }); break;
    case Step::welcome: break;
    case Step::connect:
      checkCalendarFresh();
      if (calendarConnected->value_or(false)) runMeetings();
      break;
    case Step::whatsapp: enterWhatsApp(); break;
    case Step::people:
      run("people", [this]() -> Task<void> { co_await watchPeople(timing_.peoplePoll); });
      // Once this wait is over, takeOrder() accepts an order the service has not ranked. The flag
      // stays set, so coming back to the step does not begin the wait again.
      if (!orderWaitOver.get())
        run("orderWait", [this]() -> Task<void> {
          co_await pause(timing_.orderWait);
          put(orderWaitOver, true);
          takeOrder();
        });
      // Until this wait ends, an empty book is reported as still loading; afterwards
      // peopleWaiting() reports no wait even if the book is empty.
      if (!bookWaitOver.get())
        run("bookWait", [this]() -> Task<void> {
          co_await pause(timing_.bookWait);
          put(bookWaitOver, true);
        });
      break;
    // stop() leaves this flag alone, so an ask that was interrupted is cleared here and the step
    // can be answered again.
    case Step::notify: put(askingNotifications, false); break;
    case Step::done:
      stamp();
      run("progress", [this]() -> Task<void> { co_await watchProgress(); });
      // Uses the same task name as the people step with another interval. go() has already
      // cancelled the earlier one by the time this starts.
      run("people", [this]() -> Task<void> { co_await watchPeople(timing_.peoplePollOnDone); });
      if (calendarConnected->value_or(false)) runMeetings();
      break;
  }
}

// Connect leads to welcome; whatsapp and people both lead to connect. Refused while saving or
// folding, since those tasks finish with a go() of their own.
void OnboardingModel::goBack() {
  Step now = step.get();
  if (now != Step::connect && now != Step::whatsapp && now != Step::people) return;
  if (saving.get() || folding.get()) return;
  put(googleError, std::optional<std::string>());
  put(connectError, std::optional<std::string>());
  put(peopleError, std::optional<std::string>());
  go(now == Step::connect ? Step::welcome : Step::connect);
}

// The first call begins loading. A later one resumes after stop(): it restarts load() if an answer
// is still missing and the watch if WhatsApp is not linked, then re-enters the step. The splash is
// left out of that block because enter() starts load() for it.
void OnboardingModel::start() {
  if (completed.get()) return;
  if (!started_) {
    started_ = true;
    run("load", [this]() -> Task<void> { co_await load(); });
    return;
  }
  if (step.get() != Step::splash) {
    if (!basicsAnswered()) run("load", [this]() -> Task<void> { co_await load(); });
    if (!whatsAppLinked()) runWhatsAppWatch();
  }
  enter(step.get());
}

// Cancelled tasks do not reach the lines that would clear their flags, so the flags are cleared
// here; a leftover saving, for instance, would block the people step for good. Work started
// through guard_, such as photo deletions and the permission request, is not in tasks_ and goes
// on.
void OnboardingModel::stop() {
  for (auto& [name, handle] : tasks_) handle.cancel();
  tasks_.clear();
  link_.stopPolling();
  put(googlePressedAt, std::optional<OnboardingInstant>());
  put(calendarPressedAt, std::optional<OnboardingInstant>());
  put(googleStalled, false);
  put(calendarStalled, false);
  put(calendarChecking, false);
  put(folding, false);
  put(saving, false);
  stampInFlight_ = false;
}

// Repeats readBasics() until the profile, Google and calendar have answered. If the user has
// already moved on from the splash by then, the step is left where it is.
Task<void> OnboardingModel::load() {
  const auto startedAt = clock_.wallNow();
  while (true) {
    co_await checkCancelled();
    co_await readBasics();
    if (completed.get()) co_return;
    if (basicsAnswered()) {
      if (step.get() == Step::splash) go(firstStep());
      if (!whatsAppLinked()) runWhatsAppWatch();
      co_return;
    }
    // Lets the user past a splash whose answers are slow. The loop goes on after the move, since
    // "load" is not a task that go() cancels. The time is checked between rounds, not by a timer
    // of its own.
    if (step.get() == Step::splash && clock_.wallNow() - startedAt >= fromSeconds(timing_.splashCap))
      go(Step::welcome);
    co_await pause(timing_.poll);
  }
}

// Asks just for what is still unknown, so a later round repeats the requests that failed and not
// those that were answered.
Task<void> OnboardingModel::readBasics() {
  if (!profileAnswered.get()) {
    auto profile = co_await tryGet<api::ProfileResponse>("/profile");
    if (profile) {
      put(profileAnswered, true);
      if (!accountEmail->has_value()) put(accountEmail, profile->email);
      // An account that was already set up ends here without showing a step. setupBegan_ tells
      // that case from this run's own stamp, which also makes the profile read as onboarded but
      // must leave the done step on screen.
      if (profile->onboarded && !setupBegan_) {
        if (!completed.get()) {
          put(completed, true);
          onComplete();
        }
        co_return;
      }
    }
  }
  if (!googleConnected->has_value()) {
    auto google = co_await tryGet<api::GoogleStatusResponse>("/connect/google/status");
    if (google) {
      // Checked again because a sign-in may have finished during the request; an older "not
      // connected" must not replace its true.
      if (!googleConnected->has_value()) put(googleConnected, std::optional<bool>(google->connected));
      if (google->email) put(accountEmail, google->email);
    }
  }
  if (!calendarConnected->has_value()) {
    auto calendar = co_await tryGet<api::ConnectionStatusResponse>("/connect/gcal/status");
    if (calendar && !calendarConnected->has_value()) put(calendarConnected, std::optional<bool>(calendar->connected));
  }
  if (!whatsAppState->has_value()) co_await readWhatsAppStatus();
}

// ---------------------------------------------------------------------------------------------
// Welcome and connect.

std::string OnboardingModel::welcomeTitle() const {
  // The same test as in continueFromWelcome(), so the button says "Continue" exactly when a press
  // moves on without a new sign-in. Change the two together.
  if (googleConnected->value_or(false) && !googlePressedAt->has_value()) return "Continue";
  if (googleStalled.get()) return "Try again";
  return "Continue with Google";
}

bool OnboardingModel::welcomeWaiting() const { return googlePressedAt->has_value() && !googleStalled.get(); }

void OnboardingModel::continueFromWelcome() {
  put(googleError, std::optional<std::string>());
  if (googleConnected->value_or(false) && !googlePressedAt->has_value()) {
    go(Step::connect);
    return;
  }
  // The time is recorded before connect() so that an answer arriving during that call still finds
  // the press. The timer started afterwards is harmless in that case, because staleTimer() looks
  // for a pending press before marking a stall.
  put(googlePressedAt, std::optional<OnboardingInstant>(clock_.wallNow()));
  put(googleStalled, false);
  oauth_.connect(OAuthService::google, {}, std::nullopt);
  run("stale-google", [this]() -> Task<void> { co_await staleTimer(OAuthService::google); });
}

void OnboardingModel::oauthConnected(OAuthService service) {
  if (service == OAuthService::google) {
    cancelTask("stale-google");
    // Read before the press is cleared below. A sign-in with no press behind it updates the
    // account but does not move the user off the welcome step.
    bool pressed = googlePressedAt->has_value();
    put(googleConnected, std::optional<bool>(true));
    put(googlePressedAt, std::optional<OnboardingInstant>());
    put(googleStalled, false);
    put(googleError, std::optional<std::string>());
    // The callback names the service and nothing more, so the account's email is asked for
    // separately.
    run("account", [this]() -> Task<void> { co_await refreshAccount(); });
    if (pressed && step.get() == Step::welcome) go(Step::connect);
  } else if (service == OAuthService::gcal) {
    calendarDidConnect();
  }
}

void OnboardingModel::oauthFailed(OAuthService service, const std::string& message) {
  std::string sentence = OnboardingCopy::signInFailure(message);
  if (service == OAuthService::google) {
    cancelTask("stale-google");
    // A Google failure that nobody is waiting for, away from the welcome step, is dropped and
    // leaves no error behind.
    if (!googlePressedAt->has_value() && step.get() != Step::welcome) return;
    put(googlePressedAt, std::optional<OnboardingInstant>());
    put(googleStalled, false);
    put(googleError, std::optional<std::string>(sentence));
  } else if (service == OAuthService::gcal) {
    cancelTask("stale-gcal");
    // Without this, the status poll would go on asking about a sign-in that has already failed.
    // Clearing the press would also end it, but not until its next round.
    cancelTask("calendarPoll");
    put(calendarPressedAt, std::optional<OnboardingInstant>());
    put(calendarStalled, false);
    put(connectError, std::optional<std::string>(sentence));
  }
}

// Marks the press as stalled but does not clear it, so a sign-in that completes late still counts
// as pressed and moves on from welcome.
Task<void> OnboardingModel::staleTimer(OAuthService service) {
  co_await pause(timing_.pressStale);
  if (service == OAuthService::google && googlePressedAt->has_value()) put(googleStalled, true);
  if (service == OAuthService::gcal && calendarPressedAt->has_value()) put(calendarStalled, true);
}

// Success can be heard of in two ways, the sign-in callback or the status poll. Whichever comes
// first runs calendarDidConnect(), which cancels the other's timer and poll.
void OnboardingModel::connectCalendar() {
  put(connectError, std::optional<std::string>());
  if (calendarConnected->value_or(false)) return;
  put(calendarPressedAt, std::optional<OnboardingInstant>(clock_.wallNow()));
  put(calendarStalled, false);
  oauth_.connect(OAuthService::gcal, {}, std::nullopt);
  run("stale-gcal", [this]() -> Task<void> { co_await staleTimer(OAuthService::gcal); });
  run("calendarPoll", [this]() -> Task<void> { co_await pollCalendarWhilePressed(); });
}

// Waits before its first question, since a sign-in just opened cannot be finished yet. A stall
// does not end the poll, because the press is still recorded; a failure, a connection or stop()
// does.
Task<void> OnboardingModel::pollCalendarWhilePressed() {
  while (true) {
    co_await checkCancelled();
    co_await pause(timing_.poll);
    if (!calendarPressedAt->has_value() || calendarConnected->value_or(false)) co_return;
    auto answer = co_await tryGet<api::ConnectionStatusResponse>("/connect/gcal/status");
    if (answer && answer->connected) {
      calendarDidConnect();
      co_return;
    }
  }
}

// Asks for a refreshed status in one task while a second limits how long the row shows as
// checking. If the limit comes first the row stops waiting, but a later "connected" is still
// taken.
void OnboardingModel::checkCalendarFresh() {
  if (calendarConnected->value_or(false)) return;
  put(calendarChecking, true);
  run("calendarFresh", [this]() -> Task<void> {
    client::QueryMap fresh{{"refresh", "true"}};
    auto answer = co_await tryGet<api::ConnectionStatusResponse>("/connect/gcal/status", fresh);
    // The step may have been left while the request was out. Returning here keeps a cancelled
    // check from changing fields that a newer one may be using.
    bool cancelled = co_await cancellationRequested();
    if (cancelled) co_return;
    if (answer && answer->connected) {
      calendarDidConnect();
    } else if (answer && !calendarConnected->has_value()) {
      put(calendarConnected, std::optional<bool>(false));
    }
    put(calendarChecking, false);
  });
  run("calendarFreshCap", [this]() -> Task<void> {
    co_await pause(timing_.freshCalendarWait);
    put(calendarChecking, false);
  });
}

// Reached from the callback, the press poll and the fresh check, so it clears the traces of each
// and can be run twice without harm.
void OnboardingModel::calendarDidConnect() {
  cancelTask("stale-gcal");
  cancelTask("calendarPoll");
  put(calendarConnected, std::optional<bool>(true));
  put(calendarPressedAt, std::optional<OnboardingInstant>());
  put(calendarStalled, false);
  put(calendarChecking, false);
  put(connectError, std::optional<std::string>());
  // These two steps have "meetings" among the tasks cancelled on leaving. Elsewhere the watch is
  // not started, and enter() begins it when connect or done is next shown.
  if (step.get() == Step::connect || step.get() == Step::done) runMeetings();
}

Task<void> OnboardingModel::refreshAccount() {
  auto answer = co_await tryGet<api::GoogleStatusResponse>("/connect/google/status");
  if (answer && answer->email) put(accountEmail, answer->email);
}

// Needs both the calendar and WhatsApp. The folding flag stops a second press from starting over
// and keeps goBack() away until the move is made.
void OnboardingModel::continueFromConnect() {
  if (!calendarConnected->value_or(false) || !whatsAppLinked() || folding.get()) return;
  put(folding, true);
  run("fold", [this]() -> Task<void> {
    co_await pause(timing_.fold);
    put(folding, false);
    go(Step::people);
  });
}

void OnboardingModel::clearConnectError() { put(connectError, std::optional<std::string>()); }

void OnboardingModel::linkWhatsApp() {
  clearConnectError();
  go(Step::whatsapp);
}

std::string OnboardingModel::accountText() const {
  // Spaces and tabs go from both ends; line breaks stay.
  std::string text = text::asciiLower(std::string(text::trimSpacesAndTabs(accountEmail->value_or(""))));
  // A missing address, or one of nothing but spaces, reads as "Signed in".
  return text.empty() ? std::string("Signed in") : text;
}

std::string OnboardingModel::calendarText() const {
  if (calendarConnected->value_or(false)) {
    if (meetings->empty()) return "Connected";
    // readMeetings() sorts by start time, so the front is the earliest meeting that has not ended.
    const auto& first = meetings->front();
    return "Next up: " + first.title + ", " + meetingTime(first.start);
  }
  if (calendarPressedAt->has_value() && !calendarStalled.get()) return "Finish in your browser.";
  return "See your day and change it from Vorn.";
}

std::string OnboardingModel::meetingTime(OnboardingInstant start) const {
  // Built anew for each call so that the present time and the 24-hour setting are those of the
  // moment.
  design::WhenFormatter when{clock_.wallNow(), calendar_, uses24Hour_()};
  return when.time(start);
}

// The order of the tests sets the precedence: connected wins, then a press still in hand, then a
// running check. A stalled press falls through, so the row can be acted on again.
OnboardingRowState OnboardingModel::calendarRow() const {
  if (calendarConnected->value_or(false)) return RowState::ok;
  if (calendarPressedAt->has_value() && !calendarStalled.get()) return RowState::wait;
  if (calendarChecking.get()) return RowState::wait;
  return RowState::act;
}

// ---------------------------------------------------------------------------------------------
// Meetings.

void OnboardingModel::runMeetings() {
  run("meetings", [this]() -> Task<void> { co_await watchMeetings(); });
}

// Has no end of its own; it stops when the task is cancelled, by leaving the step or by stop().
Task<void> OnboardingModel::watchMeetings() {
  while (true) {
    co_await checkCancelled();
    co_await readMeetings();
    co_await pause(timing_.meetingsPoll);
  }
}

Task<void> OnboardingModel::readMeetings() {
  const auto now = clock_.wallNow();
  const auto dayStart = calendar_.startOfDay(now);
  // The end comes from the calendar and not from adding 24 hours, because a day on which the
  // clocks change is 23 or 25 hours long.
  const auto dayEnd = calendar_.addingDays(dayStart, 1);
  if (dayEnd <= dayStart) co_return;
  client::QueryMap query{{"start_ms", std::to_string(epochMilliseconds(dayStart))},
                         {"end_ms", std::to_string(epochMilliseconds(dayEnd))}};
  auto answer = co_await tryGet<api::CalendarEventsResponse>("/calendar/events", query);
  // A failed read keeps the list from before and leaves meetingsLoaded as it was, so "not loaded"
  // stays distinct from "loaded and empty".
  if (!answer) co_return;
  std::vector<const api::CalendarEvent*> kept;
  // Tests the end and not the start: at 10:15 a meeting from 10:00 to 10:30 is kept. The pointers
  // refer to events inside `answer`, which lives until the function returns.
  for (const auto& event : answer->events)
    if (!event.allDay && event.status != "cancelled" && fromMilliseconds(event.endMs) > now) kept.push_back(&event);
  // Stable, so meetings that start together stay in the order the service gave them.
  std::stable_sort(kept.begin(), kept.end(), [](auto* a, auto* b) { return a->startMs < b->startMs; });
  std::vector<Meeting> list;
  list.reserve(kept.size());
  for (const auto* event : kept) list.push_back({event->id, event->title, fromMilliseconds(event->startMs)});
  put(meetings, std::move(list));
  put(meetingsLoaded, true);
}

// ---------------------------------------------------------------------------------------------
// WhatsApp.

OnboardingQRPhase OnboardingModel::qrPhase() const {
  using Kind = state::WhatsAppLinkState::Kind;
  const auto& link = link_.state.get();
  // The status read from the service outranks the link's own state. While whatsAppState says
  // "linking", for example, a code the link still holds is no longer shown.
  if (whatsAppLinked() || link.kind == Kind::linked) return QRPhase::of(QRPhase::Kind::linked);
  if (whatsAppState.get() == std::optional<std::string>("linking")) return QRPhase::of(QRPhase::Kind::linking);
  switch (link.kind) {
    case Kind::showing: return QRPhase::of(QRPhase::Kind::code, link.text);
    case Kind::failed: return QRPhase::of(QRPhase::Kind::failed, link.text);
    case Kind::linking: return QRPhase::of(QRPhase::Kind::linking);
    case Kind::linked: return QRPhase::of(QRPhase::Kind::linked);
    case Kind::expired: return QRPhase::of(QRPhase::Kind::expired);
    // Idle shows as preparing, so the moment before the link starts looks the same as waiting for
    // its first code.
    case Kind::idle:
    case Kind::preparing: break;
  }
  return QRPhase::of(QRPhase::Kind::preparing);
}

// Away from the whatsapp step the dot is idle until linked. On the step it is working for each
// phase but linked, a failed or expired code included.
design::DotPhase OnboardingModel::whatsAppStrip() const {
  if (whatsAppLinked()) return design::DotPhase::done;
  if (step.get() != Step::whatsapp) return design::DotPhase::idle;
  return qrPhase().kind == QRPhase::Kind::linked ? design::DotPhase::done : design::DotPhase::working;
}

// Entering when already linked starts no code; it shows the linked phase for a moment and goes
// back to connect.
void OnboardingModel::enterWhatsApp() {
  if (whatsAppLinked()) {
    run("whatsAppHold", [this]() -> Task<void> { co_await returnFromWhatsApp(); });
    return;
  }
  run("whatsAppStart", [this]() -> Task<void> { co_await whatsAppStart(); });
}

Task<void> OnboardingModel::whatsAppStart() {
  // An unknown status is read first, so no code is started for an account that turns out to be
  // linked or linking. The step is tested afterwards because it may have changed during that read.
  if (!whatsAppState->has_value()) co_await readWhatsAppStatus();
  bool cancelled = co_await cancellationRequested();
  if (cancelled || step.get() != Step::whatsapp || whatsAppLinked() ||
      whatsAppState.get() == std::optional<std::string>("linking"))
    co_return;
  co_await link_.start();
}

Task<void> OnboardingModel::readWhatsAppStatus() {
  auto answer = co_await tryGet<api::WhatsAppStatusResponse>("/whatsapp/status");
  if (!answer) co_return;
  // Compared with the state after the write so that whatsAppDidLink() runs on the change alone:
  // "linking" to "connected" triggers it, "connected" to "open" does not.
  bool before = whatsAppLinked();
  put(whatsAppState, std::optional<std::string>(answer->state));
  if (!before && whatsAppLinked()) whatsAppDidLink();
}

void OnboardingModel::runWhatsAppWatch() {
  run("whatsApp", [this]() -> Task<void> { co_await whatsAppWatch(); });
}

// Runs across steps, because its task is not in a step's list, and ends itself once linked. That
// is how a link made on the phone is noticed after the user has left the whatsapp step.
Task<void> OnboardingModel::whatsAppWatch() {
  while (true) {
    co_await checkCancelled();
    co_await readWhatsAppStatus();
    if (whatsAppLinked()) co_return;
    co_await pause(timing_.poll);
  }
}

// The code has done its work, so the link's polling stops on whatever step this is. Just the
// whatsapp step has a page to leave.
void OnboardingModel::whatsAppDidLink() {
  link_.stopPolling();
  if (step.get() == Step::whatsapp)
    run("whatsAppHold", [this]() -> Task<void> { co_await returnFromWhatsApp(); });
}

// The pause leaves the linked phase on screen before the page changes. The step is tested again
// after it, in case the user has moved.
Task<void> OnboardingModel::returnFromWhatsApp() {
  co_await pause(timing_.linkedHold);
  if (step.get() == Step::whatsapp) go(Step::connect);
}

void OnboardingModel::refreshCode() {
  if (step.get() != Step::whatsapp || whatsAppLinked()) return;
  // Shares its name with the task enterWhatsApp() starts, so leaving the step cancels it too. It
  // goes straight to the link, without reading the status first.
  run("whatsAppStart", [this]() -> Task<void> { co_await link_.start(); });
}

// ---------------------------------------------------------------------------------------------
// People.

std::vector<OnboardingPerson> OnboardingModel::people() const {
  // Pointers into the book, put in the saved order and then copied into the returned list, so the
  // result does not depend on the book afterwards.
  std::vector<const api::DontReadPerson*> entries;
  entries.reserve(book->size());
  for (const auto& entry : book.get()) entries.push_back(&entry);
  auto ordered = PeopleOrder::apply(order.get(), entries, [](const api::DontReadPerson* p) { return std::string_view(p->handle); });
  std::vector<Person> list;
  list.reserve(ordered.size());
  for (const auto* pointer : ordered) {
    const auto& entry = *pointer;
    Person person{entry.handle, entry.name, std::nullopt, false, false};
    // A person counts as hidden through the service's own notRead or a mark made here. The photo
    // is left out for notRead people and for those whose photo was dropped.
    if (!entry.notRead && !droppedPhotos->count(entry.handle)) person.photo = entry.avatar;
    person.isHidden = entry.notRead || hidden->count(entry.handle) > 0;
    person.isImportant = important->count(entry.handle) > 0;
    list.push_back(std::move(person));
  }
  return list;
}

// With people in the book, the wait is for an order. With none, it is for the book, until
// bookWaitOver is set.
std::optional<PeopleWaiting> OnboardingModel::peopleWaiting() const {
  if (!book->empty()) return order->has_value() ? std::nullopt : std::optional(PeopleWaiting::order);
  return bookWaitOver.get() ? std::nullopt : std::optional(PeopleWaiting::book);
}

std::vector<OnboardingPerson> OnboardingModel::whoIsWho() const {
  std::vector<Person> list;
  for (const auto& entry : book.get()) {
    // Leaves out people without a last message time, a missing one counting as 0, and those hidden
    // by the service or here. The list keeps the book's order, not the one fixed by takeOrder().
    if (entry.lastMs.value_or(0) <= 0 || entry.notRead || hidden->count(entry.handle)) continue;
    Person person{entry.handle, entry.name, std::nullopt, important->count(entry.handle) > 0, false};
    if (!droppedPhotos->count(entry.handle)) person.photo = entry.avatar;
    list.push_back(std::move(person));
  }
  return list;
}

Task<void> OnboardingModel::readPeople() {
  auto answer = co_await tryGet<api::DontReadPeopleResponse>("/dont-read/people");
  if (!answer) co_return;
  put(book, std::move(answer->people));
  // Both the book and ranked must be in place before takeOrder(), which reads the two together.
  put(ranked, static_cast<bool>(answer->ranked));
  takeOrder();
}

Task<void> OnboardingModel::watchPeople(double every) {
  while (true) {
    co_await checkCancelled();
    co_await readPeople();
    co_await pause(every);
  }
}

// Fixes the order in which people are listed, so later polls do not move rows about. An unranked
// order is accepted just when the wait is over, and an empty book sets none.
void OnboardingModel::takeOrder() {
  if (!ranked.get() && !orderWaitOver.get()) return;
  std::vector<std::string> handles;
  handles.reserve(book->size());
  for (const auto& entry : book.get()) handles.push_back(entry.handle);
  if (handles.empty()) return;
  if (!order->has_value()) {
    put(order, std::optional<PeopleOrder>(PeopleOrder{std::move(handles), ranked.get()}));
  } else if (!order.get()->ranked && ranked.get() && important->size() + hidden->size() == 0) {
    put(order, std::optional<PeopleOrder>(PeopleOrder{std::move(handles), true}));
  }
}

bool OnboardingModel::isHidden(const std::string& handle) const {
  if (hidden->count(handle)) return true;
  for (const auto& entry : book.get())
    if (entry.handle == handle) return entry.notRead;
  return false;
}

void OnboardingModel::toggleImportant(const std::string& handle) {
  // Marks are closed during a save, which works from copies taken at its start; a change made now
  // would not be sent.
  if (isHidden(handle) || saving.get()) return;
  edit(important, [&](std::set<std::string>& set) {
    // erase() returns 0 when the handle was absent, and that is the case in which it is added.
    if (!set.erase(handle)) set.insert(handle);
  });
  // Undoing the last mark brings the count back to zero, so a ranked order that arrived in the
  // meantime can be taken now.
  takeOrder();
}

void OnboardingModel::toggleDontRead(const std::string& handle) {
  if (saving.get()) return;
  const api::DontReadPerson* entry = nullptr;
  for (const auto& candidate : book.get())
    if (candidate.handle == handle) {
      entry = &candidate;
      break;
    }
  // A person the service already does not read cannot be switched back here, and a handle that has
  // left the book is ignored.
  if (!entry || entry->notRead) return;
  // Done before the edit, while the mark is still absent. The name is kept because the person may
  // leave the book before the save, and saveBody() then has no other source for it.
  if (!hidden->count(handle)) {
    hiddenLabels_[handle] = entry->name;
    dropPhoto(*entry);
  }
  edit(hidden, [&](std::set<std::string>& set) {
    if (!set.erase(handle)) set.insert(handle);
  });
  takeOrder();
}

// Hides the photo at once and asks the service to delete it. Taking the mark off does not bring
// the photo back, since handles are added to droppedPhotos here and not removed.
void OnboardingModel::dropPhoto(const api::DontReadPerson& entry) {
  edit(droppedPhotos, [&](std::set<std::string>& set) { set.insert(entry.handle); });
  // insert() reports false for a handle already there, so switching a mark on and off sends a
  // single deletion.
  if (!droppedAsked_.insert(entry.handle).second) return;
  auto key = api::encodePathSegment(entry.photoKey);
  if (!key) {
    logger().notice("A photo key could not be placed in a path; its deletion was not asked");
    return;
  }
  auto request = client::APIRequest::del("/dont-read/people/" + *key + "/avatar");
  // Run through guard_ and not as a named task, so leaving the step does not cancel it. A failure
  // is ignored and not retried.
  guard_.spawn(executor_, [this, request]() -> Task<void> {
    try {
      co_await client_.send(request);
    } catch (...) {
    }
  });
}

void OnboardingModel::savePeople() {
  if (saving.get()) return;
  put(peopleError, std::optional<std::string>());
  put(saving, true);
  // The task works from copies, because the people poll goes on during the save and may replace
  // the book.
  run("save", [this, list = people(), hiddenSnapshot = hidden.get(), bookSnapshot = book.get()]() -> Task<void> {
    co_await saveBody(list, hiddenSnapshot, bookSnapshot);
  });
}

Task<void> OnboardingModel::saveBody(std::vector<Person> list, std::set<std::string> hiddenSnapshot,
                                     std::vector<api::DontReadPerson> bookSnapshot) {
  // Every Don't read mark goes out before the release: the listed people in list order, then
  // marked people who have left the list (unless the service already does not read them).
  std::vector<api::Choice> choices;
  std::set<std::string> listed;
  for (const auto& person : list) {
    listed.insert(person.id);
    if (hiddenSnapshot.count(person.id))
      choices.push_back({person.id, api::Choice::Kind(api::Choice::Kind::Case::person), person.name});
  }
  for (const auto& handle : hiddenSnapshot) {
    // People on the list were dealt with above; without this test they would be sent twice.
    if (listed.count(handle)) continue;
    bool notRead = std::any_of(bookSnapshot.begin(), bookSnapshot.end(),
                               [&](const api::DontReadPerson& e) { return e.handle == handle && e.notRead; });
    if (notRead) continue;
    std::optional<std::string> label;
    if (auto found = hiddenLabels_.find(handle); found != hiddenLabels_.end()) label = found->second;
    choices.push_back({handle, api::Choice::Kind(api::Choice::Kind::Case::person), label});
  }
  std::vector<client::APIRequest> tiers;
  for (const auto& person : list) {
    // Hiding wins over Important, so a person marked both ways gets the Don't read choice and no
    // tier.
    if (!person.isImportant || person.isHidden) continue;
    auto segment = api::encodePathSegment(person.id);
    // A handle that cannot go in a path loses its own mark, and the rest of the save goes on.
    if (!segment) {
      logger().notice("One Important mark was skipped: its handle cannot be placed in a path");
      continue;
    }
    tiers.push_back(client::putJSON("/people/" + *segment + "/tier",
                                    api::TierEdit{api::TierEdit::Tier(api::TierEdit::Tier::Case::important)}));
  }

  bool failed = false;
  try {
    // Sent one at a time, and the first failure skips the rest, so the release goes out just when
    // the marks before it were accepted. Trying again sends the whole set from the start.
    for (const auto& choice : choices) co_await client_.send(client::postJSON("/dont-read", choice));
    for (const auto& request : tiers) co_await client_.send(request);
    co_await client_.send(client::APIRequest::post("/onboarding/history/release"));
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    failed = true;
  }
  // After stop() the saving flag is already cleared and may belong to a newer save, so a cancelled
  // one leaves without writing.
  bool cancelled = co_await cancellationRequested();
  if (cancelled) co_return;
  if (failed) {
    put(saving, false);
    put(peopleError, std::optional<std::string>(std::string(saveFailed)));
    co_return;
  }
  // A local copy keeps the function alive across the await.
  auto ask = notifications_.status;
  std::optional<bool> status;
  try {
    status = co_await ask();
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    status.reset();
  }
  cancelled = co_await cancellationRequested();
  if (cancelled) co_return;
  put(saving, false);
  // An unknown status is put down as on for now, and the notify step then writes the real answer.
  put(notificationsOn, status.value_or(true));
  // Tests whether there is an answer, not whether it is yes: a known "denied" goes to done just as
  // "allowed" does, and an unknown status goes to notify.
  go(status ? Step::done : Step::notify);
}

// ---------------------------------------------------------------------------------------------
// Notify.

void OnboardingModel::allowNotifications() {
  if (step.get() != Step::notify || askingNotifications.get()) return;
  put(askingNotifications, true);
  // The request and the wait below race, and the first to finish moves on. The request runs
  // through guard_ because go() cancels the "notify" task alone, so an answer given after the move
  // still corrects notificationsOn.
  guard_.spawn(executor_, [this]() -> Task<void> {
    auto request = notifications_.request;
    bool allowed = false;
    try {
      allowed = co_await request();
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
      allowed = false;
    }
    put(notificationsOn, allowed);
    notificationsAnswered();
  });
  run("notify", [this]() -> Task<void> {
    co_await pause(timing_.notifyWait);
    notificationsAnswered();
  });
}

void OnboardingModel::notificationsAnswered() {
  // Whichever side of the race comes second finds the step changed or the flag cleared, and does
  // nothing.
  if (step.get() != Step::notify || !askingNotifications.get()) return;
  put(askingNotifications, false);
  go(Step::done);
}

void OnboardingModel::skipNotifications() {
  // Refused during an ask, so that a skip cannot write "off" over an answer about to arrive.
  if (step.get() != Step::notify || askingNotifications.get()) return;
  put(notificationsOn, false);
  go(Step::done);
}

// ---------------------------------------------------------------------------------------------
// Done: stamp, progress, finish.

void OnboardingModel::stamp() {
  // Called both on entering done and from openVorn(), so a stamp that is saved or under way must
  // not be started again.
  if (stamped.get() || stampInFlight_ || completed.get()) return;
  // Set before the request goes out, since from then on readBasics() may see an onboarded profile
  // that this run itself caused.
  setupBegan_ = true;
  stampInFlight_ = true;
  run("stamp", [this]() -> Task<void> { co_await stampBody(); });
}

// Tries until the mark is saved or the task is cancelled, pausing between tries. stampFailed stays
// set during the retries and is cleared by the success.
Task<void> OnboardingModel::stampBody() {
  try {
    while (true) {
      co_await checkCancelled();
      bool ok = co_await saveOnboarded();
      if (ok) {
        stampInFlight_ = false;
        put(stamped, true);
        put(stampFailed, false);
        // Read after the save, so pressing open while the stamp is under way still takes effect:
        // setup then completes here, and onSetUp() is not called.
        if (!openAfterStamp_) {
          onSetUp();
        } else if (!completed.get()) {
          put(completed, true);
          onComplete();
        }
        co_return;
      }
      co_await checkCancelled();
      put(stampFailed, true);
      co_await pause(timing_.stampRetry);
    }
  } catch (const CancelledError&) {
    // Without this, stamp() would take the cancelled attempt for one still running and refuse a
    // new one when the step is entered again.
    stampInFlight_ = false;
    throw;
  }
}

// One attempt with its own short retries, bounded by backendWait. False means giving up for now;
// stampBody() decides when to try again.
Task<bool> OnboardingModel::saveOnboarded() {
  const auto deadline = clock_.wallNow() + fromSeconds(timing_.backendWait);
  while (true) {
    std::optional<client::VornClientError> putError;
    try {
      co_await client_.send(client::APIRequest::putBody("/profile", R"({"onboarded":true})"));
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
      putError = client::VornClientError::from(std::current_exception());
    }
    if (!putError) co_return true;
    // An error does not prove that the save failed, as the reply may have been lost on the way.
    // The profile is read back, and if it is already onboarded the attempt counts as a success.
    auto profile = co_await tryGet<api::ProfileResponse>("/profile");
    if (profile && profile->onboarded) co_return true;
    bool transient = putError->is(client::VornClientError::Kind::unreachable) ||
                     putError->is(client::VornClientError::Kind::timedOut);
    // The coming pause is counted in. With a wait of 30 s and a retry of 2 s, a failure at 27 s is
    // retried, since 29 is within 30, but one at 29 s is not. Errors other than unreachable or
    // timed out are not repeated here.
    if (!transient || clock_.wallNow() + fromSeconds(timing_.backendRetry) > deadline) co_return false;
    bool slept = true;
    try {
      co_await pause(timing_.backendRetry);
    } catch (const CancelledError&) {
      slept = false;
    }
    // A cancelled pause comes out as false; stampBody() checks for cancellation right after, so it
    // is not shown as a failed stamp.
    if (!slept) co_return false;
  }
}

Task<void> OnboardingModel::watchProgress() {
  while (true) {
    co_await checkCancelled();
    auto answer = co_await tryGet<api::ReadinessProgress>("/onboarding/progress");
    if (answer) put(progress, answer);
    // Judged from the stored progress, not from this round's answer, so a failed read keeps the
    // pace of the last known phase.
    bool ready = progress->has_value() && progress.get()->phase.value() == api::ReadinessProgress::Phase::Case::ready;
    co_await pause(ready ? timing_.progressIdle : timing_.progressBusy);
  }
}

void OnboardingModel::openVorn() {
  if (step.get() != Step::done || completed.get()) return;
  if (!stamped.get()) {
    // Set before stamp(), which returns at once if a stamp is already running; that running one
    // then sees the flag and completes setup when it succeeds.
    openAfterStamp_ = true;
    put(openingVorn, true);
    stamp();
    return;
  }
  put(completed, true);
  onComplete();
}

bool OnboardingModel::shortcutPressed() {
  if (step.get() != Step::done || !progress->has_value()) return true;
  const auto& p = *progress.get();
  // Opens when the reading is finished or capped. The press is reported as handled in either case,
  // so true does not mean that anything opened.
  if (p.phase.value() == api::ReadinessProgress::Phase::Case::ready || p.capped) openVorn();
  return true;
}

OnboardingReadiness OnboardingModel::readiness() const {
  Readiness out;
  // Without progress the defaults of Readiness are returned.
  if (!progress->has_value()) return out;
  const auto& p = *progress.get();
  using Case = api::ReadinessProgress::Phase::Case;
  switch (p.phase.value()) {
    case Case::reading:
      out.kind = Readiness::Kind::reading;
      out.minutes = state::ReadinessWords::aboutMinutes(p.minutes);
      // A total below 1 gives 0 and avoids dividing by zero. More chats read than the total is
      // held at 1.0.
      out.fraction = p.chatsTotal < 1 ? 0.0 : std::min(1.0, double(p.chatsRead) / double(p.chatsTotal));
      out.count = state::ReadinessWords::conversationsRead(p.chatsRead, p.chatsTotal);
      return out;
    case Case::ready:
      out.kind = Readiness::Kind::ready;
      out.summary = state::ReadinessWords::openSummary(p.needsYou, p.waitingOnOthers);
      return out;
    default:
      out.count = state::ReadinessWords::messagesSoFar(p.messages);
      return out;
  }
}

// Gives each stage its own stretch of the bar: 0.02 with no progress known, 0.06 before reading
// has a total, 0.1 to 1.0 while reading, and 1.0 when ready or capped. With 30 of 120 chats read
// it is 0.25 * 0.9 + 0.1 = 0.325.
double OnboardingModel::preparedFraction() const {
  if (!progress->has_value()) return 0.02;
  const auto& p = *progress.get();
  using Case = api::ReadinessProgress::Phase::Case;
  if (p.phase.value() == Case::ready || p.capped) return 1.0;
  if (p.phase.value() == Case::reading && p.chatsTotal >= 1)
    return std::min(1.0, double(p.chatsRead) / double(p.chatsTotal)) * 0.9 + 0.1;
  return 0.06;
}

// Within a step, work in hand is tested before an error, so an old error does not show while a new
// try is running.
design::ZuduviMood OnboardingModel::mood() const {
  using Mood = design::ZuduviMood;
  switch (step.get()) {
    case Step::splash: return Mood::idle;
    case Step::welcome:
      if (welcomeWaiting()) return Mood::thinking;
      return googleError->has_value() ? Mood::concerned : Mood::idle;
    case Step::connect:
      if (calendarRow() == RowState::wait) return Mood::thinking;
      // Tested before the error, so once both accounts are connected an error left from an earlier
      // try no longer shows.
      if (calendarConnected->value_or(false) && whatsAppLinked()) return Mood::happy;
      return connectError->has_value() ? Mood::concerned : Mood::idle;
    case Step::whatsapp:
      switch (qrPhase().kind) {
        case QRPhase::Kind::failed: return Mood::concerned;
        case QRPhase::Kind::linking: return Mood::thinking;
        case QRPhase::Kind::linked: return Mood::happy;
        default: return Mood::idle;
      }
    case Step::people:
      if (saving.get()) return Mood::thinking;
      return peopleError->has_value() ? Mood::concerned : Mood::idle;
    case Step::notify: return askingNotifications.get() ? Mood::thinking : Mood::idle;
    case Step::done: return stampFailed.get() ? Mood::concerned : Mood::happy;
  }
  return Mood::idle;
}

}  // namespace vorn::surfaces
