/*
 * Checks the once-per-version rules from the bottom up: how two versions compare, which release
 * belongs to a running version, what gets stored as seen, and when the model opens the notes. The
 * later tests build a model over in-memory defaults and a navigator, then feed it moments through
 * consider(). Two pieces of state carry the outcome: the version stored under seenKey and the
 * navigator's layers. A stored version must be in place before the model is asked, since it
 * decides whether notes are waiting.
 */
#include "state/whatsnew/whatsnew_model.h"

#include "state/home/home_fixture.h"
#include "state/whatsnew/notes_at.h"
#include "state/whatsnew/whatsnew_notes.h"
#include "state/whatsnew/whatsnew_rules.h"

namespace vorn::state {
namespace {

// Parts compare as numbers, so 2.10.0 is newer than 2.9.9 because 10 > 9, though as text it would
// sort lower. A leading zero changes nothing (2.09 equals 2.9), while a trailing letter counts as
// later (2.9.9b after 2.9.9). An empty candidate is not newer even than no reference, and a
// missing or empty reference loses to 1.0.
TEST(WhatsNewRules, IsNewerComparesNumbersByValue) {
  struct Case {
    const char* candidate;
    std::optional<std::string> reference;
    bool newer;
  };
  const Case cases[] = {
      {"2.10.0", "2.9.9", true}, {"3", "2.9.9", true},        {"2.9.9", "2.9.9", false},
      {"2.9", "2.9.9", false},   {"2.9.10", "2.9.9", true},   {"2.9.9", "2.10.0", false},
      {"", "1.0", false},        {"", std::nullopt, false},   {"1.0", std::nullopt, true},
      {"1.0", "", true},         {"2.9.9", "2.9.9b", false},  {"2.9.9b", "2.9.9", true},
      {"2.09", "2.9", false},    {"10.0", "9.99", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.candidate) + " vs " + c.reference.value_or("(none)"));
    EXPECT_EQ(WhatsNewRules::isNewer(c.candidate, c.reference), c.newer);
  }
}

TEST(WhatsNewNotes, ReleaseForAVersionIsTheNewestAtOrBelowIt) {
  const auto built = testing::releasesOf299();
  for (const char* v : {"2.9.9", "2.9.10", "2.10", "3.0"}) EXPECT_EQ(WhatsNewNotes::release(v, built)->version, "2.9.9");
  for (const char* v : {"2.9.8", "2.8.7", ""}) EXPECT_FALSE(WhatsNewNotes::release(v, built));

  auto named = [](std::string version, std::string tag) {
    WhatsNewRelease r;
    r.version = std::move(version);
    r.notes = {{WhatsNewNote::Symbol{"house"}, tag, ""}};
    return r;
  };
  // Out of order on purpose: taking the last entry that fits would give 2.10.0 for 3.0.1, so the
  // lookup has to compare versions and not trust the list's order.
  const std::vector<WhatsNewRelease> three{named("2.9.9", "a"), named("3.0.0", "b"), named("2.10.0", "c")};
  EXPECT_EQ(WhatsNewNotes::release("3.0.1", three)->version, "3.0.0");
  // 3.0.0 is above 2.12 and drops out. Of the other two 2.10.0 wins, again because 10 > 9.
  EXPECT_EQ(WhatsNewNotes::release("2.12", three)->version, "2.10.0");
  // With equal versions the earlier entry in the list is kept.
  const std::vector<WhatsNewRelease> twins{named("2.9.9", "first"), named("2.9.9", "second")};
  EXPECT_EQ(WhatsNewNotes::release("2.9.9", twins)->notes[0].title, "first");
  EXPECT_FALSE(WhatsNewNotes::release("2.9.9", {}));
  // An empty running version finds only a release whose version is empty too. Against 2.9.9 above
  // it found nothing.
  const std::vector<WhatsNewRelease> unversioned{named("", "x")};
  EXPECT_EQ(WhatsNewNotes::release("", unversioned)->notes[0].title, "x");
}

TEST(WhatsNewNotes, TheBuiltInNotesAreTheFirstVersionsAndReadForThisComputer) {
  ASSERT_EQ(WhatsNewNotes::releases().size(), 1u);
  const auto& r = WhatsNewNotes::firstRelease();
  EXPECT_EQ(r.version, "0.1.0") << "fixed with the notes, whatever the build's version";
  // Holds as long as the build's own version is 0.1.0 or later. A lower one would find no release.
  EXPECT_EQ(WhatsNewNotes::release(WhatsNewModel::bundleVersion(), WhatsNewNotes::releases()), r);
  EXPECT_EQ(WhatsNewNotes::release("0.4.2", WhatsNewNotes::releases()), r) << "a later build";
  EXPECT_FALSE(WhatsNewNotes::release("0.0.9", WhatsNewNotes::releases()));
  ASSERT_EQ(r.notes.size(), 5u);
  EXPECT_EQ(r.notes[0].detail, "Vorn now lives in your panel\u2019s tray. Click its ring there to open it.");
  EXPECT_EQ(r.notes[1].mark, (WhatsNewNote::Mark{WhatsNewNote::Logos{{"WhatsAppLogo", "GoogleCalendarLogo"}}}));
  EXPECT_EQ(r.notes[3].title, "Only what\u2019s really yours");
  EXPECT_EQ(r.backdrop.glows.size(), 3u);
  EXPECT_EQ(r.backdrop.glows[2].turn, -8);
  EXPECT_EQ(r.backdrop.groundEnd, 0x242424u);
}

TEST(WhatsNewModel, MarkSeenOnlyGrows) {
  platform::MemoryUserDefaults defaults;
  WhatsNewModel::markSeen("", defaults);
  EXPECT_FALSE(defaults.contains(WhatsNewModel::seenKey));
  WhatsNewModel::markSeen("2.9.9", defaults);
  EXPECT_EQ(defaults.string(WhatsNewModel::seenKey), "2.9.9");
  defaults.set(WhatsNewModel::seenKey, "3.0");
  WhatsNewModel::markSeen("2.9.9", defaults);
  EXPECT_EQ(defaults.string(WhatsNewModel::seenKey), "3.0");
  WhatsNewModel::markSeen("3.0.1", defaults);
  EXPECT_EQ(defaults.string(WhatsNewModel::seenKey), "3.0.1");
  EXPECT_FALSE(WhatsNewModel::bundleVersion().empty());
}

struct WhatsNewTest : testing::HomeFixture {
  // The moment in which waiting notes may open. Tests copy it and change one field, so a refusal
  // can be pinned on that field.
  const WhatsNewMoment calm{true, true, true, true, false, false, 1};

