#pragma once
// The desktop's accessibility and scroll-bar settings the kit follows.
//
//   FixedAppearance appearance;                 // motion and transparency on, overlay bars
//   appearance.set({.reduceMotion = true});     // observers of changed() run
//
// The Linux one reads the desktop portal's settings; without a portal it stays at the defaults.

#include "runtime/signal.h"

namespace vorn::design {

struct AppearanceSettings {
  bool reduceMotion = false;
  bool reduceTransparency = false;
  bool overlayScrollBars = true;
  bool operator==(const AppearanceSettings&) const = default;
};

class SystemAppearance {
 public:
  virtual ~SystemAppearance() = default;
  virtual AppearanceSettings settings() const = 0;
  Signal<AppearanceSettings>& changed() { return changed_; }

 protected:
  Signal<AppearanceSettings> changed_;
};

// Settings that change only when told to: the default on machines without a portal, and tests.
class FixedAppearance final : public SystemAppearance {
 public:
  explicit FixedAppearance(AppearanceSettings settings = {}) : settings_(settings) {}
  AppearanceSettings settings() const override { return settings_; }
  void set(AppearanceSettings settings) {
    if (settings == settings_) return;
    settings_ = settings;
    changed_.emit(settings_);
  }

 private:
  AppearanceSettings settings_;
};

}  // namespace vorn::design
