#pragma once
// The items store decoding on a pool thread, as the app's does, on a manual executor and clock;
// load() waits for the rows to land and for what they set off on the main executor.
#include <string>

#include "design/calendar.h"
#include "runtime/observable.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "runtime/thread_pool.h"
#include "state/items/items_store.h"
#include "support/client_scripted_api.h"
#include "surfaces/loops/loops_column.h"

namespace vorn::bench {

struct PoolItems {
  ThreadPool pool{2};
  ManualExecutor executor;
  ManualClock clock{executor};
  design::FixedCalendarSource calendars{design::Calendar("UTC"), "en_US"};
  vorn::testing::ScriptedAPIClient client;
  state::ItemsStore items{client, executor, clock, calendars, &pool};
  long landed = 0;
  Connection counting = items.all.observe([this](const auto&) { ++landed; });

  bool load(const std::string& body) {
    client.on("GET /commitments/overview", body);
    const long before = landed;
    items.reload();
    const bool done = executor.runUntil([&] { return landed != before; });
    executor.runUntilIdle();
    return done;
  }
  surfaces::loops::LoopsSources sources() {
    surfaces::loops::LoopsSources s;
    s.items = &items;
    return s;
  }
};

}  // namespace vorn::bench
