// The notes editor, notes page and knowledge section view models over the real contacts store's
// controllers, a scripted client whose answers take clock time, on the manual executor and clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "client/vorn_json.h"
#include "ui/contacts/people_sample.h"

namespace vorn::ui {
namespace {

using namespace std::chrono_literals;
using client::VornClientError;
using testing::PeopleSample;

// This is the handle PeopleSample::fill gives contact-1, so the editor opened by handle and the
// notes page opened by contact id concern one person. If either value changes alone, the tests
// that use both lose their link.
constexpr const char* ana = "4915100000001@s.whatsapp.net";

// One scripted answer. When error is set, it is thrown after the delay and body is not used. The
// tests fill entries by position, as in {"", VornClientError::http(500), 1s}, so the order of the
// fields matters.
struct NoteReply {
  std::string body = "{}";
  std::optional<VornClientError> error;
  std::chrono::milliseconds delay{0};
};

// Concatenation by append (GCC 12 warns falsely on literal + string chains).
std::string join(std::initializer_list<std::string> parts) {
  std::string out;
  for (const auto& p : parts) out.append(p);
  return out;
}

// The values are pasted in without escaping, so an id or line with a quote or backslash would
// break the JSON. The number at becomes both the created and the updated time.
std::string noteJSON(const std::string& id, const std::string& line, const std::string& status, int at) {
  return join({R"({"id":")", id, R"(","line":")", line, R"(","status":")", status, R"(","created_at":)",
               std::to_string(at), R"(,"updated_at":)", std::to_string(at),
               R"(,"scope":"person","source":"user","subject":""})"});
}

NoteReply ok(std::string body) { return NoteReply{std::move(body), std::nullopt, 0ms}; }

// The page is declared after sample and is therefore destroyed first, while the store and the
// entry it was used with still exist.
struct NotesViewModels : ::testing::Test {
  PeopleSample sample;
  std::map<std::string, NoteReply> replies;
  // Routes in the order the requests arrived, refused and unanswered ones included.
  std::vector<std::string> sent;
  QObject page;

  NotesViewModels() {
    sample.client.onSend = [this](client::APIRequest request) { return answer(std::move(request)); };
    sample.fill();
  }

  // The request comes by value so that the coroutine's frame owns it while it sleeps.
  Task<std::string> answer(client::APIRequest request) {
    const std::string route = std::string(client::rawValue(request.method)) + " " + request.path;
    // Noted before any wait, so count() tells that a request has started even while its answer is
    // still held back.
    sent.push_back(route);
    auto found = replies.find(route);
    // The reply is copied on arrival: a test may script the same route anew while an earlier
    // request waits, and that one still gets its old answer. A route with no entry fails with 404.
    NoteReply reply = found == replies.end() ? NoteReply{"", VornClientError::http(404), 0ms} : found->second;
    if (reply.delay > 0ms) co_await sample.kit.clock.sleep(reply.delay);
    if (reply.error) throw *reply.error;
    co_return reply.body;
  }

