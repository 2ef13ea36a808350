/*
 * Turns NetworkManager's numeric state into a satisfied flag and emits it on the main executor,
 * the signal subscription and the one-time property read sharing one closure that posts there and
 * checks that the object still lives.
 */
#include "platform/linux/network_manager_path.h"

#include <systemd/sd-bus.h>

namespace vorn::platform {

NetworkManagerPath::NetworkManagerPath(std::shared_ptr<SdBusConnection> system, std::shared_ptr<ExecutorCore> main)
    : system_(std::move(system)), main_(std::move(main)) {}

NetworkManagerPath::~NetworkManagerPath() { *alive_ = false; }

void NetworkManagerPath::start() {
  if (started_) return;
  started_ = true;
  // The posted task can run after the destructor, so it looks at this flag before it touches
  // anything through this.
  std::weak_ptr<bool> alive = alive_;
  auto deliver = [this, alive, main = main_](bool satisfiedNow) {
    main->post([this, alive, satisfiedNow] {
      if (auto live = alive.lock(); live && *live) changed_.emit(satisfiedNow);
    });
  };
  if (!system_) {
    deliver(true);
    return;
  }
  // Subscribing comes before the read below, so a change between the two is not missed.
  match_ = system_->addMatch(
      "type='signal',sender='org.freedesktop.NetworkManager',interface='org.freedesktop.NetworkManager',member='StateChanged'",
      [deliver](sd_bus_message* m) {
        std::uint32_t state = 0;
        if (sd_bus_message_read(m, "u", &state) >= 0) deliver(satisfied(state));
      });
  system_->post([deliver](sd_bus* bus) {
    std::uint32_t state = 0;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    bool answered = bus && sd_bus_get_property_trivial(bus, "org.freedesktop.NetworkManager", "/org/freedesktop/NetworkManager",
                                                       "org.freedesktop.NetworkManager", "State", &error, 'u', &state) >= 0;
    sd_bus_error_free(&error);
    // A null bus or a failed read counts as satisfied too.
    deliver(answered ? satisfied(state) : true);
  });
}

}  // namespace vorn::platform
