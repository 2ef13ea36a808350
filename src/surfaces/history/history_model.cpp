/*
 * Keeps the phase of one loop's history and derives from it what the view shows. The constructor
 * starts from a cached reply if there is one, and load() later moves the phase to read or failed.
 * shows() combines the phase with the fallback messages, and the header, message list and group
 * flag all go through it, so they agree.
 */
#include "surfaces/history/history_model.h"

#include "runtime/cancellation.h"

namespace vorn::surfaces {

HistoryPhase HistoryPhase::of(const api::LoopMessagesResponse& reply) {
  return HistoryPhase{Kind::read, reply.messages, reply.isGroup, HistoryRules::title(reply)};
}

HistoryModel::HistoryModel(std::string loopID, std::vector<api::LoopMessage> fallback, state::ItemReads& reads,
                           client::APIClient& client, std::optional<HistoryChat> chat)
    : loopID_(std::move(loopID)), fallback_(std::move(fallback)), reads_(reads), client_(client), chat_(std::move(chat)) {
  if (auto cached = reads_.cachedMessages(loopID_)) phase = HistoryPhase::of(*cached);
}

Task<void> HistoryModel::load() {
  std::optional<api::LoopMessagesResponse> reply;
  try {
    reply = co_await reads_.loadMessages(loopID_, client_);
  } catch (const CancelledError&) {
    // Without this separate handler the catch-all below would swallow a cancellation, and it could
    // then be shown as a failed read.
    throw;
  } catch (...) {
    // The error itself is not shown.
  }
  if (reply) {
    phase = HistoryPhase::of(*reply);
  } else if (phase->kind != HistoryPhase::Kind::read) {
    // After retry() the phase is reading, so a failure then ends here even if a history was shown
    // before.
    phase = HistoryPhase{HistoryPhase::Kind::failed, {}, false, std::nullopt};
  }
}

HistoryModel::Shows HistoryModel::shows() const {
  switch (phase->kind) {
    case HistoryPhase::Kind::reading:
      return Shows::reading;
    case HistoryPhase::Kind::failed:
      // The fallback appears only after a failure, not while reading.
      return fallback_.empty() ? Shows::failure : Shows::fallback;
    case HistoryPhase::Kind::read:
      // A successful read without messages shows as empty, even when fallback messages exist.
      return phase->messages.empty() ? Shows::empty : Shows::transcript;
  }
  return Shows::reading;
}

std::optional<HistoryChat> HistoryModel::header() const {
  switch (shows()) {
    case Shows::fallback:
      return HistoryRules::heading(chat_, std::nullopt, false);
    case Shows::transcript:
      return HistoryRules::heading(chat_, phase->title, phase->isGroup);
    default:
      return std::nullopt;
  }
}

const std::vector<api::LoopMessage>& HistoryModel::shownMessages() const {
  // Static because a reference to it is returned and must stay valid after the call.
  static const std::vector<api::LoopMessage> none;
  switch (shows()) {
    case Shows::fallback:
      return fallback_;
    case Shows::transcript:
      return phase->messages;
    default:
      return none;
  }
}

bool HistoryModel::shownAsGroup() const { return shows() == Shows::transcript && phase->isGroup; }

}  // namespace vorn::surfaces
