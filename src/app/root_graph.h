#pragma once
// The panel's root model as every run builds it: the stores of storeParts over the world's
// service client, with its machine services and its wake check. Qt-free, so the core's tests
// build the same model the application does.
//
//   app::RootWorld world{.client = sample, .executor = executor, ...};
//   auto model = app::makeRootModel(world, {.services = nullptr,
//                                           .isDisplayAwake = wiring.none(Slot::systemBus, "no logind")});
//   state::ItemsStore& items = model->stores().items();

#include <memory>
#include <string>

#include "client/api_client.h"
#include "design/calendar_source.h"
#include "platform/audio_output.h"
#include "platform/clock_format.h"
#include "platform/media_places.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/thread_pool.h"
#include "runtime/wiring.h"
#include "state/root/feedback_log.h"
#include "state/root/machine_services.h"
#include "state/root/native_vorn.h"
#include "state/root/store_parts.h"

namespace vorn::app {

// What the root model reads of the world outside it.
struct RootWorld {
  Need<client::APIClient> client;
  Need<Executor> executor;
  Need<VornClock> clock;
  Need<ThreadPool> pool;
  Need<platform::UserDefaults> defaults;
  Need<state::FeedbackLog> feedback;
  // The user's calendar and locale, read at each use, and the desktop's forced clock format.
  Need<const design::CalendarSource> calendars;
  Need<const platform::ClockFormatDefaults> clockFormat;
  std::string locale;  // the user's locale for week starts and the status line's times
  bool demo = false;   // sample data: inert machine services, sample media places
  // The loops overview decoded on the pool; off: on the executor (worlds that step a manual
  // executor and expect a load to finish in one run).
  bool decodeOnPool = false;
  // Where message media go; absent: this computer's places without a session bus.
  Maybe<const platform::MediaPlaces> mediaPlaces;
  // The voice player's output; absent: no voice player.
  Maybe<platform::AudioOutput> audio;
};

struct RootHooks {
  std::unique_ptr<state::MachineServices> services;  // none: inert (sample data)
  Hook<bool()> isDisplayAwake;                        // absent: every display counts as awake
};

// The stores' dependencies from the world.
state::StoreDeps storeDeps(const RootWorld& world);
// The root model, not started; the desk's memory answer turns the service's memory on or off.
std::unique_ptr<state::NativeVorn> makeRootModel(const RootWorld& world, RootHooks hooks);

}  // namespace vorn::app
