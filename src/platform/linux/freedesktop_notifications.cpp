/*
 * Shows notifications through the session bus's notification server and keeps a record of what is
 * shown and what is scheduled. The maps and callbacks belong to the main executor; bus work runs
 * on the I/O thread, and signals come back through Inner::post. add() stores a request that has a
 * time, or sends it through present() and show(); deliverDue() later feeds stored requests into
 * the same path. Signals carry the server's numeric ids, which are looked up in shown_. After
 * loading, a change to either map is followed by persist(), and a change to scheduled_ also by
 * armScheduled().
 */
#include "platform/linux/freedesktop_notifications.h"

#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <systemd/sd-id128.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "runtime/log.h"

extern char** environ;

namespace vorn::platform {

namespace {
constexpr const char* destination = "org.freedesktop.Notifications";
constexpr const char* path = "/org/freedesktop/Notifications";
constexpr std::uint64_t serverInformationTimeout = 3'000'000;  // microseconds
constexpr std::uint64_t notifyTimeout = 10'000'000;
constexpr std::size_t maxShown = 500;

// A failed call gives an empty list, so callers then treat the server as having no optional
// features.
std::vector<std::string> readCapabilities(sd_bus* bus) {
  std::vector<std::string> result;
  sd_bus_message* reply = nullptr;
  if (sd_bus_call_method(bus, destination, path, destination, "GetCapabilities", nullptr, &reply, "") >= 0 &&
      sd_bus_message_enter_container(reply, 'a', "s") > 0) {
    // Points into the reply, so each string is copied before the unref.
    const char* value = nullptr;
    while (sd_bus_message_read(reply, "s", &value) > 0) result.emplace_back(value);
    sd_bus_message_exit_container(reply);
  }
  sd_bus_message_unref(reply);
  return result;
}

bool has(const std::vector<std::string>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Takes the strings by value because posix_spawnp wants writable pointers; argv must not change
// once args points into it.
void spawnDetached(std::vector<std::string> argv) {
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = -1;
  if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return;
  // Reaps the child so that it does not stay a zombie, without making the caller wait.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/bin:/bin";
  // With "/usr/bin:/bin", the first pass takes 8 characters and drops 9, leaving "/bin". The
  // second finds no colon, takes 4 and drops 4, which ends the loop.
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find(':'), rest.size());
    const std::string folder(rest.substr(0, end));
    // Empty PATH entries are skipped rather than read as the current folder.
    if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return false;
}

}  // namespace

// Sends one Notify call and blocks until the reply or the timeout, so it belongs on the I/O
// thread. Success is an empty error with a non-zero id. A replaces of 0 asks for a new
// notification; another value updates the one with that id.
NotifyOutcome notifyOnBus(sd_bus* bus, const NotificationRequest& request, std::uint32_t replaces,
                          const std::vector<NotificationAction>& actions, NotificationPresentation presentation) {
  NotifyOutcome posted;
  if (!bus) {
    posted.error = "the bus connection closed";
    return posted;
  }
  std::vector<std::string> caps = readCapabilities(bus);
  const bool buttons = has(caps, "actions");
  // Without body-markup the server shows the text as it is, and escaped entities would be visible
  // to the user.
  const std::string body = has(caps, "body-markup") ? escapeNotificationMarkup(request.body) : request.body;
  bool sound = request.sound && presentation.sound;
  // On the wire 1 is normal urgency and 0 is low, so interruptions other than active are sent as
  // low.
  std::uint8_t urgency = request.interruption == NotificationInterruption::active ? 1 : 0;
  if (!presentation.banner) urgency = 0;  // the list alone: a quiet entry
  // A banner without a list entry: the transient hint asks the server not to keep the notification
  // after it was shown.
  const bool transient = presentation.banner && !presentation.list;

  sd_bus_message* message = nullptr;
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  int r = sd_bus_message_new_method_call(bus, &message, destination, path, destination, "Notify");
  // Notify has a fixed argument order: these five values, then the actions array, the hints and
  // the timeout. The appends below must keep it.
  if (r >= 0) r = sd_bus_message_append(message, "susss", "Vorn", replaces, "", request.title.c_str(), body.c_str());
  if (r >= 0) r = sd_bus_message_open_container(message, 'a', "s");
  if (r >= 0 && buttons) {
    // The array is flat pairs of identifier and label, with the default action first. Without
    // button support the array is still sent, but empty, because the signature requires it.
    r = sd_bus_message_append(message, "ss", notificationDefaultAction, "");
    for (const auto& action : actions)
      if (r >= 0) r = sd_bus_message_append(message, "ss", action.identifier.c_str(), action.title.c_str());
  }
  if (r >= 0) r = sd_bus_message_close_container(message);
  if (r >= 0) r = sd_bus_message_open_container(message, 'a', "{sv}");
  if (r >= 0) r = sd_bus_message_append(message, "{sv}", "desktop-entry", "s", "com.vorn.Vorn");
  // The urgency hint must be a byte ("y"); another integer type would not match the specification.
  if (r >= 0) r = sd_bus_message_append(message, "{sv}", "urgency", "y", urgency);
  if (r >= 0 && sound) r = sd_bus_message_append(message, "{sv}", "sound-name", "s", "message-new-instant");
  // Leaving out sound-name would still let the server play a sound of its own, so silence is asked
  // for explicitly.
  if (r >= 0 && !sound) r = sd_bus_message_append(message, "{sv}", "suppress-sound", "b", 1);
  if (r >= 0 && transient) r = sd_bus_message_append(message, "{sv}", "transient", "b", 1);
  if (r >= 0) r = sd_bus_message_close_container(message);
  // An expiry of -1 leaves the display time to the server.
  if (r >= 0) r = sd_bus_message_append(message, "i", -1);
  if (r >= 0) r = sd_bus_call(bus, message, notifyTimeout, &error, &reply);
  // An unreadable id becomes 0, which the check below reports as a failure.
  if (r >= 0 && sd_bus_message_read(reply, "u", &posted.id) < 0) posted.id = 0;
  if (r >= 0 && reply) {
    const char* sender = sd_bus_message_get_sender(reply);
    // This is the server's unique bus name, which show() passes to setServer(). It is copied
    // because it points into the reply.
    if (sender) posted.sender = sender;
  }
  if (r < 0 || posted.id == 0)
    posted.error = error.message ? error.message : (r < 0 ? "Notify failed" : "Notify gave no id");
  // Freed only now, since error.message was still being copied into posted.error above.
  sd_bus_error_free(&error);
  sd_bus_message_unref(message);
  sd_bus_message_unref(reply);
  return posted;
}


// Returns the command of the first desktop name it knows, so the order within the list matters.
// Names are compared exactly, including case.
std::vector<std::string> notificationSettingsCommand(std::string_view currentDesktop) {
  // XDG_CURRENT_DESKTOP is a colon-separated list, such as "ubuntu:GNOME".
  std::size_t start = 0;
  // For "ubuntu:GNOME" the first pass ends at 6 and matches nothing, and the next starts at 7 and
  // finds GNOME. After the last name, start becomes size + 1 and the loop stops; an empty list
  // takes one pass.
  while (start <= currentDesktop.size()) {
    std::size_t end = currentDesktop.find(':', start);
    if (end == std::string_view::npos) end = currentDesktop.size();
    std::string_view name = currentDesktop.substr(start, end - start);
    if (name == "GNOME") return {"gnome-control-center", "notifications"};
    if (name == "KDE") return {"systemsettings", "kcm_notifications"};
    if (name == "XFCE") return {"xfce4-notifyd-config"};
    if (name == "X-Cinnamon") return {"cinnamon-settings", "notifications"};
    if (name == "MATE") return {"mate-notification-properties"};
    if (name == "LXQt") return {"lxqt-config-notificationd"};
    if (name == "Budgie") return {"budgie-control-center", "notifications"};
    start = end + 1;
  }
  // An empty command makes openSettings() report that settings are unavailable.
  return {};
}

// Each input character is handled once, so the ampersand of an entity just written is not escaped
// again: "<b>" becomes "&lt;b&gt;".
std::string escapeNotificationMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\'': out += "&apos;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Lives on the I/O thread's side; the main executor sees the owner only through posts.
struct FreedesktopNotifications::Inner {
  FreedesktopNotifications* owner = nullptr;  // main executor only, cleared when the owner goes
  std::shared_ptr<ExecutorCore> main;
  // Weak, because a shared pointer to itself would keep Inner alive forever.
  std::weak_ptr<Inner> self;
  std::string serverName;  // I/O thread only: the unique name owning org.freedesktop.Notifications
  // Written by work on the I/O thread and read in capabilities(), hence atomic.
  std::atomic<bool> backstopsArmed{false};
  std::atomic<bool> backstopFailureLogged{false};

