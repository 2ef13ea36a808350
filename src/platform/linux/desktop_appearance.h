#pragma once
// The desktop's motion, contrast and scroll-bar settings through the desktop portal's Settings
// interface on the session bus (GNOME's interface keys, KDE's animation factor).
//
//   DesktopAppearance a = readDesktopAppearance();   // fields absent without a portal or key
//
// Each call gives up after one second; without a session bus it returns at once.

#include <optional>

namespace vorn::platform {

struct DesktopAppearance {
  std::optional<bool> enableAnimations;    // org.gnome.desktop.interface enable-animations
  std::optional<bool> highContrast;        // org.gnome.desktop.a11y.interface high-contrast
  std::optional<bool> overlayScrolling;    // org.gnome.desktop.interface overlay-scrolling
  std::optional<double> animationFactor;   // org.kde.kdeglobals.KDE AnimationDurationFactor
};

DesktopAppearance readDesktopAppearance();

}  // namespace vorn::platform
