#include "surfaces/home/headline_words.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "api/wire/whatsapp.h"
#include "design/short_name.h"

namespace vorn::surfaces::HeadlineWords {

namespace {

Instant atMs(std::int64_t ms) { return Instant(std::chrono::milliseconds(ms)); }

double secondsBetween(Instant from, Instant to) { return std::chrono::duration<double>(to - from).count(); }

std::string trimmed(const std::optional<std::string>& text) {
  if (!text) return {};
  return std::string(design::ShortName::trimWhitespace(*text));
}

// The loop's display title: a bundle lead's trimmed bundle title, else its title.
std::string loopTitle(const api::CommitmentRow& loop) {
  if (loop.bundleLead) {
    std::string bundle = trimmed(loop.bundleTitle);
    if (!bundle.empty()) return bundle;
  }
  return loop.title;
}

bool startsWithLetter(const std::string& text) {
  if (text.empty()) return false;
  const auto c = static_cast<unsigned char>(text.front());
  // Any non-ASCII lead byte starts a letter of another script for this purpose.
  return c >= 0x80 || std::isalpha(c) != 0;
}

// The short name of the loop's chat: a one-to-one chat's first word when it starts with a
// letter, a group chat's whole name, else the trimmed group name.
std::optional<std::string> loopShortName(const api::CommitmentRow& loop) {
  const std::string chat = trimmed(loop.chatName);
  if (!chat.empty()) {
    if (api::whatsapp::isGroupHandle(loop.threadId) || !startsWithLetter(chat)) return chat;
    const auto space = chat.find_first_of(" \t");
    return chat.substr(0, space);
  }
  const std::string group = trimmed(loop.groupName);
  if (!group.empty()) return group;
  return std::nullopt;
}

std::optional<Instant> dueTime(const api::CommitmentRow& loop) {
  if (loop.timing.targetAt) return atMs(*loop.timing.targetAt);
  if (loop.targetAt) return atMs(*loop.targetAt);
  return std::nullopt;
}

std::string loopSentence(const api::CommitmentRow& loop, Instant now, const design::WhenFormatter& when) {
  const std::string title = loopTitle(loop);
  const auto due = dueTime(loop);
  const bool overdue = due && *due <= now;
  std::string phrase = title;
  if (due && *due > now && when.dayOffset(*due) == 0) phrase += " by " + when.time(*due);
  if (auto name = loopShortName(loop)) {
    const bool group = api::whatsapp::isGroupHandle(loop.threadId) || trimmed(loop.chatName).empty();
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
    if (atMs(m.startMs) <= now && atMs(m.endMs) > now) return m.title + " is on now.";
  }
  std::vector<const api::CalendarEvent*> upcoming;
  for (const auto& m : meetings) {
    if (atMs(m.startMs) > now) upcoming.push_back(&m);
  }
  std::stable_sort(upcoming.begin(), upcoming.end(),
                   [](const auto* a, const auto* b) { return a->startMs < b->startMs; });
  if (!upcoming.empty()) {
    const double secs = secondsBetween(now, atMs(upcoming.front()->startMs));
    if (secs <= 600) {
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
