#pragma once
// OnboardingModel: the first-run state machine. It reads what the service already knows, moves
// through splash, welcome, connect, whatsapp, people, notify and done, and runs each step's
// background work as named tasks that a step change or stop() cancels.
//
//   OnboardingModel model({client, clock, executor, oauth, link, {}, calendar, uses24h, ask});
//   model.onSetUp = [] { ... };  model.onComplete = [] { ... };
//   model.start();                // on every show; resumes where it stopped
//   model.continueFromWelcome();  // the steps' operations
//   model.stop();                 // on close; keeps the state
//
// Every observed field tells `changed` (and its own observers) only when a write changes it.
// Task bodies are bound to the model: once it is gone they are dropped where they wait.
// Main executor only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "api/wire/accounts.h"
#include "api/wire/contacts.h"
#include "client/api_client.h"
#include "design/calendar.h"
#include "design/containers.h"
#include "design/mascot.h"
#include "platform/notification_permission.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/signal.h"
#include "runtime/task.h"
#include "state/linking/whatsapp_link_model.h"
#include "state/signin/oauth_flow.h"

namespace vorn::surfaces {

using OnboardingInstant = std::chrono::system_clock::time_point;

enum class OnboardingStep { splash, welcome, connect, whatsapp, people, notify, done };
inline constexpr OnboardingStep allOnboardingSteps[] = {
    OnboardingStep::splash, OnboardingStep::welcome, OnboardingStep::connect, OnboardingStep::whatsapp,
    OnboardingStep::people, OnboardingStep::notify,  OnboardingStep::done};
std::string_view rawValue(OnboardingStep step);
std::optional<OnboardingStep> onboardingStepFrom(std::string_view raw);

// Seconds every onboarding loop reads.
struct OnboardingTiming {
  double poll = 2.0;
  double splashCap = 12.0;
  double pressStale = 45.0;
  double freshCalendarWait = 8.0;
  double linkedHold = 1.5;
  double fold = 0.7;
  double peoplePoll = 2.5;
  double peoplePollOnDone = 10.0;
  double orderWait = 20.0;
  double bookWait = 45.0;
  double meetingsPoll = 10.0;
  double progressBusy = 2.0;
  double progressIdle = 60.0;
  double stampRetry = 4.0;
  double notifyWait = 20.0;
  double backendWait = 45.0;
  double backendRetry = 1.0;
};

enum class OnboardingRowState { act, wait, ok };

struct OnboardingMeeting {
  std::string id;
  std::string title;
  OnboardingInstant start;
  bool operator==(const OnboardingMeeting&) const = default;
};

struct OnboardingPerson {
  std::string id;
  std::string name;
  std::optional<std::string> photo;
  bool isImportant = false;
  bool isHidden = false;
  bool operator==(const OnboardingPerson&) const = default;
};

// The listing order of the people step, once taken.
struct PeopleOrder {
  std::vector<std::string> handles;
  bool ranked = false;
  bool operator==(const PeopleOrder&) const = default;

  // No order: nothing. Else the ordered handles still present (first item of a handle wins),
  // then the items the order does not know, in their own order.
  template <class T, class H>
  static std::vector<T> apply(const std::optional<PeopleOrder>& order, const std::vector<T>& items, H handle) {
    std::vector<T> out;
    if (!order) return out;
    std::unordered_map<std::string_view, const T*> byHandle;
    byHandle.reserve(items.size());
    std::vector<std::string> keys;  // owns the handles when handle() gives copies
    keys.reserve(items.size());
    for (const auto& item : items) {
      keys.emplace_back(handle(item));
      byHandle.emplace(keys.back(), &item);
    }
    std::unordered_map<std::string_view, bool> known;
    known.reserve(order->handles.size());
    out.reserve(items.size());
    for (const auto& h : order->handles) {
      if (!known.emplace(h, true).second) continue;
      if (auto found = byHandle.find(h); found != byHandle.end()) out.push_back(*found->second);
    }
    std::unordered_map<std::string_view, bool> taken;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const std::string_view h = keys[i];
      if (known.count(h)) continue;
      if (!taken.emplace(h, true).second) continue;
      out.push_back(items[i]);
    }
    return out;
  }
};

enum class PeopleWaiting { book, order };

