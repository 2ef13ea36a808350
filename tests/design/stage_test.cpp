/*
 * Checks the rules of the message stage: what it shows for each mix of message, history and reply,
 * and the sizes, labels and colours that go with it. The functions under test are called with
 * plain values and compared with exact results, so a changed constant or wording shows up here.
 * StageMessage is the shared input of the gist rules, and its equality is tested separately
 * because it must notice every kind of difference tried here.
 */
#include "design/stage.h"

#include <gtest/gtest.h>

namespace vorn::design {
namespace {

using C = StageContent;
using T = StageToggle;

TEST(StageTest, SevenStates) {
  struct Case {
    bool message, history, showsAll, replying;
    StageState expected;
  };
  // A toggle needs both a message and a history; with one of them missing, showsAll cannot bring
  // it up. With both, showsAll picks the history or the gist, and the toggle names the other
  // choice. The last number is 30 only in the rows with a toggle and no reply under way.
  const Case cases[] = {
      {false, false, false, false, {C::none, T::none, false, 16, 16, 0}},
      {false, false, true, true, {C::none, T::none, false, 16, 16, 0}},
      {true, false, true, false, {C::gist, T::none, false, 16, 16, 0}},
      {false, true, false, false, {C::history, T::none, false, 0, 0, 0}},
      {false, true, true, true, {C::history, T::none, false, 0, 16, 0}},
      {true, true, false, false, {C::gist, T::fullConversation, false, 32, 32, 30}},
      {true, true, false, true, {C::gist, T::fullConversation, false, 32, 32, 0}},
      {true, true, true, false, {C::history, T::justTheMessage, true, 0, 0, 30}},
      {true, true, true, true, {C::history, T::justTheMessage, false, 0, 32, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(stageState(c.message, c.history, c.showsAll, c.replying), c.expected)
        << c.message << c.history << c.showsAll << c.replying;
  EXPECT_EQ(toggleTitle(T::fullConversation), "Full conversation");
  EXPECT_EQ(toggleTitle(T::justTheMessage), "Just the message");
  // 30 gives 30 + 8 = 38, yet 0 gives 24, so the result is not a plain sum with 8.
  EXPECT_EQ(historyBottomPadding(30), 38);
  EXPECT_EQ(historyBottomPadding(0), 24);
  // The first flag decides primary text; without it the second chooses between secondary and
  // tertiary.
  EXPECT_EQ(stageToggleLook(false, true).text, VornColor::secondary);
  EXPECT_EQ(stageToggleLook(false, false).text, VornColor::tertiary);
  EXPECT_EQ(stageToggleLook(true, false).text, VornColor::primary);
  EXPECT_EQ(stageToggleLook(true, false).capsule, Rgba::white(0.1));
}

TEST(StageTest, MessageEquality) {
  StageMessage a{"hi @Ana", false, "Ben", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, std::nullopt,
                 {{"@Ana", "Ana", std::nullopt}, {"@Cy", std::nullopt, std::nullopt}}};
  StageMessage b = a;
  EXPECT_EQ(a, b);
  // The same mentions in another order make a different message.
  std::swap(b.mentions[0], b.mentions[1]);
  EXPECT_NE(a, b);
  b = a;
  // A time at the epoch is still a time and differs from none; likewise an empty face name below
  // differs from an absent one.
  b.time = std::chrono::system_clock::time_point{};
  EXPECT_NE(a, b);
  b = a;
  b.faceName = "";
  EXPECT_NE(a, b);
}

TEST(StageTest, LayoutsAndGroupMarks) {
  // The share is applied to the free width: 10 + 0.5 * (300 - 100) = 110. Content wider than its
  // container has no free width, so it stays at 10 and does not move left.
  EXPECT_EQ(leanX(0, 10, 300, 100), 10);
  EXPECT_EQ(leanX(0.5, 10, 300, 100), 110);
  EXPECT_EQ(leanX(1, 10, 300, 100), 210);
  EXPECT_EQ(leanX(1, 10, 300, 400), 10);
  EXPECT_EQ(leanWidth(std::nullopt, 120), 120);
  EXPECT_EQ(leanWidth(300.0, 120), 300);
  EXPECT_EQ(cappedProposal(500.0, 280), 280);
  EXPECT_EQ(cappedProposal(200.0, 280), 200);
  EXPECT_EQ(cappedProposal(std::nullopt, 280), 280);

  auto big = groupStackMetrics(38);
  // For 38 the inner size ties the others together: width 38 + 26 = 64 and overlap 38 - 26 = 12.
  EXPECT_EQ(big.inner, 26);
  EXPECT_EQ(big.width, 64);
  EXPECT_EQ(big.height, 38);
  EXPECT_EQ(big.overlap, 12);
  EXPECT_EQ(groupStackMetrics(25).inner, 17);
  EXPECT_EQ(groupStackTooltip("Ana Ruiz (work)", "Book club"), "Ana Ruiz in Book club");
  // A blank name has no short form, so its three spaces are kept, followed by the one before "in".
  // The tooltip shortens names; the label below keeps them in full.
  EXPECT_EQ(groupStackTooltip("   ", "Book club"), "    in Book club");
  EXPECT_EQ(groupStackLabel("Ana Ruiz (work)", "Book club"), "Ana Ruiz (work) in Book club");
}

TEST(StageTest, GistRules) {
  StageMessage m{"hi @Ana", false, "Ben Ortiz", "Benny", std::nullopt, std::nullopt, "Book club", true, std::nullopt,
                 {{"@Ana", "Ana", std::nullopt}}};
  EXPECT_TRUE(isGroupMessage(m));
  EXPECT_EQ(gistFaceName(m), "Benny");
  EXPECT_EQ(gistLabel(m, std::nullopt), "Ben Ortiz: hi @Ana");
  EXPECT_EQ(gistLabel(m, "Today 9 AM"), "Ben Ortiz, Today 9 AM: hi @Ana");
  EXPECT_EQ(gistFaceButtonLabel(m), "Open Ben Ortiz's profile");
  EXPECT_EQ(gistGroupLine(m), "Book club");
  // One's own message is not a group message, yet it still shows the group line. An empty group
  // name, tested next, counts as no group for both.
  StageMessage own = m;
  own.mine = true;
  EXPECT_FALSE(isGroupMessage(own));
  EXPECT_EQ(gistGroupLine(own), "Book club");
  StageMessage emptyGroup = m;
  emptyGroup.group = "";
  EXPECT_FALSE(isGroupMessage(emptyGroup));
  EXPECT_EQ(gistGroupLine(emptyGroup), std::nullopt);

  StageMessage plain{"see you", false, "Ben", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, std::nullopt, {}};
  // Without mentions the second argument decides; the message with a mention uses rich words even
  // when it is false.
  EXPECT_FALSE(gistUsesRichWords(plain, false));
  EXPECT_TRUE(gistUsesRichWords(plain, true));
  EXPECT_TRUE(gistUsesRichWords(m, false));
  // The room is the time behind an em space; without a time there is no room at all.
  EXPECT_EQ(gistRoom(std::string("9 AM")), "\u20039 AM");
  EXPECT_EQ(gistRoom(std::nullopt), std::nullopt);
  EXPECT_EQ(gistLeanShare(true), 0.12);
  EXPECT_EQ(gistLook(true).bubble, StageLook::mine);
  EXPECT_EQ(gistLook(false).chipFill, Rgba::white(0.12));
}

TEST(StageTest, ToggleAnimationFollowsTheSystemSettingOnly) {
  EXPECT_EQ(stageToggleAnimation(true), Animations::reduced());
  Animation spring = stageToggleAnimation(false);
  EXPECT_EQ(spring.curve, Curve::spring);
  EXPECT_EQ(spring.response, 0.28);
  EXPECT_EQ(spring.damping, 0.86);
}

TEST(StageTest, ReplyBubbles) {
  // Heights are held between 22 and 140, so an empty reply still gets 22 and a long one stops
  // growing.
  EXPECT_EQ(replyTextHeight(0), 22);
  EXPECT_EQ(replyTextHeight(17), 22);
  EXPECT_EQ(replyTextHeight(60), 60);
  EXPECT_EQ(replyTextHeight(400), 140);
  EXPECT_EQ(sentBubbleOpacity(false), 0.72);
  EXPECT_EQ(sentBubbleFill(false), StageLook::reply);
  EXPECT_EQ(sentBubbleText(true), StageLook::mineText);
  EXPECT_EQ(replyKindTooltip(true, "Ana's"), "A reply to Ana's message");
  EXPECT_EQ(replyKindTooltip(false, "Ana's"), "A new message");
  EXPECT_EQ(replyKindLabel(true, "Ana's"), "Sent as a reply to Ana's message");
  EXPECT_EQ(quoteLineLabel(true, "ok"), "You said: ok");
  EXPECT_EQ(quoteLineLabel(false, "ok"), "They said: ok");
}

}  // namespace
}  // namespace vorn::design
