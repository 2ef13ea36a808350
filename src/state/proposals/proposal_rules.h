#pragma once
// The static wording and decision rules of assistant proposals: pure functions of a proposal
// (or a failed call), read by the proposal book, the proposal card, the loop card's booking and
// the conversation, none of which needs a book for them.
//
//   auto label = ProposalRules::statusLabel(p, clock.wallNow(), card.busy == Busy::refreshing);
//   card.error = ProposalRules::copy(error);

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/wire/assistant.h"
#include "client/vorn_client_error.h"

namespace vorn::state::ProposalRules {

using Time = std::chrono::system_clock::time_point;

// "confirmed", "running", "uncertain": read again until it settles.
bool isRunning(std::string_view status);
// "verified", "failed", "conflict".
bool isFinished(std::string_view status);
// The payload's "agreed_meeting" is an object.
bool hasAgreedMeeting(const api::AssistantProposal& proposal);
// The payload's "operation" when it is a string.
std::optional<std::string> operation(const api::AssistantProposal& proposal);
// "proposed" with expiresAt at or before now (epoch milliseconds, halves away from zero).
bool isExpired(const api::AssistantProposal& proposal, Time now);

std::string statusLabel(const api::AssistantProposal& proposal, Time now, bool refreshing);
std::string confirmLabel(const api::AssistantProposal& proposal);
bool canCheckResult(const api::AssistantProposal& proposal);
std::string checkLabel(const api::AssistantProposal& proposal);
std::string doneWords(const api::AssistantProposal& proposal);
std::optional<std::string> outcomeLine(const api::AssistantProposal& proposal);
// The card's text for a failed proposal action.
std::string copy(const client::VornClientError& error);
bool needsEmail(const api::AssistantProposal& proposal);
// The caller trims the typed text first.
bool isEmail(std::string_view text);

}  // namespace vorn::state::ProposalRules
