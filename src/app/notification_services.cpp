/*
 * Connects four notifiers, for bookings, reminders, readiness and attention, to one notification
 * centre. The constructor fills each notifier's dependencies with callbacks into the centre, the
 * clock, the categories' registry and the shell, then builds the router and hooks it into the
 * centre. Posts leave through the centre's add, and responses come back through the router to the
 * notifier or shell hook concerned. The callbacks look at shell_ when they are called, and do
 * nothing or answer false while it or the wanted hook is unset.
 */
#include "app/notification_services.h"

#include "client/config.h"
#include "client/vorn_client.h"

namespace vorn::app {

namespace sn = services::notifications;
using platform::NotificationAuthorization;

namespace {
// Collects the message names of the delivered notifications; an entry without one, or whose value
// is not a string, is skipped. The centre is used again when the coroutine resumes, so it has to
// outlive it.
Task<std::vector<std::string>> deliveredNames(platform::NotificationCenter* centre) {
  std::vector<platform::NotificationEntry> entries = co_await centre->delivered();
  std::vector<std::string> names;
  for (const auto& entry : entries) {
    auto it = entry.request.userInfo.find(std::string(sn::keys::messageName));
    if (it == entry.request.userInfo.end()) continue;
    if (const auto* name = std::get_if<std::string>(&it->second)) names.push_back(*name);
  }
  co_return names;
}
}  // namespace

// The registry's callbacks take the centre's address from d_, so d_ has to be initialised before
// registry_.
NotificationServices::NotificationServices(Deps deps)
    : d_(std::move(deps)),
      registry_([centre = &d_.centre](std::vector<platform::NotificationCategory> set) {
        return centre->setCategories(std::move(set));
      },
                [centre = &d_.centre] { return deliveredNames(centre); }) {
  sn::BookingNotifier::Deps booking;
  booking.defaults = &d_.defaults;
  booking.client = sn::BookingClient::live(localService());
  // Registration is awaited first, so that the categories are in place when the request reaches
  // the centre. What add returns is passed back unchanged.
  booking.add = [this](platform::NotificationRequest request) -> Task<std::optional<std::string>> {
    co_await registry_.ensureRegistered();
    std::optional<std::string> refused = co_await d_.centre.add(std::move(request));
    co_return refused;
  };
  booking.delivered = sn::bookingDelivered(d_.centre);
  booking.remove = [this](std::vector<std::string> identifiers) -> Task<void> {
    if (!identifiers.empty()) co_await d_.centre.removeDelivered(std::move(identifiers));
  };
  booking.authorization = [this] { return d_.centre.status(); };
  booking.requestAuthorization = [this] { return d_.centre.request(); };
  booking.openDesk = [this] {
    if (shell_ && shell_->openAttention) shell_->openAttention(state::AttentionTarget::loops());
  };
  booking.screenLocked = [this] { return shell_ && shell_->screenLocked && shell_->screenLocked(); };
  booking.sleep = sn::monotonicSleep(d_.clock);
  booking.log = [this](std::string line) { d_.log(line, "bookings"); };
  bookings_ = std::make_unique<sn::BookingNotifier>(d_.executor, std::move(booking));

  sn::ReminderNotifier::Deps reminder;
  reminder.defaults = &d_.defaults;
  reminder.now = [clock = &d_.clock] { return clock->wallNow(); };
  reminder.client = sn::ReminderClient::live(localService());
  reminder.center = sn::ReminderCenter::live(d_.centre);
  reminder.authorization = [this] { return d_.centre.status(); };
  reminder.requestAuthorization = [this] { return d_.centre.request(); };
  reminder.isOnboarded = d_.isOnboarded;
  reminder.activate = [this] {
    if (shell_ && shell_->activate) shell_->activate();
  };
  // A "check" entry gets a category made for its message name; other kinds share the fixed
  // reminder category, once registration is done.
  reminder.category = [this](sn::ReminderFeed::Due due) -> Task<std::string> {
    if (due.kind == "check") {
      std::string category = co_await registry_.checkBackCategory(due.messageName);
      co_return category;
    }
    co_await registry_.ensureRegistered();
    co_return std::string(sn::categories::reminder);
  };
  // An awake display overrides sleep: with sleeping() true and the display awake, this is false.
  // Without a session, sleeping() alone decides. The attention notifier further down uses
  // sleeping() by itself.
  reminder.isAsleep = [this] { return d_.sleeping() && !(d_.session && d_.session->displayIsAwake()); };
  reminder.screenLocked = [this] { return shell_ && shell_->screenLocked && shell_->screenLocked(); };
  reminder.idleSeconds = [this] { return d_.idle.seconds(); };
  reminder.openDesk = [this](state::AttentionTarget target) {
    if (shell_ && shell_->openAttention) shell_->openAttention(std::move(target));
  };
  reminder.raise = [this](std::string id) {
    if (shell_ && shell_->raise) shell_->raise(std::move(id));
  };
  reminder.sleep = sn::continuousSleep(d_.clock);
  reminder.beatSleep = sn::continuousBeatSleep(d_.clock);
  reminder.log = [this](std::string line) { d_.log(line, "reminders"); };
  // Reminders drive the polling of bookings through this call, so bookings_ must exist before
  // reminders_ starts.
  reminder.bookings = [this] { return bookings_->poll(); };
  reminder.holdSleep = d_.holdSleep;
  reminders_ = std::make_unique<sn::ReminderNotifier>(d_.executor, std::move(reminder));

  sn::ReadyNotifier::Deps readiness;
  readiness.defaults = &d_.defaults;
  readiness.now = [clock = &d_.clock] { return clock->wallNow(); };
  readiness.fetch = [this] { return sn::ReadyNotifier::fetchProgress(localService()); };
  readiness.authorization = [this] { return d_.centre.status(); };
  readiness.requestAuthorization = [this] { return d_.centre.request(); };
  readiness.post = [this](std::string title, std::string body) -> Task<std::optional<std::string>> {
    co_await registry_.ensureRegistered();
    platform::NotificationRequest request;
    request.identifier = std::string(sn::ids::ready);
    request.title = std::move(title);
    request.body = std::move(body);
    request.sound = false;
    request.category = std::string(sn::categories::ready);
    std::optional<std::string> refused = co_await d_.centre.add(std::move(request));
    co_return refused;
  };
  readiness.sleep = sn::continuousSleep(d_.clock);
  ready_ = std::make_unique<sn::ReadyNotifier>(d_.executor, std::move(readiness));
  ready_->onReady = [this] {
    if (shell_ && shell_->ready) shell_->ready();
  };

  sn::AttentionNotifier::Deps attention;
  attention.defaults = &d_.defaults;
  attention.ledgerFile = d_.supportFolder / "attention-notification-receipts.json";
  attention.wallClock = [clock = &d_.clock] { return clock->wallNow(); };
  // Monotonic time as fractional seconds, so 90,500 ms becomes 90.5. Unlike wallClock, it does not
  // jump when the system time is set.
  attention.uptime = [clock = &d_.clock] {
    return std::chrono::duration<double>(clock->monotonicNow().time_since_epoch()).count();
  };
  attention.fetch = [this] { return sn::AttentionNotifier::fetchSnapshot(localService()); };
  // Two outcomes are made from the centre's status: whatever is not authorized, an undecided
  // status included, is reported as denied.
  attention.readAuthorization = [this]() -> Task<sn::AttentionAuthorization> {
    NotificationAuthorization status = co_await d_.centre.status();
    co_return status == NotificationAuthorization::authorized ? sn::AttentionAuthorization::authorized
                                                               : sn::AttentionAuthorization::denied;
  };
  // This copies the function, so it has to follow the assignment above; copied earlier it would be
  // empty.
  attention.requestAuthorization = attention.readAuthorization;  // nothing to ask on this desktop
  // Sets no category, and so does not wait for registration as the booking and ready posts do.
  attention.postAlert = [this](sn::AttentionNotifier::Alert alert) -> Task<std::optional<std::string>> {
    platform::NotificationRequest request;
    request.identifier = alert.identifier;
    request.title = std::move(alert.title);
    request.body = std::move(alert.body);
    request.sound = false;
    std::optional<std::string> refused = co_await d_.centre.add(std::move(request));
    co_return refused;
  };
  // Returns at once while the removal runs as a task under guard_. The identifiers are copied
  // first because the first call moves its list away, and the second needs the same one for alerts
  // still pending.
  attention.clearAlerts = [this] {
    guard_.spawn(d_.executor, [this]() -> Task<void> {
      std::vector<std::string> ids{std::string(sn::ids::attention)};
      std::vector<std::string> same = ids;
      co_await d_.centre.removeDelivered(std::move(ids));
      co_await d_.centre.removePending(std::move(same));
    });
  };
  attention.isAsleep = [this] { return d_.sleeping(); };
  attention.sleep = sn::continuousSleep(d_.clock);
  attention.beatSleep = sn::continuousBeatSleep(d_.clock);
  attention_ = std::make_unique<sn::AttentionNotifier>(d_.executor, std::move(attention));

  // The one response handler and will-present hook, installed before anything posts.
  sn::NotificationRouter::Ops ops;
  // The answer must be given at once, so only the routing is done here and the handling is posted
  // to the executor. False means the response has no reminder route. The route is captured by
  // value because the response may be gone by then, and guard_ ties the posted work to this
  // object's lifetime.
  ops.reminder = [this](const platform::NotificationResponse& response) {
    const auto& r = response.request;
    auto route = sn::ReminderPolicy::route(r.identifier, r.category, response.action, r.userInfo);
    if (!route) return false;
    d_.executor.post(guard_.bind([this, route = *route] { reminders_->handle(route); }));
    return true;
  };
  ops.isReminderNote = [](const platform::NotificationRequest& r) { return sn::ReminderNote::parse(r).has_value(); };
  ops.reminderPresentation = [this](platform::NotificationRequest r) {
    // A request that does not parse as a reminder note is presented as an empty one.
    return reminders_->presentation(sn::ReminderNote::parse(r).value_or(sn::ReminderNote{}));
  };
  ops.attentionCanPresent = [this] { return attention_->canPresentNotification(); };
  ops.booking = [this](sn::BookingRoute route) { bookings_->handle(route); };
  ops.open = [this](sn::NotificationDestination destination) {
    if (shell_ && shell_->open) shell_->open(destination);
  };
  router_ = std::make_unique<sn::NotificationRouter>(d_.executor, std::move(ops));
  // The hooks use router_ without testing it, so they are installed after it is built.
  d_.centre.setResponseHandler([this](platform::NotificationResponse response) { router_->didReceive(response); });
  d_.centre.setWillPresent([this](platform::NotificationRequest request) { return router_->willPresent(std::move(request)); });
  d_.centre.setFrontmost([this] { return shell_ && shell_->frontmost && shell_->frontmost(); });
  d_.centre.setSettingsUnavailable([this] {
    if (shell_ && shell_->noSettings) shell_->noSettings();
  });
}

// The centre's hooks capture this, so they are cleared before the members they use are destroyed.
// guard_ is reset after them, since the tasks spawned and closures bound through it capture this
// too.
NotificationServices::~NotificationServices() {
  d_.centre.setResponseHandler({});
  d_.centre.setWillPresent({});
  d_.centre.setFrontmost({});
  d_.centre.setSettingsUnavailable({});
  guard_.reset();
}

// Builds a new value at each call. The booking and reminder clients keep the one made in the
// constructor, while the ready and attention fetches ask for a fresh one each time.
sn::LocalService NotificationServices::localService() const {
  // The token goes as the live client sends it; without that client, none goes.
  return sn::LocalService{client::Config::baseURL(), &d_.transport, client::VornClient::gate(&client::VornClient::live)};
}

void NotificationServices::registerCategories() {
  guard_.spawn(d_.executor, [this]() -> Task<void> { co_await registry_.registerAtStart(); });
}

// bookings_ has no start of its own here, because its poll is called from the reminders.
void NotificationServices::start() {
  attention_->start();
  reminders_->start(d_.session);
  ready_->start();
}

// Attention is told through a call, whereas the other two get a flag to read. Bookings are not
// informed.
void NotificationServices::panelVisibilityChanged(bool visible) {
  attention_->panelVisibilityChanged(visible);
  reminders_->overlayVisible = visible;
  ready_->overlayVisible = visible;
}

Task<state::BridgedDictionary> NotificationServices::state() { return attention_->state(); }
Task<state::BridgedDictionary> NotificationServices::apply(state::AttentionNotificationMode mode) {
  return attention_->apply(mode);
}

}  // namespace vorn::app