struct OnboardingQRPhase {
  enum class Kind { code, failed, preparing, linking, linked, expired };
  Kind kind = Kind::preparing;
  std::string text;  // code: the code; failed: the message
  static OnboardingQRPhase of(Kind kind, std::string text = {}) { return {kind, std::move(text)}; }
  bool operator==(const OnboardingQRPhase&) const = default;
};

struct OnboardingReadiness {
  enum class Kind { receiving, reading, ready };
  Kind kind = Kind::receiving;
  std::optional<std::string> count;    // receiving, reading
  std::optional<std::string> minutes;  // reading
  double fraction = 0;                 // reading
  std::string summary;                 // ready
  bool operator==(const OnboardingReadiness&) const = default;
};

// The notification permission as the notify step needs it.
struct NotificationAsk {
  // None while undecided, false when denied, true when allowed.
  std::function<Task<std::optional<bool>>()> status;
  // Asks; whether the user allowed (an error counts as no).
  std::function<Task<bool>()> request;

  // Over the platform seam; without one, undecided and every request a refusal.
  static NotificationAsk live(platform::NotificationPermission* permission);
};

namespace OnboardingCopy {
inline constexpr std::string_view privacyPolicyKey = "VornPrivacyPolicyURL";
// The privacy page when the configured text is an https URL with a host; else none.
std::optional<std::string> privacyPolicyURL(std::string_view configured);
// The short sentence shown for a sign-in failure message.
std::string signInFailure(const std::optional<std::string>& message);
}  // namespace OnboardingCopy

class OnboardingModel {
 public:
  using Step = OnboardingStep;
  using Timing = OnboardingTiming;
  using RowState = OnboardingRowState;
  using Meeting = OnboardingMeeting;
  using Person = OnboardingPerson;
  using QRPhase = OnboardingQRPhase;
  using Readiness = OnboardingReadiness;

  struct Deps {
    client::APIClient& client;
    VornClock& clock;
    Executor& executor;
    state::OAuthFlow& oauth;
    state::WhatsAppLinkModel& link;
    Timing timing;
    design::Calendar calendar;
    std::function<bool()> uses24Hour;
    NotificationAsk notifications;
  };

  static constexpr std::string_view saveFailed = "Couldn\u2019t save that. Try again.";

  explicit OnboardingModel(Deps deps);
  ~OnboardingModel();
  OnboardingModel(const OnboardingModel&) = delete;
  OnboardingModel& operator=(const OnboardingModel&) = delete;

  // Told after every change of an observed field.
  Signal<> changed;

  Observable<Step> step{Step::splash};
  Observable<std::optional<bool>> googleConnected;
  Observable<std::optional<bool>> calendarConnected;
  Observable<std::optional<std::string>> whatsAppState;
  Observable<bool> profileAnswered{false};
  Observable<std::optional<std::string>> accountEmail;
  Observable<std::optional<OnboardingInstant>> googlePressedAt;
  Observable<bool> googleStalled{false};
  Observable<std::optional<std::string>> googleError;
  Observable<std::optional<OnboardingInstant>> calendarPressedAt;
  Observable<bool> calendarStalled{false};
  Observable<bool> calendarChecking{false};
  Observable<std::optional<std::string>> connectError;
  Observable<bool> folding{false};
  Observable<std::vector<Meeting>> meetings;
  Observable<bool> meetingsLoaded{false};
  Observable<std::vector<api::DontReadPerson>> book;
  Observable<bool> ranked{false};
  Observable<std::optional<PeopleOrder>> order;
  Observable<bool> orderWaitOver{false};
  Observable<bool> bookWaitOver{false};
  Observable<std::set<std::string>> important;
  Observable<std::set<std::string>> hidden;
  Observable<std::set<std::string>> droppedPhotos;
  Observable<bool> saving{false};
  Observable<std::optional<std::string>> peopleError;
  Observable<bool> askingNotifications{false};
  Observable<bool> notificationsOn{true};
  Observable<bool> stamped{false};
  Observable<bool> stampFailed{false};
  Observable<bool> openingVorn{false};
  Observable<std::optional<api::ReadinessProgress>> progress;
  Observable<bool> completed{false};

  std::function<void()> onSetUp = [] {};
  std::function<void()> onComplete = [] {};

  state::OAuthFlow& oauth() { return oauth_; }
  state::WhatsAppLinkModel& link() { return link_; }
  const Timing& timing() const { return timing_; }
  bool setupBegan() const { return setupBegan_; }

