/*
 * Pins how an item sheet divides open and handled rows into sections, picks its headings, empty
 * states and focus, and reuses the built look of a row between recomputes. The sheet tests put
 * plain vectors into ItemSheetRows in the order yours, waiting, handled, then ask static functions
 * about one list at a time. The looks tests follow a fixed call order: begin() with the time,
 * formatter and calendar, row() for what is listed, then end(). What one such pass asked for is
 * what the next pass can reuse. Time is a constant here, so results don't depend on the clock.
 */
#include "surfaces/items/item_list_sheet.h"

#include <gtest/gtest.h>

#include "surfaces/items/item_sheet_looks.h"

namespace vorn::surfaces::items {
namespace {

using state::LoadPhase;
using Kind = ItemSheetEmpty::Kind;

const Instant now = wireTime(1'767'000'000'000);

// An open, fresh row with an owner. Tests change one field at a time from this base, so a new
// default here can move rows to other sections in several tests.
api::CommitmentRow loop(std::string id, std::string owner = "you") {
  api::CommitmentRow row;
  row.id = std::move(id);
  row.title = "Send the deck";
  row.status = "open";
  row.lifecycleState = "open";
  row.intent = "follow_up";
  row.source = "whatsapp";
  row.threadId = "4915111111111@s.whatsapp.net";
  row.timing.state = "fresh";
  row.priority = 1;
  row.owner = api::LoopOwner(owner);
  return row;
}

// Sets status and lifecycleState together, and leaves closure unset. The owner still matters after
// closing, because it decides which open list shows the row as handled.
api::CommitmentRow closed(std::string id, std::string owner = "you") {
  auto row = loop(std::move(id), std::move(owner));
  row.status = "closed";
  row.lifecycleState = "completed";
  return row;
}

TEST(ItemListSheetTest, SectionsCountsAndHeadingsByList) {
  auto stale = loop("Y2");
  // The timing state alone moves Y2 out of the current section: it is still listed, after Y1, but
  // no longer counted.
  stale.timing.state = "older";
  std::vector<api::CommitmentRow> yours = {loop("Y1"), stale};
  std::vector<api::CommitmentRow> waiting = {loop("W1", "them")};
  std::vector<api::CommitmentRow> handled = {closed("H1"), closed("H2", "them")};
  // The order of the fields is yours, waiting, handled. The rows refer to these vectors and don't
  // copy them, as the pointer test below relies on, so the vectors must outlive the struct.
  ItemSheetRows rows{yours, waiting, handled};

  auto up = ItemListSheet::sections(ItemsList::upToYou, rows, now);
  // Handled rows come after the open ones and are filtered by owner: H1 belongs to you and shows
  // here, while H2 belongs to them and shows under waiting.
  EXPECT_EQ(ItemListSheet::order(up), (std::vector<std::string>{"Y1", "Y2", "H1"}));
  EXPECT_EQ(ItemListSheet::count(ItemsList::upToYou, rows), 1);  // the stale loop is not counted

  auto theirs = ItemListSheet::sections(ItemsList::waiting, rows, now);
  EXPECT_EQ(ItemListSheet::order(theirs), (std::vector<std::string>{"W1", "H2"}));

  // The done list ignores the owner and puts both handled rows in one section, in input order.
  auto done = ItemListSheet::sections(ItemsList::done, rows, now);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].id, ItemSectionID::handled);
  EXPECT_EQ(ItemListSheet::order(done), (std::vector<std::string>{"H1", "H2"}));
  EXPECT_EQ(ItemListSheet::count(ItemsList::done, rows), 2);
  // With nothing handled, the done list has no section at all, even though the other two vectors
  // still hold rows. Callers can take an empty result to mean there is nothing to draw.
  std::vector<api::CommitmentRow> none;
  EXPECT_TRUE(ItemListSheet::sections(ItemsList::done, {yours, waiting, none}, now).empty());

  EXPECT_EQ(ItemListSheet::title(ItemsList::waiting), "Waiting on them");
  // A heading depends on the list as well as the section. The handled section is named under
  // waiting, where it follows open rows, but has no heading in the done list, where it is the only
  // section.
  EXPECT_EQ(ItemListSheet::heading(ItemsList::upToYou, ItemSectionID::current), std::nullopt);
  EXPECT_EQ(ItemListSheet::heading(ItemsList::upToYou, ItemSectionID::checkBack), "Vorn checks back");
  EXPECT_EQ(ItemListSheet::heading(ItemsList::waiting, ItemSectionID::handled), "Handled today");
  EXPECT_EQ(ItemListSheet::heading(ItemsList::done, ItemSectionID::handled), std::nullopt);
}

