#pragma once
// The rotating hints of the empty prominent bar: the lead, the example shown after it when the
// whole line fits, and the one before it for the cross-fade. The rotation runs in the view
// model's scope while not paused (reduce motion, off screen) and keeps its index across pauses.
//
//   HintsViewModel hints(executor, clock);
//   // QML: PlaceholderHints { hints: bar.hints; paused: ...; font: bar.fieldFont }

#include <QEasingCurve>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "runtime/clock.h"
#include "runtime/executor.h"
#include "surfaces/ask/placeholder_hints.h"
#include "ui/bridge/view_model_scope.h"

namespace vorn::ui {

class HintsViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the ask bar's view model")
  Q_PROPERTY(QString lead READ lead WRITE setLead NOTIFY changed)
  Q_PROPERTY(bool paused READ paused WRITE setPaused NOTIFY changed)
  Q_PROPERTY(qreal room READ room WRITE setRoom NOTIFY changed)
  Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY changed)
  Q_PROPERTY(QString example READ example NOTIFY changed)
  Q_PROPERTY(QString previous READ previous NOTIFY changed)
  Q_PROPERTY(bool showsExample READ showsExample NOTIFY changed)
  Q_PROPERTY(int fadeDuration READ fadeDuration NOTIFY changed)
  Q_PROPERTY(QEasingCurve fadeEasing READ fadeEasing CONSTANT)
  Q_PROPERTY(qreal gap READ gap CONSTANT)

 public:
  HintsViewModel(Executor& executor, VornClock& clock, QObject* parent = nullptr);

  QString lead() const { return lead_; }
  void setLead(const QString& lead);
  bool paused() const { return paused_; }
  // Restarts the rotation whenever it changes.
  void setPaused(bool paused);
  qreal room() const { return room_; }
  void setRoom(qreal room);
  QFont font() const { return font_; }
  void setFont(const QFont& font);

  std::size_t index() const { return rotation_.index(); }
  QString example() const;
  QString previous() const { return previous_; }
  bool showsExample() const;
  int fadeDuration() const;
  QEasingCurve fadeEasing() const;
  qreal gap() const { return surfaces::hintGap; }

 Q_SIGNALS:
  void changed();

 private:
  void restart();
  Task<void> rotate();

  Executor& executor_;
  VornClock& clock_;
  QString lead_;
  bool paused_ = true;
  qreal room_ = 0;
  QFont font_;
  QString previous_;
  surfaces::HintRotation rotation_;
  std::optional<TaskHandle<void>> run_;
  ViewModelScope scope_;
};

// What the hints' view feeds its view model: the font, the room on the line and whether the
// rotation pauses.
//
//   HintsFeed { hints: view.hints; font: view.font; room: view.width; paused: ... }
class HintsFeed : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(vorn::ui::HintsViewModel* hints READ hints WRITE setHints NOTIFY changed)
  Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY changed)
  Q_PROPERTY(qreal room READ room WRITE setRoom NOTIFY changed)
  Q_PROPERTY(bool paused READ paused WRITE setPaused NOTIFY changed)

 public:
  explicit HintsFeed(QObject* parent = nullptr) : QObject(parent) {}
  HintsViewModel* hints() const { return hints_; }
  void setHints(HintsViewModel* hints);
  QFont font() const { return font_; }
  void setFont(const QFont& font);
  qreal room() const { return room_; }
  void setRoom(qreal room);
  bool paused() const { return paused_; }
  void setPaused(bool paused);

 Q_SIGNALS:
  void changed();

 private:
  void feed();
  QPointer<HintsViewModel> hints_;
  QFont font_;
  qreal room_ = 0;
  bool paused_ = true;
};

}  // namespace vorn::ui
