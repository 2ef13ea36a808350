/*
 * Tests the controller that keeps a list of notes, about one person or about the owner, with
 * replies and time under the test's control. Loading fills the kept and the suggested notes; add,
 * keep and remove then change those lists, set an error text on failure and call onChange on
 * success. While isSaving is set, add and keep turn further adds and keeps away, whereas remove
 * takes a note out at once and puts it back if its request fails. A reply must be in place before
 * the call that needs it.
 */
#include "state/contacts/notes_controller.h"

#include "contacts_fixture.h"

namespace vorn::state {
namespace {

api::OwnerNote note(std::string id, std::string line, std::int64_t updatedAt = 0) {
  api::OwnerNote n;
  n.id = std::move(id);
  n.line = std::move(line);
  n.updatedAt = updatedAt;
  n.scope = api::NoteScope("person");
  n.source = api::OwnerNote::Source("user");
  n.status = api::OwnerNote::Status("active");
  n.subject = "p@s.whatsapp.net";
  return n;
}

std::string personBody(const std::vector<api::OwnerNote>& notes, const std::vector<api::OwnerNote>& suggested) {
  api::PersonNotesResponse r;
  r.handle = "p@s.whatsapp.net";
  r.notes = notes;
  r.suggested = suggested;
  r.tier = api::PersonTier("normal");
  return client::encodeBody(r);
}

// Comparing ids in order checks membership, order and duplicates at once.
std::vector<std::string> ids(const std::vector<api::OwnerNote>& notes) {
  std::vector<std::string> out;
  for (const auto& n : notes) out.push_back(n.id);
  return out;
}

using Ids = std::vector<std::string>;

// Both controllers share the fixture's client, but only person has a callback, so changes does not
// count what owner does.
struct Notes : ContactsFixture {
  NotesController person{OwnerNotesClient::Scope::person("p/1@s.whatsapp.net"), client};
  NotesController owner{OwnerNotesClient::Scope::owner(), client};
  int changes = 0;
  Notes() {
    person.onChange = [this] { ++changes; };
    replies["GET /people/p%2F1@s.whatsapp.net"] = {personBody({note("a", "A"), note("b", "B")}, {note("s", "S")}), std::nullopt, 0ms};
    finish(person.load());
  }
};

TEST_F(Notes, LoadsReadThePersonRecordOrTheOwnersNotesAndKeepTheListOnFailure) {
  EXPECT_EQ(person.phase->kind, LoadPhase::Kind::loaded);
  EXPECT_EQ(ids(person.list->notes), (Ids{"a", "b"}));
  EXPECT_EQ(ids(person.list->suggested), Ids{"s"});
  std::vector<LoadPhase::Kind> phases;
  // The observer hears later changes and not the present value: the phase is already loaded here,
  // yet the expected list holds just failed.
  auto watch = person.phase.observe([&](const LoadPhase& p) { phases.push_back(p.kind); });
  replies["GET /people/p%2F1@s.whatsapp.net"] = {"", VornClientError::unreachable(), 0ms};
  finish(person.load());
  EXPECT_EQ(person.phase.get(), LoadPhase::failed(VornClientError::unreachable()));
  EXPECT_EQ(ids(person.list->notes), (Ids{"a", "b"}));
  EXPECT_EQ(phases, std::vector<LoadPhase::Kind>{LoadPhase::Kind::failed});  // no loading over shown notes
  // A failed load shows in phase alone; error is for failed changes to the notes.
  EXPECT_EQ(person.error.get(), std::nullopt);

  // This controller has never loaded, so it does pass through loading, which can be seen while the
  // one-second reply is pending.
  replies["GET /notes/self"] = {R"({"notes":[],"suggested":[]})", std::nullopt, 1s};
  auto handle = spawn(executor, owner.load());
  executor.runUntilIdle();
  EXPECT_EQ(owner.phase->kind, LoadPhase::Kind::loading);
  clock.advance(1s);
  EXPECT_EQ(owner.phase->kind, LoadPhase::Kind::loaded);
}

TEST_F(Notes, AddTrimsSendsSubjectAndReplacesASameIdNote) {
  EXPECT_FALSE(finish(person.add(" \n ")));
  auto sent = client.sent().size();
  replies["POST /notes"] = {client::encodeBody(note("a", "Calls after six", 9)), std::nullopt, 0ms};
  EXPECT_TRUE(finish(person.add("  Calls after six\n")));
  EXPECT_EQ(client.sent().size(), sent + 1);
  // The body is compared as text, so the order of the keys and the escaped slash matter too.
  EXPECT_EQ(client.sent().back().body, R"({"line":"Calls after six","scope":"person","subject":"p\/1@s.whatsapp.net"})");
  // The reply carries id a, which is already listed. The old entry is dropped and the new one
  // appended, so a, b becomes b, a and not a, b, a.
  EXPECT_EQ(ids(person.list->notes), (Ids{"b", "a"}));
  EXPECT_EQ(person.list->notes.back().line, "Calls after six");
  EXPECT_EQ(changes, 1);

  EXPECT_TRUE(finish(owner.add("Me")));
  EXPECT_EQ(client.sent().back().body, R"({"line":"Me","scope":"self","subject":""})");
}

TEST_F(Notes, FailureTexts) {
  struct Case {
    VornClientError error;
    std::string text;
  };
  // The server's text is shown for a 422 whose message starts with a capital letter. "too long", "
  // Too long" with its leading space and "9 words" fall back to the fixed text, and so does the
  // 500, although "Broken." is well formed.
  for (const auto& c : std::vector<Case>{{VornClientError::http(422, "That note is too long."), "That note is too long."},
                                         {VornClientError::http(422, "too long"), NotesController::saveFailure},
                                         {VornClientError::http(422, " Too long"), NotesController::saveFailure},
                                         {VornClientError::http(422, "9 words"), NotesController::saveFailure},
                                         {VornClientError::http(422), NotesController::saveFailure},
                                         {VornClientError::http(500, "Broken."), NotesController::saveFailure},
                                         {VornClientError::timedOut(), NotesController::saveFailure}}) {
    SCOPED_TRACE(c.error.what());
    replies["POST /notes"] = {"", c.error, 0ms};
    EXPECT_FALSE(finish(person.add("x")));
    EXPECT_EQ(person.error.get(), c.text);
    // If isSaving stayed set after a failure, the next row's add would be turned away without a
    // request.
    EXPECT_FALSE(person.isSaving.get());
  }
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(ids(person.list->notes), (Ids{"a", "b"}));
}

TEST_F(Notes, KeepMovesASuggestionAndAddsAndKeepsDoNotOverlap) {
  replies["PATCH /notes/s"] = {client::encodeBody(note("s", "S kept")), std::nullopt, 1s};
  auto keep = spawn(executor, person.keep("s"));
  executor.runUntilIdle();
  EXPECT_TRUE(person.isSaving.get());
  // With the first keep pending, this keep and the add below end at once, the add with false.
  auto second = spawn(executor, person.keep("s"));
  auto add = spawn(executor, person.add("more"));
  executor.runUntilIdle();
  EXPECT_TRUE(second.isDone());
  EXPECT_FALSE(add.result());
  clock.advance(1s);
  // The PATCH is still the last request after the clock has moved, so the refused add was not
  // queued for later.
  EXPECT_EQ(client.sent().back().body, R"({"status":"active"})");
  EXPECT_EQ(client.sent().back().method, client::HTTPMethod::patch);
  EXPECT_EQ(ids(person.list->notes), (Ids{"a", "b", "s"}));
  EXPECT_TRUE(person.list->suggested.empty());
  EXPECT_FALSE(person.isSaving.get());
  EXPECT_EQ(changes, 1);
}

TEST_F(Notes, AFailedKeepLeavesTheSuggestionAndACancelledOneClearsSaving) {
  replies["PATCH /notes/s"] = {"", VornClientError::http(500), 5s};
  finish(person.keep("s"));
  EXPECT_EQ(ids(person.list->suggested), Ids{"s"});
  EXPECT_EQ(person.error.get(), NotesController::saveFailure);
  auto keep = spawn(executor, person.keep("s"));
  executor.runUntilIdle();
  // The cancelled keep never sees its reply. Unless isSaving is cleared on this path as well,
  // later adds and keeps would stay blocked.
  keep.cancel();
  clock.advance(1s);
  EXPECT_TRUE(keep.isDone());
  EXPECT_FALSE(person.isSaving.get());
}

TEST_F(Notes, RemoveIsImmediateAndAFailureRestoresBothListsInPlace) {
  // Id x stands at positions 1 and 3 of the notes and position 0 of the suggestions. Remove takes
  // out all three, and the failure must put each back in its own place with its own text, which
  // appending could not do.
  replies["GET /people/p%2F1@s.whatsapp.net"] = {
      personBody({note("a", "A"), note("x", "X1"), note("b", "B"), note("x", "X2")}, {note("x", "Xs"), note("s", "S")}),
      std::nullopt, 0ms};
  finish(person.load());
  // This is a copy, so the later comparison is with the old lists and not the live ones.
  const auto before = person.list.get();
  replies["DELETE /notes/x"] = {"", VornClientError::http(500), 1s};
  auto remove = spawn(executor, person.remove("x"));
  executor.runUntilIdle();
  // The clock has not moved yet, so the notes are gone before the server has answered.
  EXPECT_EQ(ids(person.list->notes), (Ids{"a", "b"}));
  EXPECT_EQ(ids(person.list->suggested), Ids{"s"});
  clock.advance(1s);
  EXPECT_EQ(person.list.get(), before);
  EXPECT_EQ(person.error.get(), NotesController::saveFailure);
  EXPECT_EQ(changes, 0);

  // An id in neither list still counts as a change when the server accepts it, and the success
  // clears the earlier error.
  replies["DELETE /notes/nowhere"] = {"{}", std::nullopt, 0ms};
  finish(person.remove("nowhere"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(person.error.get(), std::nullopt);
}

TEST_F(Notes, AFailedRemoveKeepsWhatWasAddedMeanwhileAndWhatALoadBroughtBack) {
  replies["DELETE /notes/a"] = {"", VornClientError::http(500), 2s};
  replies["POST /notes"] = {client::encodeBody(note("n", "New")), std::nullopt, 1s};
  auto remove = spawn(executor, person.remove("a"));
  executor.runUntilIdle();
  // A pending remove does not block an add, unlike a pending keep. The add ends after one second
  // and the delete fails after two, so n is listed when a returns to index 0. Restoring a saved
  // copy of the whole list would lose n.
  auto add = spawn(executor, person.add("New"));
  clock.advance(3s);
  EXPECT_TRUE(add.result());
  EXPECT_EQ(ids(person.list->notes), (Ids{"a", "b", "n"}));

  // A load during the request brings the note back: it is not put back twice.
  replies["DELETE /notes/b"] = {"", VornClientError::http(500), 2s};
  replies["GET /people/p%2F1@s.whatsapp.net"] = {personBody({note("b", "B"), note("a", "A")}, {}), std::nullopt, 1s};
  auto second = spawn(executor, person.remove("b"));
  executor.runUntilIdle();
  auto load = spawn(executor, person.load());
  clock.advance(3s);
  // The load lands after one second with b before a, and the delete fails after two. Since b is
  // present by then, the loaded order stands.
  EXPECT_EQ(ids(person.list->notes), (Ids{"b", "a"}));
}

TEST_F(Notes, AnUnencodableIdChangesNothingAndSendsNothing) {
  auto sent = client.sent().size();
  const auto before = person.list.get();
  // An id that cannot be put into a path fails before the request. Remove normally takes the note
  // out early, so this failure must leave the list as it was.
  finish(person.remove(""));
  EXPECT_EQ(client.sent().size(), sent);
  EXPECT_EQ(person.list.get(), before);
  EXPECT_EQ(person.error.get(), NotesController::saveFailure);
}

TEST(NotesPageRules, NewestFirstKeepsTheOrderOfEqualTimes) {
  // Ids 1 and 3 share the time 30, so only a stable sort is sure to give 1, 3, 2.
  auto sorted = NotesPageRules::newestFirst({note("1", "", 30), note("2", "", 10), note("3", "", 30)});
  EXPECT_EQ(ids(sorted), (Ids{"1", "3", "2"}));
}

}  // namespace
}  // namespace vorn::state
