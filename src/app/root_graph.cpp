/*
 * Turns one description of the outside world into the root model. storeDeps gathers what the
 * stores need, storeParts builds the stores from that with the item actions added, and
 * makeRootModel places them beside the model's own context. Both functions read the same
 * RootWorld, so the stores and the model work over one client, executor, clock, pool and set of
 * defaults.
 */
#include "app/root_graph.h"

#include "actions/actions_parts.h"
#include "design/calendar_days.h"
#include "design/when_formatter.h"

namespace vorn::app {

state::StoreDeps storeDeps(const RootWorld& world) {
  const design::CalendarSource* calendars = &world.calendars.get();
  const platform::ClockFormatDefaults* clockFormat = &world.clockFormat.get();
  state::StoreDeps deps{world.client, world.executor, world.clock, world.feedback,
                        design::Calendar(calendars->currentCalendar().timeZone(), world.locale)};
  deps.calendars = calendars;
  // Asked at each call, so a changed clock format or locale counts from the next call. The lambda
  // captures the two pointers and not the world, so the world may go once the deps are built, but
  // the objects behind the pointers must stay.
  deps.uses24Hour = [calendars, clockFormat] {
    return design::WhenFormatter::desktopUses24Hour(*clockFormat, calendars->currentLocale());
  };
  deps.defaults = &world.defaults.get();
  deps.pool = &world.pool.get();
  if (world.decodeOnPool) deps.decodePool = &world.pool.get();
  deps.locale = world.locale;
  deps.mediaPlaces = world.mediaPlaces.get();
  deps.audio = world.audio.get();
  return deps;
}

std::unique_ptr<state::NativeVorn> makeRootModel(const RootWorld& world, RootHooks hooks) {
  auto model = std::make_unique<state::NativeVorn>(
      state::NativeVorn::Context{.client = world.client,
                                 .clock = world.clock,
                                 .executor = world.executor,
                                 .pool = world.pool,
                                 .defaults = world.defaults,
                                 .isDemo = world.demo,
                                 .services = std::move(hooks.services),
                                 .visibilitySink = {},
                                 .isDisplayAwake = std::move(hooks.isDisplayAwake)},
      state::storeParts(actions::withItemActions(storeDeps(world))));
  // The owner's answer to the memory offer is the local service's memory switch. The desk goes
  // with the model, so the callback never outlives the services it reaches.
  state::NativeVorn* owner = model.get();
  // Attached after construction because the callback needs the finished model's address.
  model->desk().onMemoryOfferAnswered = [owner](const std::string& answer) {
    // Any answer other than these two leaves the memory switch untouched.
    if (answer == "yes" || answer == "no") owner->services().setMemoryEnabled(answer == "yes");
  };
  return model;
}

}  // namespace vorn::app