  // Both arguments are JSON objects already joined by commas, and an empty string gives an empty
  // array. A later call replaces the answer for Ana's route.
  void servePerson(const std::string& notes, const std::string& suggested) {
    replies[join({"GET /people/", ana})] =
        ok(join({R"({"handle":")", ana, R"(","tier":"normal","notes":[)", notes, R"(],"suggested":[)", suggested, "]}"}));
  }
  // Thirty seconds outlast the longest scripted delay, 5 s, and also the three 1 s keeps that
  // follow one another.
  void settle() { sample.kit.clock.advance(30s); }
  // Runs the work that is ready without moving the clock, so a reply with a delay stays in flight
  // and the state during a save can be checked.
  void turn() { sample.kit.executor.runUntilIdle(); }
  NotesViewModel* editor() { return sample.entry.notesEditorFor(&page, QString::fromLatin1(ana)); }
  NotesViewModel* notesPage() { return sample.entry.notesPageFor(&page, QStringLiteral("contact-1")); }
  std::size_t count(const std::string& route) const {
    return static_cast<std::size_t>(std::count(sent.begin(), sent.end(), route));
  }
  static QStringList texts(const QVariantList& records) {
    QStringList out;
    for (const auto& r : records) out << r.toMap().value("text").toString();
    return out;
  }
};

// No route is scripted at first, so the load ends in a 404. The failure has to outlast the editor
// that saw it, or the second appearance would send another GET.
TEST_F(NotesViewModels, TheEditorLoadsOnlyWhileIdleAndTryAgainReloads) {
  const std::string get = join({"GET /people/", ana});
  auto* first = editor();
  first->appeared();
  settle();
  EXPECT_EQ(count(get), 1u);
  EXPECT_TRUE(first->showsLoadNote());
  EXPECT_EQ(first->loadNote(), QStringLiteral("Couldn't load your saved notes."));

  first->disappeared();
  auto* again = editor();
  again->appeared();
  settle();
  EXPECT_EQ(count(get), 1u) << "shown again after a failure, it does not reload";

  // The answer is given only now, so tryAgain is the first load that can succeed. The active note
  // becomes a chip, while the suggested one shows only in the count of things noticed.
  servePerson(noteJSON("n1", "prefers voice notes", "active", 10), noteJSON("s1", "takes calls after six", "suggested", 20));
  again->tryAgain();
  settle();
  EXPECT_EQ(count(get), 2u);
  EXPECT_FALSE(again->showsLoadNote());
  EXPECT_EQ(texts(again->chips()), QStringList{QStringLiteral("prefers voice notes")});
  EXPECT_TRUE(again->showsSuggestionsLine());
  EXPECT_EQ(again->noticed(), QStringLiteral("Vorn noticed 1 thing"));
}

TEST_F(NotesViewModels, KeepAllKeepsOneAfterAnotherAndGoesOnAfterAFailure) {
  servePerson("", join({noteJSON("s1", "a", "suggested", 1), ",", noteJSON("s2", "b", "suggested", 2), ",",
                        noteJSON("s3", "c", "suggested", 3)}));
  // Every answer takes one second, so the test can stop between two keeps. The failure sits in the
  // middle to leave one keep that must still run after it.
  replies["PATCH /notes/s1"] = {noteJSON("s1", "a", "active", 5), std::nullopt, 1s};
  replies["PATCH /notes/s2"] = {"", VornClientError::http(500), 1s};
  replies["PATCH /notes/s3"] = {noteJSON("s3", "c", "active", 6), std::nullopt, 1s};
  auto* p = notesPage();
  p->appeared();
  settle();
  EXPECT_EQ(p->suggestions().size(), 3);
  EXPECT_EQ(p->title(), QStringLiteral("About Ana Ruiz"));

  p->keepAll();
  turn();
  EXPECT_TRUE(p->isSaving());
  EXPECT_EQ(count("PATCH /notes/s1"), 1u);
  EXPECT_EQ(count("PATCH /notes/s2"), 0u) << "each keep after the previous answer";
  p->keepAll();
  turn();
  EXPECT_EQ(count("PATCH /notes/s1"), 1u) << "disabled while saving";
  // This releases the answer for s1 alone. The keep of s2 starts after it and needs a further
  // second before its 500 arrives, and only then may s3 go out.
  sample.kit.clock.advance(1s);
  turn();
  EXPECT_EQ(count("PATCH /notes/s2"), 1u);
  EXPECT_EQ(count("PATCH /notes/s3"), 0u);
  sample.kit.clock.advance(1s);
  turn();
  EXPECT_EQ(count("PATCH /notes/s3"), 1u) << "a failed keep stops nothing";
  settle();
  // The kept notes come with the later time first: c has 6 and a has 5. The keep of b failed, so b
  // is still a suggestion.
  EXPECT_EQ(texts(p->rows()), (QStringList{QStringLiteral("c"), QStringLiteral("a")}));
  EXPECT_EQ(texts(p->suggestions()), QStringList{QStringLiteral("b")});
}

TEST_F(NotesViewModels, WhileAnAddRunsKeepDoesNothingAndTheCrossRemovesAtOnce) {
  servePerson(noteJSON("n1", "old", "active", 1),
              join({noteJSON("s1", "a", "suggested", 2), ",", noteJSON("s2", "b", "suggested", 3)}));
  // Five seconds hold the add open while keep and remove are tried. The PATCH for s1 is left
  // unscripted, since none should be sent.
  replies["POST /notes"] = {noteJSON("n2", "new one", "active", 9), std::nullopt, 5s};
  replies["DELETE /notes/s2"] = {"{}", std::nullopt, 0ms};
  auto* p = notesPage();
  auto* e = editor();
  p->appeared();
  settle();

  // The spaces around the text matter: the note comes back as "new one", so the field empties only
  // if the draft is compared after trimming.
  p->setDraft(QStringLiteral("  new one "));
  p->add();
  turn();
  EXPECT_TRUE(p->isSaving());
  p->keep(QStringLiteral("s1"));
  p->remove(QStringLiteral("s2"));
  turn();
  EXPECT_EQ(count("PATCH /notes/s1"), 0u) << "keep does nothing while saving";
  EXPECT_EQ(texts(p->suggestions()), QStringList{QStringLiteral("a")}) << "the cross removes at once";
  settle();
  EXPECT_EQ(p->draft(), QString()) << "the same text, trimmed: the field empties";
  EXPECT_EQ(texts(p->rows()).front(), QStringLiteral("new one"));
  EXPECT_TRUE(texts(e->chips()).contains(QStringLiteral("new one"))) << "one controller: the profile shows it";
}

TEST_F(NotesViewModels, TheFieldKeepsWhatWasTypedOnAndAFailedSave) {
  servePerson("", "");
  replies["POST /notes"] = {noteJSON("n2", "first", "active", 9), std::nullopt, 5s};
  auto* e = editor();
  e->appeared();
  settle();
  e->setDraft(QStringLiteral("first"));
  e->add();
  turn();
  // Typing goes on while "first" is being saved. When the answer comes the draft no longer equals
  // the saved text, so it must stay.
  e->setDraft(QStringLiteral("first, and more"));
  settle();
  EXPECT_EQ(e->draft(), QStringLiteral("first, and more"));

  replies["POST /notes"] = {"", VornClientError::http(500), 1s};
  e->setDraft(QStringLiteral("second"));
  e->add();
  settle();
  EXPECT_EQ(e->draft(), QStringLiteral("second"));
  EXPECT_TRUE(e->hasError());

  // An add that ends after its editor left changes no later draft.
  replies["POST /notes"] = {noteJSON("n3", "third", "active", 10), std::nullopt, 5s};
  e->setDraft(QStringLiteral("third"));
  e->add();
  turn();
  e->disappeared();
  // The same words are typed again on purpose. Comparing texts alone would clear this draft when
  // the old add ends, so the add must also know that its editor has left.
  e->setDraft(QStringLiteral("third"));
  settle();
  EXPECT_EQ(e->draft(), QStringLiteral("third"));
  EXPECT_TRUE(texts(e->chips()).contains(QStringLiteral("third"))) << "the add itself finished";
}

TEST_F(NotesViewModels, AFailedRemoveKeepsANoteAddedMeanwhile) {
  servePerson(noteJSON("n1", "old", "active", 1), "");
  // The delete fails after 5 s and the add succeeds after 1 s, so the failure comes last. Putting
  // back a copy of the whole list taken before the delete would lose "added"; only the removed
  // note may return.
  replies["DELETE /notes/n1"] = {"", VornClientError::http(500), 5s};
  replies["POST /notes"] = {noteJSON("n2", "added", "active", 9), std::nullopt, 1s};
  auto* p = notesPage();
  p->appeared();
  settle();
  p->remove(QStringLiteral("n1"));
  turn();
  EXPECT_TRUE(texts(p->rows()).isEmpty());
  p->setDraft(QStringLiteral("added"));
  p->add();
  settle();
  EXPECT_EQ(texts(p->rows()), (QStringList{QStringLiteral("added"), QStringLiteral("old")}));
}

std::string factsBody(const std::string& facts) { return join({R"({"facts":[)", facts, R"(],"notes":[]})"}); }
// Only id, text and known vary. A fact with known false is expected to carry the "Maybe: " prefix,
// and the fixed sent_by "you" to show as the sender "You".
std::string factJSON(const std::string& id, const std::string& text, bool known) {
  return join({R"({"id":")", id, R"(","fact":")", text, R"(","kind":"x","known":)", known ? "true" : "false",
               R"(,"said_by":"them","seen":0,"source":{"text":"I love tea","sent_by":"you","at":1700000000000}})"});
}

TEST_F(NotesViewModels, KnowledgeRowsOpenOneAtATimeAndACorrectionBecomesANote) {
  const std::string path = join({"/people/", ana, "/knowledge"});
  auto* k = sample.entry.knowledgeFor(&page, QString::fromLatin1(ana), QStringLiteral("Ana"));
  k->appeared();
  settle();
  EXPECT_FALSE(k->shows()) << "hidden before the first load";

  // The first load got a 404, and appearing again does ask anew here, unlike in the notes editor.
  replies[join({"GET ", path})] = ok(factsBody(""));
  k->appeared();
  settle();
  EXPECT_TRUE(k->shows());
  EXPECT_TRUE(k->isEmpty());
  EXPECT_EQ(k->emptyText(), QStringLiteral("Vorn hasn't kept anything about Ana yet."));

  replies[join({"GET ", path})] =
      ok(factsBody(join({factJSON("f1", "likes tea", false), ",", factJSON("f2", "b", true), ",", factJSON("f3", "c", true)})));
  k->appeared();
  settle();
  auto facts = k->facts();
  ASSERT_EQ(facts.size(), 3);
  EXPECT_EQ(facts[0].toMap().value("maybe").toString(), QStringLiteral("Maybe: "));
  EXPECT_EQ(facts[1].toMap().value("maybe").toString(), QString());
  EXPECT_EQ(facts[0].toMap().value("sender").toString(), QStringLiteral("You"));
  int dividers = 0;
  // Counts the rows not marked as first, which take a divider above them: three facts give 0 + 1 +
  // 1 = 2.
  for (const auto& f : facts) dividers += f.toMap().value("first").toBool() ? 0 : 1;
  EXPECT_EQ(dividers, 2);

  k->toggle(QStringLiteral("f1"));
  k->toggle(QStringLiteral("f2"));
  // The list is a copy taken at the time of the call, so it has to be read again after the
  // toggles.
  facts = k->facts();
  EXPECT_FALSE(facts[0].toMap().value("open").toBool()) << "opening one row closes the other";
  EXPECT_TRUE(facts[1].toMap().value("open").toBool());

  k->beginCorrect(QStringLiteral("f1"));
  EXPECT_FALSE(k->facts()[0].toMap().value("canSave").toBool()) << "unchanged words";
  // Save is enabled by comparing the words as typed, so "likes tea " counts as changed. Saving it
  // sends no note and leaves the editor open.
  k->setWords(QStringLiteral("f1"), QStringLiteral("likes tea "));
  EXPECT_TRUE(k->facts()[0].toMap().value("canSave").toBool()) << "a trailing space enables Save";
  k->save(QStringLiteral("f1"));
  settle();
  EXPECT_TRUE(k->facts()[0].toMap().value("fixing").toBool()) << "that save returns false: the editor stays open";
  EXPECT_EQ(count("POST /notes"), 0u);

  replies["POST /notes"] = {noteJSON("n9", "likes green tea", "active", 9), std::nullopt, 1s};
  // A correction has two steps, adding the note and deleting the old fact. Here the first succeeds
  // and the second fails, so the fact stays in the list with the new words and an error asks for
  // its removal.
  replies[join({"DELETE ", path, "/f1"})] = {"", VornClientError::http(500), 1s};
  k->setWords(QStringLiteral("f1"), QStringLiteral("likes green tea"));
  k->save(QStringLiteral("f1"));
  settle();
  EXPECT_FALSE(k->facts()[0].toMap().value("fixing").toBool()) << "the note was saved: the editor closes";
  EXPECT_EQ(k->error(), QStringLiteral("Your words are kept as a note. Remove the old one to finish."));
  EXPECT_EQ(k->facts()[0].toMap().value("words").toString(), QStringLiteral("likes green tea"));
  // This editor never appeared, so it loaded nothing itself. The chip can come only from the state
  // it shares with the correction.
  EXPECT_TRUE(texts(editor()->chips()).contains(QStringLiteral("likes green tea")))
      << "the correction's note is among the person's notes";
}

}  // namespace
}  // namespace vorn::ui
