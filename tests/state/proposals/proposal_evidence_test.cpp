/*
 * Exercises a card's evidence pane and its note. Opening the pane reads the evidence first and
 * then the note of the proposal's thread, and the two succeed or fail apart from each other. Edits
 * to the note live in a draft on the card until a save succeeds, so a failed save loses nothing
 * that was typed.
 */
#include "proposal_fixture.h"

namespace vorn::state::testing {
namespace {

using State = ProposalBook::Evidence::State;

const std::string kEvidence = "GET /assistant/proposals/p1/evidence";
// No query here, because replies are looked up by path alone; routes() reports the same request
// with its query.
const std::string kNote = "GET /assistant/notes";
const std::string kSave = "POST /assistant/notes";

std::string evidenceOf(std::vector<std::string> texts) {
  api::AssistantEvidenceResponse response;
  int n = 0;
  for (auto& text : texts) {
    api::AssistantEvidenceItem item;
    item.id = "m" + std::to_string(++n);
    item.text = std::move(text);
    // n has already been raised, so the first item (n = 1) is not from the user and the second (n
    // = 2) is.
    item.isFromUser = n % 2 == 0;
    response.evidence.push_back(std::move(item));
  }
  return VornJSON::encode(response);
}

std::string noteOf(std::string text) { return VornJSON::encode(api::AssistantNoteResponse{.text = std::move(text), .updatedAt = 5}); }

TEST_F(BookFixture, TwoQuickTogglesSendOneRequestAndStillEndShown) {
  auto& b = make();
  b.adopt(proposal("p1"));
  on(kEvidence, Reply{evidenceOf({"Lunch Friday?", "Yes, 1 pm"}), std::nullopt, 1s});
  on(kNote, Reply{noteOf("Ana prefers mornings")});
  auto first = start(b.toggleEvidence("p1"));
  settle();
  EXPECT_EQ(cardOf("p1").evidence.state, State::loading);
  // Hides the pane at once but does not stop the request in flight, and sends none of its own, so
  // run() can finish without clock time.
  run(b.toggleEvidence("p1"));
  EXPECT_EQ(cardOf("p1").evidence.state, State::hidden);
  clock.advance(1s);
  EXPECT_TRUE(first.isDone());
  const auto& card = cardOf("p1");
  // The late reply opens the pane again although the second toggle had hidden it. Only then is the
  // note read.
  ASSERT_EQ(card.evidence.state, State::shown);
  ASSERT_EQ(card.evidence.items.size(), 2u);
  EXPECT_EQ(card.evidence.items[1].text, "Yes, 1 pm");
  EXPECT_EQ(card.note, "Ana prefers mornings");
  EXPECT_EQ(routes(), (std::vector<std::string>{"GET /assistant/proposals/p1/evidence",
                                                "GET /assistant/notes?account_id=acct&thread_id=chat"}));
  // Closing an open pane sends nothing and drops the list; opening loads again.
  run(b.toggleEvidence("p1"));
  EXPECT_EQ(cardOf("p1").evidence, ProposalBook::Evidence::hidden());
  EXPECT_EQ(sent.size(), 2u);
  clock.advance(1s);
  auto again = start(b.toggleEvidence("p1"));
  clock.advance(1s);
  EXPECT_EQ(cardOf("p1").evidence.state, State::shown);
  // Two requests for each opening, none for closing. The evidence reply is the last in its queue,
  // so it is played again, delay included.
  EXPECT_EQ(sent.size(), 4u);
}

TEST_F(BookFixture, TheNoteIsReadEvenAfterAnEvidenceFailureAndMayBeEmpty) {
  auto& b = make();
  b.adopt(proposal("p1"));
  fail(kEvidence, Error::http(500));
  on(kNote, Reply{noteOf("")});
  run(b.toggleEvidence("p1"));
  EXPECT_EQ(cardOf("p1").evidence.state, State::failed);
  EXPECT_EQ(cardOf("p1").note, "");
  EXPECT_EQ(routes().back(), "GET /assistant/notes?account_id=acct&thread_id=chat");

  // A failed note read keeps the note; a failed pane opens again on the next toggle.
  replies[kNote] = {Reply{"", Error::unreachable(), 0ms}};
  // An empty list still opens the pane: shown with no items is a different state from hidden or
  // failed.
  replies[kEvidence] = {Reply{evidenceOf({})}};
  run(b.toggleEvidence("p1"));
  EXPECT_EQ(cardOf("p1").evidence, ProposalBook::Evidence::shown({}));
  EXPECT_EQ(cardOf("p1").note, "");
  // A failed note read stays silent, whereas a failed save further down puts its wording on the
  // card.
  EXPECT_EQ(cardOf("p1").error, std::nullopt);

  // An id that cannot be a segment fails the pane without asking for it, and still reads the note.
  auto bad = proposal("");
  b.adopt(bad);
  sent.clear();
  replies[kNote] = {Reply{noteOf("kept")}};
  run(b.toggleEvidence(""));
  EXPECT_EQ(cardOf("").evidence.state, State::failed);
  // The note is asked for by account and thread, not by proposal id, so it can be read where the
  // evidence path cannot be built.
  EXPECT_EQ(routes(), (std::vector<std::string>{"GET /assistant/notes?account_id=acct&thread_id=chat"}));
}

TEST_F(BookFixture, SavingTheNoteSendsTheDraftAsEdited) {
  auto& b = make();
  b.adopt(proposal("p1"));
  run(b.saveNote("p1"));  // no draft: nothing sent
  EXPECT_TRUE(sent.empty());

  // An empty draft is still a draft: it is sent and clears the note, whereas having no draft sends
  // nothing.
  b.editNote("p1", "");
  EXPECT_EQ(cardOf("p1").noteDraft, "");
  on(kSave, Reply{noteOf("")});
  run(b.saveNote("p1"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, R"({"account_id":"acct","text":"","thread_id":"chat"})");
  EXPECT_EQ(cardOf("p1").note, "");
  EXPECT_EQ(cardOf("p1").noteDraft, std::nullopt);
  EXPECT_TRUE(cardOf("p1").noteSaved);

  b.editNote("p1", "  Ana is vegetarian ");
  // Any new edit takes back the saved mark, which would otherwise vouch for text not yet sent.
  EXPECT_FALSE(cardOf("p1").noteSaved);
  replies[kSave] = {Reply{"", Error::unreachable(), 0ms}};
  run(b.saveNote("p1"));
  EXPECT_EQ(cardOf("p1").error, "Vorn's service isn't answering. It may still be starting.");
  // The draft outlives the failure, so the next save sends it without retyping.
  EXPECT_EQ(cardOf("p1").noteDraft, "  Ana is vegetarian ");
  EXPECT_FALSE(cardOf("p1").noteSaved);
  replies[kSave] = {Reply{noteOf("  Ana is vegetarian ")}};
  run(b.saveNote("p1"));
  // The spaces go out as typed, unlike a guest e-mail, which is trimmed.
  EXPECT_EQ(sent.back().body, R"({"account_id":"acct","text":"  Ana is vegetarian ","thread_id":"chat"})");
  EXPECT_EQ(cardOf("p1").note, "  Ana is vegetarian ");
  EXPECT_TRUE(cardOf("p1").noteSaved);
  // Editing without a card must not create one.
  b.editNote("none", "x");
  EXPECT_EQ(b.card("none"), nullptr);
}

}  // namespace
}  // namespace vorn::state::testing
