#pragma once
// The desktop's clock format from GSettings: GNOME's org.gnome.desktop.interface clock-format,
// counted only when the user set it. A missing schema or key forces nothing (GSettings would
// abort on it, so the schema is looked up first).

#include <memory>
#include <string>

#include "platform/clock_format.h"

namespace vorn::platform {

class GSettingsClockFormat final : public ClockFormatDefaults {
 public:
  // The schema from the default sources, or from a folder of compiled schemas (tests).
  explicit GSettingsClockFormat(const std::string& schemaFolder = {});
  ~GSettingsClockFormat() override;
  GSettingsClockFormat(const GSettingsClockFormat&) = delete;
  GSettingsClockFormat& operator=(const GSettingsClockFormat&) = delete;

  bool forces24HourTime() const override;
  bool forces12HourTime() const override;

  // The user's value of clock-format ("24h", "12h"), empty when unset or unavailable.
  std::string userClockFormat() const;

 private:
  struct Settings;
  std::unique_ptr<Settings> settings_;
};

}  // namespace vorn::platform
