/*
 * Picks the one sentence that heads the day. line first settles whether there is enough to speak
 * about, drops skipped events and hands the rest to focus, which returns at the first match: a
 * meeting in progress, one about to start, the first loop, a due reminder, then the all-clear. The
 * current time is passed in, so one call judges everything against the same moment.
 */
#include "surfaces/home/headline_words.h"

#include <algorithm>
#include <cmath>

#include "api/wire/whatsapp.h"
#include "surfaces/items/item_text.h"

namespace vorn::surfaces::HeadlineWords {

namespace {

Instant atMs(std::int64_t ms) { return Instant(std::chrono::milliseconds(ms)); }

double secondsBetween(Instant from, Instant to) { return std::chrono::duration<double>(to - from).count(); }

std::optional<Instant> dueTime(const api::CommitmentRow& loop) {
  // The timing's target wins over the row's own.
  if (loop.timing.targetAt) return atMs(*loop.timing.targetAt);
  if (loop.targetAt) return atMs(*loop.targetAt);
  return std::nullopt;
}

std::string loopSentence(const api::CommitmentRow& loop, Instant now, const design::WhenFormatter& when) {
  const std::string title = items::ItemText::title(loop);
  const auto due = dueTime(loop);
  // A loop due exactly now is already overdue. The time is added only for one due later today; a
  // later day leaves the bare title.
  const bool overdue = due && *due <= now;
  std::string phrase = title;
  if (due && *due > now && when.dayOffset(*due) == 0) phrase += " by " + when.time(*due);
  if (auto name = items::ItemText::shortName(loop)) {
    // A thread counts as a group by its handle, or when no person can be named for it.
    const bool group = api::whatsapp::isGroupHandle(loop.threadId) || !items::ItemText::person(loop);
    const std::string who = group ? "The " + *name + " group" : *name;
    if (overdue) return who + " is still waiting on you. " + title + ".";
    return who + " is waiting on you. " + phrase + ".";
  }
  if (overdue) return "Up first: " + title + ". It's overdue.";
  return "Up first: " + phrase + ".";
}

}  // namespace

bool skipped(const api::CalendarEvent& event) { return event.allDay || event.status == "cancelled"; }

std::string focus(const std::vector<api::CalendarEvent>& meetings, const api::CommitmentRow* first,
                  const api::ReminderItem* due, Instant now, const design::WhenFormatter& when) {
  for (const auto& m : meetings) {
    // The start is inclusive and the end exclusive, so a meeting ending now is no longer on.
    if (atMs(m.startMs) <= now && atMs(m.endMs) > now) return m.title + " is on now.";
  }
  std::vector<const api::CalendarEvent*> upcoming;
  for (const auto& m : meetings) {
    if (atMs(m.startMs) > now) upcoming.push_back(&m);
  }
  // The stable sort keeps list order for meetings that start together. The pointers refer into
  // meetings, which must stay unchanged here.
  std::stable_sort(upcoming.begin(), upcoming.end(),
                   [](const auto* a, const auto* b) { return a->startMs < b->startMs; });
  if (!upcoming.empty()) {
    const double secs = secondsBetween(now, atMs(upcoming.front()->startMs));
    if (secs <= 600) {
      // 90 seconds rounds to "2 minutes"; 20 seconds rounds to 0 and is raised to "1 minute".
      const auto m = static_cast<long long>(std::round(secs / 60));
      const long long n = std::max(m, 1LL);
      return upcoming.front()->title + " starts in " + std::to_string(n) + " minute" + (m >= 2 ? "s" : "") + ".";
    }
  }
  if (first) return loopSentence(*first, now, when);
  if (due) return "Due now: " + due->title + ".";
  if (upcoming.empty()) return "You're all caught up.";
  const auto& next = *upcoming.front();
  return "You're all caught up. " + next.title + " at " + when.time(atMs(next.startMs)) + ".";
}

std::string line(const LineInputs& in) {
  // The load phase matters only while no loops are held, so a reload or a failed refresh keeps the
  // headline. A failure with none held gives an empty line.
  if (in.loopsHeld == 0) {
    switch (in.loopsPhase.kind) {
      case state::LoadPhase::Kind::idle:
      case state::LoadPhase::Kind::loading:
        return "Reading your day\u2026";
      case state::LoadPhase::Kind::failed:
        return {};
      case state::LoadPhase::Kind::loaded:
        break;
    }
  }
  std::vector<api::CalendarEvent> meetings;
  for (const auto& e : in.today) {
    if (!skipped(e)) meetings.push_back(e);
  }
  return focus(meetings, in.first ? &*in.first : nullptr, in.due ? &*in.due : nullptr, in.now, in.when);
}

}  // namespace vorn::surfaces::HeadlineWords
