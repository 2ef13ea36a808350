#include "platform/linux/desktop_appearance.h"

#include <systemd/sd-bus.h>

#include <memory>
#include <variant>

namespace vorn::platform {

namespace {

struct BusCloser {
  void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct MessageUnref {
  void operator()(sd_bus_message* m) const { sd_bus_message_unref(m); }
};

using Value = std::variant<std::monostate, bool, double>;

// The portal answers a variant, older ones a variant in a variant.
Value readValue(sd_bus_message* reply) {
  for (int depth = 0; depth < 3; ++depth) {
    char type = 0;
    const char* contents = nullptr;
    if (sd_bus_message_peek_type(reply, &type, &contents) <= 0) return {};
    if (type == SD_BUS_TYPE_VARIANT) {
      if (sd_bus_message_enter_container(reply, SD_BUS_TYPE_VARIANT, contents) < 0) return {};
      continue;
    }
    if (type == SD_BUS_TYPE_BOOLEAN) {
      int b = 0;
      if (sd_bus_message_read_basic(reply, SD_BUS_TYPE_BOOLEAN, &b) < 0) return {};
      return b != 0;
    }
    if (type == SD_BUS_TYPE_DOUBLE) {
      double d = 0;
      if (sd_bus_message_read_basic(reply, SD_BUS_TYPE_DOUBLE, &d) < 0) return {};
      return d;
    }
    if (type == SD_BUS_TYPE_INT32) {
      int32_t i = 0;
      if (sd_bus_message_read_basic(reply, SD_BUS_TYPE_INT32, &i) < 0) return {};
      return static_cast<double>(i);
    }
    return {};
  }
  return {};
}

Value read(sd_bus* bus, const char* ns, const char* key) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* raw = nullptr;
  int r = sd_bus_call_method(bus, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                             "org.freedesktop.portal.Settings", "Read", &error, &raw, "ss", ns, key);
  sd_bus_error_free(&error);
  if (r < 0 || !raw) return {};
  std::unique_ptr<sd_bus_message, MessageUnref> reply(raw);
  return readValue(reply.get());
}

std::optional<bool> asBool(const Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  return std::nullopt;
}

}  // namespace

DesktopAppearance readDesktopAppearance() {
  DesktopAppearance out;
  sd_bus* raw = nullptr;
  if (sd_bus_open_user(&raw) < 0 || !raw) return out;
  std::unique_ptr<sd_bus, BusCloser> bus(raw);
  sd_bus_set_method_call_timeout(bus.get(), 1000000);
  out.enableAnimations = asBool(read(bus.get(), "org.gnome.desktop.interface", "enable-animations"));
  out.overlayScrolling = asBool(read(bus.get(), "org.gnome.desktop.interface", "overlay-scrolling"));
  out.highContrast = asBool(read(bus.get(), "org.gnome.desktop.a11y.interface", "high-contrast"));
  Value factor = read(bus.get(), "org.kde.kdeglobals.KDE", "AnimationDurationFactor");
  if (auto* d = std::get_if<double>(&factor)) out.animationFactor = *d;
  return out;
}

}  // namespace vorn::platform
