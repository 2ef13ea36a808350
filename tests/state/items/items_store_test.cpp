/*
 * Drives the store of loop rows through reloads and local writes and checks the lists derived from
 * them. A test scripts the overview body, calls reload and drains the executor; the store then
 * takes the decoded rows into all, updates yours, waiting and handledToday and tells observers.
 * Hiding, closing and restoring change those lists at once, without a request. Much of the
 * checking is about silence: an unchanged row must keep its revision and, across a reload, its
 * storage. The last test decodes on a pool while delivery stays on the executor.
 */
#include "state/items/items_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <map>
#include <set>
#include <thread>

#include "support/client_scripted_api.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/thread_pool.h"
#include "state/items/loop_rows.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;
using testing::loopRow;
using testing::overviewBody;

std::vector<std::string> ids(const std::vector<api::CommitmentRow>& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(row.id);
  return out;
}

class ItemsStoreTest : public ::testing::Test {
 protected:
  // Replaces the scripted answer, so a later load in the same test stands for a changed server. It
  // returns with the lists already updated.
  void load(const std::string& body) {
    client.on("GET /commitments/overview", body);
    items.reload();
    executor.runUntilIdle();
  }

  ManualExecutor executor;
  ManualClock clock{executor};
  design::FixedCalendarSource calendars{design::Calendar("UTC"), "en_US"};
  vorn::testing::ScriptedAPIClient client;
  // Declared last because it is built from the four members above, and so it is destroyed before
  // them.
  ItemsStore items{client, executor, clock, calendars};
};

