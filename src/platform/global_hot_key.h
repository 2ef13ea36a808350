#pragma once
// The one system-wide key (Super+K) that summons the panel.
//
//   hotKey.onPress = [](std::uint32_t serverTime) { ... };   // main thread, once per press
//   if (!hotKey.registerKey()) retry later;
//
// On X11 the key is grabbed on the root window; a key held down calls onPress once.

#include <cstdint>
#include <functional>
#include <string>

namespace vorn::platform {

class GlobalHotKey {
 public:
  struct Capability {
    bool global = false;  // presses reach Vorn while other programs have the focus
    std::string note;     // why not, and what to do instead
    bool grabs = true;    // there is a display to grab the key on at all
  };
  struct Registration {
    bool ok = false;
    int status = 0;  // the failure's code (e.g. the X error)
  };

  virtual ~GlobalHotKey() = default;
  virtual Capability capability() const = 0;
  virtual Registration registerKey() = 0;

  // Called on the main thread with the press's server time (0 when unknown).
  std::function<void(std::uint32_t)> onPress;
};

}  // namespace vorn::platform