  template <class F>
  void post(F fn) {
    if (!main) return;
    // The owner is checked when the task runs, not when it is queued, so a post that outlives the
    // owner does nothing.
    main->post([weak = self, fn = std::move(fn)]() mutable {
      if (auto inner = weak.lock(); inner && inner->owner) fn(*inner->owner);
    });
  }
  // The matches for the three notification signals do not name a sender, so this compares it with
  // the known server. Until a server is known, every signal is refused.
  bool fromServer(sd_bus_message* m) const {
    const char* sender = sd_bus_message_get_sender(m);
    return sender && !serverName.empty() && serverName == sender;
  }
  // Call on the I/O thread, which owns serverName. A repeated name posts nothing, so calling it
  // after each successful Notify is cheap.
  void setServer(std::string name) {
    if (name == serverName) return;
    serverName = name;
    post([name](FreedesktopNotifications& o) { o.serverIs({}, name, false); });
  }
};

FreedesktopNotifications::FreedesktopNotifications(std::shared_ptr<SdBusConnection> session)
    : FreedesktopNotifications(std::move(session), Options{}) {}

FreedesktopNotifications::FreedesktopNotifications(std::shared_ptr<SdBusConnection> session, Options options)
    : bus_(std::move(session)),
      inner_(std::make_shared<Inner>()),
      now_(options.now ? std::move(options.now) : [] { return std::chrono::system_clock::now(); }),
      launch_(options.launch ? std::move(options.launch) : spawnDetached),
      file_(std::move(options.recordFile), now_),
      executor_(options.executor),
      clock_(options.clock),
      backstop_(std::move(options.backstop)) {
  installed_ = options.installed ? std::move(options.installed) : onPath;
  inner_->owner = this;
  inner_->self = inner_;
  inner_->main = std::move(options.main);
  NotificationRecord record = file_.load();
  busId_ = record.busId;
  server_ = record.server;
  for (auto& entry : record.shown) {
    // Remembers which entries came from the file and when they were posted, so that serverIs() can
    // tell them from entries posted in this run.
    loaded_.emplace_back(entry.request.identifier, entry.postedAt);
    shown_[entry.request.identifier] = std::move(entry);
  }
  for (auto& entry : record.scheduled) scheduled_[entry.request.identifier] = std::move(entry);
  // Done before the bus check because the due timer needs no bus. An entry whose time has already
  // passed gets a zero delay.
  armScheduled();
  if (!bus_ || !inner_->main) return;
  std::weak_ptr<Inner> weak = inner_;
  // The matches are requested before the current owner is asked for below, so that a change of
  // server in between is not missed. The handlers hold Inner weakly and can outlast this object.
  matches_.push_back(bus_->addMatch(
      "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',member='NameOwnerChanged',"
      "arg0='org.freedesktop.Notifications'",
      [weak](sd_bus_message* m) {
        auto inner = weak.lock();
        const char *name = nullptr, *before = nullptr, *after = nullptr;
        if (!inner || sd_bus_message_read(m, "sss", &name, &before, &after) < 0 || !after) return;
        // The new owner is empty when the server leaves the bus. That is passed on too, and
        // fromServer() then refuses signals until another server is known.
        inner->setServer(after);
      }));
  matches_.push_back(bus_->addMatch(
      "type='signal',interface='org.freedesktop.Notifications',member='ActionInvoked'", [weak](sd_bus_message* m) {
        auto inner = weak.lock();
        std::uint32_t id = 0;
        const char* action = nullptr;
        if (!inner || !inner->fromServer(m) || sd_bus_message_read(m, "us", &id, &action) < 0 || !action) return;
        // The action string belongs to the message, so a copy travels to the main executor.
        inner->post([id, a = std::string(action)](FreedesktopNotifications& o) { o.actionInvoked(id, a); });
      }));
  matches_.push_back(bus_->addMatch(
      "type='signal',interface='org.freedesktop.Notifications',member='NotificationClosed'", [weak](sd_bus_message* m) {
        auto inner = weak.lock();
        std::uint32_t id = 0, reason = 0;
        if (!inner || !inner->fromServer(m) || sd_bus_message_read(m, "uu", &id, &reason) < 0) return;
        // The reason is read but not passed on: expiry, dismissal and closing by a call all drop
        // the entry alike.
        inner->post([id](FreedesktopNotifications& o) { o.closed(id); });
      }));
  matches_.push_back(bus_->addMatch(
      "type='signal',interface='org.freedesktop.Notifications',member='ActivationToken'", [weak](sd_bus_message* m) {
        auto inner = weak.lock();
        std::uint32_t id = 0;
        const char* token = nullptr;
        if (!inner || !inner->fromServer(m) || sd_bus_message_read(m, "us", &id, &token) < 0 || !token) return;
        inner->post([id, t = std::string(token)](FreedesktopNotifications& o) { o.activationToken(id, t); });
      }));
  // Asks once for the current server and the bus id. serverName is set directly rather than
  // through setServer(), so that the main executor gets both facts in a single serverIs() call
  // marked as the start.
  bus_->post([inner = inner_](sd_bus* bus) {
    if (!bus) return;
    sd_bus_message* reply = nullptr;
    const char* unique = nullptr;
    if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetNameOwner",
                           nullptr, &reply, "s", destination) >= 0 &&
        sd_bus_message_read(reply, "s", &unique) >= 0 && unique)
      inner->serverName = unique;
    sd_bus_message_unref(reply);
    sd_id128_t id{};
    char text[SD_ID128_STRING_MAX] = "";
    if (sd_bus_get_bus_id(bus, &id) >= 0) sd_id128_to_string(id, text);
    // Posted even when a question failed, with an empty value in its place, so the start-up
    // comparison still takes place.
    inner->post([busId = std::string(text), server = inner->serverName](FreedesktopNotifications& o) {
      o.serverIs(busId, server, true);
    });
  });
}

