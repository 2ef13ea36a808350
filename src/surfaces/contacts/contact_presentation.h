#pragma once
// How a person is drawn and worded: priority and reading, when the user last talked with them,
// the line under their name, and the masks of numbers and addresses. Pure; any thread.
//
//   ContactPresentation::of(entry).priority == PersonPriority::important
//   ContactPresentation::lastTalked(entry.lastSeen, clock.wallNow(), calendar)  // "You last talked yesterday."
//   DetailMask::phone("+12 345 678 901") == "+12 ••• ••• 901"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/wire/contacts.h"
#include "design/calendar.h"
#include "design/feedback.h"

namespace vorn::surfaces::contacts {

struct ContactPresentation {
  design::PersonPriority priority = design::PersonPriority::normal;
  bool stopsReading = false;
  bool operator==(const ContactPresentation&) const = default;

  // "important" and "low" give those priorities; any other tier is normal.
  static ContactPresentation of(const api::ContactBookEntry& entry);

  // The profile's line about the last talk, by calendar days of the given calendar; nothing for
  // a time of 0 or less or more than a minute ahead.
  static std::optional<std::string> lastTalked(std::int64_t lastSeenMs, std::chrono::system_clock::time_point now,
                                               const design::Calendar& calendar);
  // Phone and address joined by " · ", or the not-read sentence, or the review prompt.
  static std::string subline(const api::ContactBookEntry& entry);
  // The same with the phone and address masked.
  static std::string maskedSubline(const api::ContactBookEntry& entry);
};

namespace DetailMask {
// The numbers between a "+" prefix and the last three become bullets.
std::string phone(std::string_view text);
// The first one or two characters of the local part, three bullets, the whole domain.
std::string email(std::string_view text);
}  // namespace DetailMask

}  // namespace vorn::surfaces::contacts
