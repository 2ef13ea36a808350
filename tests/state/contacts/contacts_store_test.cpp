/*
 * Covers how the store loads its people and groups: the phases it passes through, what a reload
 * replaces or keeps, who is notified, and the separate saved list. A pass asks for the book first
 * and for the groups after it, and the two can fail independently. Tests start a pass through
 * load(), refreshIfNeeded(), resync() or the reloader, and use reply delays to look at the store
 * while it is under way. Writes appear here where they overlap a pass.
 */
#include "contacts_fixture.h"

namespace vorn::state {
namespace {

using Kind = LoadPhase::Kind;

// The base class has already built the store when this watch is made. The watch records changes
// and not the starting value, so a recorded list begins with loading and has no idle in it.
struct ContactsStoreTest : ContactsFixture {
  std::vector<Kind> phases;
  Connection phaseWatch = store->phase.observe([this](const LoadPhase& p) { phases.push_back(p.kind); });
};

TEST_F(ContactsStoreTest, PhaseGoesIdleLoadingLoadedAndStaysLoadedThroughARefresh) {
  EXPECT_EQ(store->phase->kind, Kind::idle);
  serve({person("c1", "Ana", "1@s.whatsapp.net")}, {}, 1s);
  auto first = spawn(executor, store->refreshIfNeeded());
  // Runs what is ready without moving the clock, so the pass stops at the 1 s delay of the book.
  executor.runUntilIdle();
  EXPECT_EQ(store->phase->kind, Kind::loading);
  EXPECT_FALSE(first.isDone());  // waits for the first load
  clock.advance(1s);
  EXPECT_TRUE(first.isDone());
  EXPECT_EQ(store->phase->kind, Kind::loaded);
  EXPECT_EQ(store->contacts->size(), 1u);

  serve({person("c1", "Ana B", "1@s.whatsapp.net")}, {}, 1s);
  store->resync();
  executor.runUntilIdle();
  // With people already on show, a refresh does not go back to loading. The new name below proves
  // that the second pass did run, and the recorded phases hold just the two changes of the first.
  EXPECT_EQ(store->phase->kind, Kind::loaded);
  clock.advance(1s);
  EXPECT_EQ(store->contacts->at(0).displayName, "Ana B");
  EXPECT_EQ(phases, (std::vector<Kind>{Kind::loading, Kind::loaded}));
}

TEST_F(ContactsStoreTest, ResyncOnANeverLoadedStoreDoesNothing) {
  store->resync();
  // Ten seconds leave room for a delayed request to show itself, if resync had started one.
  clock.advance(10s);
  EXPECT_TRUE(client.sent().empty());
  EXPECT_EQ(store->phase->kind, Kind::idle);
}

TEST_F(ContactsStoreTest, FailedBookKeepsThePeopleStillAsksForGroupsAndLogsOneLine) {
  load({person("c1", "Ana", "1@s.whatsapp.net", 1, "p/1")});
  replies["GET /contacts"] = {"", VornClientError::http(503), 0ms};
  replies["GET /dont-read/groups"] = {groupsBody({chatGroup("g1@g.us", "Family", "p/g")}), std::nullopt, 0ms};
  // The failed book does not end the pass: people and photos stay as they were, while the groups
  // are still fetched and go from none to one.
  finish(store->reloader().run());
  EXPECT_EQ(store->phase.get(), LoadPhase::failed(VornClientError::http(503)));
  EXPECT_EQ(store->contacts->size(), 1u);
  EXPECT_EQ(store->photos->at("1@s.whatsapp.net"), "p/1");
  EXPECT_EQ(store->groups->size(), 1u);
  // The successful load before this logged nothing, so the single line comes from the failed book.
  ASSERT_EQ(feedback.lines().size(), 1u);
  EXPECT_NE(feedback.lines()[0].find(" native contacts: "), std::string::npos);

  // A failed phase is not final; the next good pass brings the store back to loaded.
  serve({person("c1", "Ana", "1@s.whatsapp.net", 1, "p/1")});
  finish(store->reloader().run());
  EXPECT_EQ(store->phase->kind, Kind::loaded);
}

TEST_F(ContactsStoreTest, AnUnchangedPassNotifiesNobodyAndWarmsNothing) {
  auto people = std::vector<Entry>{person("c1", "Ana", "1@s.whatsapp.net", 1, "p/1")};
  auto groups = std::vector<Group>{chatGroup("g1@g.us", "Family", "p/g")};
  load(people, groups);
  // The watches are attached after the first load, so a count of zero speaks for the second pass
  // alone. It brings equal data, and even the phase is silent, since it does not pass through
  // loading again.
  int notices = 0;
  std::vector<Connection> watches;
  watches.push_back(store->contacts.observe([&](const auto&) { ++notices; }));
  watches.push_back(store->groups.observe([&](const auto&) { ++notices; }));
  watches.push_back(store->photos.observe([&](const auto&) { ++notices; }));
  watches.push_back(store->idsByHandle.observe([&](const auto&) { ++notices; }));
  watches.push_back(store->groupPhotos.observe([&](const auto&) { ++notices; }));
  watches.push_back(store->phase.observe([&](const auto&) { ++notices; }));
  load(people, groups);
  EXPECT_EQ(notices, 0);
  // The one entry is from the first load; the second did not ask for the same avatars again.
  EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(ContactsStoreTest, SixtyReadContactsWithAvatarsWarmTheFortyEightMostRecent) {
  std::vector<Entry> people;
  for (int i = 0; i < 60; ++i) {
    // The index also serves as the last-seen time, so P59 is the most recent of the sixty.
    people.push_back(person("c" + std::to_string(i), "P" + std::to_string(i), std::nullopt, i, "p/" + std::to_string(i)));
  }
  // These two are more recent than the sixty but do not qualify, one being unread and the other
  // without a photo. They must not use up any of the 48 places, which run from p/59 down to p/12.
  people.push_back(person("x", "Unread", std::nullopt, 1000, "p/x"));
  people.back().notRead = true;
  people.push_back(person("y", "No photo", std::nullopt, 1001));
  load(people);
  ASSERT_EQ(loaded.size(), 1u);
  ASSERT_EQ(loaded[0].size(), 48u);
  EXPECT_EQ(loaded[0].front(), "p/59");
  EXPECT_EQ(loaded[0].back(), "p/12");
}

TEST_F(ContactsStoreTest, BodiesWithoutReadableContactsEmptyTheBookAndCountAsLoaded) {
  struct Case {
    std::string body;
    std::optional<Kind> phase;
    std::size_t count;
  };
  const std::string good = bookBody({person("c1", "Ana")});
  std::string oneBad = good;
  // Puts an entry with a numeric id ahead of Ana. It is dropped on its own and Ana is kept, so one
  // bad entry does not cost the whole book.
  oneBad.replace(oneBad.find('['), 1, R"([{"id":7},)");
  // An object whose contacts are missing, null or not a list counts as an empty book. An array at
  // the top level is a failure instead.
  for (const auto& c : std::vector<Case>{{"{}", Kind::loaded, 0},
                                         {R"({"contacts":null})", Kind::loaded, 0},
                                         {R"({"contacts":"text"})", Kind::loaded, 0},
                                         {"[]", Kind::failed, 1},
                                         {oneBad, Kind::loaded, 1}}) {
    SCOPED_TRACE(c.body);
    load({person("c1", "Ana"), person("c2", "Bo")});
    replies["GET /contacts"] = {c.body, std::nullopt, 0ms};
    finish(store->reloader().run());
    EXPECT_EQ(store->phase->kind, c.phase);
    // After the failed body the two people loaded beforehand are still there, so 2 is expected in
    // place of the row's own count.
    EXPECT_EQ(store->contacts->size(), c.count == 1 && c.phase == Kind::failed ? 2u : c.count);
  }
}

// The merge: a local entry survives a pass that was under way while its write ran.
TEST_F(ContactsStoreTest, MergeKeepsEntriesWhoseWriteEndedAfterThePassBegan) {
  struct Case {
    std::string name;
    std::chrono::milliseconds writeTakes;  // the pass starts at 0 and answers at 2 s
    bool writeBeforePass;
    std::string expectedTier;
  };
  // The service keeps answering "normal", so "important" after the pass means the local entry won.
  // In the first row the write is still running at 2 s. In the second it ends at 1 s as the sixth
  // write, past the pass's mark of 5. In the third it had ended before the pass began, so the
  // served entry replaces it.
  for (const auto& c : std::vector<Case>{{"in flight at merge", 5s, false, "important"},
                                         {"ended during the pass (mark 5, settled 6)", 1s, false, "important"},
                                         {"ended before the pass", 1s, true, "normal"}}) {
    SCOPED_TRACE(c.name);
    // A new store for each row, so that writes counted in an earlier row do not shift the mark.
    store = std::make_unique<ContactsStore>(client, executor, clock, feedback, rootOrder);
    load({person("x", "Xia", "x@s.whatsapp.net"), person("y", "Yan", "y@s.whatsapp.net")});
    // Five writes on another key finish first, so the pass's mark is 5.
    replies["DELETE /people/y@s.whatsapp.net/relations/mum"] = {"{}", std::nullopt, 0ms};
    for (int i = 0; i < 5; ++i) finish(store->forgetRelation("mum", "y"));
    replies["PUT /people/x@s.whatsapp.net/tier"] = {R"({"handle":"x","notes":[],"suggested":[],"tier":"important"})",
                                                   std::nullopt, c.writeTakes};
    serve({person("x", "Xia", "x@s.whatsapp.net"), person("y", "Yan", "y@s.whatsapp.net")}, {}, 2s);
    std::optional<TaskHandle<ContactsStore::Error>> write;
    if (c.writeBeforePass) finish(store->setPriority(design::PersonPriority::important, "x"));
    // The kick comes ahead of the spawned write, so the write ends after the pass has begun.
    store->reloader().kick();
    if (!c.writeBeforePass) write = spawn(executor, store->setPriority(design::PersonPriority::important, "x"));
    clock.advance(2s);
    EXPECT_EQ(store->contact("x")->tier.rawValue(), c.expectedTier);
    // Lets the 5 s write end before the next row replaces the store.
    clock.advance(10s);
  }
}

// Being busy protects an entry's local values, not its place in the book. Once the service leaves
// Xia out she goes at the next pass, though her write has seconds to run.
TEST_F(ContactsStoreTest, AnEntryTheServiceOmitsGoesEvenWhileBusy) {
  load({person("x", "Xia", "x@s.whatsapp.net"), person("y", "Yan")});
  replies["PUT /people/x@s.whatsapp.net/tier"] = {R"({"handle":"x","notes":[],"suggested":[],"tier":"low"})", std::nullopt, 5s};
  auto write = spawn(executor, store->setPriority(design::PersonPriority::low, "x"));
  executor.runUntilIdle();
  EXPECT_TRUE(store->busy->contains("x"));
  serve({person("y", "Yan")});
  store->reloader().kick();
  clock.advance(1s);
  ASSERT_EQ(store->contacts->size(), 1u);
  EXPECT_EQ(store->contacts->at(0).id, "y");
  clock.advance(5s);
  // The write still clears its busy mark at the end, even though its entry has gone.
  EXPECT_FALSE(store->busy->contains("x"));
}

TEST_F(ContactsStoreTest, GroupsSharingAHandleShowTheFirstPhotoAndAFailedGroupsLoadKeepsThem) {
  // All three groups stay in the list; only the photo map folds the shared handle into one key,
  // where the first photo stands. "Three" has no photo and so no key.
  load({}, {chatGroup("g@g.us", "One", "p/1"), chatGroup("g@g.us", "Two", "p/2"), chatGroup("h@g.us", "Three")});
  EXPECT_EQ(store->groupPhotos.get(), (ContactsStore::Map{{"g@g.us", "p/1"}}));
  replies["GET /dont-read/groups"] = {R"({"groups":[{"handle":1}]})", std::nullopt, 0ms};
  finish(store->reloader().run());
  EXPECT_EQ(store->groups->size(), 3u);
  // An unreadable groups body is passed over without a log line, unlike a failed book.
  EXPECT_TRUE(feedback.lines().empty());
}

TEST_F(ContactsStoreTest, SavedContactsLeaveOutTheBookSortByNameAndSurviveAFailure) {
  load({person("c1", "Ana")});
  // Ana is left out because the book already has c1. The other four follow the same name order as
  // ties in the book, so "Item 2" precedes "item 10".
  replies["GET /contacts/saved"] = {bookBody({person("s2", "zed"), person("c1", "Ana"), person("s1", "Bob"),
                                              person("s3", "item 10"), person("s4", "Item 2")}),
                                    std::nullopt, 0ms};
  finish(store->loadSaved());
  std::vector<std::string> names;
  for (const auto& e : store->saved.get()) names.push_back(e.displayName);
  EXPECT_EQ(names, (std::vector<std::string>{"Bob", "Item 2", "item 10", "zed"}));
  EXPECT_EQ(store->contact("s1")->displayName, "Bob");  // found in saved too
  replies["GET /contacts/saved"] = {"", VornClientError::unreachable(), 0ms};
  // A failed load of the saved list keeps the four people from before and logs nothing.
  finish(store->loadSaved());
  EXPECT_EQ(store->saved->size(), 4u);
  EXPECT_TRUE(feedback.lines().empty());
}

TEST_F(ContactsStoreTest, ProfileRequestNotifiesOnlyOnChange) {
  int notices = 0;
  auto watch = store->profileToOpen.observe([&](const auto&) { ++notices; });
  store->profileToOpen = std::optional<std::string>("c1");
  store->profileToOpen = std::optional<std::string>("c1");
  store->profileToOpen = std::nullopt;
  // Setting c1 counts once, setting it again is silent, and clearing it is the second notice.
  EXPECT_EQ(notices, 2);
}

TEST_F(ContactsStoreTest, AGoneStoreEndsItsPassQuietly) {
  serve({person("c1", "Ana")}, {}, 1s);
  store->reloader().kick();
  executor.runUntilIdle();
  // The store goes away while its pass waits for the book. When the answer arrives at 1 s the pass
  // must stop there and not touch the store, so the request for groups is never sent.
  store.reset();
  clock.advance(5s);
  EXPECT_EQ(routes(), (std::vector<std::string>{"GET /contacts"}));
}

}  // namespace
}  // namespace vorn::state