// Callbacks that capture this are stopped first, then the signal matches. Bus work may keep Inner
// alive longer, so clearing owner turns posts still queued into no-ops. Runs on the main executor,
// the only one that may touch owner.
FreedesktopNotifications::~FreedesktopNotifications() {
  dueTimer_.cancel();
  writeTimer_.cancel();
  guard_.reset();
  matches_.clear();
  inner_->owner = nullptr;
}

// Authorized here means that a notification server answered in time; the content of its reply is
// not read.
Task<NotificationAuthorization> FreedesktopNotifications::status() {
  if (!bus_) co_return NotificationAuthorization::denied;
  std::function<bool(sd_bus*)> work = [](sd_bus* bus) {
    if (!bus) return false;
    sd_bus_message* request = nullptr;
    sd_bus_message* reply = nullptr;
    int r = sd_bus_message_new_method_call(bus, &request, destination, path, destination, "GetServerInformation");
    if (r >= 0) r = sd_bus_call(bus, request, serverInformationTimeout, nullptr, &reply);
    sd_bus_message_unref(request);
    sd_bus_message_unref(reply);
    return r >= 0;
  };
  bool answered = co_await bus_->run<bool>(std::move(work));
  co_return answered ? NotificationAuthorization::authorized : NotificationAuthorization::denied;
}

