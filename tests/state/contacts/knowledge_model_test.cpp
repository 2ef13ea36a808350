/*
 * Drives the facts known about one person through loading, removal and correction, with scripted
 * replies and a clock the test moves by hand. The model holds the facts, a zone text, the ids of
 * facts being changed and the last error. A correction spans two objects: the notes controller
 * saves the new words, then the model deletes the old fact, and the saved note also reaches the
 * store's ranking. Replies are keyed by method and encoded path and must be set before the call
 * that uses them.
 */
#include "state/contacts/knowledge_model.h"

#include "contacts_fixture.h"

namespace vorn::state {
namespace {

api::KnowledgeFact fact(std::string id, std::string words) {
  api::KnowledgeFact f;
  f.id = std::move(id);
  f.fact = std::move(words);
  f.kind = "preference";
  f.known = true;
  f.saidBy = api::KnowledgeFact::SaidBy("them");
  return f;
}

std::string body(const std::vector<api::KnowledgeFact>& facts, std::optional<std::string> zone) {
  api::KnowledgeResponse r;
  r.facts = facts;
  r.zone = std::move(zone);
  return client::encodeBody(r);
}

// The handle is encoded as a path segment: the space becomes %20 and the question mark %3F, while
// @ stays. In the route below, the fact id f/1# becomes f%2F1%23, so its slash cannot split the
// path.
constexpr const char* knowledgeRoute = "GET /people/a%20b%3Fc@s.whatsapp.net/knowledge";
constexpr const char* factRoute = "DELETE /people/a%20b%3Fc@s.whatsapp.net/knowledge/f%2F1%23";

struct Knowledge : ContactsFixture {
  // Model and controller come from the store but are held here by shared pointer, so they stay
  // alive when a test drops the store.
  std::shared_ptr<KnowledgeModel> model = store->knowledge("a b?c@s.whatsapp.net");
  std::shared_ptr<NotesController> notes = store->notes("a b?c@s.whatsapp.net");
  api::KnowledgeFact first = fact("f/1#", "Likes tea");
  Knowledge() {
    replies[knowledgeRoute] = {body({first, fact("f2", "Lives in Oslo")}, "  Oslo time "), std::nullopt, 0ms};
    finish(model->load());
  }
};

TEST_F(Knowledge, LoadsKeepFactsAndAZoneWithVisibleCharacters) {
  EXPECT_TRUE(model->loaded.get());
  EXPECT_EQ(model->facts->size(), 2u);
  // The zone is kept exactly as sent, outer spaces included. Only its being blank, as in the next
  // reply, turns it into null.
  EXPECT_EQ(model->zone.get(), "  Oslo time ");
  replies[knowledgeRoute] = {body({}, " \t "), std::nullopt, 0ms};
  finish(model->load());
  EXPECT_TRUE(model->facts->empty());
  EXPECT_EQ(model->zone.get(), std::nullopt);
  replies[knowledgeRoute] = {body({first}, std::nullopt), std::nullopt, 0ms};
  finish(model->load());
  replies[knowledgeRoute] = {R"({"facts":[]})", std::nullopt, 0ms};  // notes missing: fails whole
  finish(model->load());
  // The one fact is from the load before: a reply that cannot be decoded does not empty the list.
  EXPECT_EQ(model->facts->size(), 1u);
}

using KnowledgeFirstLoad = ContactsFixture;

TEST_F(KnowledgeFirstLoad, AFailingFirstLoadStaysUnloaded) {
  auto model = store->knowledge("h");
  EXPECT_FALSE(model->loaded.get());
  // No reply is set for this handle, so the load fails.
  finish(model->load());
  EXPECT_FALSE(model->loaded.get());
}

TEST_F(Knowledge, RemoveSendsOnceWhileBusyAndKeepsTheFactOnFailure) {
  replies[factRoute] = {"", VornClientError::http(500), 1s};
  auto a = spawn(executor, model->remove(first));
  // The first delete is still waiting for its one-second reply. This call finds the id in busy and
  // ends without a request, hence the single DELETE counted below.
  auto b = spawn(executor, model->remove(first));
  executor.runUntilIdle();
  EXPECT_TRUE(model->busy->contains("f/1#"));
  clock.advance(1s);
  std::size_t deletes = 0;
  for (const auto& r : routes()) deletes += r == factRoute;
  EXPECT_EQ(deletes, 1u);
  EXPECT_EQ(model->facts->at(0).id, "f/1#");
  EXPECT_EQ(model->error.get(), KnowledgeModel::changeFailure);
  EXPECT_TRUE(model->busy->empty());

  replies[factRoute] = {"{}", std::nullopt, 1s};
  auto c = spawn(executor, model->remove(first));
  executor.runUntilIdle();
  EXPECT_EQ(model->error.get(), std::nullopt);  // cleared before sending
  clock.advance(1s);
  EXPECT_EQ(model->facts->size(), 1u);
  EXPECT_EQ(model->facts->at(0).id, "f2");
}

TEST_F(Knowledge, ACorrectionSavesANoteThenDeletesTheFact) {
  // Text that equals the fact once trimmed is no correction, and neither is blank text. Both
  // return false before anything is sent.
  EXPECT_FALSE(finish(model->correct(first, "Likes tea ", notes)));
  EXPECT_FALSE(finish(model->correct(first, "  ", notes)));
  EXPECT_EQ(routes().size(), 1u);  // the load only

  api::OwnerNote saved;
  saved.id = "n1";
  saved.line = "Prefers coffee";
  replies["POST /notes"] = {client::encodeBody(saved), std::nullopt, 0ms};
  // The note is saved first and the fact deleted second, so a failed delete loses no words. The
  // call still returns true, the fact stays listed, and the error says that the correction was
  // kept as a note.
  replies[factRoute] = {"", VornClientError::http(500), 0ms};
  EXPECT_TRUE(finish(model->correct(first, "Prefers coffee", notes)));
  EXPECT_EQ(model->error.get(), KnowledgeModel::keptAsNote);
  EXPECT_EQ(model->facts->size(), 2u);
  EXPECT_EQ(notes->list->notes.size(), 1u);
  EXPECT_EQ(rankingChanges, 1);  // the note reached the ranking

  replies[factRoute] = {"{}", std::nullopt, 0ms};
  EXPECT_TRUE(finish(model->correct(first, "Prefers coffee", notes)));
  EXPECT_EQ(model->facts->size(), 1u);
  EXPECT_EQ(model->error.get(), std::nullopt);
}

TEST_F(Knowledge, ANoteNotSavedLeavesTheFactAndTellsWhy) {
  replies["POST /notes"] = {"", VornClientError::http(422, "That is too long."), 0ms};
  // The failed save ends the correction, and the server's own sentence becomes the error.
  EXPECT_FALSE(finish(model->correct(first, "x", notes)));
  EXPECT_EQ(model->error.get(), "That is too long.");
  EXPECT_EQ(model->facts->size(), 2u);
  EXPECT_TRUE(model->busy->empty());
  EXPECT_EQ(rankingChanges, 0);
}

TEST_F(Knowledge, ACancelledRemoveLeavesNothingBusy) {
  replies[factRoute] = {"{}", std::nullopt, 5s};
  auto remove = spawn(executor, model->remove(first));
  executor.runUntilIdle();
  // The reply is five seconds away, so the task ends without one. Busy must be emptied on this
  // path too, or a later remove of the same fact would be turned away.
  remove.cancel();
  clock.advance(1s);
  EXPECT_TRUE(remove.isDone());
  EXPECT_TRUE(model->busy->empty());
  EXPECT_EQ(model->facts->size(), 2u);
}

TEST_F(Knowledge, RegistriesHandOutOneObjectPerExactHandle) {
  EXPECT_EQ(store->knowledge("a b?c@s.whatsapp.net"), model);
  EXPECT_EQ(store->notes("a b?c@s.whatsapp.net"), notes);
  EXPECT_NE(store->notes("A b?c@s.whatsapp.net"), notes);
  // A handle not asked for before gets a new, unloaded model rather than null.
  EXPECT_FALSE(store->knowledge("other")->loaded.get());
}

TEST_F(Knowledge, ANotesChangeNeverReachesAGoneStore) {
  // The notes controller outlives the store it reports to. Its add must still succeed, and the
  // ranking count stays at zero.
  store.reset();
  api::OwnerNote saved;
  saved.id = "n1";
  replies["POST /notes"] = {client::encodeBody(saved), std::nullopt, 0ms};
  EXPECT_TRUE(finish(notes->add("still works")));
  EXPECT_EQ(rankingChanges, 0);
}

}  // namespace
}  // namespace vorn::state
