/*
 * Derives the feedback sheet's footer from the draft alone, so it holds no state and is rebuilt
 * whenever the draft changes.
 */
#include "surfaces/settings/feedback_sheet.h"

namespace vorn::surfaces::settings {

using DraftPhase = state::FeedbackDraft::Phase;

FeedbackFooter FeedbackFooter::of(const state::FeedbackDraft& draft) {
  FeedbackFooter footer;
  if (draft.phase == DraftPhase::failed) footer.note = draft.failure.value_or("That didn't go through. Try again.");
  if (draft.phase == DraftPhase::maybeSent) footer.note = std::string(FeedbackTexts::maybeSent);
  // Adding stays offered with 3 screenshots attached and disappears at 4.
  footer.showsAdd = draft.shots.size() <= 3;
  footer.addTitle = draft.shots.empty() ? "Add a screenshot" : "Add another";
  footer.sendTitle = draft.phase == DraftPhase::sending ? "Sending" : draft.phase == DraftPhase::maybeSent ? "Send again" : "Send";
  footer.canSend = draft.canSend();
  // An image error opens the block even with no screenshots.
  footer.showsShots = !draft.shots.empty() || draft.imageError.has_value();
  return footer;
}

}  // namespace vorn::surfaces::settings