// Asks the user nothing: the result is 2 if status() finds a server and 1 if not.
Task<int> FreedesktopNotifications::requestAuthorization() {
  NotificationAuthorization current = co_await status();
  co_return current == NotificationAuthorization::authorized ? 2 : 1;
}

void FreedesktopNotifications::openSettings() {
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  std::vector<std::string> command = notificationSettingsCommand(desktop ? desktop : "");
  // The empty check must come first, since front() on an empty vector is undefined.
  if (!command.empty() && installed_(command.front())) {
    launch_(std::move(command));
    return;
  }
  if (settingsUnavailable_) settingsUnavailable_();
}

// Sets no time, so add() shows the request at once. The result is empty on success and otherwise
// holds the reason for the refusal.
Task<std::optional<std::string>> FreedesktopNotifications::post(SystemNotification notification) {
  NotificationRequest request;
  request.identifier = std::move(notification.identifier);
  request.title = std::move(notification.title);
  request.body = std::move(notification.body);
  request.sound = notification.sound;
  std::optional<std::string> refused = co_await add(std::move(request));
  co_return refused;
}

Task<NotificationCapabilities> FreedesktopNotifications::capabilities() {
  NotificationCapabilities result;
  if (!bus_) co_return result;
  std::function<NotificationCapabilities(sd_bus*)> work = [](sd_bus* bus) {
    NotificationCapabilities caps;
    if (!bus) return caps;
    sd_bus_message* reply = nullptr;
    const char *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
    if (sd_bus_call_method(bus, destination, path, destination, "GetServerInformation", nullptr, &reply, "") >= 0 &&
        sd_bus_message_read(reply, "ssss", &name, &vendor, &version, &spec) >= 0) {
      caps.available = true;
      caps.server = name ? name : "";
    }
    sd_bus_message_unref(reply);
    // No server answered, so the second question, which could block as well, is left out.
    if (!caps.available) return caps;
    std::vector<std::string> list = readCapabilities(bus);
    caps.actions = has(list, "actions");
    caps.bodyMarkup = has(list, "body-markup");
    caps.persistence = has(list, "persistence");
    return caps;
  };
  result = co_await bus_->run<NotificationCapabilities>(std::move(work));
  // Reflects the last arming attempt that finished, so it can still be false while the first one
  // is queued.
  result.backstops = inner_->backstopsArmed;
  co_return result;
}

