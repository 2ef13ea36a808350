/*
 * Decides which turns show and how the view follows new output. Turns are expected oldest first,
 * and the searches for the newest walk from the back. ScrollProbe alone keeps memory: it turns
 * measured geometry into a report whose nearBottom and userScrolling feed ScrollRules::onScroll.
 * The ScrollRules functions take the scroll state by value and return the next one, so the caller
 * must store the result.
 */
#include "surfaces/conversation/transcript_rules.h"

#include <algorithm>

namespace vorn::surfaces::conversation {

Instant TranscriptRules::currentStart(const std::vector<Turn>& turns, Instant now, std::optional<Instant> freshFrom) {
  Instant start = now;
  Instant later = now;
  for (auto it = turns.rbegin(); it != turns.rend(); ++it) {
    // The gap is measured between neighbours, so a conversation may outlast windowGap. With turns
    // at 9:00, 12:00 and 13:30 and now at 15:00, the steps are 1.5 h, 1.5 h and 3 h, and the start
    // is 12:00.
    if (later - it->askedAt > windowGap) break;
    if (freshFrom && it->askedAt < *freshFrom) break;
    start = it->askedAt;
    later = it->askedAt;
  }
  return start;
}

Visible TranscriptRules::visible(const std::vector<Turn>& turns, Instant start, bool showsEarlier) {
  // With no turn at or after start, all count as earlier and current is 0. showsEarlier changes
  // the list, not the counts.
  auto first = std::find_if(turns.begin(), turns.end(), [&](const Turn& t) { return t.askedAt >= start; });
  int firstIndex = static_cast<int>(first - turns.begin());
  Visible v;
  v.turns = showsEarlier ? turns : std::vector<Turn>(first, turns.end());
  v.earlier = firstIndex;
  v.current = static_cast<int>(turns.size()) - firstIndex;
  v.start = start;
  return v;
}

std::vector<Turn> TranscriptRules::shown(const std::vector<Turn>& turns, int count) {
  std::size_t n = std::min<std::size_t>(turns.size(), static_cast<std::size_t>(std::max(0, count)));
  return std::vector<Turn>(turns.end() - static_cast<long>(n), turns.end());
}

bool TranscriptRules::sendable(const Turn& turn, const client::ChatConfirmation& confirmation) {
  // A local draft's phase outranks the status in the confirmation, which is read only when no
  // draft exists.
  if (auto it = turn.drafts.find(confirmation.id); it != turn.drafts.end()) {
    using Phase = state::ChatStore::Draft::Phase;
    return it->second.phase == Phase::draft || it->second.phase == Phase::failed;
  }
  const std::string& s = confirmation.status;
  return s != "pending" && s != "sending" && s != "sent" && s != "discarded";
}

std::optional<std::string> TranscriptRules::newestDraft(const std::vector<Turn>& turns) {
  for (auto turn = turns.rbegin(); turn != turns.rend(); ++turn) {
    if (!turn->response) continue;
    const auto& confirmations = turn->response->confirmations;
    for (auto c = confirmations.rbegin(); c != confirmations.rend(); ++c) {
      if (c->kind == "whatsapp" && sendable(*turn, *c)) return c->id;
    }
  }
  return std::nullopt;
}

bool TranscriptRules::showsTranscript(std::size_t turnCount, const state::LoadPhase& phase) {
  return turnCount > 0 || phase.kind == state::LoadPhase::Kind::failed;
}

std::string TranscriptRules::welcomeText(const state::LoadPhase& phase) {
  return phase.kind == state::LoadPhase::Kind::loaded ? "Ask about your chats, your calendar, or what to do next."
                                                      : "Reading your conversation\u2026";
}

bool TranscriptRules::showsFirstQuestions(const state::LoadPhase& phase) {
  return phase.kind == state::LoadPhase::Kind::loaded;
}

double TranscriptRules::earlierOpacity(bool isEarlier, bool hovering) { return isEarlier && !hovering ? 0.5 : 1; }

std::string TranscriptRules::earlierHint(bool isEarlier) {
  return isEarlier ? "Earlier: Vorn no longer uses this in the conversation" : "";
}

// A top above the document's start counts as 0, and a document that fits the view is always near.
// With document 1000, clip 600 and top 360, 40 remain, which is under 48.
bool ScrollProbe::nearBottom(const ProbeSeen& s) {
  return (s.document - s.clip - std::max(s.top, 0.0)) < nearBottomDistance || (s.document - s.clip) <= 0;
}

ProbeReport ScrollProbe::boundsChanged(ProbeSeen s, double now) {
  bool sameGeometry = s.document == last_.document && s.clip == last_.clip && s.insets == last_.insets;
  // Must be worked out before last_ is replaced. An upward move counts as the user's if the owner
  // is scrolling, the wheel just turned, or the geometry is unchanged, so that a layout change
  // cannot explain it.
  bool user = s.top < last_.top - upwardThreshold && (ownerScrolling_ || wheelRecent(now) || sameGeometry);
  last_ = s;
  return {s.top, nearBottom(s), user};
}

bool ScrollProbe::sizeChanged(ProbeSeen s, double now) {
  if (s.document == last_.document && s.clip == last_.clip) return false;
  // The new heights are stored even when the answer is false; top and insets wait for
  // boundsChanged.
  last_.document = s.document;
  last_.clip = s.clip;
  return !ownerScrolling_ && !wheelRecent(now);
}

state::ConversationScroll ScrollRules::onScroll(state::ConversationScroll s, bool nearBottom, bool userScrolling) {
  state::ConversationScroll next = s;
  // Reaching the bottom resumes following unless holding is set; away from it, only a user's
  // scroll ends following.
  next.following = nearBottom ? (s.following || !s.holding) : (s.following && !userScrolling);
  next.hasUpdates = s.hasUpdates && !nearBottom;
  return next;
}

bool ScrollRules::reveals(double top, const state::ConversationScroll& s, int shownCount, int visibleCount) {
  return top < revealDistance && !s.following && shownCount < visibleCount;
}

state::ConversationScroll ScrollRules::dragged(state::ConversationScroll s, bool anyAnswering) {
  if (!anyAnswering) return s;
  s.following = false;
  // Stops onScroll from resuming near the bottom until answeringChanged reports the end of the
  // answer.
  s.holding = true;
  return s;
}

FollowStep ScrollRules::follow(state::ConversationScroll s, bool always) {
  if (!always && (!s.following || s.holding)) {
    s.hasUpdates = true;
    return {s, false};
  }
  return {s, true};
}

FollowStep ScrollRules::answeringChanged(state::ConversationScroll s, bool nowAnswering) {
  // Released before follow(), which would otherwise treat the state as held and only mark updates.
  if (!nowAnswering) s.holding = false;
  return follow(s, false);
}

std::string ScrollRules::pillTitle(const state::ConversationScroll& s) { return s.hasUpdates ? "New response" : "Latest"; }

}  // namespace vorn::surfaces::conversation
