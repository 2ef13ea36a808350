#pragma once
// The one quick action a home loop card offers up front: the loop's primary action as a title
// and what pressing it does.
//
//   if (auto move = LeadMove::of(row)) button.title = move->title;
//   LeadMoves moves{actions, navigator, conversation, executor};
//   moves.perform(*move, row);   // returns at once; an accept runs as a task of its own

#include <optional>
#include <string>

#include "api/wire/loops.h"

namespace vorn {
class Executor;
}
namespace vorn::actions {
class ItemActions;
}
namespace vorn::state {
class Navigator;
class HomeConversation;
}  // namespace vorn::state

namespace vorn::surfaces::loops {

struct LeadMove {
  enum class Kind {
    accept,   // accept the proposed time through the item actions
    compose,  // open the card for writing
    open,     // open the card
    ask,      // ask the assistant with the title
  };
  std::string title;
  Kind kind = Kind::open;
  bool operator==(const LeadMove&) const = default;

  // Nothing when the primary action is a plain "done".
  static std::optional<LeadMove> of(const api::CommitmentRow& row);
};

class LeadMoves {
 public:
  // The conversation may be null (no assistant to ask: an ask move does nothing).
  LeadMoves(actions::ItemActions& actions, state::Navigator& navigator, state::HomeConversation* conversation,
            Executor& executor)
      : actions_(actions), navigator_(navigator), conversation_(conversation), executor_(executor) {}

  void perform(const LeadMove& move, const api::CommitmentRow& row) const;

 private:
  actions::ItemActions& actions_;
  state::Navigator& navigator_;
  state::HomeConversation* conversation_;
  Executor& executor_;
};

}  // namespace vorn::surfaces::loops
