/*
 * Runs a poll loop that counts unlinked readings and alerts once the outage is confirmed. The
 * counter and the two outage flags carry over between polls and are changed only in poll().
 * Behaviours may be left empty: the link then reads as linked, the machine as awake and the user
 * as not onboarded, and without a wait the loop ends after one poll.
 */
#include "services/whatsapp_link_monitor.h"

namespace vorn::services {

namespace {
constexpr std::string_view tag = "wa-relink";

Task<void> sleepMinuteOnBeat(VornClock* clock) {
  co_await clock->sleepContinuous(clock->untilBeat(std::chrono::seconds(60)));
}
}  // namespace

WhatsAppLinkMonitor::WhatsAppLinkMonitor(Executor& executor, Behaviours behaviours)
    : executor_(executor), b_(std::move(behaviours)) {}

WhatsAppLinkMonitor::~WhatsAppLinkMonitor() { guard_.reset(); }

std::function<Task<void>()> WhatsAppLinkMonitor::sleepOnBeat(VornClock& clock) {
  VornClock* c = &clock;
  // This lambda is no coroutine itself; it hands the pointer to one that keeps its own copy, so a
  // running wait doesn't depend on the lambda staying alive. The clock must outlive both.
  return [c] { return sleepMinuteOnBeat(c); };
}

void WhatsAppLinkMonitor::write(std::string_view message) const {
  if (b_.log) b_.log(message, tag);
}

void WhatsAppLinkMonitor::start() {
  if (started_) return;
  started_ = true;
  write("monitor started");
  guard_.spawn(executor_, logAuthorization());
  guard_.spawn(executor_, loop());
}

Task<void> WhatsAppLinkMonitor::logAuthorization() {
  std::pair<int, int> settings{1, 0};
  if (b_.notificationSettings) settings = co_await b_.notificationSettings();
  write("notification auth=" + std::to_string(settings.first) + " alerts=" + std::to_string(settings.second));
}

Task<void> WhatsAppLinkMonitor::loop() {
  while (true) {
    co_await poll();
    if (b_.sleepOnePoll) co_await b_.sleepOnePoll();
    else co_return;
  }
}

Task<void> WhatsAppLinkMonitor::poll() {
  // Comes before the sleep check because resuming can end the sleep, and this same poll then goes
  // on to read the link.
  if (b_.resumeParked) co_await b_.resumeParked();
  if (b_.isAsleep && b_.isAsleep()) {
    if (unlinkedPolls_ > 0) write("asleep — counter reset");
    // alertedThisOutage_ is kept on purpose: an outage that spans a sleep is confirmed again after
    // three more polls but not announced twice. A linked reading is what re-arms the alert.
    unlinkedPolls_ = 0;
    outageConfirmed_ = false;
    co_return;
  }
  bool unlinked = false;
  if (b_.isUnlinked) unlinked = co_await b_.isUnlinked();
  if (!unlinked) {
    if (unlinkedPolls_ > 0) write("relinked — counter reset");
    unlinkedPolls_ = 0;
    outageConfirmed_ = false;
    alertedThisOutage_ = false;
    co_return;
  }
  bool onboarded = false;
  if (b_.isOnboarded) onboarded = co_await b_.isOnboarded();
  // Leaves the counter as it is, so a count of 2 is still 2 at the next poll.
  if (!onboarded) {
    write("unlinked but not onboarded — staying quiet");
    co_return;
  }
  ++unlinkedPolls_;
  write("unlinked poll #" + std::to_string(unlinkedPolls_) + " (alerted=" + (alertedThisOutage_ ? "true" : "false") + ")");
  outageConfirmed_ = unlinkedPolls_ > 2;
  if (unlinkedPolls_ >= 3 && !alertedThisOutage_) {
    // Set before the await, so a poll entered while the alert is being posted can't post a second
    // one.
    alertedThisOutage_ = true;
    if (b_.postAlert) co_await b_.postAlert();
  }
}

// The notification is posted whatever the authorization answer, which affects just the log line.
// log is taken by value so it lives across the awaits; notifications must outlive the task.
Task<void> WhatsAppLinkMonitor::postSystemNotification(
    platform::SystemNotifications& notifications, std::function<void(std::string_view message, std::string_view tag)> log) {
  int status = co_await notifications.requestAuthorization();
  if (log) log(std::string("posting alert (authorization granted=") + (status == 2 ? "true" : "false") + ")", tag);
  platform::SystemNotification notification;
  notification.identifier = "vorn-whatsapp-relink";
  notification.title = "WhatsApp is disconnected";
  notification.body = "Vorn stopped receiving your WhatsApp messages. Tap to re-link.";
  std::optional<std::string> failed = co_await notifications.post(std::move(notification));
  if (log) log(failed ? "notification add() FAILED: " + *failed : std::string("notification add() succeeded"), tag);
}

}  // namespace vorn::services
