// The card's frame, actions row and evidence section as tables of card states.
#include <gtest/gtest.h>

#include <algorithm>

#include "design/symbols.h"
#include "surfaces/proposals/card_fixtures.h"

namespace vorn::surfaces {
namespace {

using namespace testing;
using design::VornColor::primary;
using design::VornColor::secondary;
using design::VornColor::tertiary;
using State = state::ProposalBook::Evidence::State;

// ---- The frame ----

TEST(ProposalCardFrame, ExpiryIsMeasuredToTheMillisecondAgainstTheGivenNow) {
  auto p = proposal();
  // The boundary belongs to expired: at exactly now the proposal needs review, and one millisecond
  // later it is still ready.
  p.expiresAt = nowMs();
  EXPECT_EQ(lookOf(card(p)).statusLabel, "Needs review");
  p.expiresAt = nowMs() + 1;
  EXPECT_EQ(lookOf(card(p)).statusLabel, "Ready for you");
  // A fixed now before the expiry: not expired, whatever the clock says.
  p.expiresAt = nowMs() - 10'000;
  // The given now is 08:00 and the expiry is 08:59:50, so the proposal is still live although it
  // lies before the fixture's usual 09:00.
  EXPECT_EQ(lookOf(card(p), context(fixedNow() - 1h)).statusLabel, "Ready for you");
  // Only "proposed" expires.
  for (const char* status : {"failed", "dismissed", "review"}) {
    auto other = proposal("calendar", status);
    // Ten seconds past the expiry. An expired proposal is drawn in secondary too, so the missing
    // outcome line is what proves that expiry was not applied to these statuses.
    other.expiresAt = nowMs() - 10'000;
    const auto look = lookOf(card(other));
    EXPECT_EQ(look.statusColour, secondary) << status;
    EXPECT_FALSE(look.outcome.has_value()) << status;
  }
}

TEST(ProposalCardFrame, TheSymbolFollowsTheKindAndTheColourTheStatus) {
  struct Case {
    const char* action;
    const char* status;
    std::int64_t expiresIn;
    const char* symbol;
    design::Rgba colour;
  };
  // A WhatsApp proposal keeps its bubble even when verified, whereas a verified calendar one swaps
  // the calendar for the check mark. A review uses the calendar symbol as well. An expiresIn of 0
  // is already expired, which takes the Vorn ink away from a proposed card and leaves it
  // secondary.
  const Case cases[] = {
      {"whatsapp", "verified", 3'600'000, "bubble.left", design::ink(design::Meaning::done)},
      {"calendar", "verified", 3'600'000, "checkmark", design::ink(design::Meaning::done)},
      {"calendar", "proposed", 3'600'000, "calendar", design::ink(design::Meaning::vorn)},
      {"whatsapp", "proposed", 3'600'000, "bubble.left", design::ink(design::Meaning::vorn)},
      {"calendar", "proposed", 0, "calendar", secondary},
      {"review", "failed", 3'600'000, "calendar", secondary},
  };
  for (const auto& c : cases) {
    auto p = proposal(c.action, c.status);
    p.expiresAt = nowMs() + c.expiresIn;
    const auto look = lookOf(card(p));
    EXPECT_EQ(look.statusSymbol, c.symbol) << c.action << " " << c.status;
    EXPECT_EQ(look.statusColour, c.colour) << c.action << " " << c.status;
  }
}

TEST(ProposalCardFrame, TheOutcomeLineTakesTheFirstRuleThatHolds) {
  // One card goes through the rules. It starts out expired, failed and busy at once, and each step
  // removes the current winner so that the next rule comes to light: the error, then confirming,
  // then the expiry.
  auto p = proposal();
  p.expiresAt = nowMs() - 1;
  auto c = card(p);
  c.error = "That took too long. Try again.";
  c.busy = Busy::confirming;
  EXPECT_EQ(lookOf(c).outcome, (OutcomeLine{"That took too long. Try again.", primary, false}));
  c.error.reset();
  EXPECT_EQ(lookOf(c).outcome, (OutcomeLine{"Checking the result. Your action is saved.", tertiary, false}));
  c.busy.reset();
  EXPECT_EQ(lookOf(c).outcome, (OutcomeLine{"This preview expired. Ask Vorn to prepare it again.", tertiary, false}));
  // Still the same expired proposal, but an agreed meeting can be refreshed, so the line points
  // there instead of asking for a new preview.
  c.proposal.payload = {{"agreed_meeting", Object{}}};
  EXPECT_EQ(lookOf(c).outcome, (OutcomeLine{"This preview went stale. Refresh it before booking.", tertiary, false}));
  // The book's outcome text wins over the expired line; a verified one leads with the check.
  c.proposal.outcome = Members{{"reason", api::JSONValue("The slot was taken.")}};
  EXPECT_EQ(lookOf(c).outcome, (OutcomeLine{"The slot was taken.", secondary, false}));
  // No outcome text is set here, so the sentence is the look's own wording for a verified patch.
  auto verified = card(proposal("calendar", "verified", {{"operation", "patch"}}));
  EXPECT_EQ(lookOf(verified).outcome, (OutcomeLine{"Calendar updated. Verified in Calendar.", secondary, true}));
  // A live proposal with no error and nothing running has no outcome line.
  EXPECT_FALSE(lookOf(card(proposal())).outcome.has_value());
}

TEST(ProposalCardFrame, AReplyIsLabelledWithItsSendingNumber) {
  auto c = card(proposal("whatsapp", "proposed", {{"text", "See you at 1!"}}));
  auto look = lookOf(c);
  EXPECT_EQ(look.body, ProposalCardLook::Body::reply);
  EXPECT_EQ(look.replyLabel, "Vorn's reply");
  EXPECT_EQ(look.replyText, "See you at 1!");
  auto ctx = context();
  // The number's name comes from the context and not from the proposal. Without it the label
  // simply ends after "reply".
  ctx.fromNumber = "Work";
  EXPECT_EQ(lookOf(c, ctx).replyLabel, "Vorn's reply, from Work");
  // The body follows the action, so a text that is not a string still gives the reply body, with
  // an empty reply and not a missing one.
  c.proposal.payload = {{"text", 42}};
  look = lookOf(c);
  EXPECT_EQ(look.body, ProposalCardLook::Body::reply);
  EXPECT_EQ(look.replyText, "");
}

TEST(ProposalCardFrame, AReviewShowsWhatItHas) {
  auto both = lookOf(card(proposal("review", "proposed", {{"request", "Can you cover Friday?"}, {"question", "Say yes?"}})));
  EXPECT_EQ(both.body, ProposalCardLook::Body::review);
  EXPECT_EQ(both.reviewRequest, "Can you cover Friday?");
  EXPECT_EQ(both.reviewQuestion, "Say yes?");
  // A request that is not a string counts as missing, and the question is shown without it.
  auto question = lookOf(card(proposal("review", "proposed", {{"question", "Say yes?"}, {"request", true}})));
  EXPECT_FALSE(question.reviewRequest.has_value());
  EXPECT_EQ(question.reviewQuestion, "Say yes?");
  auto neither = lookOf(card(proposal("review")));
  EXPECT_EQ(neither.body, ProposalCardLook::Body::review);
  // The two are joined so that either one being present fails the check.
  EXPECT_FALSE(neither.reviewRequest || neither.reviewQuestion);
  EXPECT_FALSE(neither.primary.has_value());  // a proposed review has no primary button
  // An action with no body of its own still gets a card, only without a body.
  EXPECT_EQ(lookOf(card(proposal("reminder"))).body, ProposalCardLook::Body::none);
}

TEST(ProposalCardFrame, CalendarKindsChooseTheirBodyByTheAgreedMeetingObject) {
  // It is the type that counts: an empty object selects the meeting body, while a string under the
  // same key leaves the ordinary calendar change.
  EXPECT_EQ(lookOf(card(proposal("calendar", "proposed", {{"agreed_meeting", Object{}}}))).body,
            ProposalCardLook::Body::agreedMeeting);
  EXPECT_EQ(lookOf(card(proposal("calendar", "proposed", {{"agreed_meeting", "yes"}}))).body,
            ProposalCardLook::Body::calendarChange);
  EXPECT_EQ(lookOf(card(proposal("calendar"))).body, ProposalCardLook::Body::calendarChange);
}

TEST(ProposalCardFrame, WhyWaitingAndSectionsShowOnlyWithTheirKeys) {
  auto p = proposal();
  // The test is for an empty string and nothing is trimmed, so a single blank still shows as the
  // reason.
  p.why = "";
  EXPECT_FALSE(lookOf(card(p)).why.has_value());
  p.why = " ";
  EXPECT_EQ(lookOf(card(p)).why, " ");

  // Neither entry has a title, so there is nothing to name. The waiting line stays away and the
  // button stays enabled, although the list is not empty.
  p.waitingFor = std::vector<std::map<std::string, std::string>>{{{"kind", "reply"}}, {{"step", "2"}}};
  EXPECT_FALSE(lookOf(card(p)).waiting.has_value());
  EXPECT_FALSE(lookOf(card(p)).primary->disabled);
  // The two untitled entries remain in the list. The line names just the titled ones, in list
  // order.
  p.waitingFor->push_back({{"title", "Ana's reply"}});
  p.waitingFor->push_back({{"title", "Room booking"}});
  EXPECT_EQ(lookOf(card(p)).waiting, "Waiting for: Ana's reply, Room booking. Completed steps stay saved.");

  // None of these holds a question or a list with entries, so there is nothing to show. The third
  // has a string where the list belongs, and the last is an array where the object belongs.
  for (const auto& availability : {api::JSONValue(Object{}), api::JSONValue(Object{{"options", Array{}}}),
                                   api::JSONValue(Object{{"options", "soon"}}), api::JSONValue(Array{})}) {
    EXPECT_FALSE(lookOf(card(proposal("calendar", "proposed", {{"availability", availability}}))).availability)
        << api::jsonText(availability);
  }
  // As with needs_email, only the boolean true counts; the string and the number 1 do not.
  for (const auto& recurrence : {api::JSONValue("true"), api::JSONValue(1), api::JSONValue(false)}) {
    EXPECT_FALSE(lookOf(card(proposal("calendar", "proposed", {{"recurrence", recurrence}}))).recurrence)
        << api::jsonText(recurrence);
  }
  EXPECT_TRUE(lookOf(card(proposal("calendar", "proposed", {{"recurrence", true}}))).recurrence);
}

TEST(ProposalCardFrame, TheCardIsNamedByItsStatusAndTitle) {
  EXPECT_EQ(lookOf(card(proposal())).accessibilityLabel, "Ready for you: Lunch with Ana");
}

// ---- The actions row ----

TEST(ProposalCardActions, TheRulesAreTriedInOrder) {
  struct Case {
    const char* name;
    ProposalCardState card;
    // Empty when the card should have no primary button at all, as opposed to a disabled one.
    std::optional<PrimaryButton> button;
  };
  auto expiredMeeting = proposal("calendar", "proposed", {{"agreed_meeting", Object{}}});
  expiredMeeting.expiresAt = nowMs();
  auto expiredChange = proposal();
  expiredChange.expiresAt = nowMs();
  auto unsureAndStale = card(proposal());
  // Both flags are set on one card, so the first case fails if needsRefresh is ever tried before
  // unsure.
  unsureAndStale.unsure = true;
  unsureAndStale.needsRefresh = true;
  auto stale = card(proposal("calendar", "verified"));
  // The status is verified, so this case shows the refresh flag winning over the rules that look
  // at the status.
  stale.needsRefresh = true;
  auto checkable = proposal("calendar", "failed", {{"operation", "create"}});
  // The check case is a failed create that had been confirmed, so this time is set along with the
  // status and the operation.
  checkable.confirmedAt = nowMs();
  // A PrimaryButton starts with the number of the rule that matched and ends with whether it is
  // disabled. Expiry splits by body: an expired meeting moves to rule 2 with a refresh that can be
  // pressed, while an expired change stays at rule 3 with a confirm that cannot. The review and
  // the verified booking without a follow-up match no rule.
  const Case cases[] = {
      {"unsure over needsRefresh", unsureAndStale,
       PrimaryButton{1, "Check again", "arrow.clockwise", false, CardOperation::recheck, false}},
      {"needsRefresh", stale, PrimaryButton{2, "Refresh the meeting", "arrow.clockwise", true, CardOperation::refreshMeeting, false}},
      {"expired meeting", card(expiredMeeting),
       PrimaryButton{2, "Refresh the meeting", "arrow.clockwise", true, CardOperation::refreshMeeting, false}},
      {"expired change", card(expiredChange),
       PrimaryButton{3, "Confirm calendar change", "calendar.badge.plus", true, CardOperation::confirm, true}},
      {"reply", card(proposal("whatsapp")), PrimaryButton{3, "Confirm and send", "paperplane", true, CardOperation::confirm, false}},
      {"review", card(proposal("review")), std::nullopt},
      {"check", card(checkable), PrimaryButton{4, "Check and try again", "arrow.clockwise", false, CardOperation::checkResult, false}},
      {"verified without follow-up", card(proposal("calendar", "verified")), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(lookOf(c.card).primary, c.button) << c.name;
}

TEST(ProposalCardActions, AVerifiedBookingLeadsToItsFollowUpOnlyWhenTheBookHoldsIt) {
  const auto verified = card(proposal("calendar", "verified"));
  auto ctx = context();
  // The look asks this lookup with the proposal's id, which the fixture sets to "p1". An answer is
  // what turns the verified card's empty place into a button.
  ctx.followup = [](const std::string& id) -> std::optional<std::string> {
    return id == "p1" ? std::optional<std::string>("p2") : std::nullopt;
  };
  EXPECT_EQ(lookOf(verified, ctx).primary,
            (PrimaryButton{5, "Review WhatsApp confirmation", "bubble.left", true, CardOperation::follow, false}));
  // A lookup that finds nothing gives the same result as a context without any lookup: no button.
  ctx.followup = [](const std::string&) { return std::optional<std::string>(); };
  EXPECT_FALSE(lookOf(verified, ctx).primary.has_value());
}

TEST(ProposalCardActions, RunningWordsShowOnlyForTheirOwnOperation) {
  auto unsure = card(proposal());
  unsure.unsure = true;
  auto refresh = card(proposal());
  refresh.needsRefresh = true;
  auto confirm = card(proposal());
  // A running patch that was already confirmed falls under the check rule, and the patch makes its
  // idle title "Check the move".
  auto checkable = proposal("calendar", "running", {{"operation", "patch"}});
  checkable.confirmedAt = nowMs();
  auto check = card(checkable);
  struct Case {
    // A pointer, because the loop below sets busy on the card itself.
    ProposalCardState* card;
    Busy own;
    const char* running;
    const char* idle;
  };
  const Case cases[] = {{&unsure, Busy::rechecking, "Checking\u2026", "Check again"},
                        {&refresh, Busy::refreshing, "Updating\u2026", "Refresh the meeting"},
                        {&confirm, Busy::confirming, "Checking\u2026", "Confirm calendar change"},
                        {&check, Busy::checking, "Checking Calendar\u2026", "Check the move"}};
  // Four cards times six operations give 24 combinations. The running words appear only where the
  // operation is the button's own, in 4 of them, but the button is disabled in all 24. For
  // example, a confirm card that is emailing still reads "Confirm calendar change" and cannot be
  // pressed.
  for (const auto& c : cases) {
    for (auto busy : {Busy::confirming, Busy::refreshing, Busy::checking, Busy::emailing, Busy::scoping, Busy::rechecking}) {
      c.card->busy = busy;
      const auto button = lookOf(*c.card).primary;
      ASSERT_TRUE(button.has_value());
      EXPECT_EQ(button->title, busy == c.own ? c.running : c.idle) << c.idle;
      EXPECT_TRUE(button->disabled) << c.idle;
    }
  }
  // While confirming runs, its button drops the symbol. A different operation leaves the symbol in
  // place, even though the button is disabled then too.
  confirm.busy = Busy::confirming;
  EXPECT_EQ(lookOf(confirm).primary->symbol, "");
  confirm.busy = Busy::emailing;
  EXPECT_EQ(lookOf(confirm).primary->symbol, "calendar.badge.plus");
}

TEST(ProposalCardActions, ConfirmIsDisabledByItsTestsInOrder) {
  // needs_email is true, so the typed address takes part in the decision.
  const auto meeting = proposal("calendar", "proposed", {{"agreed_meeting", Object{{"needs_email", true}}}});
  struct Case {
    const char* name;
    std::string email;
    bool available;
    bool disabled;
  };
  // Spaces and tabs around the text are ignored, so blanks alone count as empty and a padded
  // address is accepted. "ana@example", with nothing after the domain's first part, is not an
  // address. In the last case the address is good and being unavailable is enough to disable
  // confirming.
  const Case cases[] = {
      {"empty", "", true, true},
      {"blanks", " \t ", true, true},
      {"not an address", "ana@example", true, true},
      {"blanks around an address", " \tana@example.com\t ", true, false},
      {"address", "ana@example.com", true, false},
      {"not available", "ana@example.com", false, true},
  };
  for (const auto& c : cases) {
    auto state = card(meeting);
    state.guestEmail = c.email;
    auto ctx = context();
    ctx.available = c.available;
    EXPECT_EQ(ProposalCardParts::confirmDisabled(state, ctx), c.disabled) << c.name;
  }
  // A proposal that needs no address ignores the field.
  auto plain = card(proposal());
  // This text would fail the address test above, so it shows that the field is not looked at.
  plain.guestEmail = "nonsense";
  EXPECT_FALSE(ProposalCardParts::confirmDisabled(plain, context()));
  // Being unsure is enough to disable confirming, although this card is live, idle and needs no
  // address.
  plain.unsure = true;
  EXPECT_TRUE(ProposalCardParts::confirmDisabled(plain, context()));
  // Unavailable: confirming is off, rechecking stays pressable.
  auto ctx = context();
  ctx.available = false;
  // The card is still unsure from above, so its primary button is "Check again" and not the
  // confirm button.
  EXPECT_FALSE(lookOf(plain, ctx).primary->disabled);
}

TEST(ProposalCardActions, TheEvidenceToggleNamesWhatAPressDoes) {
  auto c = card(proposal());
  // Only hidden evidence offers to view. Loading, failed and shown without items already have the
  // section open, so a press closes it.
  const std::pair<state::ProposalBook::Evidence, const char*> cases[] = {
      {state::ProposalBook::Evidence::hidden(), "View evidence"},
      {state::ProposalBook::Evidence::loading(), "Hide evidence"},
      {state::ProposalBook::Evidence::failed(), "Hide evidence"},
      {state::ProposalBook::Evidence::shown({}), "Hide evidence"},
  };
  for (const auto& [evidence, title] : cases) {
    c.evidence = evidence;
    EXPECT_EQ(lookOf(c).evidenceToggle, title);
  }
}

// ---- The evidence section ----

TEST(ProposalCardEvidence, EachStateShowsItsSection) {
  auto c = card(proposal());
  // A card starts with its evidence hidden, without a test having to set it.
  EXPECT_EQ(lookOf(c).evidence.state, State::hidden);
  c.evidence = state::ProposalBook::Evidence::loading();
  EXPECT_EQ(lookOf(c).evidence.status, "Reading the conversation\u2026");
  c.evidence = state::ProposalBook::Evidence::failed();
  // A failed read has its own sentence and a retry title, which keeps it apart from a read that
  // found no messages.
  EXPECT_EQ(lookOf(c).evidence.status, "Couldn't read the conversation.");
  EXPECT_EQ(lookOf(c).evidence.retryTitle, "Try again");

  // A read that found nothing still opens the section: heading and note field are there, and a
  // sentence takes the place of the bubbles.
  c.evidence = state::ProposalBook::Evidence::shown({});
  auto empty = lookOf(c).evidence;
  EXPECT_EQ(empty.heading, "Why this is ready");
  EXPECT_EQ(empty.empty, "The messages behind this are no longer on this computer.");
  EXPECT_TRUE(empty.bubbles.empty());
  EXPECT_EQ(empty.noteLabel, "Conversation note");
  EXPECT_EQ(empty.notePrompt, "Anything Vorn should keep in mind\u2026");

  // Both messages have the same text, so only the id and the side tell the bubbles apart. They are
  // expected in the order given.
  const auto mine = evidenceItem("e1", true, "Thursday?");
  const auto theirs = evidenceItem("e2", false, "Thursday?");
  c.evidence = state::ProposalBook::Evidence::shown({mine, theirs});
  const auto shown = lookOf(c).evidence;
  EXPECT_FALSE(shown.empty.has_value());
  EXPECT_EQ(shown.bubbles, (std::vector<EvidenceBubble>{{"e1", "Thursday?", true}, {"e2", "Thursday?", false}}));
}

TEST(ProposalCardEvidence, TheNoteFieldShowsTheDraftOverTheNote) {
  struct Case {
    std::optional<std::string> note;
    // Unset means that nothing has been typed; an empty string means that the field was cleared.
    std::optional<std::string> draft;
    bool saved;
    const char* text;
    const char* footer;
    bool saveEnabled;
  };
  // A draft wins over the note as soon as it is there, even when it is empty: the last case shows
  // a blank field and can be saved. Without a draft the field shows the note and saving stays off,
  // because there is no change to keep. The footer follows the saved flag.
  const Case cases[] = {
      {std::nullopt, std::nullopt, false, "", "Only you and Vorn see this.", false},
      {"Prefers mornings", std::nullopt, false, "Prefers mornings", "Only you and Vorn see this.", false},
      {"Prefers mornings", std::nullopt, true, "Prefers mornings", "Saved. Vorn will check this conversation again.", false},
      {"Prefers mornings", "Prefers mornings!", false, "Prefers mornings!", "Only you and Vorn see this.", true},
      {"Prefers mornings", "", false, "", "Only you and Vorn see this.", true},
  };
  for (const auto& c : cases) {
    auto state = card(proposal());
    // The note field is part of the shown section, so the evidence has to be open before the texts
    // mean anything.
    state.evidence = state::ProposalBook::Evidence::shown({});
    state.note = c.note;
    state.noteDraft = c.draft;
    state.noteSaved = c.saved;
    const auto section = lookOf(state).evidence;
    EXPECT_EQ(section.noteText, c.text);
    EXPECT_EQ(section.footer, c.footer);
    EXPECT_EQ(section.saveEnabled, c.saveEnabled);
  }
}

TEST(ProposalCardSymbols, EveryNameTheCardUsesIsInTheTable) {
  const auto table = design::symbols();
  // The table has to be in ascending order by name, so a new symbol goes in at its sorted place
  // and not at the end. Two equal names side by side would still pass this check.
  EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                             [](const design::Symbol& a, const design::Symbol& b) { return a.name < b.name; }));
  // This list is kept by hand. A symbol newly used by the card must be added here too, or its
  // absence from the table goes unnoticed by this test.
  for (const char* name : {"bubble.left", "checkmark", "calendar", "person", "person.2", "envelope", "text.alignleft",
                           "mappin.and.ellipse", "checkmark.circle", "repeat", "clock", "arrow.up.right",
                           "arrow.clockwise", "paperplane", "calendar.badge.plus"}) {
    EXPECT_TRUE(design::symbol(name).has_value()) << name;
  }
}

}  // namespace
}  // namespace vorn::surfaces
