#pragma once
// What the home loops column shows at a time, from the stores' current values: the tab lists
// and counts, which of sentence, board or card list shows, the quiet line and the all-clear
// board's tiles and lists; and the stores it reads, taken from the home model.
//
//   auto sources = LoopsSources::from(home);
//   ColumnState state = LoopsColumn::state(sources.inputs(sources.tab(scope), now, scope));

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "design/looks.h"
#include "runtime/followed.h"
#include "surfaces/loops/loop_card_rules.h"
#include "surfaces/loops/loop_looks.h"

namespace vorn::actions {
class ItemActions;
}
namespace vorn::state {
class AccountsStore;
class CalendarStore;
class ContactsStore;
class HomeConversation;
class ItemsStore;
class Navigator;
class ReadinessStore;
class StatusStore;
}  // namespace vorn::state
namespace vorn::surfaces {
class HomeModel;
}

namespace vorn::surfaces::loops {

inline const Rows noRows;

// The lists are the stores' own (read, not copied); they outlive the call to state().
struct ColumnInputs {
  HomeLoopsTab tab = HomeLoopsTab::yours;
  Instant now;
  const Rows* yours = &noRows;
  const Rows* waiting = &noRows;
  const Rows* handledToday = &noRows;
  LoopsQuietLine::Inputs quiet;
  std::vector<api::CalendarEvent> today;  // the day state of now's day
};

// The row lists point into the inputs' lists: read them before those change.
struct ColumnState {
  HomeLoopsTab tab = HomeLoopsTab::yours;
  int yoursCount = 0;
  int waitingCount = 0;
  int laterCount = 0;
  int doneCount = 0;
  LoopsColumn::Content content = LoopsColumn::Content::cards;
  RowRefs cards;               // the tab's list
  bool showsQuietLine = false; // the card list holds only the quiet line
  LoopsQuietLine::Line quiet;
  std::vector<AllClearTile> tiles;
  RowRefs done;                // today's done loops, newest first
  RowRefs putOff;              // soonest back first
  std::vector<api::CalendarEvent> meetingsLeft;
};

namespace LoopsColumn {
ColumnState state(const ColumnInputs& inputs);
}

namespace LoopsFocus {
// The card that takes the keyboard when the panel's focus is the "Up to you" list, no layer is
// open and no card has it: the last focused card while it is listed, else the first; none
// without cards (and none unless all three hold).
std::optional<std::string> target(bool listFocused, bool layersOpen, bool cardFocused,
                                  const std::optional<std::string>& lastRow, const std::vector<std::string>& ids);
// The neighbour of a card for Up (-1) and Down (+1); none past either end.
std::optional<std::string> step(const std::string& from, int delta, const std::vector<std::string>& ids);
// A card of `before` that is no longer listed, with the card that takes the keyboard from it: the
// first after it in `before` that is still listed, else the nearest before it; none when neither.
struct Leaver {
  std::string id;
  std::optional<std::string> heir;
  bool operator==(const Leaver&) const = default;
};
// The cards of `before` missing from `listed` (the ids now listed), in order with their heirs;
// linear in the cards.
std::vector<Leaver> leavers(const std::vector<std::string>& before, const std::unordered_set<std::string_view>& listed);
}  // namespace LoopsFocus

// The stores the column reads, from the home model and the root model's slots; a store whose
// slot is empty is null and reads as empty. Every read goes through the reader, which follows
// what it reads (a view model's scope) or only reads (PlainReads).
struct LoopsSources {
  surfaces::HomeModel* home = nullptr;
  state::Navigator* navigator = nullptr;
  state::ItemsStore* items = nullptr;
  state::ContactsStore* contacts = nullptr;
  state::ReadinessStore* readiness = nullptr;
  state::StatusStore* status = nullptr;
  state::CalendarStore* calendar = nullptr;
  state::AccountsStore* accounts = nullptr;
  actions::ItemActions* actions = nullptr;
  state::HomeConversation* conversation = nullptr;

  static LoopsSources from(surfaces::HomeModel& home);
  // The home's loops tab; "yours" without a home.
  HomeLoopsTab tab(const Reads& reads) const;
  // Whether the home shows its today side.
  bool showsToday(const Reads& reads) const;
  ColumnInputs inputs(HomeLoopsTab tab, Instant now, const Reads& reads) const;
  state::LoopFace face(const api::CommitmentRow& row, const Reads& reads) const;
  std::optional<std::string> groupPhoto(const api::CommitmentRow& row, const Reads& reads) const;
  std::optional<design::NumberTagLook> numberTag(const api::CommitmentRow& row, const Reads& reads) const;

 private:
  // What the contacts store's faces and photos are made from.
  void followFaces(const Reads& reads) const;
};

}  // namespace vorn::surfaces::loops
