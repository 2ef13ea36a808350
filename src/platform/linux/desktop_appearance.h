#pragma once
// The desktop's motion, contrast and scroll-bar settings through the desktop portal's Settings
// interface on the session bus (GNOME's interface keys, KDE's animation factor).
//
//   DesktopAppearance a = readDesktopAppearance();   // fields absent without a portal or key
//
//   DesktopAppearanceWatch watch(SdBusConnection::open(SdBusConnection::Bus::session), core, a);
//   Connection c = watch.changed().connect([](const DesktopAppearance& now) { ... });
//   watch.start();    // reads the keys again, then follows the portal's SettingChanged
//
// Each read gives up after one second; without a session bus it returns at once.

#include <memory>
#include <optional>
#include <string_view>

#include "platform/linux/sd_bus_connection.h"
#include "runtime/executor.h"
#include "runtime/signal.h"

struct sd_bus;
struct sd_bus_message;

namespace vorn::platform {

struct DesktopAppearance {
  std::optional<bool> enableAnimations;    // org.gnome.desktop.interface enable-animations
  std::optional<bool> highContrast;        // org.gnome.desktop.a11y.interface high-contrast
  std::optional<bool> overlayScrolling;    // org.gnome.desktop.interface overlay-scrolling
  std::optional<double> animationFactor;   // org.kde.kdeglobals.KDE AnimationDurationFactor
  bool operator==(const DesktopAppearance&) const = default;
};

DesktopAppearance readDesktopAppearance();
// The same through an open connection (on the thread that owns it).
DesktopAppearance readDesktopAppearance(sd_bus* bus);

// One followed key's new value from a SettingChanged message (namespace, key, variant).
struct AppearanceChange {
  enum class Key { enableAnimations, highContrast, overlayScrolling, animationFactor };
  Key key;
  std::optional<double> number;   // the factor
  std::optional<bool> flag;       // the other keys; a value of another type leaves both absent
  void applyTo(DesktopAppearance& settings) const;
};
// Absent when the message is malformed or names a key the kit does not follow.
std::optional<AppearanceChange> appearanceChangeFrom(sd_bus_message* message);

// Follows the portal: changed() runs on the main executor whenever a followed key changes.
class DesktopAppearanceWatch {
 public:
  DesktopAppearanceWatch(std::shared_ptr<SdBusConnection> session, std::shared_ptr<ExecutorCore> main,
                         DesktopAppearance initial = {});
  ~DesktopAppearanceWatch();
  DesktopAppearanceWatch(const DesktopAppearanceWatch&) = delete;
  DesktopAppearanceWatch& operator=(const DesktopAppearanceWatch&) = delete;

  void start();
  const DesktopAppearance& current() const { return current_; }
  Signal<DesktopAppearance>& changed() { return changed_; }

 private:
  void apply(DesktopAppearance next);

  std::shared_ptr<SdBusConnection> session_;
  std::shared_ptr<ExecutorCore> main_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  DesktopAppearance current_;
  Signal<DesktopAppearance> changed_;
  SdBusConnection::Match match_;
  bool started_ = false;
};

}  // namespace vorn::platform