Task<std::optional<std::string>> FreedesktopNotifications::add(NotificationRequest request) {
  if (request.at) {
    // A scheduled request replaces whatever was scheduled under its identifier.
    std::string key = request.identifier;
    // Server id 0 marks an entry that no server has seen yet. The key was copied beforehand
    // because the request is moved from here.
    scheduled_[key] = NotificationEntry{std::move(request), 0, now_()};
    persist();
    armScheduled();
    co_return std::nullopt;
  }
  std::optional<std::string> error = co_await present(std::move(request));
  co_return error;
}

// The choice is made at delivery, so a scheduled request is judged by whether the app is frontmost
// when it falls due, not when it was added.
Task<std::optional<std::string>> FreedesktopNotifications::present(NotificationRequest request) {
  NotificationPresentation presentation = NotificationPresentation::all();
  if (willPresent_ && frontmost_ && frontmost_()) presentation = co_await willPresent_(request);
  // Suppressing a notification counts as success, and nothing is recorded in shown_.
  if (presentation == NotificationPresentation::none()) co_return std::nullopt;
  std::optional<std::string> error = co_await show(std::move(request), presentation);
  co_return error;
}

Task<std::optional<std::string>> FreedesktopNotifications::show(NotificationRequest request,
                                                                  NotificationPresentation presentation) {
  if (!bus_) co_return std::string("no session bus");
  std::uint32_t replaces = 0;
  // If the identifier is already shown with server id 7, the call carries 7 and the server updates
  // that notification instead of adding another.
  if (auto it = shown_.find(request.identifier); it != shown_.end()) replaces = it->second.serverId;
  std::vector<NotificationAction> actions;
  if (!request.category.empty()) {
    auto it = std::find_if(categories_.begin(), categories_.end(),
                           [&](const NotificationCategory& c) { return c.identifier == request.category; });
    // An unknown category costs only the buttons; the notification is still sent.
    if (it != categories_.end()) actions = it->actions;
  }
  // Captures copies because the work runs on the I/O thread while this coroutine is suspended, and
  // request is needed again afterwards.
  std::function<NotifyOutcome(sd_bus*)> work = [request, replaces, actions, presentation](sd_bus* bus) {
    return notifyOnBus(bus, request, replaces, actions, presentation);
  };
  NotifyOutcome posted = co_await bus_->run<NotifyOutcome>(std::move(work));
  if (!posted.error.empty()) co_return posted.error;
  if (!posted.sender.empty()) {
    // The server that answered is the one whose signals count, even before NameOwnerChanged.
    bus_->post([inner = inner_, sender = posted.sender](sd_bus*) { inner->setServer(sender); });
  }
  // Title and text are dropped before the entry is stored, so the record file, delivered() and
  // responses carry the request without them.
  request.title.clear();
  request.body.clear();
  const std::string key = request.identifier;
  // A server may hand out an id again once its notification closed: one entry per id.
  for (auto it = shown_.begin(); it != shown_.end();)
    it = (it->second.serverId == posted.id && it->first != key) ? shown_.erase(it) : std::next(it);
  // Looked up afresh by key, since shown_ may have changed during the await.
  shown_[key] = NotificationEntry{std::move(request), posted.id, now_()};
  // Adding a 501st entry drops the one posted earliest, from the record only. The server is not
  // told to close it, and later signals for its id are ignored.
  while (shown_.size() > maxShown) {
    auto oldest = std::min_element(shown_.begin(), shown_.end(),
                                   [](const auto& a, const auto& b) { return a.second.postedAt < b.second.postedAt; });
    shown_.erase(oldest);
  }
  persist();
  co_return std::nullopt;
}

