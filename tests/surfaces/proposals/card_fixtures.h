/*
 * Builds proposals, card states and contexts with working defaults, so that a test sets only the
 * fields it is about. The helpers nest: proposal() goes into card(), and lookOf() hands that state
 * and a context to ProposalCardLook::of. All timestamps derive from one fixed instant, so expiry
 * never depends on when the tests run. Each call returns a fresh value, and tests can change
 * theirs freely.
 */
#pragma once
// Proposals and card states for the card look's tables, at a fixed now.

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "api/epoch_milliseconds.h"
#include "surfaces/proposals/proposal_card_look.h"

namespace vorn::surfaces::testing {

using namespace std::chrono_literals;
using Object = api::JSONValue::Object;
using Array = api::JSONValue::Array;
using Members = std::map<std::string, api::JSONValue>;
using Busy = state::ProposalBook::Busy;
using Time = std::chrono::system_clock::time_point;

// 2026-01-05 09:00 UTC, a Monday.
inline Time fixedNow() { return std::chrono::sys_days{std::chrono::year{2026} / 1 / 5} + 9h; }
inline std::int64_t nowMs() { return epochMilliseconds(fixedNow()); }

inline api::AssistantProposal proposal(std::string action = "calendar", std::string status = "proposed",
                                       Members payload = {}) {
  api::AssistantProposal p;
  p.id = "p1";
  p.action = std::move(action);
  p.status = std::move(status);
  p.title = "Lunch with Ana";
  p.why = "Ana asked for Thursday.";
  p.accountId = "acct";
  p.threadId = "chat";
  p.stateHash = "h1";
  p.createdAt = nowMs() - 60'000;
  p.updatedAt = nowMs() - 60'000;
  // One hour past the default now, so the proposal is live until a test moves this.
  p.expiresAt = nowMs() + 3'600'000;
  p.payload = std::move(payload);
  return p;
}

inline ProposalCardState card(api::AssistantProposal p) {
  ProposalCardState c;
  c.proposal = std::move(p);
  return c;
}

inline ProposalCardLook::Context context(Time now = fixedNow()) {
  ProposalCardLook::Context c;
  c.now = now;
  // Times written without an offset are read in this zone. Berlin is one hour ahead of UTC in
  // January, so 14:00 means 13:00 UTC.
  c.timeZone = "Europe/Berlin";
  return c;
}

inline ProposalCardLook lookOf(const ProposalCardState& c, const ProposalCardLook::Context& ctx = context()) {
  return ProposalCardLook::of(c, ctx);
}

inline api::AssistantEvidenceItem evidenceItem(std::string id, bool mine, std::string text) {
  api::AssistantEvidenceItem item;
  item.id = std::move(id);
  item.isFromUser = mine;
  item.text = std::move(text);
  return item;
}

inline api::JSONValue dateTime(std::string text) { return api::JSONValue(Object{{"dateTime", std::move(text)}}); }

}  // namespace vorn::surfaces::testing
