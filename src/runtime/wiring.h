#pragma once
// How objects are handed what they depend on.
//
//   struct Deps {
//     Need<Executor> executor;             // required: leaving it out does not compile
//     Hook<void()> openSettings;           // may be absent, but only by saying why
//     Maybe<platform::SingleInstance> bus; // likewise for an object
//   };
//   Wiring wiring;
//   Thing thing(Deps{.executor = executor,
//                    .openSettings = [&] { settings.open(); },
//                    .bus = wiring.none(Slot::singleInstance, "no session bus")});
//
// A `Need`, `Hook` or `Maybe` has no default: a dependency struct built with designated
// initialisers that leaves one out does not compile. An absent hook or object comes only from
// `Wiring::none`, which records the slot with its reason; the graph builder's wiring then lists
// every slot left empty in a run. Whoever holds an absent hook hides or disables what it would
// have done; calling one is a programming error (std::logic_error), never a silent no-op.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vorn {

// Every dependency of the object graph that may be left empty.
enum class Slot {
  // The application shell.
  singleInstance,       // the single running copy over the session bus
  sessionTracker,       // the crash-loop session record
  backgroundServices,   // the agents, watchdogs, link monitor, wake handling and their notifiers
  connectionCheck,      // the launch check of sign-in and connectors
  relinkWindow,         // the stand-alone relink window
  selfUpdate,           // the update checker, the tray's update phase and the settings' check
  loginItem,            // the autostart entry
  selfInstall,          // copying a copy run from removable media into place
  quitStop,             // the agents' stop at a real quit
  compositor,           // the X11 compositing manager's watch
  systemBus,            // logind's session and sleep events
  // The root model and its machine services.
  serviceAgent,         // the local service's restart and the memory switch
  notifiers,            // the attention, reminder and ready notifiers
  signIn,               // the live browser sign-in starter
  notificationPermission,
  readyNotification,    // the one-time "Vorn is ready"
  remotePhotos,         // avatar photos behind https addresses
  voice,                // the voice player's audio output
  mediaPlaces,          // where message media go (downloads, opened files)
  sessionEvents,        // sleep, wake and whether a display is lit (logind, the screen saver)
  activate,             // bringing Vorn forward from a notification
  notificationGuide,    // the click-through guide to the desktop's notification settings
  panelWindow,          // the panel's window
};

constexpr std::string_view slotName(Slot slot) {
  switch (slot) {
    case Slot::singleInstance: return "singleInstance";
    case Slot::sessionTracker: return "sessionTracker";
    case Slot::backgroundServices: return "backgroundServices";
    case Slot::connectionCheck: return "connectionCheck";
    case Slot::relinkWindow: return "relinkWindow";
    case Slot::selfUpdate: return "selfUpdate";
    case Slot::loginItem: return "loginItem";
    case Slot::selfInstall: return "selfInstall";
    case Slot::quitStop: return "quitStop";
    case Slot::compositor: return "compositor";
    case Slot::systemBus: return "systemBus";
    case Slot::serviceAgent: return "serviceAgent";
    case Slot::notifiers: return "notifiers";
    case Slot::signIn: return "signIn";
    case Slot::notificationPermission: return "notificationPermission";
    case Slot::readyNotification: return "readyNotification";
    case Slot::remotePhotos: return "remotePhotos";
    case Slot::voice: return "voice";
    case Slot::mediaPlaces: return "mediaPlaces";
    case Slot::sessionEvents: return "sessionEvents";
    case Slot::activate: return "activate";
    case Slot::notificationGuide: return "notificationGuide";
    case Slot::panelWindow: return "panelWindow";
  }
  return "?";
}

// A slot left empty on purpose. Only Wiring::none makes one.
class Absent {
 public:
  Slot slot() const { return slot_; }

 private:
  friend class Wiring;
  explicit Absent(Slot slot) : slot_(slot) {}
  Slot slot_;
};

