// What the window system offers: whether a window's opacity can be set, whether an X display is
// there, and what that makes of Super+K.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/linux/xcb_hot_key.h"
#include "platform/window_system.h"

namespace vorn::platform {
namespace {

// The returned function owns the map, so it stays usable after this call's argument is gone. An
// unset name gives nullopt while a variable set to nothing gives an empty string, which lets the
// cases tell the two apart.
EnvironmentLookup lookup(std::map<std::string, std::string> values) {
  return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
    auto found = values.find(std::string(name));
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

TEST(WindowSystem, OnlyWaylandCannotFadeAWindow) {
  const std::pair<const char*, bool> cases[] = {
      {"xcb", true}, {"wayland", false}, {"wayland-egl", false}, {"offscreen", true}, {"", true}};
  for (const auto& [name, works] : cases) EXPECT_EQ(windowOpacityWorks(name), works) << name;
}

TEST(WindowSystem, SuperKIsGrabbedOnlyWhereAnXDisplayExists) {
  struct Case {
    std::map<std::string, std::string> environment;
    bool global;
    bool grabs;
  };
  // With both DISPLAY and WAYLAND_DISPLAY set, the key is grabbed but not global, which is why the
  // two flags are separate. An empty DISPLAY counts as no display, the same as an absent one.
  const Case cases[] = {
      {{{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}}, true, true},
      {{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, false, true},  // Xwayland: from X11 windows
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_SESSION_TYPE", "wayland"}}, false, false},
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-0"}}, false, false},
      {{}, false, false},
  };
  for (const Case& c : cases) {
    const auto capability = XcbHotKey::capabilityFor(lookup(c.environment));
    EXPECT_EQ(capability.global, c.global) << capability.note;
    EXPECT_EQ(capability.grabs, c.grabs) << capability.note;
    EXPECT_EQ(hasXDisplay(lookup(c.environment)), c.grabs);
    // The note has to name the command wherever the key isn't global, so the Xwayland row is
    // checked too although it grabs.
    if (!c.global) {
      EXPECT_NE(capability.note.find("vorn --toggle"), std::string::npos) << capability.note;
    }
  }
}

}  // namespace
}  // namespace vorn::platform
