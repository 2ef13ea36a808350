#pragma once
// The home's headline: the one sentence that says what matters most right now.
//
//   HeadlineWords::focus(meetings, &firstLoop, nullptr, now, when);   // "Ana is waiting on you. ..."
//   HeadlineWords::line({.now = now, .loopsHeld = 0, .loopsPhase = phase, ...});   // "Reading your day…"
//
// Pure: the caller gathers the stores' values.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "api/wire/calendar.h"
#include "api/wire/loops.h"
#include "api/wire/reminders.h"
#include "design/when_formatter.h"
#include "state/root/load_phase.h"

namespace vorn::surfaces {

namespace HeadlineWords {

using Instant = std::chrono::system_clock::time_point;

// The sentence for the day's meetings (in order), the first loop and the due reminder.
std::string focus(const std::vector<api::CalendarEvent>& meetings, const api::CommitmentRow* first,
                  const api::ReminderItem* due, Instant now, const design::WhenFormatter& when);

// What the headline line reads from the stores at one time.
struct LineInputs {
  Instant now;
  std::size_t loopsHeld = 0;                 // every loop the loops store holds
  state::LoadPhase loopsPhase;               // the loops store's load phase
  std::vector<api::CalendarEvent> today;     // the day state's events of today, in order
  std::optional<api::CommitmentRow> first;   // the first card of the "yours" tab
  std::optional<api::ReminderItem> due;      // the first reminder of the now group
  design::WhenFormatter when;
};

// "Reading your day…" while no loop is held and the loops are idle or loading; empty when
// they failed; else focus() over today's timed, not-cancelled meetings.
std::string line(const LineInputs& inputs);

// A meeting that never names the line: all-day or cancelled.
bool skipped(const api::CalendarEvent& event);

}  // namespace HeadlineWords

}  // namespace vorn::surfaces
