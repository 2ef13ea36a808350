#pragma once
// The transcript's rules: which turns belong to the current conversation, which are shown, the
// newest sendable draft, the welcome, earlier turns, and the scroll following with its probe.
//
//   auto start = TranscriptRules::currentStart(chat.turns.get(), now, chat.freshFrom.get());
//   auto v = TranscriptRules::visible(chat.turns.get(), start, true);
//   auto next = ScrollRules::onScroll(model.scroll.get(), report.nearBottom, report.userScrolling);

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/conversation/chat_store.h"
#include "state/conversation/conversation_model.h"
#include "state/root/load_phase.h"

namespace vorn::surfaces::conversation {

using Instant = std::chrono::system_clock::time_point;
using Turn = state::ChatStore::Turn;

struct Visible {
  std::vector<Turn> turns;
  int earlier = 0;
  int current = 0;
  Instant start{};
  bool operator==(const Visible&) const = default;
};

struct TranscriptRules {
  static constexpr std::chrono::seconds windowGap{7200};
  static constexpr int revealStep = 20;
  static constexpr std::array<std::string_view, 3> firstQuestions = {"What's on today?", "Who's waiting on me?",
                                                                     "What did I miss?"};

  // Where the current conversation starts: the newest unbroken run of turns at most two hours
  // apart (and from now), not before freshFrom; now when the newest turn is older.
  static Instant currentStart(const std::vector<Turn>& turns, Instant now, std::optional<Instant> freshFrom);
  static Visible visible(const std::vector<Turn>& turns, Instant start, bool showsEarlier);
  static std::vector<Turn> shown(const std::vector<Turn>& turns, int count);
  // The confirmation id of the newest WhatsApp draft that can still be sent.
  static std::optional<std::string> newestDraft(const std::vector<Turn>& turns);
  static bool sendable(const Turn& turn, const client::ChatConfirmation& confirmation);

  // The transcript shows with turns or a failed history; the welcome otherwise.
  static bool showsTranscript(std::size_t turnCount, const state::LoadPhase& phase);
  static std::string welcomeText(const state::LoadPhase& phase);
  static bool showsFirstQuestions(const state::LoadPhase& phase);
  static constexpr std::string_view historyFailedText = "Couldn't load your earlier conversation.";
  static double earlierOpacity(bool isEarlier, bool hovering);
  static std::string earlierHint(bool isEarlier);
};

// What the probe measured: offset from the top, document height, visible height, the top and
// bottom margins together.
struct ProbeSeen {
  double top = 0;
  double document = 0;
  double clip = 0;
  double insets = 0;
  bool operator==(const ProbeSeen&) const = default;
};

struct ProbeReport {
  double top = 0;
  bool nearBottom = false;
  bool userScrolling = false;
  bool operator==(const ProbeReport&) const = default;
};

// The probe's memory of the last geometry, the owner's live scroll and the last wheel event
// (monotonic seconds). Fed by the view; decides what each movement means.
class ScrollProbe {
 public:
  static constexpr double nearBottomDistance = 48;
  static constexpr double upwardThreshold = 0.5;
  static constexpr double wheelWindow = 0.15;

  void attach(ProbeSeen seen) { last_ = seen; }
  void setOwnerScrolling(bool on) { ownerScrolling_ = on; }
  void wheel(double monotonicSeconds) { lastWheel_ = monotonicSeconds; }
  bool ownerScrolling() const { return ownerScrolling_; }
  double lastWheel() const { return lastWheel_; }
  const ProbeSeen& last() const { return last_; }

  // The visible area moved.
  ProbeReport boundsChanged(ProbeSeen seen, double monotonicNow);
  // The document or visible height may have changed: whether the owner should hear a resize.
  bool sizeChanged(ProbeSeen seen, double monotonicNow);
  static bool nearBottom(const ProbeSeen& seen);

 private:
  bool wheelRecent(double now) const { return now - lastWheel_ < wheelWindow; }
  ProbeSeen last_;
  bool ownerScrolling_ = false;
  double lastWheel_ = 0;
};

struct FollowStep {
  state::ConversationScroll scroll;
  bool scrollsToBottom = false;  // posted to the next turn, after the layout
  bool operator==(const FollowStep&) const = default;
};

struct ScrollRules {
  static constexpr double revealDistance = 80;
  static state::ConversationScroll onScroll(state::ConversationScroll scroll, bool nearBottom, bool userScrolling);
  // After onScroll: whether 20 more turns are revealed.
  static bool reveals(double top, const state::ConversationScroll& scroll, int shownCount, int visibleCount);
  static state::ConversationScroll dragged(state::ConversationScroll scroll, bool anyAnswering);
  // New output (or coming on screen with always): scroll to the bottom, or mark updates.
  static FollowStep follow(state::ConversationScroll scroll, bool always);
  // The newest turn's answering flag changed.
  static FollowStep answeringChanged(state::ConversationScroll scroll, bool nowAnswering);
  static bool resizeScrolls(const state::ConversationScroll& scroll) { return scroll.following; }
  static bool pillShown(const state::ConversationScroll& scroll) { return !scroll.following; }
  static std::string pillTitle(const state::ConversationScroll& scroll);
  static constexpr std::string_view pillLabel = "Jump to the latest message";
};

}  // namespace vorn::surfaces::conversation
