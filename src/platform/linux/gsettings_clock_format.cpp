/*
 * Looks the schema and its key up once at construction and keeps a GSettings object only when both
 * exist, since creating one for an unknown schema aborts the process. Each question then reads the
 * user's own value afresh and compares it with one string. With nothing set or nothing available
 * that string is empty, so both answers are false.
 */
#include "platform/linux/gsettings_clock_format.h"

#include <gio/gio.h>

namespace vorn::platform {
namespace {
constexpr const char* schemaId = "org.gnome.desktop.interface";
constexpr const char* key = "clock-format";
}  // namespace

struct GSettingsClockFormat::Settings {
  GSettings* settings = nullptr;
  ~Settings() {
    if (settings) g_object_unref(settings);
  }
};

GSettingsClockFormat::GSettingsClockFormat(const std::string& schemaFolder) : settings_(std::make_unique<Settings>()) {
  GSettingsSchema* schema = nullptr;
  if (schemaFolder.empty()) {
    if (GSettingsSchemaSource* source = g_settings_schema_source_get_default())
      schema = g_settings_schema_source_lookup(source, schemaId, TRUE);
  } else if (GSettingsSchemaSource* source =
                 g_settings_schema_source_new_from_directory(schemaFolder.c_str(), nullptr, FALSE, nullptr)) {
    schema = g_settings_schema_source_lookup(source, schemaId, FALSE);
    g_settings_schema_source_unref(source);
  }
  // From here on, settings stays null when the schema or key is missing, and userClockFormat()
  // returns empty.
  if (!schema) return;
  if (g_settings_schema_has_key(schema, key)) settings_->settings = g_settings_new_full(schema, nullptr, nullptr);
  g_settings_schema_unref(schema);
}

GSettingsClockFormat::~GSettingsClockFormat() = default;

std::string GSettingsClockFormat::userClockFormat() const {
  if (!settings_->settings) return {};
  // Gives null while the key is at its default, so a default of "24h" alone forces nothing.
  GVariant* value = g_settings_get_user_value(settings_->settings, key);
  if (!value) return {};
  std::string text;
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) text = g_variant_get_string(value, nullptr);
  g_variant_unref(value);
  return text;
}

bool GSettingsClockFormat::forces24HourTime() const { return userClockFormat() == "24h"; }
bool GSettingsClockFormat::forces12HourTime() const { return userClockFormat() == "12h"; }

}  // namespace vorn::platform
