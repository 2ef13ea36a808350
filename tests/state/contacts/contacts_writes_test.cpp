/*
 * Checks the writes a ContactsStore sends to the service. Where the outcome can be foreseen, the
 * change shows locally before the answer, and a failure takes it back; the write's key stays in
 * busy until it ends. Each write finishes with nothing on success or with its error. One
 * table-driven test takes the rows of writeCases() through success, a server error and a 404, and
 * the tests after it cover refusals, unexpected replies, cancellation, and writes that overlap
 * each other or a reload.
 */
#include "contacts_fixture.h"

#include <functional>

namespace vorn::state {
namespace {

using Error = ContactsStore::Error;
using Write = std::function<Task<Error>(ContactsStore&)>;
using Probe = std::function<std::string(ContactsStore&)>;

// The probes read the entry without checking that it exists, so they fit only tests in which it is
// still in the book.
std::string tierOf(ContactsStore& s, const char* id) { return std::string(s.contact(id)->tier.rawValue()); }

// Tells a missing list ("absent") from one with nothing in it (an empty string), a difference a
// write must not blur.
std::string relationsOf(ContactsStore& s) {
  auto e = s.contact("x");
  if (!e->relations) return "absent";
  std::string out;
  for (const auto& r : *e->relations) out += (out.empty() ? "" : ",") + r.label;
  return out;
}

// Joins three fields so that one comparison shows both what a write changed and what it had to
// leave alone.
std::string detailsOf(ContactsStore& s) {
  auto e = s.contact("x");
  return e->displayName + "|" + e->email.value_or("-") + "|" + std::string(e->tier.rawValue());
}

std::string readingOf(ContactsStore& s, const char* id) { return s.contact(id)->notRead ? "not read" : "read"; }

std::string groupReadingOf(ContactsStore& s, const char* handle) { return s.group(handle)->notRead ? "not read" : "read"; }

// The slash in the handle forces escaping, as %2F in a path and as \/ in a JSON body. "mum"
// appears twice, around "dad", to show that forgetting a label removes each match and not just the
// first. The candidate address differs from the current one, so a request shows which of them was
// sent.
Entry xia() {
  auto x = person("x", "Xia", "x/y@s.whatsapp.net", 1);
  x.relations = std::vector<api::ContactRelation>{{0.9, "mum"}, {0.5, "dad"}, {0.4, "mum"}};
  x.candidateEmail = "xia@mail.example";
  x.email = "old@mail.example";
  return x;
}

// Starts out not read, so that reading her again is a real change, and has no candidate address,
// which a refusal below depends on.
Entry una() {
  auto u = person("u", "Una", "u@s.whatsapp.net", 2);
  u.notRead = true;
  return u;
}

// One write with what it should send and show. The probe is compared with before, inFlight and
// afterSuccess in turn, and after a plain failure it has to give before again.
struct WriteCase {
  std::string name;
  Write write;
  std::string route;
  std::optional<std::string> body;  // exactly as sent
  std::string reply;
  Probe probe;
  std::string before, inFlight, afterSuccess;
  // The name that a failure's log line carries after " native ".
  std::string area;
  // Whether a success reports a ranking change.
  bool ranks;
  // Whether a finished write sets off a reload of the book.
  bool kicks;
  // A 404 answer: done (with the probe's value), or nothing for a failure like any other.
  std::optional<std::string> after404;
  // What busy holds during the write: the id for a person, the handle for a group. It is last so
  // that rows about x can leave it out.
  std::string key = "x";
};

std::vector<WriteCase> writeCases() {
  // Builds a reply that is a whole entry: a fresh xia() with the given change made to it.
  auto replyX = [](std::function<void(Entry&)> change) {
    auto e = xia();
    change(e);
    return client::encodeBody(e);
  };
  // Undoing something that is already gone is no failure, so forgetting a relation and the two
  // rows that read again accept a 404. A group handle of ".." is sent as %2E%2E, since a bare ".."
  // in a path means the parent.
  return {
      {"priority", [](ContactsStore& s) { return s.setPriority(design::PersonPriority::important, "x"); },
       "PUT /people/x%2Fy@s.whatsapp.net/tier", R"({"tier":"important"})",
       R"({"handle":"x","notes":[],"suggested":[],"tier":"important"})", [](ContactsStore& s) { return tierOf(s, "x"); },
       "normal", "important", "important", "priority", true, false, std::nullopt},
      {"e-mail verdict", [](ContactsStore& s) { return s.reviewEmail("x", false); }, "POST /contacts/x/email",
       R"({"email":"xia@mail.example","verdict":"not_theirs"})",
       replyX([](Entry& e) {
         // This address is neither the old one nor the candidate, so seeing it afterwards proves
         // that the entry was taken from the reply. Until then the row shows no change.
         e.candidateEmail.reset();
         e.email = "kept@mail.example";
       }),
       detailsOf, "Xia|old@mail.example|normal", "Xia|old@mail.example|normal", "Xia|kept@mail.example|normal",
       "email-review", false, false, std::nullopt},
      {"relation", [](ContactsStore& s) { return s.forgetRelation("mum", "x"); },
       "DELETE /people/x%2Fy@s.whatsapp.net/relations/mum", std::nullopt, "{}", relationsOf, "mum,dad,mum", "dad", "dad",
       "relation", false, false, std::string("dad")},
      {"details", [](ContactsStore& s) { return s.saveDetails("x", "  New Name\n", std::string("  ")); },
       "PUT /contacts/x", R"({"display_name":"New Name"})", replyX([](Entry& e) {
         // The name is typed with spaces and a line break around it and is sent trimmed. The blank
         // address is left out of the body and shows as none while the write is still running.
         e.displayName = "New Name";
         e.email.reset();
       }),
       detailsOf, "Xia|old@mail.example|normal", "New Name|-|normal", "New Name|-|normal", "contact-edit", false, false,
       std::nullopt},
      {"read again", [](ContactsStore& s) { return s.readAgain("u"); }, "DELETE /dont-read/u@s.whatsapp.net",
       std::nullopt, "{}", [](ContactsStore& s) { return readingOf(s, "u"); }, "not read", "read", "read", "dont-read",
       true, true, std::string("read"), "u"},
      {"stop reading", [](ContactsStore& s) { return s.stopReading("x"); }, "POST /dont-read",
       R"({"handle":"x\/y@s.whatsapp.net","kind":"person","label":"Xia"})", "{}",
       [](ContactsStore& s) { return readingOf(s, "x"); }, "read", "not read", "not read", "dont-read", true, true,
       std::nullopt},
      {"stop reading a group", [](ContactsStore& s) { return s.setGroupRead(false, "g/1@g.us"); }, "POST /dont-read",
       R"({"handle":"g\/1@g.us","kind":"group","label":"Fam"})", "{}",
       [](ContactsStore& s) { return groupReadingOf(s, "g/1@g.us"); }, "read", "not read", "not read", "dont-read", true,
       true, std::nullopt, "g/1@g.us"},
      {"read a group again", [](ContactsStore& s) { return s.setGroupRead(true, ".."); }, "DELETE /dont-read/%2E%2E",
       std::nullopt, "{}", [](ContactsStore& s) { return groupReadingOf(s, ".."); }, "not read", "read", "read",
       "dont-read", true, true, std::string("read"), ".."},
  };
}

struct ContactWrites : ContactsFixture {
  // Gives each run a new store with known people and groups. The client and the feedback log live
  // on, so tests compare their totals with counts taken after this call.
  void reset() {
    store = std::make_unique<ContactsStore>(client, executor, clock, feedback, rootOrder);
    store->onRankingChanged = [this] { ++rankingChanges; };
    // Set to zero before the load, so the totals checked later also show that loading reports no
    // ranking change.
    rankingChanges = 0;
    load({xia(), una()}, {chatGroup("g/1@g.us", "Fam"), chatGroup("..", "Odd", std::nullopt, true)});
  }
  // Counts over the whole life of the client, so only the difference between two calls says
  // anything about one write.
  std::size_t bookLoads() const {
    std::size_t n = 0;
    for (const auto& r : routes()) n += r == "GET /contacts";
    return n;
  }
};

TEST_F(ContactWrites, EachWriteInFlightThenOnSuccessFailureAnd404) {
  enum class Outcome { success, failure, notFound };
  for (const auto& c : writeCases()) {
    for (auto outcome : {Outcome::success, Outcome::failure, Outcome::notFound}) {
      SCOPED_TRACE(c.name + " / " + std::to_string(static_cast<int>(outcome)));
      reset();
      auto linesBefore = feedback.lines().size();
      auto sentBefore = client.sent().size();
      auto loadsBefore = bookLoads();
      std::optional<VornClientError> failure;
      if (outcome == Outcome::failure) failure = VornClientError::http(500);
      if (outcome == Outcome::notFound) failure = VornClientError::http(404);
      // The 1 s delay leaves a moment in which the request is out but unanswered.
      replies[c.route] = {c.reply, failure, 1s};
      replies["GET /contacts"].delay = 30s;  // a kicked reload lands after the checks
      EXPECT_EQ(c.probe(*store), c.before);
      auto handle = spawn(executor, c.write(*store));
      // Takes the write as far as sending its request; the clock stands still, so the answer
      // cannot have come yet.
      executor.runUntilIdle();
      ASSERT_EQ(client.sent().size(), sentBefore + 1);
      const auto request = client.sent().back();
      EXPECT_EQ(std::string(client::rawValue(request.method)) + " " + request.path, c.route);
      EXPECT_EQ(request.body, c.body);
      EXPECT_EQ(c.probe(*store), c.inFlight);
      EXPECT_TRUE(store->busy->contains(c.key));
      clock.advance(1s);
      ASSERT_TRUE(handle.isDone());
      Error result = handle.result();
      EXPECT_TRUE(store->busy->empty());
      // A 404 counts as done only for rows that give a value for it.
      const bool done = outcome == Outcome::success || (outcome == Outcome::notFound && c.after404);
      if (done) {
        EXPECT_EQ(result, std::nullopt);
        EXPECT_EQ(c.probe(*store), outcome == Outcome::success ? c.afterSuccess : *c.after404);
        EXPECT_EQ(feedback.lines().size(), linesBefore);
        // A 404 taken as done changes the entry but reports no ranking change. The reload below
        // happens in both cases.
        EXPECT_EQ(rankingChanges, c.ranks && outcome == Outcome::success ? 1 : 0);
        // Time enough for a kicked reload to send its request, though its answer is 30 s away.
        clock.advance(1s);
        EXPECT_EQ(bookLoads() - loadsBefore, c.kicks ? 1u : 0u);
      } else {
        EXPECT_EQ(result, failure);
        // For the rows that showed a change early, this is the undo. A 404 the row does not accept
        // is undone and logged just like the 500.
        EXPECT_EQ(c.probe(*store), c.before);
        ASSERT_EQ(feedback.lines().size(), linesBefore + 1);
        EXPECT_NE(feedback.lines().back().find(" native " + c.area + ": "), std::string::npos);
        EXPECT_EQ(rankingChanges, 0);
        clock.advance(1s);
        EXPECT_EQ(bookLoads(), loadsBefore);
      }
    }
  }
}

TEST_F(ContactWrites, RefusalsSendNothingAndChangeNothing) {
  reset();
  auto noHandle = person("nh", "Nia");
  auto emptyHandle = person("eh", "Eve", "");
  // Nia has no handle at all and Eve has an empty one, and the two are refused with different
  // errors. Sol, loaded next, is in the saved list but not in the book.
  load({xia(), una(), noHandle, emptyHandle});
  replies["GET /contacts/saved"] = {bookBody({person("s", "Sol", "s@s.whatsapp.net")}), std::nullopt, 0ms};
  finish(store->loadSaved());
  const auto sentBefore = client.sent().size();
  const auto book = store->contacts.get();
  // No notice at all means that a refusal comes before the key is marked busy, not that it is
  // marked and quickly cleared.
  int busyNotices = 0;
  auto watch = store->busy.observe([&](const auto&) { ++busyNotices; });
  const auto notFound = VornClientError::http(404);
  struct Case {
    std::string name;
    Write write;
    Error expected;
  };
  // Setting the priority x already has ends as a success without a request. The entry is looked up
  // before the name is checked, so a blank name for nobody gives 404 while the same for x gives
  // 422. An empty handle or label would leave an empty path segment, and is refused as
  // invalidResponse.
  for (const auto& c : std::vector<Case>{
           {"unchanged priority", [](ContactsStore& s) { return s.setPriority(design::PersonPriority::normal, "x"); }, std::nullopt},
           {"priority of nobody", [](ContactsStore& s) { return s.setPriority(design::PersonPriority::low, "zz"); }, notFound},
           {"priority without handle", [](ContactsStore& s) { return s.setPriority(design::PersonPriority::low, "nh"); }, notFound},
           {"priority of a phone contact", [](ContactsStore& s) { return s.setPriority(design::PersonPriority::low, "s"); }, notFound},
           {"relation without handle", [](ContactsStore& s) { return s.forgetRelation("mum", "nh"); }, notFound},
           {"details of a phone contact", [](ContactsStore& s) { return s.saveDetails("s", "Sol", std::nullopt); }, notFound},
           {"details of nobody with an empty name", [](ContactsStore& s) { return s.saveDetails("zz", " ", std::nullopt); }, notFound},
           {"empty name", [](ContactsStore& s) { return s.saveDetails("x", " \n ", std::nullopt); },
            VornClientError::http(422, "Enter a name.")},
           {"verdict without candidate", [](ContactsStore& s) { return s.reviewEmail("u", true); }, notFound},
           {"reading without handle", [](ContactsStore& s) { return s.stopReading("nh"); }, notFound},
           {"read again without handle", [](ContactsStore& s) { return s.readAgain("nh"); }, notFound},
           {"group of nobody", [](ContactsStore& s) { return s.setGroupRead(true, "none@g.us"); }, notFound},
           {"a handle no path can hold", [](ContactsStore& s) { return s.readAgain("eh"); }, VornClientError::invalidResponse()},
           {"a priority path no path can hold", [](ContactsStore& s) { return s.setPriority(design::PersonPriority::low, "eh"); },
            VornClientError::invalidResponse()},
           {"a label no path can hold", [](ContactsStore& s) { return s.forgetRelation("", "x"); }, VornClientError::invalidResponse()},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(finish(c.write(*store)), c.expected);
  }
  EXPECT_EQ(client.sent().size(), sentBefore);
  EXPECT_EQ(store->contacts.get(), book);
  EXPECT_EQ(busyNotices, 0);
  EXPECT_TRUE(feedback.lines().empty());
}

// Stopping the reading works for someone found only in the saved list, where setting a priority is
// refused. Neither the book nor the saved entry is marked locally.
TEST_F(ContactWrites, StopReadingAPhoneContactSendsButChangesNoEntry) {
  reset();
  replies["GET /contacts/saved"] = {bookBody({person("s", "Sol", "s@s.whatsapp.net")}), std::nullopt, 0ms};
  finish(store->loadSaved());
  replies["POST /dont-read"] = {"{}", std::nullopt, 0ms};
  const auto book = store->contacts.get();
  EXPECT_EQ(finish(store->stopReading("s")), std::nullopt);
  std::optional<std::string> posted;
  for (const auto& r : client.sent()) {
    if (r.path == "/dont-read") posted = r.body;
  }
  EXPECT_EQ(posted, R"({"handle":"s@s.whatsapp.net","kind":"person","label":"Sol"})");
  EXPECT_EQ(store->contacts.get(), book);
  EXPECT_FALSE(store->saved->at(0).notRead);
}

// Without a known list there is nothing to remove locally, and the entry must not end up with an
// empty list instead of none. The label "a/b" also has its slash escaped, so that it stays one
// path segment.
TEST_F(ContactWrites, RelationsAbsentStayAbsentAndTheDeleteIsStillSent) {
  reset();
  auto x = xia();
  x.relations.reset();
  load({x});
  replies["DELETE /people/x%2Fy@s.whatsapp.net/relations/a%2Fb"] = {"{}", std::nullopt, 0ms};
  EXPECT_EQ(finish(store->forgetRelation("a/b", "x")), std::nullopt);
  EXPECT_EQ(relationsOf(*store), "absent");
}

// The early local value is "important", but the service answers "low", and its word is final.
TEST_F(ContactWrites, ATierReplyOtherThanAskedIsKept) {
  reset();
  replies["PUT /people/x%2Fy@s.whatsapp.net/tier"] = {R"({"handle":"x","notes":[],"suggested":[],"tier":"low"})", std::nullopt, 0ms};
  EXPECT_EQ(finish(store->setPriority(design::PersonPriority::important, "x")), std::nullopt);
  EXPECT_EQ(tierOf(*store, "x"), "low");
}

TEST_F(ContactWrites, ACancelledWriteUndoesItsChangeAndEndsOnce) {
  reset();
  int busyNotices = 0;
  auto watch = store->busy.observe([&](const auto&) { ++busyNotices; });
  replies["PUT /people/x%2Fy@s.whatsapp.net/tier"] = {R"({"handle":"x","notes":[],"suggested":[],"tier":"low"})", std::nullopt, 5s};
  auto handle = spawn(executor, store->setPriority(design::PersonPriority::low, "x"));
  executor.runUntilIdle();
  EXPECT_EQ(tierOf(*store, "x"), "low");
  handle.cancel();
  // One second is well short of the reply's five, so the write ended through the cancel and not
  // through an answer. The reply would have said "low", so "normal" below can only be the undo.
  clock.advance(1s);
  ASSERT_TRUE(handle.isDone());
  EXPECT_EQ(handle.result(), VornClientError::cancelled());
  EXPECT_EQ(tierOf(*store, "x"), "normal");
  EXPECT_TRUE(store->busy->empty());
  // One notice when the key is marked and one when it is cleared; a second ending would add to
  // them.
  EXPECT_EQ(busyNotices, 2);
  EXPECT_TRUE(feedback.lines().empty());  // a cancellation is not logged
}

// Two writes overlap on one entry: the tier is settled at 1 s and the edit fails at 2 s. Putting
// back a copy of the whole entry from before the edit would return the tier to "normal", so the
// undo has to restore the two edited fields alone.
TEST_F(ContactWrites, AFailedDetailEditPutsBackOnlyNameAndAddress) {
  reset();
  replies["PUT /contacts/x"] = {"", VornClientError::http(500), 2s};
  replies["PUT /people/x%2Fy@s.whatsapp.net/tier"] = {R"({"handle":"x","notes":[],"suggested":[],"tier":"important"})",
                                                     std::nullopt, 1s};
  auto details = spawn(executor, store->saveDetails("x", "New", std::string("new@mail.example")));
  executor.runUntilIdle();
  auto tier = spawn(executor, store->setPriority(design::PersonPriority::important, "x"));
  clock.advance(3s);
  EXPECT_EQ(tier.result(), std::nullopt);
  EXPECT_EQ(details.result(), VornClientError::http(500));
  EXPECT_EQ(detailsOf(*store), "Xia|old@mail.example|important");
}

// The reload removes Xia at once, and her write fails at 2 s. The undo looks for an entry that is
// no longer there and must not bring it back, yet the error is still returned and busy is cleared.
TEST_F(ContactWrites, AnUndoFindsNothingWhenTheEntryIsGone) {
  reset();
  replies["PUT /people/x%2Fy@s.whatsapp.net/tier"] = {"", VornClientError::http(500), 2s};
  auto write = spawn(executor, store->setPriority(design::PersonPriority::low, "x"));
  executor.runUntilIdle();
  serve({una()});
  store->reloader().kick();
  clock.advance(3s);
  EXPECT_EQ(write.result(), VornClientError::http(500));
  EXPECT_FALSE(store->contact("x"));
  EXPECT_TRUE(store->busy->empty());
}

}  // namespace
}  // namespace vorn::state
