#include "client/response_envelopes.h"

#include "client/envelope_coding.h"

namespace vorn::client {

api::LoopRow narrowToLoopRow(const api::CommitmentRow& row) {
  api::LoopRow loop = api::makeLoopRow(row);
  coding::clearGroupingFields(loop);
  return loop;
}

}  // namespace vorn::client

namespace vorn::api {

using namespace client::coding;
using Element = simdjson::dom::element;

void Coder<client::CommitmentsSections>::decode(Element value, const PathNode& at, client::CommitmentsSections& out) {
  Object o = openObject(value, at, "CommitmentsSections");
  out.yourMoves = lenientList<CommitmentRow>(o, "your_moves", at);
  out.waitingOnOthers = lenientList<CommitmentRow>(o, "waiting_on_others", at);
  out.sharedCoordination = lenientList<CommitmentRow>(o, "shared_coordination", at);
  out.needsReview = lenientList<CommitmentRow>(o, "needs_review", at);
  out.recentlyClosed = lenientList<CommitmentRow>(o, "recently_closed", at);
}

void Coder<client::CommitmentsSections>::encode(JsonWriter& w, const client::CommitmentsSections& v) {
  w.beginObject();
  write(w, "needs_review", v.needsReview);
  write(w, "recently_closed", v.recentlyClosed);
  write(w, "shared_coordination", v.sharedCoordination);
  write(w, "waiting_on_others", v.waitingOnOthers);
  write(w, "your_moves", v.yourMoves);
  w.endObject();
}

void Coder<client::CommitmentsOverviewResponse>::decode(Element value, const PathNode& at,
                                                         client::CommitmentsOverviewResponse& out) {
  Object o = openObject(value, at, "CommitmentsOverviewResponse");
  out.sections = requiredField<client::CommitmentsSections>(o, "sections", at);
}

void Coder<client::CommitmentsOverviewResponse>::encode(JsonWriter& w, const client::CommitmentsOverviewResponse& v) {
  w.beginObject();
  write(w, "sections", v.sections);
  w.endObject();
}

void Coder<client::ReminderGroups>::decode(Element value, const PathNode& at, client::ReminderGroups& out) {
  Object o = openObject(value, at, "ReminderGroups");
  out.now = lenientList<ReminderItem>(o, "now", at);
  out.today = lenientList<ReminderItem>(o, "today", at);
  out.soon = lenientList<ReminderItem>(o, "soon", at);
  out.later = lenientList<ReminderItem>(o, "later", at);
  out.missed = lenientList<ReminderItem>(o, "missed", at);
  out.done = lenientList<ReminderItem>(o, "done", at);
}

void Coder<client::ReminderGroups>::encode(JsonWriter& w, const client::ReminderGroups& v) {
  w.beginObject();
  write(w, "done", v.done);
  write(w, "later", v.later);
  write(w, "missed", v.missed);
  write(w, "now", v.now);
  write(w, "soon", v.soon);
  write(w, "today", v.today);
  w.endObject();
}

void Coder<client::RemindersResponse>::decode(Element value, const PathNode& at, client::RemindersResponse& out) {
  Object o = openObject(value, at, "RemindersResponse");
  out.groups = requiredField<client::ReminderGroups>(o, "groups", at);
  out.holding = requiredField<RemindersHolding>(o, "holding", at);
  out.generatedAt = requiredField<std::int64_t>(o, "generated_at", at);
}

void Coder<client::RemindersResponse>::encode(JsonWriter& w, const client::RemindersResponse& v) {
  w.beginObject();
  write(w, "generated_at", v.generatedAt);
  write(w, "groups", v.groups);
  write(w, "holding", v.holding);
  w.endObject();
}

void Coder<client::CalendarEventsResponse>::decode(Element value, const PathNode& at,
                                                    client::CalendarEventsResponse& out) {
  Object o = openObject(value, at, "CalendarEventsResponse");
  out.events = lenientList<CalendarEvent>(o, "events", at);
  out.cached = lenientBool(o, "cached");
}

void Coder<client::CalendarEventsResponse>::encode(JsonWriter& w, const client::CalendarEventsResponse& v) {
  w.beginObject();
  write(w, "cached", v.cached);
  write(w, "events", v.events);
  w.endObject();
}

void Coder<client::AssistantResponse>::decode(Element value, const PathNode& at, client::AssistantResponse& out) {
  Object o = openObject(value, at, "AssistantResponse");
  out.available = requiredField<bool>(o, "available", at);
  out.proposals = lenientList<AssistantProposal>(o, "proposals", at);
  out.meetingConfirmationDrafts = optionalField<bool>(o, "meeting_confirmation_drafts", at);
}

void Coder<client::AssistantResponse>::encode(JsonWriter& w, const client::AssistantResponse& v) {
  w.beginObject();
  write(w, "available", v.available);
  writeIfPresent(w, "meeting_confirmation_drafts", v.meetingConfirmationDrafts);
  write(w, "proposals", v.proposals);
  w.endObject();
}

void Coder<client::ContactBookResponse>::decode(Element value, const PathNode& at, client::ContactBookResponse& out) {
  Object o = openObject(value, at, "ContactBookResponse");
  out.contacts = lenientList<ContactBookEntry>(o, "contacts", at);
}

void Coder<client::ContactBookResponse>::encode(JsonWriter& w, const client::ContactBookResponse& v) {
  w.beginObject();
  write(w, "contacts", v.contacts);
  w.endObject();
}

}  // namespace vorn::api
