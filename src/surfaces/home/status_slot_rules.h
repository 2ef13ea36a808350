#pragma once
// What the status slot under the home's ask bar shows: the assistant's activity while the
// pointer rests on the mascot, else the status line (with the Google sign-in it started), else
// nothing; and where its button goes.
//
//   auto shown = StatusSlotRules::choose({hovering, thinking, line, answered, over, phase});
//   if (shown && shown->action == StatusAction::fix) ...   // StatusSlotRules::route(*shown->fix)

#include <optional>
#include <string>

#include "state/signin/oauth_phase.h"
#include "state/status/status_store.h"

namespace vorn::surfaces {

enum class StatusMood { idle, thinking, happy, concerned };
enum class StatusAction { none, fix, cancelSignIn };

struct StatusSlotLine {
  std::string text;
  StatusMood mood = StatusMood::idle;
  std::optional<std::string> fixTitle;
  StatusAction action = StatusAction::none;
  std::optional<state::StatusFix> fix;  // with fix: the fix the button runs
  bool operator==(const StatusSlotLine&) const = default;
};

struct StatusSlotInputs {
  bool hovering = false;
  std::optional<state::Thinking> thinking;
  std::optional<state::StatusLine> line;
  bool everAnswered = false;
  bool startupOver = false;
  state::OAuthPhase phase;
};

// Where a fix goes: the confirm-Google sheet, or the root model's perform.
enum class FixRoute { confirmGoogleSheet, perform };

namespace StatusSlotRules {
std::optional<StatusSlotLine> choose(const StatusSlotInputs& in);
StatusMood mood(state::StatusKind kind);
// The progress line of a sign-in that belongs to the line, or none.
std::optional<StatusSlotLine> googleProgress(const state::StatusLine& line, const state::OAuthPhase& phase);
FixRoute route(state::StatusFix fix);
std::string_view name(StatusMood mood);
}  // namespace StatusSlotRules

}  // namespace vorn::surfaces