// Answers from the record without asking the server, earliest post first.
Task<std::vector<NotificationEntry>> FreedesktopNotifications::delivered() {
  std::vector<NotificationEntry> result;
  for (const auto& [key, entry] : shown_) result.push_back(entry);
  std::sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a.postedAt < b.postedAt; });
  co_return result;
}

Task<std::vector<NotificationEntry>> FreedesktopNotifications::pending() {
  std::vector<NotificationEntry> result;
  for (const auto& [key, entry] : scheduled_) result.push_back(entry);
  // The comparison dereferences at, so an entry in scheduled_ must have a time; add() stores only
  // requests that do.
  std::sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return *a.request.at < *b.request.at; });
  co_return result;
}

Task<void> FreedesktopNotifications::removeDelivered(std::vector<std::string> identifiers) {
  std::vector<std::uint32_t> ids;
  for (const auto& identifier : identifiers) {
    if (auto it = shown_.find(identifier); it != shown_.end()) {
      ids.push_back(it->second.serverId);
      // Erased before the server is told, so the NotificationClosed signal that follows finds no
      // entry and causes no second write.
      shown_.erase(it);
    }
  }
  if (ids.empty()) co_return;
  persist();
  if (!bus_) co_return;
  std::function<bool(sd_bus*)> work = [ids](sd_bus* bus) {
    if (!bus) return false;
    // Results are ignored, so one id the server no longer knows does not stop the rest from being
    // closed.
    for (std::uint32_t id : ids)
      sd_bus_call_method(bus, destination, path, destination, "CloseNotification", nullptr, nullptr, "u", id);
    return true;
  };
  co_await bus_->run<bool>(std::move(work));
}

