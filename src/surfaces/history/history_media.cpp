/*
 * Connects the history's media and voice interfaces to the app's fetcher and player. Each adapter
 * holds a reference to the object it wraps and observes it from the constructor on, turning its
 * updates into one `changed` signal. That signal carries no details, so the current values are
 * read through status() by message ID. Commands go straight to the wrapped object.
 */
#include "surfaces/history/history_media.h"

namespace vorn::surfaces {

// The callback captures this, so the adapter must stay at the same address while it is connected.
ChatMediaHistory::ChatMediaHistory(state::ChatMedia& media)
    : media_(media), states_(media.states.observe([this](const auto&) { changed.emit(); })) {}

MediaStatus ChatMediaHistory::status(const std::string& messageID) const {
  using Kind = state::ChatMedia::State::Kind;
  auto state = media_.state(messageID);
  // A message the fetcher has no state for gets a default MediaStatus.
  if (!state) return {};
  switch (state->kind) {
    case Kind::working:
      return {MediaStatus::Kind::working, {}};
    case Kind::saved:
      return {MediaStatus::Kind::saved, {}};
    case Kind::opened:
      return {MediaStatus::Kind::opened, {}};
    case Kind::failed:
      // Only a failure carries words; the other kinds leave them empty.
      return {MediaStatus::Kind::failed, state->words};
  }
  return {};
}

void ChatMediaHistory::open(const api::LoopMessage& message, const api::LoopAttachment& attachment) {
  // The fetcher runs the open on its own and keeps the handle's task alive.
  static_cast<void>(media_.open(message, attachment));
}

VoicePlayerHistory::VoicePlayerHistory(state::VoicePlayer& player)
    : player_(player),
      current_(player.current.observe([this](const auto&) { changed.emit(); })),
      phase_(player.phase.observe([this](const auto&) { changed.emit(); })),
      position_(player.position.observe([this](const auto&) { changed.emit(); })),
      duration_(player.duration.observe([this](const auto&) { changed.emit(); })) {}

VoiceStatus VoicePlayerHistory::status(const std::string& messageID) const {
  using Kind = state::VoicePlayer::Phase::Kind;
  const state::VoicePlayer::Phase phase = player_.phaseOf(messageID);
  VoiceStatus status;
  switch (phase.kind) {
    case Kind::idle:
      status.phase = VoiceStatus::Phase::idle;
      break;
    case Kind::loading:
      status.phase = VoiceStatus::Phase::loading;
      break;
    case Kind::playing:
      status.phase = VoiceStatus::Phase::playing;
      break;
    case Kind::paused:
      status.phase = VoiceStatus::Phase::paused;
      break;
    case Kind::failed:
      status.phase = VoiceStatus::Phase::failed;
      status.failure = phase.text;
      break;
  }
  // With an optional on the right, an unset current matches no message.
  status.current = *player_.current == std::optional<std::string>(messageID);
  // Position and duration belong to the player, not to a message. They are copied only for the
  // current one, so other bubbles keep the defaults and do not show its progress.
  if (status.current) {
    status.position = *player_.position;
    status.duration = *player_.duration;
  }
  return status;
}

// Nothing is returned to the caller; the outcome is read back through status().
void VoicePlayerHistory::toggle(const std::string& messageID, long long sentAtMs) {
  static_cast<void>(player_.toggle(messageID, sentAtMs));
}

void VoicePlayerHistory::seek(const std::string& messageID, double fraction) { player_.seek(messageID, fraction); }

void VoicePlayerHistory::stop() { player_.stop(); }

}  // namespace vorn::surfaces
