#pragma once
// What the people surface's view models are built from: references that outlive them.

#include <functional>

#include "design/calendar.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "state/contacts/contacts_store.h"
#include "state/root/toast_queue.h"

namespace vorn::ui {

struct ContactsDeps {
  state::ContactsStore& store;
  state::ToastQueue& toasts;
  Executor& executor;
  VornClock& clock;
  platform::UserDefaults& defaults;
  // The user's current calendar, for the last talk.
  std::function<design::Calendar()> calendar;
};

}  // namespace vorn::ui
