/*
 * Checks that the desktop's clock-format setting forces 12-hour or 24-hour time only when the user
 * has chosen it. A small schema is compiled into a temporary folder and GSettingsClockFormat is
 * pointed there. The test changes the value through a GSettings object of its own, and the object
 * under test sees it because both share the in-memory backend.
 */
#include "platform/linux/gsettings_clock_format.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vorn::platform {
namespace {

namespace fs = std::filesystem;

// Compiles a schema for org.gnome.desktop.interface holding `keys` into a fresh folder.
fs::path compiledSchema(const std::string& name, const std::string& keys) {
  fs::path folder = fs::temp_directory_path() / ("vorn-gsettings-" + std::to_string(::getpid()) + "-" + name);
  // A folder left by an earlier run with the same process id would bring its old schema along.
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // schema compiler runs.
  std::ofstream(folder / "org.gnome.desktop.interface.gschema.xml")
      << "<schemalist><enum id='vorn.test.ClockFormat'><value nick='24h' value='0'/><value nick='12h' value='1'/></enum>"
      << "<schema id='org.gnome.desktop.interface' path='/org/gnome/desktop/interface/'>" << keys
      << "</schema></schemalist>";
  std::string command = std::string(VORN_GLIB_COMPILE_SCHEMAS) + " " + folder.string();
  EXPECT_EQ(std::system(command.c_str()), 0);
  return folder;
}

// GLib picks its default backend once per process, so the variable has to be set before the first
// GSettings object is made. Otherwise the tests could change the settings of the user running
// them.
class GSettingsClockFormatTest : public ::testing::Test {
 protected:
  // Values live in memory, shared by every GSettings object of the process.
  static void SetUpTestSuite() { ::setenv("GSETTINGS_BACKEND", "memory", 1); }
};

// GLib ends the process when a GSettings object is made for a missing schema or a missing key is
// read. Both must therefore be looked up beforehand, and the answer is then no.
TEST_F(GSettingsClockFormatTest, MissingSchemaOrKeyForcesNothing) {
  fs::path empty = fs::temp_directory_path() / ("vorn-gsettings-" + std::to_string(::getpid()) + "-empty");
  fs::create_directories(empty);
  GSettingsClockFormat noSchema(empty.string());
  EXPECT_FALSE(noSchema.forces24HourTime());
  EXPECT_FALSE(noSchema.forces12HourTime());

  fs::path other = compiledSchema("other", "<key name='font-name' type='s'><default>'Sans'</default></key>");
  GSettingsClockFormat noKey(other.string());
  EXPECT_FALSE(noKey.forces24HourTime());
  EXPECT_FALSE(noKey.forces12HourTime());
  fs::remove_all(empty);
  fs::remove_all(other);
}

TEST_F(GSettingsClockFormatTest, OnlyTheUsersOwnChoiceForces) {
  fs::path folder =
      compiledSchema("clock", "<key name='clock-format' enum='vorn.test.ClockFormat'><default>'24h'</default></key>");
  GSettingsClockFormat desktop(folder.string());
  // The schema's default is no choice of the user.
  EXPECT_EQ(desktop.userClockFormat(), "");
  EXPECT_FALSE(desktop.forces24HourTime());

  GSettingsSchemaSource* source = g_settings_schema_source_new_from_directory(folder.c_str(), nullptr, FALSE, nullptr);
  ASSERT_NE(source, nullptr);
  GSettingsSchema* schema = g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", FALSE);
  // The null arguments choose the default backend, which is the memory one here, and the path
  // given in the schema.
  GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);

  ASSERT_TRUE(g_settings_set_string(settings, "clock-format", "12h"));
  // desktop was made before this change, so its answers must follow the current value and not one
  // read at construction.
  EXPECT_TRUE(desktop.forces12HourTime());
  EXPECT_FALSE(desktop.forces24HourTime());
  ASSERT_TRUE(g_settings_set_string(settings, "clock-format", "24h"));
  EXPECT_TRUE(desktop.forces24HourTime());
  EXPECT_FALSE(desktop.forces12HourTime());
  // Reset removes the user's value. The default of 24h applies again, and it must not force
  // anything.
  g_settings_reset(settings, "clock-format");
  EXPECT_FALSE(desktop.forces24HourTime());

  // The settings object, the schema and the source each hold a reference of this test and are
  // released in the reverse order of making.
  g_object_unref(settings);
  g_settings_schema_unref(schema);
  g_settings_schema_source_unref(source);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace vorn::platform
