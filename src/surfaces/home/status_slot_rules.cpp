/*
 * Decides the one line a status slot shows, as pure functions of the inputs. choose tries the
 * sources in order of priority and hands a status line to googleProgress before it builds the
 * plain form. The chosen line carries its button's action and fix, and route then says where that
 * fix goes.
 */
#include "surfaces/home/status_slot_rules.h"

namespace vorn::surfaces {

using state::OAuthPhase;
using state::OAuthService;
using state::StatusFix;
using state::StatusKind;

StatusMood StatusSlotRules::mood(StatusKind kind) {
  switch (kind) {
    case StatusKind::gettingReady: return StatusMood::thinking;
    case StatusKind::readingPaused: return StatusMood::idle;
    default: return StatusMood::concerned;
  }
}

std::optional<StatusSlotLine> StatusSlotRules::googleProgress(const state::StatusLine& line, const OAuthPhase& phase) {
  std::optional<OAuthService> follows;
  if (line.kind == StatusKind::confirmGoogle || line.kind == StatusKind::signedOut) follows = OAuthService::google;
  if (line.kind == StatusKind::calendar) follows = OAuthService::gcal;
  // A sign-in for the other service leaves the line alone: a gcal phase does not change a
  // signedOut line.
  if (!follows || phase.service != *follows) return std::nullopt;
  switch (phase.kind) {
    case OAuthPhase::Kind::waiting:
      return StatusSlotLine{"Finish in the Google window.", StatusMood::thinking, "Cancel", StatusAction::cancelSignIn,
                            std::nullopt};
    case OAuthPhase::Kind::confirming:
      return StatusSlotLine{"Checking with Google.", StatusMood::thinking, std::nullopt, StatusAction::none, std::nullopt};
    case OAuthPhase::Kind::failed:
      // Try again: the line's own fix, else a sign-in.
      return StatusSlotLine{"Google closed without a sign-in.", StatusMood::concerned, "Try again", StatusAction::fix,
                            line.fix.value_or(StatusFix::signIn)};
    default: return std::nullopt;
  }
}

std::optional<StatusSlotLine> StatusSlotRules::choose(const StatusSlotInputs& in) {
  // Hovering with no activity to report falls through to the status line.
  if (in.hovering && in.thinking) {
    return StatusSlotLine{in.thinking->text, StatusMood::thinking, std::nullopt, StatusAction::none, std::nullopt};
  }
  if (!in.line) return std::nullopt;
  const auto& line = *in.line;
  // Getting ready stays hidden until startup is over or an answer has come; either one is enough
  // to show it.
  if (line.kind == StatusKind::gettingReady && !in.everAnswered && !in.startupOver) return std::nullopt;
  if (auto progress = googleProgress(line, in.phase)) return progress;
  StatusSlotLine plain{line.text, mood(line.kind), line.fixLabel, StatusAction::none, line.fix};
  // The button needs both a fix and its label. With only one of them the action stays none, though
  // the line still carries whatever was set.
  if (line.fix && line.fixLabel) plain.action = StatusAction::fix;
  return plain;
}

FixRoute StatusSlotRules::route(StatusFix fix) {
  return fix == StatusFix::confirmGoogle ? FixRoute::confirmGoogleSheet : FixRoute::perform;
}

std::string_view StatusSlotRules::name(StatusMood mood) {
  switch (mood) {
    case StatusMood::idle: return "idle";
    case StatusMood::thinking: return "thinking";
    case StatusMood::happy: return "happy";
    case StatusMood::concerned: return "concerned";
  }
  // Reached only by a value outside the enum.
  return "idle";
}

}  // namespace vorn::surfaces
