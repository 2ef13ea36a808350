#pragma once
// The desktop's forced 12- or 24-hour clock, as the user set it in the desktop's settings.
//
//   GSettingsClockFormat desktop;                 // platform/linux; a fake in tests
//   if (desktop.forces24HourTime()) ...
//
// Both are false when the user chose nothing: the locale's hour cycle decides then.

namespace vorn::platform {

class ClockFormatDefaults {
 public:
  virtual ~ClockFormatDefaults() = default;
  virtual bool forces24HourTime() const = 0;
  virtual bool forces12HourTime() const = 0;
};

// Forces nothing.
class NoClockFormatDefaults final : public ClockFormatDefaults {
 public:
  bool forces24HourTime() const override { return false; }
  bool forces12HourTime() const override { return false; }
};

}  // namespace vorn::platform