  // Steps and lifecycle.
  void start();
  void stop();
  void go(Step next);
  void goBack();
  bool whatsAppLinked() const;

  // Welcome.
  std::string welcomeTitle() const;
  bool welcomeWaiting() const;
  void continueFromWelcome();

  // Connect.
  std::string accountText() const;
  std::string calendarText() const;
  RowState calendarRow() const;
  void connectCalendar();
  void continueFromConnect();
  void clearConnectError();
  void linkWhatsApp();  // the WhatsApp row: clears the error line, then goes to whatsapp

  // Meetings.
  Task<void> readMeetings();
  // A meeting's start as a clock time in this computer's 12- or 24-hour form.
  std::string meetingTime(OnboardingInstant start) const;

  // WhatsApp.
  QRPhase qrPhase() const;
  design::DotPhase whatsAppStrip() const;
  Task<void> readWhatsAppStatus();
  void refreshCode();

  // People.
  std::vector<Person> people() const;
  std::optional<PeopleWaiting> peopleWaiting() const;
  std::vector<Person> whoIsWho() const;
  Task<void> readPeople();
  void toggleImportant(const std::string& handle);
  void toggleDontRead(const std::string& handle);
  void savePeople();

  // Notify.
  void allowNotifications();
  void skipNotifications();

  // Done.
  void stamp();
  void openVorn();
  bool shortcutPressed();
  Readiness readiness() const;
  double preparedFraction() const;
  design::ZuduviMood mood() const;

  // The names of the registered tasks still running (for tests and diagnostics).
  std::vector<std::string> runningTasks() const;
  bool isRunning(const std::string& name) const;

  static const std::vector<std::string>& stepTasks(Step step);

 private:
  template <class T>
  void put(Observable<T>& field, std::type_identity_t<T> value) {
    if (field.set(std::move(value))) changed.emit();
  }
  template <class T, class F>
  void edit(Observable<T>& field, F&& fn) {
    field.modify(std::forward<F>(fn));
    changed.emit();
  }
  template <class F>
  void run(const std::string& name, F work) {
    if (auto found = tasks_.find(name); found != tasks_.end()) found->second.cancel();
    tasks_[name] = guard_.spawn(executor_, std::move(work));
  }
  void cancelTask(const std::string& name);
  Task<void> pause(double seconds);
  template <class T>
  Task<std::optional<T>> tryGet(std::string path, client::QueryMap query = {});

  void enter(Step entered);
  bool basicsAnswered() const;
  Step firstStep() const;
  Task<void> load();
  Task<void> readBasics();

  void oauthConnected(state::OAuthService service);
  void oauthFailed(state::OAuthService service, const std::string& message);
  Task<void> staleTimer(state::OAuthService service);
  Task<void> pollCalendarWhilePressed();
  void checkCalendarFresh();
  void calendarDidConnect();
  Task<void> refreshAccount();
  void runMeetings();
  Task<void> watchMeetings();

  void enterWhatsApp();
  void runWhatsAppWatch();
  Task<void> whatsAppWatch();
  void whatsAppDidLink();
  Task<void> returnFromWhatsApp();
  Task<void> whatsAppStart();

  Task<void> watchPeople(double every);
  void takeOrder();
  bool isHidden(const std::string& handle) const;
  void dropPhoto(const api::DontReadPerson& entry);
  Task<void> saveBody(std::vector<Person> list, std::set<std::string> hiddenSnapshot,
                      std::vector<api::DontReadPerson> bookSnapshot);
  void notificationsAnswered();

  Task<bool> saveOnboarded();
  Task<void> stampBody();
  Task<void> watchProgress();

  client::APIClient& client_;
  VornClock& clock_;
  Executor& executor_;
  state::OAuthFlow& oauth_;
  state::WhatsAppLinkModel& link_;
  Timing timing_;
  design::Calendar calendar_;
  std::function<bool()> uses24Hour_;
  NotificationAsk notifications_;

  std::map<std::string, TaskHandle<void>> tasks_;
  bool started_ = false;
  bool stampInFlight_ = false;
  bool openAfterStamp_ = false;
  bool setupBegan_ = false;
  std::set<std::string> droppedAsked_;
  // The name each Don't read person had in the book when marked.
  std::map<std::string, std::string> hiddenLabels_;
  OwnerGuard guard_;
};

}  // namespace vorn::surfaces
