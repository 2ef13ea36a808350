#pragma once
// The burst from the ring mark: the dots of the last burst (keyed by their ids, so each burst's
// dots are new) drawn at rest, then flown on the next executor turn. Nothing under reduce motion.
//
//   ConfettiViewModel confetti(executor, seed);
//   confetti.fire(bursts, reduceMotion);

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <random>

#include "runtime/executor.h"
#include "surfaces/ask/confetti.h"
#include "ui/bridge/record_list_model.h"
#include "ui/bridge/view_model_scope.h"

namespace vorn::ui {

class ConfettiViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the ask bar's view model")
  Q_PROPERTY(vorn::ui::RecordListModelBase* bits READ bits CONSTANT)
  Q_PROPERTY(bool flown READ flown NOTIFY flownChanged)
  Q_PROPERTY(qreal flownScale READ flownScale CONSTANT)
  Q_PROPERTY(int flight READ flight CONSTANT)
  Q_PROPERTY(QEasingCurve easing READ easing CONSTANT)

 public:
  ConfettiViewModel(Executor& executor, std::uint32_t seed, QObject* parent = nullptr);

  RecordListModelBase* bits() { return &bits_; }
  const RecordListModel<surfaces::ConfettiBit>& bitList() const { return bits_; }
  bool flown() const { return flown_; }
  qreal flownScale() const { return surfaces::confettiFlownScale; }
  int flight() const { return static_cast<int>(surfaces::confettiFlight.count()); }
  QEasingCurve easing() const { return QEasingCurve(QEasingCurve::OutCubic); }
  // One burst for the trigger's new value.
  void fire(int trigger, bool reduceMotion);

 Q_SIGNALS:
  void flownChanged();

 private:
  Executor& executor_;
  std::mt19937 random_;
  RecordListModel<surfaces::ConfettiBit> bits_;
  bool flown_ = false;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
