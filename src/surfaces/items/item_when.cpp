/*
 * Picks the one time a loop row shows, with its wording style and colour, by trying states in
 * order: closed, snoozed, check-back, due, and last the time it was asked. Wire times are epoch
 * milliseconds, compared with now as integers and turned into instants by the clamping helper
 * before they are returned. The two sentence builders repeat the "still ahead" tests against the
 * formatter's now, so they agree with the row only when both get the same now.
 */
#include "surfaces/items/item_when.h"

#include "api/epoch_milliseconds.h"
#include "state/items/item_rules.h"

namespace vorn::surfaces::items {

std::int64_t nowMilliseconds(Instant now) { return epochMilliseconds(now); }

Instant wireTime(std::int64_t milliseconds) { return clampedTimeFromEpochMilliseconds(milliseconds); }

namespace {

bool ownerIs(const api::CommitmentRow& row, std::string_view raw) { return row.owner && row.owner->rawValue() == raw; }

bool closed(const api::CommitmentRow& row) { return !state::ItemRules::isOpen(row); }

bool sameDay(Instant a, Instant b, const design::Calendar& calendar) { return calendar.sameDay(a, b); }

}  // namespace

namespace ItemWhen {

std::optional<Instant> due(const api::CommitmentRow& row) {
  // The timing's target wins over the row's own target, and a proposed start counts only while the
  // primary action is an accept.
  if (row.timing.targetAt) return wireTime(*row.timing.targetAt);
  if (row.targetAt) return wireTime(*row.targetAt);
  const state::ItemRules::Yes yes = state::ItemRules::yes(row);
  if (yes.kind == state::ItemRules::Yes::Kind::accept && yes.action && yes.action->start) {
    return wireTime(*yes.action->start);
  }
  return std::nullopt;
}

Instant asked(const api::CommitmentRow& row) {
  if (row.replyTo) return wireTime(row.replyTo->timestamp);
  // Walks the evidence from its end, so the last "them" entry in list order wins, whatever the
  // timestamps say.
  for (auto entry = row.evidence.rbegin(); entry != row.evidence.rend(); ++entry) {
    if (entry->speaker.rawValue() == "them") return wireTime(entry->timestamp);
  }
  return wireTime(row.updatedAt);
}

bool isCheckBack(const api::CommitmentRow& row, Instant now) {
  // A fireAt equal to now no longer lies ahead, so the loop stops being a check-back at that very
  // millisecond.
  if (!ownerIs(row, "them") || !row.fireAt || *row.fireAt <= nowMilliseconds(now)) return false;
  if (!row.checkState) return false;
  const std::string_view state = row.checkState->rawValue();
  return state == "pending" || state == "nudged";
}

ItemMoment row(const api::CommitmentRow& row, Instant now, const design::Calendar& calendar) {
  using design::WhenStyle;
  // A closed row without a closure falls through to the tests below.
  if (closed(row) && row.closure) {
    const Instant date = wireTime(row.closure->createdAt);
    return {date, sameDay(date, now, calendar) ? WhenStyle::time : WhenStyle::moment, std::nullopt};
  }
  if (row.snoozedUntil && *row.snoozedUntil > nowMilliseconds(now)) {
    return {wireTime(*row.snoozedUntil), WhenStyle::moment, std::nullopt};
  }
  if (isCheckBack(row, now) && row.fireAt) return {wireTime(*row.fireAt), WhenStyle::moment, std::nullopt};
  const std::optional<Instant> dueAt = due(row);
  if (!dueAt) {
    const Instant date = asked(row);
    return {date, sameDay(date, now, calendar) ? WhenStyle::since : WhenStyle::day, std::nullopt};
  }
  const double seconds = std::chrono::duration<double>(*dueAt - now).count();
  // Due 1 ms ago gives -0.001 and is missed; due exactly now gives 0 and counts down, as does
  // 3599.5; at 3600 the plain moment without a colour takes over.
  if (seconds < 0) return {*dueAt, WhenStyle::moment, design::Meaning::missed};
  if (seconds < 3600) return {*dueAt, WhenStyle::countdown, design::Meaning::dueNow};
  return {*dueAt, WhenStyle::moment, std::nullopt};
}

std::optional<std::string> backLine(const api::CommitmentRow& row, const design::WhenFormatter& formatter) {
  if (!row.snoozedUntil || *row.snoozedUntil <= nowMilliseconds(formatter.now)) return std::nullopt;
  return "Back " + formatter.sentence(wireTime(*row.snoozedUntil));
}

std::optional<std::string> checkBackLine(const api::CommitmentRow& row, const design::WhenFormatter& formatter) {
  if (!isCheckBack(row, formatter.now) || !row.fireAt) return std::nullopt;
  return "Vorn checks back " + formatter.sentence(wireTime(*row.fireAt));
}

}  // namespace ItemWhen

}  // namespace vorn::surfaces::items
