/*
 * Hands the conversation a maker that builds a card model in its later step for each menu asked
 * for.
 */
#include "surfaces/reminders/reminder_later_menu.h"

namespace vorn::surfaces::reminders {

state::ConversationModel::LaterMenuMaker reminderLaterMenus(state::NativeVorn& model, Executor& executor) {
  auto context = RemindersContext::from(model, executor);
  if (!context) return {};
  // The context is captured by value, so the maker does not depend on the local optional above.
  return [context = *context](const std::string& reminderID,
                              std::function<void()> onFinished) -> std::shared_ptr<state::LaterMenuModel> {
    auto card = ReminderCardModel::make(reminderID, context, ReminderCardModel::Mode::later);
    card->onFinished = std::move(onFinished);
    return std::make_shared<ReminderLaterMenu>(std::move(card));
  };
}

}  // namespace vorn::surfaces::reminders