// The placed sections are the copied ones without the copies: the same rows, where they stand.
TEST(ItemListSheetTest, PlacedSectionsPointIntoTheLists) {
  auto low = loop("Y3");
  low.importance = api::Importance("low");
  std::vector<api::CommitmentRow> yours = {loop("Y1"), low, loop("Y2")};
  std::vector<api::CommitmentRow> waiting;
  std::vector<api::CommitmentRow> handled = {closed("H1")};
  ItemSheetRows rows{yours, waiting, handled};
  for (ItemsList list : {ItemsList::upToYou, ItemsList::done}) {
    auto placed = ItemListSheet::placed(list, rows, now);
    // Ties the two forms together: copying the placed sections must give exactly what sections()
    // returns, so a change to the order or filter of one has to reach the other.
    EXPECT_EQ(ItemSections::copied(placed), ItemListSheet::sections(list, rows, now));
    EXPECT_EQ(ItemListSheet::order(placed), ItemListSheet::order(ItemListSheet::sections(list, rows, now)));
    for (const auto& section : placed) {
      for (const auto* row : section.rows) {
        // A row passes if its address lies in the half-open storage range of yours or handled. The
        // waiting vector is empty, so no row can come from it. A pointer to a temporary copy would
        // fail here even if its contents were equal.
        const bool inLists = (row >= yours.data() && row < yours.data() + yours.size()) ||
                             (row >= handled.data() && row < handled.data() + handled.size());
        EXPECT_TRUE(inLists) << row->id;
      }
    }
  }
}

// The last field selects the 24-hour clock; the case with a 12-hour clock further down passes
// false for it.
design::WhenFormatter formatterAt(Instant at, const design::Calendar& calendar = design::Calendar("UTC")) {
  return design::WhenFormatter{at, calendar, true};
}

// A recompute that changed one loop builds one look: the others keep their entries, the same
// objects, so the sheet's list model compares them without reading their rows.
TEST(ItemSheetLooksTest, AnUnchangedLoopKeepsItsEntryAChangedOneIsBuiltAgain) {
  const auto current = ItemListRowPlace::sheet(ItemsList::upToYou, ItemSectionID::current);
  const auto snoozed = ItemListRowPlace::sheet(ItemsList::upToYou, ItemSectionID::snoozed);
  const design::Calendar utc("UTC");
  ItemSheetLooks looks;
  // The first pass fills the store. Both results stay held in shared pointers for the whole test,
  // so a rebuilt entry can't land on an old address and look like a kept one.
  looks.begin(now, formatterAt(now), utc);
  auto first = looks.row(loop("A"), current);
  auto second = looks.row(loop("B"), current);
  looks.end();
  // The stored look must equal one built directly from the same inputs, so reuse can't change what
  // is drawn.
  EXPECT_EQ(first->look, ItemListRow::of(loop("A"), current, now, formatterAt(now), utc));

  auto renamed = loop("B");
  renamed.title = "Send the signed deck";
  looks.begin(now, formatterAt(now), utc);
  // Compares shared pointers, so this asks for the same object and not just equal contents. The
  // row passed in is a new copy of A, which shows that reuse depends on the row's value and not on
  // its address.
  EXPECT_EQ(looks.row(loop("A"), current), first);
  auto again = looks.row(renamed, current);
  looks.end();
  EXPECT_NE(again, second);
  EXPECT_EQ(again->row, renamed);
  EXPECT_EQ(again->look.title, "Send the signed deck");

  // Another section is another look of the same row.
  looks.begin(now, formatterAt(now), utc);
  // The row is unchanged, but its place is now the snoozed section, which dims it. An entry is
  // therefore reusable only when both row and place match.
  auto moved = looks.row(loop("A"), snoozed);
  looks.end();
  EXPECT_NE(moved, first);
  EXPECT_EQ(moved->place, snoozed);
  EXPECT_TRUE(moved->look.dimmed);

  // A loop this recompute did not list is forgotten.
  EXPECT_EQ(looks.size(), 1u);
  // The pass before this one asked only for A, so end() dropped the entry for the renamed B.
  // Asking again with an equal row and place has to build a new object.
  looks.begin(now, formatterAt(now), utc);
  EXPECT_NE(looks.row(renamed, current), again);
  looks.end();
}

// Each look depends on the time, the formatter and the calendar, so a difference in one of them
// must drop the entries of both loops. Equal values in new objects must keep them.
TEST(ItemSheetLooksTest, AnotherNowFormatterOrCalendarBuildsEveryLookAgain) {
  const auto place = ItemListRowPlace::sheet(ItemsList::upToYou, ItemSectionID::current);
  const design::Calendar utc("UTC");
  const Instant later = now + std::chrono::minutes(1);
  struct Case {
    const char* name;
    Instant at;
    design::WhenFormatter formatter;
    design::Calendar calendar;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"the same", now, formatterAt(now), utc, true},
      {"a copy of the calendar that worked on another day", now, formatterAt(now, utc),
       [&] {
         // Asks the copy for the start of a day two days ahead and ignores the answer. Such use
         // must not make the calendar count as a different one, or every look would be rebuilt for
         // nothing.
         design::Calendar worked = utc;
         worked.startOfDay(later + std::chrono::hours(48));
         return worked;
       }(),
       true},
      {"a minute later", later, formatterAt(later), utc, false},
      {"the formatter's own now", now, formatterAt(later), utc, false},
      {"a 12-hour clock", now, design::WhenFormatter{now, utc, false}, utc, false},
      {"the formatter's zone", now, formatterAt(now, design::Calendar("Asia/Tokyo")), utc, false},
      {"the calendar's zone", now, formatterAt(now), design::Calendar("Asia/Tokyo"), false},
  };
  for (const auto& c : cases) {
    ItemSheetLooks looks;
    looks.begin(now, formatterAt(now), utc);
    auto first = looks.row(loop("A"), place);
    auto second = looks.row(loop("B"), place);
    looks.end();
    // The second pass differs from the first only in what the case changes. The rows and the place
    // stay equal, so a rebuild can come only from the inputs to begin().
    looks.begin(c.at, c.formatter, c.calendar);
    EXPECT_EQ(looks.row(loop("A"), place) == first, c.kept) << c.name;
    EXPECT_EQ(looks.row(loop("B"), place) == second, c.kept) << c.name;
    looks.end();
  }
}