  // Rebuilds the home for a running version and a stored one. The stored version is set, or
  // removed when there is none, before build(), because the defaults outlive the loop cases and
  // would leak the previous case's value. The returned reference comes from the current home, so
  // it must not be used after the next call.
  WhatsNewModel& notes(std::string version, std::optional<std::string> seen, bool live = true, bool demo = false) {
    if (seen) defaults.set(WhatsNewModel::seenKey, *seen); else defaults.remove(WhatsNewModel::seenKey);
    home.reset();
    model.reset();
    build(live, demo, std::move(version));
    return home->whatsNew();
  }
};

TEST_F(WhatsNewTest, ConsiderShowsTheNotesOnceAndRecordsTheRunningVersion) {
  struct Case {
    const char* version;
    std::optional<std::string> seen;
    bool shows;
    std::optional<std::string> stored;
  };
  const Case cases[] = {
      {"2.9.9", "2.8.7", true, "2.9.9"},    {"2.9.9", std::nullopt, true, "2.9.9"},
      {"2.9.10", "2.9.9", false, "2.9.9"},  {"2.9.10", "2.8.7", true, "2.9.10"},
      {"2.8.7", std::nullopt, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " seen " + c.seen.value_or("none"));
    auto& w = notes(c.version, c.seen);
    EXPECT_EQ(w.isWaiting(), c.shows);
    w.consider(calm);
    EXPECT_EQ(w.release->has_value(), c.shows);
    EXPECT_EQ(w.isShowing(), c.shows);
    // Checked before the layer is closed: opening the notes is what records them, not dismissing
    // them.
    EXPECT_EQ(defaults.string(WhatsNewModel::seenKey), c.stored);
    if (c.shows) {
      EXPECT_EQ(w.version(), c.version);
      EXPECT_EQ(w.release->value().version, "2.9.9");
      EXPECT_FALSE(w.isWaiting());
      nav().close(Layer::whatsNew());
      // The same calm moment again, now with the version recorded, must open nothing.
      w.consider(calm);
      EXPECT_TRUE(nav().layers->empty());
    }
  }
}

TEST_F(WhatsNewTest, TheNotesWaitForACalmHomeAndForTheTourToBeGone) {
  auto& w = notes("2.9.9", "2.8.7");
  // Copies the calm moment and applies one edit, leaving the original untouched for the next call.
  const auto with = [&](auto edit) {
    WhatsNewMoment m = calm;
    edit(m);
    return m;
  };
  w.consider(with([](auto& m) { m.barEmpty = false; }));
  w.consider(with([](auto& m) { m.onHome = false; }));
  w.consider(with([](auto& m) { m.ready = false; }));
  w.consider(with([](auto& m) { m.tourWaiting = true; }));
  w.consider(with([](auto& m) { m.tourUp = true; }));
  EXPECT_FALSE(w.release->has_value());
  // The summon in which the tour got in the way is remembered by its number, here 1.
  EXPECT_EQ(w.tourSummon(), 1);
  w.consider(calm);  // the tour was up during this summon
  EXPECT_FALSE(w.release->has_value());
  EXPECT_EQ(defaults.string(WhatsNewModel::seenKey), "2.8.7");
  // Summon 2 differs from the remembered 1, so the notes open at last. They could wait this long
  // because the refused moments left 2.8.7 stored.
  w.consider(with([](auto& m) { m.summon = 2; }));
  EXPECT_TRUE(w.release->has_value());
}

TEST_F(WhatsNewTest, NeverInTheDemoOrWithInertServices) {
  // First a live model in the demo, then one outside the demo that is not live. Either is enough
  // to keep the notes away, and neither stores a version, so the notes are not used up.
  for (auto [live, demo] : {std::pair{true, true}, std::pair{false, false}}) {
    auto& w = notes("2.9.9", std::nullopt, live, demo);
    EXPECT_FALSE(w.isWaiting());
    w.consider(calm);
    EXPECT_FALSE(w.release->has_value());
    EXPECT_FALSE(defaults.contains(WhatsNewModel::seenKey));
  }
}

TEST_F(WhatsNewTest, ADroppedDialogDoesNotComeBack) {
  auto& w = notes("2.9.9", "2.8.7");
  w.consider(calm);
  // The card replaces the notes without anyone closing them. As the version was recorded on
  // opening, they still count as seen.
  nav().show(Layer::itemCard(ItemRef::loop("a"), CardIntent::view));  // same tier: drops it
  EXPECT_FALSE(w.isShowing());
  nav().goHome();
  WhatsNewMoment later = calm;
  // A fresh summon on an empty home, so that only the stored version can be holding the notes
  // back.
  later.summon = 5;
  w.consider(later);
  EXPECT_TRUE(nav().layers->empty());
}

// The built-in notes show once to a user coming from an older version, under this build or any
// later one, and never again after a later update.
TEST(WhatsNewModelBuiltIn, TheNotesShowOnceToAUserComingFromAnOlderVersion) {
  const WhatsNewMoment calm{true, true, true, true, false, false, 1};
  struct Case {
    std::string running;
    std::optional<std::string> seen;
    bool shows;
  };
  const Case cases[] = {
      {WhatsNewModel::bundleVersion(), "0.0.1", true},
      {"0.3.0", "0.0.1", true},
      {"0.3.0", std::nullopt, true},
      {"0.3.0", "0.1.0", false},  // seen under 0.1.0, updated since: the same notes stay away
      {"0.3.0", "0.2.5", false},
      {"0.1.0", "0.1.0", false},
      {"0.0.9", "0.0.1", false},  // older than the notes
  };
  // Each case gets its own executor, clock, navigator and defaults. They are declared in the order
  // they depend on one another, so they are destroyed in the reverse order, models first.
  for (const Case& c : cases) {
    ManualExecutor executor;
    ManualClock clock{executor};
    Navigator navigator{clock, [](bool) {}};
    platform::MemoryUserDefaults defaults;
    if (c.seen) defaults.set(WhatsNewModel::seenKey, *c.seen);
    WhatsNewModel first(navigator, defaults, c.running, true);
    EXPECT_EQ(first.isWaiting(), c.shows) << c.running << " after " << c.seen.value_or("nothing");
    first.consider(calm);
    EXPECT_EQ(first.release->has_value(), c.shows) << c.running;
    if (!c.shows) continue;
    EXPECT_EQ(first.release->value(), WhatsNewNotes::firstRelease());
    // The running version is stored, not that of the notes: 0.3.0 here, although the notes are
    // those of 0.1.0.
    EXPECT_EQ(defaults.string(WhatsNewModel::seenKey), c.running);
    navigator.close(Layer::whatsNew());
    WhatsNewModel again(navigator, defaults, c.running, true);
    EXPECT_FALSE(again.isWaiting()) << "seen under " << c.running;
    // For 9.0.0 the newest release at or below it is still 0.1.0, which is not newer than the
    // stored version.
    WhatsNewModel later(navigator, defaults, "9.0.0", true);
    EXPECT_FALSE(later.isWaiting()) << "a later update brings no notes of its own";
  }
}

TEST_F(WhatsNewTest, IsShowingOnlyWithTheNotesOnTop) {
  auto& w = notes("2.9.9", std::nullopt);
  EXPECT_FALSE(w.isShowing());
  nav().show(Layer::listSheet(ListKind::waiting));
  // Opened directly, without consider(): isShowing() follows the top layer, not whether the model
  // has picked a release. A list sheet underneath does not matter, a report above does.
  nav().show(Layer::whatsNew());
  EXPECT_TRUE(w.isShowing());
  nav().show(Layer::report(ItemRef::loop("a")));
  EXPECT_FALSE(w.isShowing());
}

}  // namespace
}  // namespace vorn::state