TEST_F(ItemsStoreTest, FirstLoadShowsLoadingAndDeduplicatesInSectionOrder) {
  auto a = loopRow("a");
  auto b = loopRow("b", "them");
  auto closedA = a;
  closedA.status = "done";
  // Id a comes twice, open in the first section and done in the second. The first one wins, so all
  // holds two rows and a stays open.
  client.on("GET /commitments/overview", overviewBody({a, b}, {closedA}));
  std::vector<LoadPhase::Kind> phases;
  auto watch = items.phase.observe([&](const LoadPhase& p) { phases.push_back(p.kind); });
  items.reload();
  executor.runUntilIdle();
  EXPECT_EQ(phases, (std::vector{LoadPhase::Kind::loading, LoadPhase::Kind::loaded}));
  EXPECT_EQ(ids(items.all.get()), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(items.all.get()[0].status, "open");
  EXPECT_EQ(ids(items.yours.get()), std::vector<std::string>{"a"});
  EXPECT_EQ(ids(items.waiting.get()), std::vector<std::string>{"b"});
  EXPECT_EQ(items.generation(), 1);

  // A reload with rows never shows loading; a failed one keeps the rows.
  phases.clear();
  client.on("GET /commitments/overview", "not json");
  items.reload();
  executor.runUntilIdle();
  ASSERT_EQ(phases.size(), 1u);
  EXPECT_EQ(phases[0], LoadPhase::Kind::failed);
  EXPECT_EQ(ids(items.yours.get()), std::vector<std::string>{"a"});
}

TEST_F(ItemsStoreTest, UnchangedReloadNotifiesNobodyAndKeepsTheGeneration) {
  load(overviewBody({loopRow("a"), loopRow("b", "them")}));
  int notified = 0;
  auto w1 = items.all.observe([&](const auto&) { ++notified; });
  auto w2 = items.yours.observe([&](const auto&) { ++notified; });
  auto w3 = items.handledToday.observe([&](const auto&) { ++notified; });
  clock.advance(1s);
  items.reload();
  executor.runUntilIdle();
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(items.generation(), 1);
}

// A local write that leaves its row as it was (an empty edit, a field set to what it holds, the
// restore of a snapshot nothing changed since) leaves every derived list silent and every
// listed row's revision as it was; only all, edited in place, may notify.
TEST_F(ItemsStoreTest, AWriteOfAnEqualRowLeavesTheDerivedListsSilent) {
  auto closed = loopRow("c");
  closed.status = "done";
  closed.lifecycleState = "completed";
  // Closed at the clock's present moment, so the row falls within today and is listed in
  // handledToday.
  closed.closure = api::LoopClosure{"user", true, clock.wallNow().time_since_epoch() / 1ms, {}, "Sent."};
  load(overviewBody({loopRow("a"), loopRow("b", "them"), loopRow("h")}, {closed}));
  // Hiding h gives the cases a row that is in none of the three lists, so restoring it tests the
  // hidden set too.
  items.hide("h");
  ASSERT_EQ(ids(items.yours.get()), std::vector<std::string>{"a"});
  ASSERT_EQ(ids(items.waiting.get()), std::vector<std::string>{"b"});
  ASSERT_EQ(ids(items.handledToday.get()), std::vector<std::string>{"c"});
  struct Case {
    const char* what;
    std::function<void()> write;
  };
  // Takes the snapshot only when the step runs, right before restoring, so it matches the row as
  // it then is. id is captured by value because the parameter ends with this call.
  auto restoreAsItIs = [&](const char* id) { return [&, id] { items.restore(items.snapshot(id)); }; };
  const Case cases[] = {
      {"an empty update of yours", [&] { items.update("a", [](api::CommitmentRow&) {}); }},
      {"an empty update of waiting", [&] { items.update("b", [](api::CommitmentRow&) {}); }},
      {"an empty update of handled today", [&] { items.update("c", [](api::CommitmentRow&) {}); }},
      {"a field set to what it holds", [&] { items.update("a", [](api::CommitmentRow& row) { row.status = "open"; }); }},
      {"a restore of yours as it is", restoreAsItIs("a")},
      {"a restore of waiting as it is", restoreAsItIs("b")},
      {"a restore of handled today as it is", restoreAsItIs("c")},
      {"a restore of a hidden row as it is", restoreAsItIs("h")},
  };
  for (const auto& step : cases) {
    std::map<std::string, std::uint64_t> revisions;
    for (const auto* list : {&items.yours, &items.waiting, &items.handledToday}) {
      for (const auto& row : list->get()) revisions[row.id] = items.revision(row);
    }
    std::vector<std::string> heard;
    auto w1 = items.yours.observe([&](const auto&) { heard.push_back("yours"); });
    auto w2 = items.waiting.observe([&](const auto&) { heard.push_back("waiting"); });
    auto w3 = items.handledToday.observe([&](const auto&) { heard.push_back("handledToday"); });
    auto w4 = items.hidden.observe([&](const auto&) { heard.push_back("hidden"); });
    step.write();
    EXPECT_EQ(heard, std::vector<std::string>{}) << step.what;
    for (const auto* list : {&items.yours, &items.waiting, &items.handledToday}) {
      for (const auto& row : list->get()) EXPECT_EQ(items.revision(row), revisions[row.id]) << step.what << ": " << row.id;
    }
  }
  // A write that changes its row is still heard.
  std::vector<std::string> heard;
  auto watch = items.yours.observe([&](const auto&) { heard.push_back("yours"); });
  items.update("a", [](api::CommitmentRow& row) { row.title = "Edited"; });
  EXPECT_EQ(heard, std::vector<std::string>{"yours"});
}

// A listed row's revision changes exactly when its row is written: by a reload that changes it,
// by a local edit, or by a write to the list from outside the store.
TEST_F(ItemsStoreTest, ARowsRevisionChangesExactlyWhenItsRowIsWritten) {
  const auto a = loopRow("a");
  const auto b = loopRow("b");
  const auto c = loopRow("c");
  auto renamed = b;
  renamed.title = "Renamed";
  load(overviewBody({a, b, c}));
  auto revisions = [&] {
    std::map<std::string, std::uint64_t> out;
    // waiting is left out because every row in this test belongs to you.
    for (const auto* list : {&items.yours, &items.handledToday}) {
      for (const auto& row : list->get()) out[row.id] = items.revision(row);
    }
    return out;
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    std::set<std::string> written;
  };
  // The cases run in order on one store, each starting from the lists the last one left. So the
  // reload that adds d also writes c, taking back the Edited title, and the row gone case names
  // nothing, since a missing row has no revision to compare. The outside write alters one reason,
  // yet all four rows count as written, and again when the next reload replaces that list.
  const Case cases[] = {
      {"an unchanged reload", [&] { load(overviewBody({a, b, c})); }, {}},
      {"one field of one row", [&] { load(overviewBody({a, renamed, c})); }, {"b"}},
      {"the field back", [&] { load(overviewBody({a, b, c})); }, {"b"}},
      {"an edit in place", [&] { items.update("c", [](api::CommitmentRow& row) { row.title = "Edited"; }); }, {"c"}},
      {"a row added", [&] { load(overviewBody({a, b, c, loopRow("d")})); }, {"c", "d"}},
      {"a row done", [&] { items.markClosed("d", "user", "Done."); }, {"d"}},
      {"a row gone", [&] { load(overviewBody({a, b, c})); }, {}},
      {"a row added first", [&] { load(overviewBody({loopRow("e"), a, b, c})); }, {"e"}},
      {"a write from outside", [&] { items.yours.modify([](auto& rows) { rows[0].reason = "Local"; }); },
       {"e", "a", "b", "c"}},
      {"the reload after it", [&] { load(overviewBody({loopRow("e"), a, b, c})); }, {"e", "a", "b", "c"}},
  };
  for (const auto& step : cases) {
    const auto before = revisions();
    step.change();
    for (const auto& [id, revision] : revisions()) {
      EXPECT_NE(revision, 0u) << step.what << ": " << id;
      const bool written = !before.contains(id) || before.at(id) != revision;
      EXPECT_EQ(written, step.written.contains(id)) << step.what << ": " << id;
    }
  }
  // Same id, but not the listed object: revision answers for a row in the lists and gives 0 for a
  // copy held elsewhere.
  EXPECT_EQ(items.revision(a), 0u) << "a row outside the lists";
}

// A reload that changes one row writes that row alone: every other row keeps its revision and
// its storage (its text is not copied again), in all and in its list, whether the changed row
// stays in place, moves to another list, goes or comes.
TEST_F(ItemsStoreTest, AReloadWithOneChangedRowKeepsTheOtherRows) {
  auto row = [](std::string id, std::string owner = "you") {
    auto made = loopRow(id, std::move(owner));
    made.title = "Send the signed lease for " + id + " to the agent";  // longer than a string holds inline
    return made;
  };
  const std::vector<api::CommitmentRow> first{row("a"), row("b"), row("c", "them"), row("d"), row("e")};
  auto retitled = first;
  retitled[1].title += " today";
  auto done = first;
  done[1].status = "done";
  done[1].lifecycleState = "completed";
  done[1].closure = api::LoopClosure{"user", true, clock.wallNow().time_since_epoch() / 1ms, {}, "Sent."};
  auto theirs = first;
  theirs[1].owner = api::LoopOwner("them");
  auto gone = first;
  gone.erase(gone.begin() + 1);
  auto added = first;
  added.insert(added.begin(), row("f"));
  struct Case {
    const char* what;
    const std::vector<api::CommitmentRow>& rows;
    std::set<std::string> written;
  };
  const Case cases[] = {
      {"one row retitled", retitled, {"b"}},
      {"one row done", done, {"b"}},
      {"one row given to them", theirs, {"b"}},
      {"one row gone", gone, {"b"}},
      {"one row added first", added, {"f"}},
  };
  // The address of the title's text shows whether a row was kept or copied: a long string lives on
  // the heap, so a copy gets another buffer, while a title held inline would change address
  // whenever its row moved.
  struct Kept {
    std::uint64_t revision;
    const char* listed;
    const char* stored;
  };
  auto kept = [&] {
    std::map<std::string, Kept> out;
    for (const auto* list : {&items.yours, &items.waiting, &items.handledToday}) {
      for (const auto& listed : list->get()) out[listed.id] = {items.revision(listed), listed.title.data(), nullptr};
    }
    for (const auto& stored : items.all.get()) out[stored.id].stored = stored.title.data();
    return out;
  };
  for (const auto& step : cases) {
    // Each step starts again from the first five rows, so one case does not leak into the next.
    // That reload may itself write rows, so before must be read after it.
    load(overviewBody(first));
    const auto before = kept();
    load(overviewBody(step.rows));
    for (const auto& [id, now] : kept()) {
      // The changed row is not checked, and a row just added has no earlier state. The rest must
      // keep their revision and both addresses even where positions shift, as when b is erased or
      // f goes in front.
      if (step.written.contains(id) || !before.contains(id)) continue;
      const auto& then = before.at(id);
      EXPECT_EQ(now.revision, then.revision) << step.what << ": " << id;
      EXPECT_EQ(now.listed, then.listed) << step.what << ": " << id << " copied into its list";
      EXPECT_EQ(now.stored, then.stored) << step.what << ": " << id << " made again in all";
    }
  }
}

TEST_F(ItemsStoreTest, HideAndMarkClosedMoveALoopToHandledTodayAtOnce) {
  load(overviewBody({loopRow("a"), loopRow("b")}));
  auto before = items.snapshot("a");
  items.hide("a");
  // Hiding takes the row out of yours; markClosed gives it a closure, and with that its place in
  // handledToday.
  items.markClosed("a", "user", "You marked it done.");
  EXPECT_EQ(ids(items.yours.get()), std::vector<std::string>{"b"});
  ASSERT_EQ(ids(items.handledToday.get()), std::vector<std::string>{"a"});
  EXPECT_EQ(items.item("a")->closure->reason, "You marked it done.");
  items.restore(before);
  EXPECT_EQ(ids(items.yours.get()), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(items.handledToday->empty());
}

TEST_F(ItemsStoreTest, RestoreAfterAChangingFetchPutsBackOnlyTheHiddenState) {
  load(overviewBody({loopRow("a")}));
  auto before = items.snapshot("a");
  items.hide("a");
  items.markClosed("a", "user", "x");
  auto renamed = loopRow("a");
  renamed.title = "Renamed";
  load(overviewBody({renamed}));
  // The row changed on the server after the snapshot was taken, so putting the old row back would
  // lose the new title. Only the hidden mark is undone and the title stays Renamed.
  items.restore(before);
  EXPECT_FALSE(items.hidden->contains("a"));
  EXPECT_EQ(items.item("a")->title, "Renamed");
}

TEST_F(ItemsStoreTest, HiddenEntriesExpireAfterTenMinutesAndWithTheirRow) {
  load(overviewBody({loopRow("a"), loopRow("b")}));
  items.hide("a");
  // 599 s is one short of ten minutes, so the entry stays; at exactly 600 s it goes, so the limit
  // is inclusive.
  clock.advance(599s);
  items.expireHidden();
  EXPECT_TRUE(items.hidden->contains("a"));
  clock.advance(1s);
  items.expireHidden();
  EXPECT_FALSE(items.hidden->contains("a"));
  items.hide("b");
  load(overviewBody({loopRow("a")}));
  EXPECT_TRUE(items.hidden->empty());
}

TEST_F(ItemsStoreTest, AccountFilterScopesTheListsButNotTheLookup) {
  auto a = loopRow("a");
  a.accountId = "A";
  auto b = loopRow("b");
  b.accountId = "B";
  load(overviewBody({a, b, loopRow("none")}));
  // A row with no account passes the filter, so none stays listed beside a. item looks past the
  // filter, so b is still found.
  items.setAccountFilter("A");
  EXPECT_EQ(ids(items.yours.get()), (std::vector<std::string>{"a", "none"}));
  EXPECT_TRUE(items.item("b").has_value());
}

TEST_F(ItemsStoreTest, BundlesFoldUnderAnOpenLead) {
  auto lead = loopRow("lead");
  lead.bundleId = "k";
  lead.bundleLead = true;
  // parts leaves out p2, whose flag is true, and missing, which names no loaded row; the lead may
  // name itself. Of the four entries lead and p1 remain, with the lead ahead of p1 although it is
  // listed after it here.
  lead.subItems = std::vector<api::LoopPart>{{std::nullopt, false, "p1", std::nullopt, "P1"},
                                             {std::nullopt, true, "p2", std::nullopt, "P2"},
                                             {std::nullopt, false, "lead", std::nullopt, "L"},
                                             {std::nullopt, false, "missing", std::nullopt, "M"}};
  auto p1 = loopRow("p1");
  p1.bundleId = "k";
  auto p2 = loopRow("p2");
  p2.bundleId = "k";
  load(overviewBody({lead, p1, p2}));
  EXPECT_EQ(ids(items.yours.get()), std::vector<std::string>{"lead"});
  EXPECT_EQ(ids(items.parts(lead)), (std::vector<std::string>{"lead", "p1"}));
  // Hiding the lead hides the whole bundle, as its parts stay folded under it. Closing it frees
  // them, so p1 and p2 are then listed on their own, even p2, which parts left out.
  items.hide("lead");
  EXPECT_TRUE(items.yours->empty());
  items.unhide("lead");
  items.markClosed("lead", "user", "x");
  EXPECT_EQ(ids(items.yours.get()), (std::vector<std::string>{"p1", "p2"}));
}

TEST_F(ItemsStoreTest, RefreshIfStaleAndEventsAskForAPass) {
  int fetches = 0;
  client.onSend = [&](client::APIRequest) {
    ++fetches;
    return vorn::testing::ScriptedAPIClient::answer(overviewBody({loopRow("a")}));
  };
  // Nothing was loaded yet, so the first call fetches. Against a limit of 60 s, rows 30 s old are
  // too young to fetch again, and 30 + 31 = 61 s is old enough.
  items.refreshIfStale(60);
  executor.runUntilIdle();
  EXPECT_EQ(fetches, 1);
  clock.advance(30s);
  items.refreshIfStale(60);
  executor.runUntilIdle();
  EXPECT_EQ(fetches, 1);
  clock.advance(31s);
  items.refreshIfStale(60);
  executor.runUntilIdle();
  EXPECT_EQ(fetches, 2);
  using Topic = client::VornTopic;
  // Not each event asks for a fetch: assistant with thinking and whatsapp with x do not. Draining
  // after each of the three that do keeps them apart, since reloads asked for while one runs fold
  // together; 2 + 3 = 5.
  items.handle({Topic(Topic::Case::assistant), "thinking", {}});
  items.handle({Topic(Topic::Case::whatsapp), "x", {}});
  executor.runUntilIdle();
  EXPECT_EQ(fetches, 2);
  items.handle({Topic(Topic::Case::assistant), "settled", {}});
  executor.runUntilIdle();
  items.handle({Topic(Topic::Case::loop), "changed", {}});
  executor.runUntilIdle();
  items.handle({Topic(Topic::Case::readiness), "x", {}});
  executor.runUntilIdle();
  EXPECT_EQ(fetches, 5);
}

// With a pool, the overview is decoded there: while the pool is busy the executor runs dry with
// nothing loaded; the rows then arrive on the test's thread, answers in the order asked, and a
// body that does not decode still fails the load.
TEST_F(ItemsStoreTest, APoolDecodesTheOverviewAndTheStoreTakesItOnItsExecutor) {
  // One worker, so a single blocked task holds back everything submitted later. The pool is
  // declared before the store that is given its address, and so outlives it.
  ThreadPool pool(1);
  ItemsStore pooled{client, executor, clock, calendars, &pool};
  std::vector<std::vector<std::string>> seen;
  bool offThread = false;
  const auto testThread = std::this_thread::get_id();
  auto watch = pooled.all.observe([&](const ItemsStore::Rows& rows) {
    offThread = offThread || std::this_thread::get_id() != testThread;
    seen.push_back(ids(rows));
  });
  std::promise<void> release;
  pool.submit([busy = release.get_future().share()] { busy.wait(); });

  client.on("GET /commitments/overview", overviewBody({loopRow("a"), loopRow("b")}));
  pooled.reload();
  executor.runUntilIdle();
  EXPECT_TRUE(pooled.all->empty());
  EXPECT_EQ(pooled.phase->kind, LoadPhase::Kind::loading);
  client.on("GET /commitments/overview", overviewBody({loopRow("c")}));
  pooled.reload();  // folds into one more pass after this one
  executor.runUntilIdle();
  EXPECT_TRUE(seen.empty());

  release.set_value();
  // runUntilIdle would not do here: the worker runs in real time, and the executor may be idle
  // before the decoded rows arrive. runUntil keeps going until both passes have been seen.
  ASSERT_TRUE(executor.runUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}));
  EXPECT_FALSE(offThread);
  EXPECT_EQ(ids(pooled.yours.get()), std::vector<std::string>{"c"});
  EXPECT_EQ(pooled.phase->kind, LoadPhase::Kind::loaded);

  client.on("GET /commitments/overview", "not json");
  pooled.reload();
  ASSERT_TRUE(executor.runUntil([&] { return pooled.phase->kind == LoadPhase::Kind::failed; }));
  EXPECT_EQ(ids(pooled.all.get()), std::vector<std::string>{"c"});
}

}  // namespace
}  // namespace vorn::state
