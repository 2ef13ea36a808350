#pragma once
// The time picker of a reminder card inside a conversation answer: a reminder card model in its
// later step, handed to the conversation model as its LaterMenuModel. Its view takes the model
// as the later menu's picker.
//
//   auto maker = reminderLaterMenus(model, executor);              // none without the stores
//   auto menu = maker("r1", [] { /* moved */ });
//   auto picker = dynamic_cast<ReminderLaterMenu&>(*menu).card;     // a LaterPicker

#include <functional>
#include <memory>
#include <string>

#include "state/conversation/conversation_model.h"
#include "state/root/native_vorn.h"
#include "surfaces/reminders/reminder_card_model.h"

namespace vorn::surfaces::reminders {

class ReminderLaterMenu final : public state::LaterMenuModel {
 public:
  explicit ReminderLaterMenu(std::shared_ptr<ReminderCardModel> card) : card(std::move(card)) {}
  const std::shared_ptr<ReminderCardModel> card;
};

// Builds the card models over the reminders context of the root model's slots; an empty maker
// while the reminders or actions slot holds no store. onFinished runs once a later time was set.
state::ConversationModel::LaterMenuMaker reminderLaterMenus(state::NativeVorn& model, Executor& executor);

}  // namespace vorn::surfaces::reminders
