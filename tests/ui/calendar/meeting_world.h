#pragma once
// The sample service's calendar, a toast queue and the day clock on the design kit's manual
// executor and clock: what a meeting card's view model is built on in the tests and samples,
// as the layer host builds it (the ask and close actions and the link opener record their calls).

#include <memory>
#include <string>
#include <vector>

#include "demo/demo_client.h"
#include "design/calendar_source.h"
#include "design/day_clock_reader.h"
#include "platform/clock_format.h"
#include "runtime/testing/manual_clock.h"
#include "state/calendar/calendar_store.h"
#include "state/root/toast_queue.h"
#include "surfaces/calendar/meeting_card_model.h"
#include "ui/calendar/meeting_card_view_model.h"

namespace vorn::ui::testing {

struct MeetingWorld {
  MeetingWorld(ManualExecutor& executor, ManualClock& clock) : executor(executor), clock(clock) {
    spawn(executor, calendar.refresh());
    executor.runUntilIdle();
  }

  std::shared_ptr<surfaces::calendar::MeetingCardModel> model(const std::string& id) {
    surfaces::calendar::MeetingCardModel::Deps deps{&*sample, &calendar, &toasts, &clock, &executor,
                                                    [this](std::string text) { pasted.push_back(std::move(text)); }, {}};
    return surfaces::calendar::MeetingCardModel::make(id, std::move(deps));
  }

  MeetingCardViewModel::Actions actions(bool withAsk = true) {
    MeetingCardViewModel::Actions a;
    if (withAsk) a.onAsk = [this](const api::CalendarEvent& event) { asked.push_back(event.id); };
    a.onClose = [this] { ++closed; };
    a.openLink = [this](const std::string& link) { log.push_back("open " + link); };
    a.putAway = [this] { log.push_back("put away"); };
    return a;
  }

  std::unique_ptr<MeetingCardViewModel> card(const std::string& id, bool withAsk = true) {
    return std::make_unique<MeetingCardViewModel>(model(id), reader, executor, actions(withAsk));
  }

  Executor& executor;
  ManualClock& clock;
  design::FixedCalendarSource calendars{design::Calendar("Europe/Berlin"), "en_US"};
  platform::NoClockFormatDefaults desktop;
  std::shared_ptr<demo::DemoClient> sample = demo::makeSampleClient(
      clock, executor, std::make_shared<design::FixedCalendarSource>(design::Calendar("Europe/Berlin"), "en_US"));
  state::CalendarStore calendar{*sample, clock, executor, design::Calendar("Europe/Berlin")};
  state::ToastQueue toasts{executor, clock};
  design::DayClockReader reader{clock, calendars, desktop};
  std::vector<std::string> pasted;
  std::vector<std::string> asked;
  std::vector<std::string> log;
  int closed = 0;
};

}  // namespace vorn::ui::testing
