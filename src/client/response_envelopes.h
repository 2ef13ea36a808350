#pragma once
// The answers of the stores' refreshes and of the Google sign-in check, built around wire
// records and generated from the wire schema (client/records/envelopes.h):
// CommitmentsOverviewResponse (with CommitmentsSections), RemindersResponse (with
// ReminderGroups), CalendarEventsResponse, AssistantResponse, ContactBookResponse and
// GoogleSignInStatus. Their lists are lenient: one unreadable loop, reminder, event, proposal or
// contact is skipped and logged, the rest survive. The sample-data service encodes the first
// three, so encoding writes exactly what decoding reads (every list and required field,
// optional fields only when present).

#include "api/wire/loops.h"
#include "client/records/envelopes.h"

namespace vorn::client {

// The loop row of a commitment row: the shared fields copied, except that the account, bundle,
// group, person and sub-item fields are left empty (bundleLead false).
api::LoopRow narrowToLoopRow(const api::CommitmentRow& row);

}  // namespace vorn::client
