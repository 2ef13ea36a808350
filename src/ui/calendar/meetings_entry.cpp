/*
 * Builds a new meeting card view model on each call of cardFor(), over a card model made from the
 * stored dependencies, and hands it to ownedByPage() together with the page.
 */
#include "ui/calendar/meetings_entry.h"

#include "ui/bridge/page_view_model.h"

namespace vorn::ui {

MeetingsEntry::MeetingsEntry(surfaces::calendar::MeetingCardModel::Deps deps, design::DayClockReader& clock,
                             Executor& executor, Host host, QObject* parent)
    : QObject(parent), deps_(std::move(deps)), clock_(clock), executor_(executor), host_(std::move(host)) {}

MeetingCardViewModel* MeetingsEntry::cardFor(QObject* page, const QString& eventID) {
  const std::string id = eventID.toStdString();
  MeetingCardViewModel::Actions actions;
  actions.onAsk = host_.ask;
  // Wrapped only when set: a lambda around an empty close would make onClose look set and throw
  // when called.
  if (host_.close) actions.onClose = [close = host_.close, id] { close(id); };
  actions.openLink = host_.openLink;
  actions.putAway = host_.putAway;
  auto card = surfaces::calendar::MeetingCardModel::make(id, deps_);
  return ownedByPage(page, std::make_unique<MeetingCardViewModel>(std::move(card), clock_, executor_, std::move(actions)));
}

}  // namespace vorn::ui
