/*
 * Reads four desktop settings from the portal and keeps them current on the main executor. Every
 * value passes through one variant reader and is then narrowed to the type its setting expects,
 * with anything else becoming absent. The watch subscribes first and rereads all settings
 * afterwards; both paths post to the main executor and end in apply(), which alone changes the
 * held values and emits. A shared flag lets posted tasks notice that the watch is gone.
 */
#include "platform/linux/desktop_appearance.h"

#include <systemd/sd-bus.h>

#include <memory>
#include <string>
#include <variant>

namespace vorn::platform {

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettings = "org.freedesktop.portal.Settings";
constexpr std::uint64_t kReadTimeoutUsec = 1'000'000;

struct BusCloser {
  void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct MessageUnref {
  void operator()(sd_bus_message* m) const { sd_bus_message_unref(m); }
};

using Value = std::variant<std::monostate, bool, double>;

// The portal answers a variant, older ones a variant in a variant.
Value readValue(sd_bus_message* message) {
  // Three passes allow for two nested variants: the first enters the outer one, the second the
  // inner one, and the third reads the value. Deeper nesting gives an empty value.
  for (int depth = 0; depth < 3; ++depth) {
    char type = 0;
    const char* contents = nullptr;
    if (sd_bus_message_peek_type(message, &type, &contents) <= 0) return {};
    if (type == SD_BUS_TYPE_VARIANT) {
      if (sd_bus_message_enter_container(message, SD_BUS_TYPE_VARIANT, contents) < 0) return {};
      continue;
    }
    if (type == SD_BUS_TYPE_BOOLEAN) {
      // sd-bus writes a boolean as an int.
      int b = 0;
      if (sd_bus_message_read_basic(message, SD_BUS_TYPE_BOOLEAN, &b) < 0) return {};
      return b != 0;
    }
    if (type == SD_BUS_TYPE_DOUBLE) {
      double d = 0;
      if (sd_bus_message_read_basic(message, SD_BUS_TYPE_DOUBLE, &d) < 0) return {};
      return d;
    }
    if (type == SD_BUS_TYPE_INT32) {
      int32_t i = 0;
      if (sd_bus_message_read_basic(message, SD_BUS_TYPE_INT32, &i) < 0) return {};
      // Whole numbers are widened so that a factor sent as the integer 1 is read like 1.0.
      return static_cast<double>(i);
    }
    return {};
  }
  return {};
}

// One blocking Read call. An absent portal, an unknown key, a timeout and an unsupported type all
// give the same empty value.
Value read(sd_bus* bus, const char* ns, const char* key) {
  sd_bus_message* call = nullptr;
  if (sd_bus_message_new_method_call(bus, &call, kPortal, kPortalPath, kSettings, "Read") < 0) return {};
  // Takes ownership at once, so the early returns below release the request.
  std::unique_ptr<sd_bus_message, MessageUnref> request(call);
  if (sd_bus_message_append(call, "ss", ns, key) < 0) return {};
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* raw = nullptr;
  int r = sd_bus_call(bus, call, kReadTimeoutUsec, &error, &raw);
  sd_bus_error_free(&error);
  if (r < 0 || !raw) return {};
  std::unique_ptr<sd_bus_message, MessageUnref> reply(raw);
  return readValue(reply.get());
}

// Converts nothing: a number sent for a yes/no setting comes out absent rather than as true or
// false.
std::optional<bool> asBool(const Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  return std::nullopt;
}

std::optional<double> asDouble(const Value& v) {
  if (auto* d = std::get_if<double>(&v)) return *d;
  return std::nullopt;
}

}  // namespace

// The four reads run one after another and fail independently, so one missing key leaves the other
// fields intact. A portal that never answers can hold the caller for four timeouts, about 4
// seconds.
DesktopAppearance readDesktopAppearance(sd_bus* bus) {
  DesktopAppearance out;
  if (!bus) return out;
  out.enableAnimations = asBool(read(bus, "org.gnome.desktop.interface", "enable-animations"));
  out.overlayScrolling = asBool(read(bus, "org.gnome.desktop.interface", "overlay-scrolling"));
  out.highContrast = asBool(read(bus, "org.gnome.desktop.a11y.interface", "high-contrast"));
  out.animationFactor = asDouble(read(bus, "org.kde.kdeglobals.KDE", "AnimationDurationFactor"));
  return out;
}

DesktopAppearance readDesktopAppearance() {
  sd_bus* raw = nullptr;
  if (sd_bus_open_user(&raw) < 0 || !raw) return {};
  std::unique_ptr<sd_bus, BusCloser> bus(raw);
  return readDesktopAppearance(bus.get());
}

// Reading the two strings moves the message on to the variant, where readValue() must start; the
// order of the reads therefore matters.
std::optional<AppearanceChange> appearanceChangeFrom(sd_bus_message* message) {
  const char* ns = nullptr;
  const char* key = nullptr;
  if (sd_bus_message_read(message, "ss", &ns, &key) < 0 || !ns || !key) return std::nullopt;
  std::string_view n(ns), k(key);
  using Key = AppearanceChange::Key;
  std::optional<Key> which;
  if (n == "org.gnome.desktop.interface" && k == "enable-animations") which = Key::enableAnimations;
  if (n == "org.gnome.desktop.interface" && k == "overlay-scrolling") which = Key::overlayScrolling;
  if (n == "org.gnome.desktop.a11y.interface" && k == "high-contrast") which = Key::highContrast;
  if (n == "org.kde.kdeglobals.KDE" && k == "AnimationDurationFactor") which = Key::animationFactor;
  // The portal signals settings of all kinds, so keys not followed here are dropped before their
  // value is read.
  if (!which) return std::nullopt;
  Value value = readValue(message);
  AppearanceChange change{*which, {}, {}};
  if (*which == Key::animationFactor) {
    change.number = asDouble(value);
  } else {
    change.flag = asBool(value);
  }
  return change;
}

// Writes the one field the key names, even when the value is absent, so a value of the wrong type
// clears that setting instead of keeping the old one.
void AppearanceChange::applyTo(DesktopAppearance& settings) const {
  switch (key) {
    case Key::enableAnimations: settings.enableAnimations = flag; break;
    case Key::highContrast: settings.highContrast = flag; break;
    case Key::overlayScrolling: settings.overlayScrolling = flag; break;
    case Key::animationFactor: settings.animationFactor = number; break;
  }
}

DesktopAppearanceWatch::DesktopAppearanceWatch(std::shared_ptr<SdBusConnection> session,
                                               std::shared_ptr<ExecutorCore> main, DesktopAppearance initial)
    : session_(std::move(session)), main_(std::move(main)), current_(initial) {}

// Tasks already posted test this flag before touching the watch. Destruction belongs on the main
// executor's thread, where it cannot fall between a task's test and its use of the watch.
DesktopAppearanceWatch::~DesktopAppearanceWatch() { *alive_ = false; }

void DesktopAppearanceWatch::apply(DesktopAppearance next) {
  // The reread after subscribing often brings the values already held; stopping here keeps
  // listeners from hearing of a change that did not happen.
  if (next == current_) return;
  // Stored before emitting, so a listener that calls current() sees the new values.
  current_ = next;
  changed_.emit(current_);
}

void DesktopAppearanceWatch::start() {
  // A second start would subscribe twice; without a session the watch simply keeps its initial
  // values.
  if (started_ || !session_) return;
  started_ = true;
  // Held weakly, so callbacks that outlast the watch do not keep the flag alive.
  std::weak_ptr<bool> alive = alive_;
  // Each change names one key and is applied to the values the main thread holds when it
  // arrives; the full read below is posted in bus order with them.
  match_ = session_->addMatch(
      "type='signal',interface='org.freedesktop.portal.Settings',member='SettingChanged',"
      "path='/org/freedesktop/portal/desktop'",
      [this, alive, main = main_](sd_bus_message* m) {
        // Parsed here because the message belongs to the bus callback; the task takes just the
        // decoded change.
        std::optional<AppearanceChange> change = appearanceChangeFrom(m);
        if (!change) return;
        main->post([this, alive, change = *change] {
          auto live = alive.lock();
          if (!live || !*live) return;
          // Copied when the task runs, not when the signal arrives, so two quick changes to
          // different keys both survive.
          DesktopAppearance next = current_;
          change.applyTo(next);
          apply(next);
        });
      });
  // The keys again after subscribing, so a change made since the first read is not missed.
  session_->post([this, alive, main = main_](sd_bus* bus) {
    // A null connection leaves the held values as they are, rather than replacing them with absent
    // ones.
    if (!bus) return;
    DesktopAppearance now = readDesktopAppearance(bus);
    main->post([this, alive, now] {
      if (auto live = alive.lock(); live && *live) apply(now);
    });
  });
}

}  // namespace vorn::platform
