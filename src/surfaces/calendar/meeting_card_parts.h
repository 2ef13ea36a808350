#pragma once
// A meeting card's dependencies from the root model: its client, clock and toast queue, the
// calendar store of its calendar slot, and the calendar line from its accounts store.
//
//   if (auto deps = meetingCardDeps(model, executor, pasteboard)) MeetingsEntry meetings(*deps, ...);

#include <optional>

#include "runtime/executor.h"
#include "state/root/native_vorn.h"
#include "surfaces/calendar/meeting_card_model.h"

namespace vorn::surfaces::calendar {

// None while the calendar slot holds no calendar store or the toasts slot is empty. Without an
// accounts store the card has no calendar line.
std::optional<MeetingCardModel::Deps> meetingCardDeps(state::NativeVorn& model, Executor& executor,
                                                      MeetingCardModel::Pasteboard pasteboard);

}  // namespace vorn::surfaces::calendar