// A loop listed twice in one recompute (open and handled at once) looks right in both places,
// and the first place keeps its entry.
TEST(ItemSheetLooksTest, ALoopListedTwiceGetsBothLooks) {
  const auto current = ItemListRowPlace::sheet(ItemsList::upToYou, ItemSectionID::current);
  const auto handled = ItemListRowPlace::sheet(ItemsList::upToYou, ItemSectionID::handled);
  const design::Calendar utc("UTC");
  ItemSheetLooks looks;
  std::shared_ptr<const ItemSheetRow> kept;
  // The first pass fills the store and the second checks reuse. Asking for A under handled must
  // not push out the entry for current, or the open row would be rebuilt on each recompute.
  for (int pass = 0; pass < 2; ++pass) {
    looks.begin(now, formatterAt(now), utc);
    auto open = looks.row(loop("A"), current);
    auto done = looks.row(loop("A"), handled);
    looks.end();
    EXPECT_FALSE(open->look.checkmark);
    EXPECT_TRUE(done->look.checkmark);
    if (pass == 1) {
      EXPECT_EQ(open, kept);
    }
    kept = open;
  }
}

TEST(ItemListSheetTest, FocusLandsOnTheLastRowWhileListed) {
  std::vector<std::string> order = {"a", "b", "c"};
  // The last focused row wins while it is still listed. A missing or unknown id falls back to the
  // first row, and an empty order gives no target.
  EXPECT_EQ(ItemListSheet::focusTarget(std::string("b"), order), "b");
  EXPECT_EQ(ItemListSheet::focusTarget(std::string("gone"), order), "a");
  EXPECT_EQ(ItemListSheet::focusTarget(std::nullopt, order), "a");
  EXPECT_EQ(ItemListSheet::focusTarget(std::string("b"), {}), std::nullopt);
}

TEST(ItemListSheetTest, EmptyStatesInOrder) {
  auto failed = LoadPhase::failed(client::VornClientError::unreachable());
  struct Case {
    const char* name;
    ItemsList list;
    ItemSheetEmptyInputs inputs;
    Kind kind;
    std::string title;
    std::string mood;
  };
  // The inputs are the load phase, whether no loops are kept, whether reading is under way, and
  // whether rows are shown. Shown rows beat everything, even loading. A failure shows only when no
  // loops are kept: with that flag false, the same failed phase gives the ordinary "nothing"
  // state. Reading counts only once loading has finished, as "loading while reading" is still a
  // skeleton.
  const std::vector<Case> cases = {
      {"rows shown", ItemsList::upToYou, {LoadPhase::loading(), true, true, true}, Kind::none, "", ""},
      {"idle", ItemsList::upToYou, {LoadPhase::idle(), true, false, false}, Kind::skeleton, "", ""},
      {"loading while reading", ItemsList::waiting, {LoadPhase::loading(), true, true, false}, Kind::skeleton, "", ""},
      {"failed", ItemsList::upToYou, {failed, true, true, false}, Kind::failed, "Couldn't read your list.", ""},
      {"failed with loops kept", ItemsList::upToYou, {failed, false, false, false}, Kind::nothing,
       "Nothing is waiting on you.", "happy"},
      {"reading", ItemsList::upToYou, {LoadPhase::loaded(), true, true, false}, Kind::reading,
       "Still reading. What Vorn finds shows up here.", "thinking"},
      {"waiting", ItemsList::waiting, {LoadPhase::loaded(), true, false, false}, Kind::nothing,
       "Nobody owes you anything right now.", "happy"},
      {"done", ItemsList::done, {LoadPhase::loaded(), false, false, false}, Kind::nothing,
       "Nothing is done yet today.", "happy"},
  };
  for (const auto& c : cases) {
    auto empty = ItemListSheet::empty(c.list, c.inputs);
    EXPECT_EQ(empty.kind, c.kind) << c.name;
    EXPECT_EQ(empty.title, c.title) << c.name;
    EXPECT_EQ(empty.mascotMood, c.mood) << c.name;
  }
  // The failed state takes its message from the client error and adds a retry action, which the
  // table above doesn't compare.
  auto shown = ItemListSheet::empty(ItemsList::upToYou, {failed, true, false, false});
  EXPECT_EQ(shown.message, client::VornClientError::unreachable().friendlyMessage());
  EXPECT_EQ(shown.action, "Try again");
}

}  // namespace
}  // namespace vorn::surfaces::items
