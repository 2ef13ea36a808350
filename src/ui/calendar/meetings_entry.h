#pragma once
// Vorn.Calendar's entry object for the meeting cards: one view model per opened card layer, made
// over the card model's dependencies, the panel's day clock and the host's ask and close actions.
//
//   MeetingsEntry meetings(deps, dayClock, executor, {.ask = ..., .close = ..., .openLink = ..., .putAway = ...});
//   // QML: readonly property MeetingCardViewModel card: page.meetings.cardFor(page, page.eventID)

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <string>

#include "design/day_clock_reader.h"
#include "runtime/executor.h"
#include "surfaces/calendar/meeting_card_model.h"
#include "ui/calendar/meeting_card_view_model.h"

namespace vorn::ui {

class MeetingsEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("MeetingsEntry is made by the composition root.")
 public:
  struct Host {
    std::function<void(const api::CalendarEvent&)> ask;  // empty: no ask button
    std::function<void(const std::string& eventID)> close;
    std::function<void(const std::string&)> openLink;
    std::function<void()> putAway;
  };

  MeetingsEntry(surfaces::calendar::MeetingCardModel::Deps deps, design::DayClockReader& clock, Executor& executor,
                Host host, QObject* parent = nullptr);

  Q_INVOKABLE vorn::ui::MeetingCardViewModel* cardFor(QObject* page, const QString& eventID);

 private:
  surfaces::calendar::MeetingCardModel::Deps deps_;
  design::DayClockReader& clock_;
  Executor& executor_;
  Host host_;
};

}  // namespace vorn::ui
