#pragma once
// The built-in sample data set of sample-data mode: twelve sample people, their loops,
// reminders, calendar, meeting slots, reminder presets, message histories and proposals, all
// computed from one fixed `now` and the user's calendar.
//
//   DemoData data(clock.wallNow(), calendarSource);   // read once at start; never moves
//   auto rows = data.loops();                          // 17 rows; equal on every read
//   auto today = data.events(data.now());
//
// A value: every member builds its records afresh. Clock texts follow the hour cycle of the
// source's current locale at the time of the read. Safe to read from several threads.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/wire/types.h"
#include "client/response_envelopes.h"
#include "design/calendar.h"
#include "design/calendar_source.h"
#include "platform/clock_format.h"

namespace vorn::demo {

using design::Instant;

// One row of the sample roster.
struct SamplePerson {
  std::string_view fullName;
  std::string_view userId;  // WhatsApp user id, also the chat handle
  std::string_view context;
  // The first word of the full name.
  std::string_view firstName() const;
  // The first name in lower case (ASCII names).
  std::string firstNameLower() const;
};

// Arguments of the reminder builder; fields left empty are absent.
struct SampleReminder {
  std::string id;
  std::string title;
  std::string kind;
  std::optional<std::string> who;
  std::optional<std::int64_t> fireInMinutes;
  std::string state;
  bool check = false;
  std::optional<api::CheckState> checkState;
  std::optional<std::string> why;
  std::optional<std::string> line;
  std::optional<std::string> quote;
  std::optional<std::string> draft;
  bool quotesInChat = false;
  std::optional<std::int64_t> closedMinutesAgo;
};

class DemoData {
 public:
  static constexpr std::size_t rosterSize = 12;
  // The sample roster, rows 1 to 12 at indices 0 to 11.
  static const std::array<SamplePerson, rosterSize>& people();
  // Row `row` (1-based) of the roster.
  static const SamplePerson& person(int row);
  // The first roster row with exactly this full name.
  static const SamplePerson* personNamed(std::string_view fullName);
  // A guest's answer to invitations, by full name.
  static std::optional<std::string_view> answer(std::string_view fullName);
  static bool isRepeating(std::string_view eventId);
  // The description of an event.
  static std::optional<std::string_view> note(std::string_view eventId);

  // `locale` gives the user's current calendar and locale at each read; `clockFormat` the
  // desktop's forced clock choice (none when absent).
  DemoData(Instant now, design::Calendar calendar, std::shared_ptr<const design::CalendarSource> locale,
           std::shared_ptr<const platform::ClockFormatDefaults> clockFormat = nullptr);

  Instant now() const { return now_; }
  std::int64_t nowMs() const;
  // A copy of the data set's calendar, for the calling thread.
  design::Calendar calendar() const;
  // Whether clock texts use 24 hours: the hour cycle of the current locale.
  bool uses24Hour() const;
  // Whether clock texts use 24 hours: the desktop's forced choice, else the locale's hour cycle.
  bool desktopUses24Hour() const;
  // The user's current calendar (the data set's own when there is no source).
  design::Calendar currentCalendar() const;
  // `now` floored to the quarter hour in the calendar; `now` when the calendar cannot build it.
  Instant roundedNow() const;

  std::vector<api::CalendarEvent> events(Instant day) const;
  api::LoopSlotsResponse slots() const;
  api::ReminderPresetsResponse presets() const;
  std::vector<api::CommitmentRow> loops() const;
  client::RemindersResponse reminders() const;
  api::ReminderItem reminder(const SampleReminder& spec) const;
  api::LoopMessagesResponse messages(const api::CommitmentRow& loop) const;
  std::vector<api::AssistantProposal> proposals() const;

  // R1's meeting time: rounded now plus 120 minutes.
  Instant meetingTime() const;

 private:
  api::CalendarEvent meeting(std::string id, std::string title, Instant start, std::int64_t minutes,
                             std::optional<std::string> place, std::optional<std::string> link,
                             const std::vector<int>& guests, std::string status = "confirmed",
                             bool allDay = false) const;

  Instant now_;
  design::Calendar calendar_;
  std::shared_ptr<std::mutex> calendarMutex_ = std::make_shared<std::mutex>();
  std::shared_ptr<const design::CalendarSource> locale_;
  std::shared_ptr<const platform::ClockFormatDefaults> clockFormat_;
};

// The instant of epoch milliseconds, clamped to the range of instants.
Instant instantOfMs(std::int64_t ms);

// The text of an R2/R3 prepared reply, shared by their loops and proposals.
std::string_view preparedReply(int roster);

}  // namespace vorn::demo