Task<void> FreedesktopNotifications::removePending(std::vector<std::string> identifiers) {
  std::size_t before = scheduled_.size();
  for (const auto& identifier : identifiers) scheduled_.erase(identifier);
  // Unknown identifiers leave the size unchanged, and then neither the file nor the timers are
  // touched.
  if (scheduled_.size() != before) {
    persist();
    armScheduled();
  }
  co_return;
}

// Keeps one timer outside this process set to the earliest scheduled time. With nothing scheduled,
// earliest stays empty and is passed on that way.
void FreedesktopNotifications::armBackstopTimer() {
  if (!backstop_ || !bus_) return;
  std::optional<std::chrono::sys_seconds> earliest;
  for (const auto& [key, entry] : scheduled_)
    if (entry.request.at && (!earliest || *entry.request.at < *earliest)) earliest = *entry.request.at;
  if (timerArmedFor_ == earliest) return;  // already armed (or stopped) for it
  // Records what was asked for, not whether it worked; the outcome goes to backstopsArmed.
  timerArmedFor_ = earliest;
  bus_->post([inner = inner_, earliest, program = *backstop_](sd_bus* bus) {
    std::string why;
    // The platform:: prefix is needed, because the member of the same name hides the free
    // function.
    const bool armed = platform::armBackstopTimer(bus, earliest, program, &why);
    // exchange() returns the old value, so only the first failure of this object is logged.
    if (!armed && !inner->backstopFailureLogged.exchange(true)) {
      std::string line = "Vorn: no user service manager for the reminder backstops; they show only while Vorn runs (";
      line += why;
      line += ')';
      log::systemLog(line);
    }
    inner->backstopsArmed = armed;
  });
}

// Must run after each change to scheduled_, since both timers are set for its earliest entry.
void FreedesktopNotifications::armScheduled() {
  armBackstopTimer();
  // Cancelled before the early return, so an emptied schedule leaves no old timer behind.
  dueTimer_.cancel();
  if (!clock_ || !executor_ || scheduled_.empty()) return;
  std::chrono::system_clock::time_point earliest = std::chrono::system_clock::time_point::max();
  for (const auto& [key, entry] : scheduled_)
    if (entry.request.at) earliest = std::min(earliest, std::chrono::system_clock::time_point(*entry.request.at));
  std::chrono::nanoseconds delay = std::chrono::duration_cast<std::chrono::nanoseconds>(earliest - now_());
  // Five seconds overdue becomes 0, and three hours ahead becomes 60 seconds. An early wake finds
  // nothing due and arms again, so a change of the wall clock is noticed within about a minute.
  delay = std::clamp<std::chrono::nanoseconds>(delay, std::chrono::nanoseconds::zero(), std::chrono::seconds(60));
  dueTimer_ = clock_->schedule(delay, guard_.bind([this] { deliverDue(); }));
}

void FreedesktopNotifications::deliverDue() {
  // Read once, so all entries are measured against the same moment.
  const auto now = now_();
  std::vector<NotificationRequest> due;
  for (auto it = scheduled_.begin(); it != scheduled_.end();) {
    // An entry without a time counts as due, so it cannot stay in the schedule forever.
    if (!it->second.request.at || std::chrono::system_clock::time_point(*it->second.request.at) <= now) {
      due.push_back(std::move(it->second.request));
      due.back().at.reset();
      it = scheduled_.erase(it);
    } else {
      ++it;
    }
  }
  if (!due.empty()) {
    // Saved without the due entries before they are shown, so a restart in between does not find
    // them scheduled again.
    persist();
    // Presenting has to await, which this plain function cannot do. The requests move into the
    // task and are shown one after another.
    guard_.spawn(*executor_, [this, due = std::move(due)]() mutable -> Task<void> {
      for (auto& request : due) {
        std::optional<std::string> error = co_await present(std::move(request));
        (void)error;  // a refused backstop is gone like a shown one
      }
    });
  }
  // Also runs when nothing was due, which keeps the chain of 60-second wakes going.
  armScheduled();
}

