#pragma once
// The answers of the stores' refreshes and of the Google sign-in check, built around wire
// records. Their lists are lenient: one unreadable loop, reminder, event, proposal or contact
// is skipped and logged, the rest survive. The sample-data service encodes the first three, so
// encoding writes exactly what decoding reads (every list and required field, optional fields
// only when present).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/coder.h"
#include "api/wire/types.h"

namespace vorn::client {

struct CommitmentsSections {
  std::vector<api::CommitmentRow> yourMoves;
  std::vector<api::CommitmentRow> waitingOnOthers;
  std::vector<api::CommitmentRow> sharedCoordination;
  std::vector<api::CommitmentRow> needsReview;
  std::vector<api::CommitmentRow> recentlyClosed;
  friend bool operator==(const CommitmentsSections&, const CommitmentsSections&) = default;
};

// GET /commitments/overview; fails without an object under "sections".
struct CommitmentsOverviewResponse {
  CommitmentsSections sections;
  friend bool operator==(const CommitmentsOverviewResponse&, const CommitmentsOverviewResponse&) = default;
};

struct ReminderGroups {
  std::vector<api::ReminderItem> now;
  std::vector<api::ReminderItem> today;
  std::vector<api::ReminderItem> soon;
  std::vector<api::ReminderItem> later;
  std::vector<api::ReminderItem> missed;
  std::vector<api::ReminderItem> done;
  friend bool operator==(const ReminderGroups&, const ReminderGroups&) = default;
};

// GET /reminders; "generated_at", "groups" and "holding" are required.
struct RemindersResponse {
  std::int64_t generatedAt = 0;
  ReminderGroups groups;
  api::RemindersHolding holding;
  friend bool operator==(const RemindersResponse&, const RemindersResponse&) = default;
};

// GET /calendar/events.
struct CalendarEventsResponse {
  std::vector<api::CalendarEvent> events;
  bool cached = false;
  friend bool operator==(const CalendarEventsResponse&, const CalendarEventsResponse&) = default;
};

// GET /assistant; "available" is required, a non-boolean "meeting_confirmation_drafts" fails.
struct AssistantResponse {
  bool available = false;
  std::vector<api::AssistantProposal> proposals;
  std::optional<bool> meetingConfirmationDrafts;
  friend bool operator==(const AssistantResponse&, const AssistantResponse&) = default;
};

// GET /contacts/saved.
struct ContactBookResponse {
  std::vector<api::ContactBookEntry> contacts;
  friend bool operator==(const ContactBookResponse&, const ContactBookResponse&) = default;
};

// The Google connection status answers.
struct GoogleSignInStatus {
  bool connected = false;
  std::optional<std::string> email;
  std::optional<std::string> name;

  static constexpr std::string_view vornTypeName = "GoogleSignInStatus";
  static constexpr auto vornFields() {
    return std::tuple{api::field("connected", &GoogleSignInStatus::connected),
                      api::field("email", &GoogleSignInStatus::email), api::field("name", &GoogleSignInStatus::name)};
  }
  friend bool operator==(const GoogleSignInStatus&, const GoogleSignInStatus&) = default;
};

// The loop row of a commitment row: the shared fields copied, except that the account, bundle,
// group, person and sub-item fields are left empty (bundleLead false).
api::LoopRow narrowToLoopRow(const api::CommitmentRow& row);

}  // namespace vorn::client

namespace vorn::api {

#define VORN_CLIENT_ENVELOPE_CODER(Type)                                                       \
  template <>                                                                                  \
  struct Coder<client::Type> {                                                                 \
    static void decode(simdjson::dom::element value, const PathNode& at, client::Type& out);   \
    static void encode(JsonWriter& writer, const client::Type& value);                         \
    static std::string typeName() { return #Type; }                                            \
  };

VORN_CLIENT_ENVELOPE_CODER(CommitmentsSections)
VORN_CLIENT_ENVELOPE_CODER(CommitmentsOverviewResponse)
VORN_CLIENT_ENVELOPE_CODER(ReminderGroups)
VORN_CLIENT_ENVELOPE_CODER(RemindersResponse)
VORN_CLIENT_ENVELOPE_CODER(CalendarEventsResponse)
VORN_CLIENT_ENVELOPE_CODER(AssistantResponse)
VORN_CLIENT_ENVELOPE_CODER(ContactBookResponse)

#undef VORN_CLIENT_ENVELOPE_CODER

}  // namespace vorn::api
