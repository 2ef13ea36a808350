/*
 * Presents the guide's state to QML as properties without setters. What can change, namely worked,
 * showing, text and mood, is computed from guide_.state on each call and shares the signal
 * changed(); nothing is cached here. Sizes, colours and font are declared CONSTANT, so QML
 * bindings do not expect them to change.
 */
#pragma once
// The guide's line as the guide window shows it: "Turn on Allow notifications for Vorn." while
// waiting, "Notifications are on." once it worked, following the guide's state.
//
//   NotificationGuideLineModel line(guide);
//   // QML: NotificationGuideLine { guide: line }

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "surfaces/reminders/reminder_notices.h"
#include "ui/bridge/view_model_scope.h"

namespace vorn::ui {

class NotificationGuideLineModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the guide's window.")
  Q_PROPERTY(bool worked READ worked NOTIFY changed)
  Q_PROPERTY(bool showing READ showing NOTIFY changed)
  Q_PROPERTY(QString text READ text NOTIFY changed)
  Q_PROPERTY(QString mood READ mood NOTIFY changed)
  Q_PROPERTY(qreal markSize READ markSize CONSTANT)
  Q_PROPERTY(qreal spacing READ spacing CONSTANT)
  Q_PROPERTY(qreal insetX READ insetX CONSTANT)
  Q_PROPERTY(qreal insetY READ insetY CONSTANT)
  Q_PROPERTY(qreal radius READ radius CONSTANT)
  Q_PROPERTY(qreal margin READ margin CONSTANT)
  Q_PROPERTY(qreal fillOpacity READ fillOpacity CONSTANT)
  Q_PROPERTY(QColor fill READ fill CONSTANT)
  Q_PROPERTY(QColor primary READ primary CONSTANT)
  Q_PROPERTY(QFont font READ font CONSTANT)

 public:
  explicit NotificationGuideLineModel(surfaces::reminders::NotificationGuide& guide, QObject* parent = nullptr);

  // Read through scope_ and not straight from the guide, because the scope's callback is what
  // emits changed().
  bool worked() const { return scope_.read(guide_.state) == State::worked; }
  // Tests for hidden alone, so the line stays up after the guide has worked.
  bool showing() const { return scope_.read(guide_.state) != State::hidden; }
  // While the guide is hidden worked() is false, so this gives the waiting text and mood() gives
  // idle.
  QString text() const { return QString::fromStdString(surfaces::reminders::NotificationGuide::line(worked())); }
  QString mood() const { return worked() ? QStringLiteral("happy") : QStringLiteral("idle"); }
  qreal markSize() const { return 20; }
  qreal spacing() const { return 10; }
  qreal insetX() const { return 16; }
  qreal insetY() const { return 11; }
  qreal radius() const { return 22; }
  qreal margin() const { return 12; }
  qreal fillOpacity() const { return 0.9; }
  QColor fill() const;
  QColor primary() const;
  QFont font() const;

 Q_SIGNALS:
  void changed();

 private:
  using State = surfaces::reminders::NotificationGuide::State;
  // A reference and not owned: the guide must outlive this model.
  surfaces::reminders::NotificationGuide& guide_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
