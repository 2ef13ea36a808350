/*
 * Checks the rules behind a single contact's profile: which blocks it shows, the sentences in
 * them, what an edit of name or email sends, and what Escape does first. Most of it is tables of
 * entries and expected values, run through functions without state. DetailsEditor is the
 * exception: begin loads both drafts from the entry, the test changes them as typing would, and
 * save or cancel ends the edit. Being not read and having no handle are the two facts that remove
 * blocks.
 */
#include "surfaces/contacts/profile_rules.h"

#include <gtest/gtest.h>

namespace vorn::surfaces::contacts {
namespace {

using namespace std::chrono;

// A plain contact that is read and has a handle, with no relations and no email waiting for
// review. Each test changes just the field it is about.
Entry person(std::optional<std::string> handle = "4915100000001@s.whatsapp.net") {
  Entry e;
  e.id = "contact-1";
  e.displayName = "Ana Ruiz (work)";
  e.handle = std::move(handle);
  e.tier = api::PersonTier("normal");
  e.emailState = Entry::EmailState("observed");
  return e;
}

TEST(ProfileBlocks, WhichBlocksShow) {
  struct Case {
    std::string what;
    Entry entry;
    ProfileBlocks blocks;
  };
  // Carries a review candidate and a relation too, each of which opens a block on its own, so the
  // expected result proves that being not read overrides them.
  auto notRead = person();
  notRead.notRead = true;
  notRead.emailState = Entry::EmailState("needs_review");
  notRead.candidateEmail = "ana@example.com";
  notRead.relations = std::vector<api::ContactRelation>{{0.9, "mum"}};
  auto review = person();
  review.emailState = Entry::EmailState("needs_review");
  review.candidateEmail = "ana@example.com";
  auto reviewNoCandidate = person();
  reviewNoCandidate.emailState = Entry::EmailState("needs_review");
  // Has a candidate address but a state the rules do not know, so the review block must depend on
  // the state as well as on the candidate.
  auto unknownState = person();
  unknownState.emailState = Entry::EmailState("needs_a_look");
  unknownState.candidateEmail = "ana@example.com";
  auto noHandleReview = person(std::nullopt);
  noHandleReview.emailState = Entry::EmailState("needs_review");
  noHandleReview.candidateEmail = "ana@example.com";
  auto emptyRelations = person();
  emptyRelations.relations = std::vector<api::ContactRelation>{};
  auto relations = person();
  relations.relations = std::vector<api::ContactRelation>{{0.9, "mum"}};
  // The values are positional, so a new field in the struct shifts them. The rows below show which
  // is which: the second is the details block, the third the review, the fourth the relations and
  // the last the band. Review and relations are false here because a plain contact has neither.
  const ProfileBlocks full{true, true, false, false, true, true, true};
  for (const auto& c : std::vector<Case>{
           {"read, handle", person(), full},
           {"not read: hero and band only", notRead, {false, false, false, false, false, false, true}},
           {"no handle: details only", person(std::nullopt), {false, true, false, false, false, false, false}},
           {"no handle with review", noHandleReview, {false, true, true, false, false, false, false}},
           {"review with a candidate", review, {true, true, true, false, true, true, true}},
           {"review without a candidate", reviewNoCandidate, full},
           {"unknown e-mail state", unknownState, full},
           {"relations absent", person(), full},
           {"relations empty", emptyRelations, full},
           {"relations", relations, {true, true, false, true, true, true, true}},
       }) {
    EXPECT_EQ(ProfileBlocks::of(c.entry), c.blocks) << c.what;
  }
}

TEST(ProfileText, SubtitleAndVoice) {
  struct Case {
    std::optional<std::string> phone;
    std::optional<std::string> email;
    std::string subtitle;
  };
  // The phone is trimmed and dropped when blank, while the email is used as it stands, leading
  // space included. The dot appears only when both parts remain.
  for (const auto& c : std::vector<Case>{{"   ", "", ""},
                                         {" \t+49 151 \t", "ana@example.com", "+49 151 \u00b7 ana@example.com"},
                                         {std::nullopt, " ana@example.com", " ana@example.com"},
                                         {"+49 151", std::nullopt, "+49 151"},
                                         {std::nullopt, std::nullopt, ""}}) {
    auto e = person();
    e.phone = c.phone;
    e.email = c.email;
    EXPECT_EQ(ProfileText::subtitle(e), c.subtitle);
  }
  // A fixed zone and a fixed moment keep "yesterday" from depending on the machine. Noon UTC on 10
  // March is 13:00 in Berlin, and 24 hours earlier is 13:00 on the 9th, well away from midnight.
  const design::Calendar calendar("Europe/Berlin");
  const auto now = sys_days(year(2026) / 3 / 10) + hours(12);
  auto e = person();
  // lastSeen holds milliseconds since the epoch, so the clock value is converted before it is
  // counted.
  e.lastSeen = duration_cast<milliseconds>((now - hours(24)).time_since_epoch()).count();
  EXPECT_EQ(ProfileText::voice(e, now, calendar), "You last talked yesterday.");
  // Being not read wins over the last talk, although lastSeen is still set from the step before.
  e.notRead = true;
  EXPECT_EQ(ProfileText::voice(e, now, calendar), "Vorn doesn't read Ana Ruiz.");
  e.notRead = false;
  // Zero stands for never seen. It gives no sentence at all, rather than a talk in 1970.
  e.lastSeen = 0;
  EXPECT_EQ(ProfileText::voice(e, now, calendar), std::nullopt);
  EXPECT_EQ(ProfileText::dontCall("Ana", "mum"), "Don't call Ana mum");
}

TEST(ReviewText, ReasonsAndAnswers) {
  struct Case {
    std::optional<std::string> code;
    std::string sentence;
  };
  const std::string fallback = "Vorn could not tell whose address it is.";
  // Codes are matched exactly, so a capital letter is enough to miss. Absent, empty and unknown
  // codes share the fallback, which keeps the sentence meaningful when a new code arrives.
  for (const auto& c : std::vector<Case>{{std::nullopt, fallback},
                                         {"", fallback},
                                         {"Shared_inbox", fallback},
                                         {"something_new", fallback},
                                         {"shared_inbox", "It looks like a shared inbox."},
                                         {"several", "Their message had more than one address."},
                                         {"calendar_named", "It sent their invite for a meeting you agreed with them."}}) {
    EXPECT_EQ(ReviewText::reason(c.code), c.sentence) << c.code.value_or("(absent)");
  }
  // The reason for the code is appended to a fixed first sentence, so each reason has to read well
  // as a sentence of its own.
  EXPECT_EQ(ReviewText::explanation("a@b.c", "Ana", std::string("hedged")),
            "Vorn saw a@b.c in your chat with Ana. They did not sound sure it is theirs.");
  EXPECT_EQ(ReviewText::done(true, "a@b.c", "Ana"), "Vorn will use a@b.c for Ana.");
  EXPECT_EQ(ReviewText::done(false, "a@b.c", "Ana"), "Vorn won't use a@b.c for Ana.");
}

TEST(BandText, PersonAndGroupInBothStates) {
  // The flag says whether the person is already not read. The title stays the same in both states;
  // the explanation, the question and the button change. The last value is set only for stopping,
  // the action that erases what was kept.
  EXPECT_EQ(BandText::person("Ana", false),
            (BandText{"Stop Vorn from reading Ana", "Their chats with you, and what they say in groups.",
                      "Vorn will stop reading Ana, in your chat and in groups, and erase everything it kept from them.",
                      "Stop reading", "Saving", "stopReading"}));
  EXPECT_EQ(BandText::person("Ana", true),
            (BandText{"Stop Vorn from reading Ana", "Vorn doesn't read them anywhere, and kept nothing from them.",
                      "Vorn will read Ana again from now on. What it erased stays erased.", "Read again", "Saving", ""}));
  // The group's name is used whole, brackets included, and appears in the question alone; the
  // title says "this group".
  EXPECT_EQ(BandText::group("Family (all)", false),
            (BandText{"Stop Vorn from reading this group", "Every message in it, from everyone.",
                      "Vorn will stop reading Family (all) and erase everything it kept from it.", "Stop reading", "Saving",
                      "stopReading"}));
  EXPECT_EQ(BandText::group("Family (all)", true),
            (BandText{"Stop Vorn from reading this group", "Vorn doesn't read it, and kept nothing from it.",
                      "Vorn will read Family (all) again from now on. What it erased stays erased.", "Read again", "Saving",
                      ""}));
  // True picks the sentence for reading again, which matches the action the band offers when its
  // flag is true.
  EXPECT_EQ(ToastText::readingDone("Ana", true), "Vorn reads Ana again.");
  EXPECT_EQ(ToastText::readingDone("Ana", false), "Vorn stopped reading Ana.");
  EXPECT_EQ(ToastText::priorityFailed("Ana"), "Couldn't change Ana's priority.");
  EXPECT_EQ(ToastText::detailsFailed("Ana"), "Couldn't save Ana's details.");
  EXPECT_EQ(ToastText::relationFailed("Ana"), "Couldn't change what you call Ana.");
}

TEST(DetailsEditor, WhatASaveSends) {
  auto e = person();
  e.displayName = "Ana";
  e.email = "ana@example.com";
  const std::string longAddress = std::string(88, 'a') + "@example.com";  // 100 characters
  struct Case {
    std::string what;
    DetailField field;
    std::string name;
    std::string email;
    std::optional<DetailsSend> sent;
  };
  // Both values are trimmed and compared with the entry, and nothing is sent when neither changed.
  // When one did, both go out, so the untouched one is sent at its present value. The name is cut
  // to 80 characters, 90 becoming 80, but an address is not cut, since a shortened one would be a
  // different address. A cleared address goes as an empty text.
  for (const auto& c : std::vector<Case>{
           {"no change", DetailField::name, "Ana", "ana@example.com", std::nullopt},
           {"only spaces around", DetailField::email, "  Ana\n", " ana@example.com\t", std::nullopt},
           {"only the name", DetailField::name, " Ana Ruiz ", "ana@example.com", DetailsSend{"Ana Ruiz", "ana@example.com"}},
           {"only the address", DetailField::email, "Ana", "ana@work.example", DetailsSend{"Ana", "ana@work.example"}},
           {"a cleared address", DetailField::email, "Ana", "  ", DetailsSend{"Ana", ""}},
           {"a long address goes whole", DetailField::email, "Ana", longAddress, DetailsSend{"Ana", longAddress}},
           {"a long name is cut", DetailField::name, std::string(90, 'n'), "ana@example.com",
            DetailsSend{std::string(80, 'n'), "ana@example.com"}},
           {"a blank name goes to the store", DetailField::name, "   ", "ana@example.com", DetailsSend{"", "ana@example.com"}},
       }) {
    DetailsEditor editor;
    // Begin has to come before the drafts are set, because it fills both of them from the entry
    // and would overwrite the typed text.
    editor.begin(c.field, e);
    EXPECT_EQ(editor.editing, c.field);
    editor.nameEdit.draft = c.name;
    editor.emailEdit.draft = c.email;
    EXPECT_EQ(editor.save(e), c.sent) << c.what;
    // Saving closes the editor even when there was nothing to send.
    EXPECT_EQ(editor.editing, std::nullopt) << c.what;
  }
  // An absent address stays nullopt in what is sent. An empty text would read as clearing it, as
  // in the table above.
  auto noAddress = e;
  noAddress.email.reset();
  DetailsEditor editor;
  editor.begin(DetailField::name, noAddress);
  editor.nameEdit.draft = "Ana R";
  EXPECT_EQ(editor.save(noAddress), (DetailsSend{"Ana R", std::nullopt})) << "only the name keeps no address";
}

TEST(DetailsEditor, OpeningTheOtherRowDropsUnsavedTextAndCancelRestores) {
  auto e = person();
  e.displayName = "Ana";
  DetailsEditor editor;
  editor.begin(DetailField::name, e);
  editor.nameEdit.draft = "Anita";
  // Opening the email row reloads both drafts, so "Anita" is lost and the save below finds no
  // change. This keeps half-finished text in one row from being sent by a save in the other.
  editor.begin(DetailField::email, e);
  EXPECT_EQ(editor.nameEdit.draft, "Ana");
  EXPECT_EQ(editor.editing, DetailField::email);
  EXPECT_EQ(editor.save(e), std::nullopt);
  editor.begin(DetailField::name, e);
  // The button rule needs one character that is not white space. It stands apart from save, which
  // passes a blank name on as an empty text.
  editor.nameEdit.draft = " \t ";
  EXPECT_FALSE(editor.canSaveName());
  editor.nameEdit.draft = "\nx";
  EXPECT_TRUE(editor.canSaveName());
  editor.cancel();
  EXPECT_EQ(editor.editing, std::nullopt);
  // The draft is back at the entry's name, and the edit is compared as a whole so that no leftover
  // flag goes unnoticed.
  EXPECT_EQ(editor.nameEdit, (state::NameEdit{false, "Ana", "Ana"}));
  EXPECT_EQ(editor.save(e), std::nullopt) << "a cancelled editor sends nothing";
  EXPECT_EQ(DetailsText::editLabel(DetailField::email), "Edit email");
}

TEST(Escape, OrderOnAPersonAndAGroup) {
  // With an edit and a confirmation both open, the edit is cancelled first, so one press undoes
  // one step. A group has no edit, so its order starts at the confirmation.
  EXPECT_EQ(personEscape(true, true), EscapeStep::cancelEdit);
  EXPECT_EQ(personEscape(false, true), EscapeStep::closeConfirmation);
  EXPECT_EQ(personEscape(false, false), EscapeStep::back);
  EXPECT_EQ(groupEscape(true), EscapeStep::closeConfirmation);
  EXPECT_EQ(groupEscape(false), EscapeStep::back);
}

}  // namespace
}  // namespace vorn::surfaces::contacts