// The slots a graph left empty, each with its reason.
class Wiring {
 public:
  struct Left {
    Slot slot;
    std::string reason;
    bool operator==(const Left&) const = default;
  };

  // Leaves `slot` empty for `reason`. A slot named twice keeps its first reason.
  Absent none(Slot slot, std::string reason) {
    bool known = false;
    for (const Left& left : left_) known = known || left.slot == slot;
    if (!known) left_.push_back({slot, std::move(reason)});
    return Absent(slot);
  }
  const std::vector<Left>& left() const { return left_; }
  bool isEmpty(Slot slot) const {
    for (const Left& left : left_)
      if (left.slot == slot) return true;
    return false;
  }
  // "slot: reason" per line, in the order they were left.
  std::string listing() const {
    std::string text;
    for (const Left& left : left_) {
      text.append(slotName(left.slot)).append(": ").append(left.reason).append("\n");
    }
    return text;
  }

 private:
  std::vector<Left> left_;
};

// A required reference. Not default-constructible, so it cannot be left out.
template <class T>
class Need {
 public:
  Need() = delete;
  Need(T& object) noexcept : object_(&object) {}  // NOLINT(google-explicit-constructor)
  Need(std::nullptr_t) = delete;

  T& get() const noexcept { return *object_; }
  T& operator*() const noexcept { return *object_; }
  T* operator->() const noexcept { return object_; }
  operator T&() const noexcept { return *object_; }  // NOLINT(google-explicit-constructor)

 private:
  T* object_;
};

// An object that may be absent, shared or borrowed.
template <class T>
class Maybe {
 public:
  Maybe() = delete;
  Maybe(T& object) noexcept : object_(std::shared_ptr<T>(), &object) {}  // NOLINT(google-explicit-constructor)
  Maybe(std::shared_ptr<T> object) : object_(std::move(object)) {      // NOLINT(google-explicit-constructor)
    if (!object_) throw std::logic_error("Maybe: given nothing; leave a slot empty with Wiring::none");
  }
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Maybe(std::shared_ptr<U> object) : Maybe(std::shared_ptr<T>(std::move(object))) {}  // NOLINT
  Maybe(Absent absent) noexcept : absent_(absent.slot()) {}  // NOLINT(google-explicit-constructor)

  explicit operator bool() const noexcept { return object_ != nullptr; }
  T* get() const noexcept { return object_.get(); }
  T& operator*() const { return *checked(); }
  T* operator->() const { return checked(); }
  const std::shared_ptr<T>& shared() const noexcept { return object_; }
  std::optional<Slot> absentSlot() const noexcept { return absent_; }

 private:
  T* checked() const {
    if (!object_) throw std::logic_error(std::string("Maybe: slot ") + std::string(slotName(*absent_)) + " is empty");
    return object_.get();
  }
  std::shared_ptr<T> object_;
  std::optional<Slot> absent_;
};

template <class Signature>
class Hook;

// A function that may be absent. Given a function it must hold one; absent only by Wiring::none.
template <class R, class... Args>
class Hook<R(Args...)> {
 public:
  Hook() = delete;
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Hook> && !std::is_same_v<std::decay_t<F>, Absent> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, F&, Args...>)
  Hook(F function) : function_(std::move(function)) {  // NOLINT(google-explicit-constructor)
    if (!function_) throw std::logic_error("Hook: given an empty function; leave a slot empty with Wiring::none");
  }
  Hook(Absent absent) noexcept : absent_(absent.slot()) {}  // NOLINT(google-explicit-constructor)
  Hook(std::nullptr_t) = delete;

  explicit operator bool() const noexcept { return static_cast<bool>(function_); }
  R operator()(Args... args) const {
    if (!function_) throw std::logic_error(std::string("Hook: slot ") + std::string(slotName(*absent_)) + " is empty");
    return function_(std::forward<Args>(args)...);
  }
  std::optional<Slot> absentSlot() const noexcept { return absent_; }

 private:
  std::function<R(Args...)> function_;
  std::optional<Slot> absent_;
};

}  // namespace vorn