Task<void> FreedesktopNotifications::setCategories(std::vector<NotificationCategory> categories) {
  // Replaces the whole list. Notifications already on screen keep their buttons, as show() looks
  // categories up only when it posts.
  categories_ = std::move(categories);
  co_return;
}

Task<std::vector<NotificationCategory>> FreedesktopNotifications::categories() { co_return categories_; }

// The pointer leads into shown_ and is valid only until that entry is erased or replaced. An id
// that is not ours gives null.
const NotificationEntry* FreedesktopNotifications::shownByServerId(std::uint32_t id) const {
  for (const auto& [key, entry] : shown_)
    if (entry.serverId == id) return &entry;
  return nullptr;
}

// At the start, a changed bus or server removes only entries whose identifier and time both match
// the file; one posted again since has a newer time and stays. Later, going from ":1.5" to an
// empty name clears everything, while going from empty to ":1.9" clears nothing.
void FreedesktopNotifications::serverIs(std::string busId, std::string server, bool atStart) {
  // Another bus or server knows nothing of what the previous one showed; scheduled entries stay.
  if (atStart) {
    // Only what the file brought can belong to another bus or server; posts of this run stay.
    if (busId != busId_ || server != server_)
      for (const auto& [identifier, postedAt] : loaded_)
        if (auto it = shown_.find(identifier); it != shown_.end() && it->second.postedAt == postedAt) shown_.erase(it);
    // The file's entries are settled after this one comparison, so the list is not needed again.
    loaded_.clear();
    busId_ = std::move(busId);
  } else if (server != server_ && !server_.empty()) {
    // From no server to one clears nothing: what was posted meanwhile went to that one.
    shown_.clear();
  }
  server_ = std::move(server);
  persist();
}

// Writes a full snapshot of both maps, so call it after a change is complete. With no file path
// the record lives in memory only.
void FreedesktopNotifications::persist() {
  if (file_.path().empty()) return;
  NotificationRecord record{busId_, server_, {}, {}};
  for (const auto& [key, entry] : shown_) record.shown.push_back(entry);
  for (const auto& [key, entry] : scheduled_) record.scheduled.push_back(entry);
  file_.save(record);
  keepWriting();
}

// Tries to flush every 250 ms for as long as the file has unwritten data. Cancelling first keeps a
// single timer however often persist() runs.
void FreedesktopNotifications::keepWriting() {
  writeTimer_.cancel();
  if (!file_.pending() || !clock_ || !executor_) return;
  writeTimer_ = clock_->schedule(std::chrono::milliseconds(250), guard_.bind([this] {
    file_.flush();
    keepWriting();
  }));
}

// The entry stays in shown_ after a response; only a close, a removal, a replacement or a change
// of server takes it out.
void FreedesktopNotifications::actionInvoked(std::uint32_t id, std::string action) {
  const NotificationEntry* entry = shownByServerId(id);
  if (!entry || !onResponse_) return;
  onResponse_(NotificationResponse{entry->request, std::move(action)});
}

// Reports the same response as a click on the notification itself, but starts from the identifier
// instead of a server id.
void FreedesktopNotifications::activate(const std::string& identifier) {
  auto it = shown_.find(identifier);
  if (it == shown_.end() || !onResponse_) return;
  onResponse_(NotificationResponse{it->second.request, notificationDefaultAction});
}

void FreedesktopNotifications::closed(std::uint32_t id) {
  for (auto it = shown_.begin(); it != shown_.end(); ++it) {
    if (it->second.serverId == id) {
      // Returning at once is enough because show() keeps one entry per server id. An unknown id
      // writes nothing.
      shown_.erase(it);
      persist();
      return;
    }
  }
}

void FreedesktopNotifications::activationToken(std::uint32_t id, std::string token) {
  // Tokens for notifications that are not in the record are dropped, since the server's signals
  // can concern other programs.
  if (shownByServerId(id) && onActivation_) onActivation_(std::move(token));
}

}  // namespace vorn::platform
