#pragma once
// Look objects of the ask bar's small controls: the mode chip and the round send or stop button.
// Inputs are the control's state and its environment's values; outputs are what the QML draws,
// with the animation of the latest change (`duration`, `easing`).
//
//   ChipLook { mode: "find"; selected: true; hovering: hover.hovered; backdrop: chip.DesignEnvironment.backdrop }

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "surfaces/ask/ask_bar_rules.h"
#include "surfaces/ask/chip_look.h"

namespace vorn::ui {

class ChipLookObject : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(ChipLook)
  Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY lookChanged)
  Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY lookChanged)
  Q_PROPERTY(bool iconOnly READ iconOnly WRITE setIconOnly NOTIFY lookChanged)
  Q_PROPERTY(bool hasRemove READ hasRemove WRITE setHasRemove NOTIFY lookChanged)
  Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY lookChanged)
  Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY lookChanged)
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY lookChanged)
  Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY lookChanged)
  Q_PROPERTY(bool backdrop READ backdrop WRITE setBackdrop NOTIFY lookChanged)
  Q_PROPERTY(bool forceHover READ forceHover WRITE setForceHover NOTIFY lookChanged)
  Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY lookChanged)
  Q_PROPERTY(bool lifted READ lifted NOTIFY lookChanged)
  Q_PROPERTY(QColor foreground READ foreground NOTIFY lookChanged)
  Q_PROPERTY(qreal leading READ leading NOTIFY lookChanged)
  Q_PROPERTY(qreal trailing READ trailing NOTIFY lookChanged)
  Q_PROPERTY(bool fixedWidth READ fixedWidth NOTIFY lookChanged)
  Q_PROPERTY(qreal width READ width NOTIFY lookChanged)
  Q_PROPERTY(qreal height READ height NOTIFY lookChanged)
  Q_PROPERTY(qreal radius READ radius NOTIFY lookChanged)
  Q_PROPERTY(QColor fill READ fill NOTIFY lookChanged)
  Q_PROPERTY(qreal opacity READ opacity NOTIFY lookChanged)
  Q_PROPERTY(qreal scale READ scale NOTIFY lookChanged)
  Q_PROPERTY(int duration READ duration NOTIFY lookChanged)
  Q_PROPERTY(QEasingCurve easing READ easing NOTIFY lookChanged)
  Q_PROPERTY(QString title READ title NOTIFY lookChanged)
  Q_PROPERTY(QString symbol READ symbol NOTIFY lookChanged)
  Q_PROPERTY(QString symbolWeight READ symbolWeight NOTIFY lookChanged)
  Q_PROPERTY(QString tooltip READ tooltip NOTIFY lookChanged)
  Q_PROPERTY(QString hint READ hint NOTIFY lookChanged)
  Q_PROPERTY(QString removeLabel READ removeLabel NOTIFY lookChanged)
  Q_PROPERTY(int cursor READ cursor NOTIFY lookChanged)
  Q_PROPERTY(qreal spacing READ spacing CONSTANT)
  Q_PROPERTY(qreal symbolPoints READ symbolPoints CONSTANT)
  Q_PROPERTY(QString removeSymbol READ removeSymbol CONSTANT)
  Q_PROPERTY(qreal removeSymbolPoints READ removeSymbolPoints CONSTANT)
  Q_PROPERTY(qreal removeWidth READ removeWidth CONSTANT)
  Q_PROPERTY(qreal removeHeight READ removeHeight CONSTANT)
  Q_PROPERTY(qreal removeInset READ removeInset CONSTANT)
  Q_PROPERTY(QColor removeColor READ removeColor CONSTANT)

 public:
  explicit ChipLookObject(QObject* parent = nullptr);

  QString mode() const { return mode_; }
  void setMode(const QString& mode);
  bool selected() const { return state_.selected; }
  void setSelected(bool v) { change([&](surfaces::ChipState& s) { s.selected = v; }); }
  bool iconOnly() const { return state_.iconOnly; }
  void setIconOnly(bool v) { change([&](surfaces::ChipState& s) { s.iconOnly = v; }); }
  bool hasRemove() const { return state_.hasRemove; }
  void setHasRemove(bool v) { change([&](surfaces::ChipState& s) { s.hasRemove = v; }); }
  bool focused() const { return state_.focused; }
  void setFocused(bool v) { change([&](surfaces::ChipState& s) { s.focused = v; }); }
  bool pressed() const { return state_.pressed; }
  void setPressed(bool v) { change([&](surfaces::ChipState& s) { s.pressed = v; }); }
  bool enabled() const { return state_.enabled; }
  void setEnabled(bool v) { change([&](surfaces::ChipState& s) { s.enabled = v; }); }
  bool hovering() const { return state_.hovering; }
  void setHovering(bool v) { change([&](surfaces::ChipState& s) { s.hovering = v; }); }
  bool backdrop() const { return state_.backdrop; }
  void setBackdrop(bool v) { change([&](surfaces::ChipState& s) { s.backdrop = v; }); }
  bool forceHover() const { return state_.forceHover; }
  void setForceHover(bool v) { change([&](surfaces::ChipState& s) { s.forceHover = v; }); }
  bool reduceMotion() const { return state_.reduceMotion; }
  void setReduceMotion(bool v) { change([&](surfaces::ChipState& s) { s.reduceMotion = v; }); }

  bool lifted() const { return look_.lifted; }
  QColor foreground() const;
  qreal leading() const { return look_.leading; }
  qreal trailing() const { return look_.trailing; }
  bool fixedWidth() const { return look_.width.has_value(); }
  qreal width() const { return look_.width.value_or(0); }
  qreal height() const { return look_.height; }
  qreal radius() const { return look_.radius; }
  QColor fill() const;
  qreal opacity() const { return look_.opacity; }
  qreal scale() const { return look_.scale; }
  int duration() const { return duration_; }
  QEasingCurve easing() const { return easing_; }
  QString title() const;
  QString symbol() const;
  QString symbolWeight() const;
  QString tooltip() const;
  QString hint() const;
  QString removeLabel() const;
  int cursor() const { return state_.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor; }
  qreal spacing() const { return surfaces::chip::spacing; }
  qreal symbolPoints() const { return surfaces::chip::symbolPoints; }
  QString removeSymbol() const { return QStringLiteral("xmark"); }
  qreal removeSymbolPoints() const { return surfaces::chip::removeSymbolPoints; }
  qreal removeWidth() const { return surfaces::chip::removeWidth; }
  qreal removeHeight() const { return surfaces::chip::removeHeight; }
  qreal removeInset() const { return surfaces::chip::removeInset; }
  QColor removeColor() const;

 Q_SIGNALS:
  void lookChanged();

 private:
  template <class F>
  void change(F&& edit) {
    surfaces::ChipState next = state_;
    edit(next);
    if (next == state_) return;
    apply(next);
  }
  void apply(const surfaces::ChipState& next);

  QString mode_ = QStringLiteral("message");
  surfaces::ChipState state_;
  surfaces::ChipLook look_;
  int duration_ = 0;
  QEasingCurve easing_;
};

class RoundBarLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool stop READ stop WRITE setStop NOTIFY lookChanged)
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY lookChanged)
  Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY lookChanged)
  Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY lookChanged)
  Q_PROPERTY(QString symbol READ symbol NOTIFY lookChanged)
  Q_PROPERTY(qreal symbolPoints READ symbolPoints NOTIFY lookChanged)
  Q_PROPERTY(QColor symbolColor READ symbolColor NOTIFY lookChanged)
  Q_PROPERTY(QColor fill READ fill NOTIFY lookChanged)
  Q_PROPERTY(qreal scale READ scale NOTIFY lookChanged)
  Q_PROPERTY(QString tooltip READ tooltip NOTIFY lookChanged)
  Q_PROPERTY(QString label READ label NOTIFY lookChanged)
  Q_PROPERTY(int cursor READ cursor NOTIFY lookChanged)
  Q_PROPERTY(qreal diameter READ diameter CONSTANT)
  Q_PROPERTY(int duration READ duration CONSTANT)
  Q_PROPERTY(QEasingCurve easing READ easing CONSTANT)

 public:
  explicit RoundBarLook(QObject* parent = nullptr) : QObject(parent) { refresh(); }
  bool stop() const { return stop_; }
  void setStop(bool v);
  bool enabled() const { return enabled_; }
  void setEnabled(bool v);
  bool hovering() const { return hovering_; }
  void setHovering(bool v);
  bool reduceMotion() const { return reduceMotion_; }
  void setReduceMotion(bool v);
  QString symbol() const { return QString::fromStdString(look_.symbol); }
  qreal symbolPoints() const { return look_.symbolPoints; }
  QColor symbolColor() const;
  QColor fill() const;
  qreal scale() const { return look_.scale; }
  QString tooltip() const { return QString::fromStdString(look_.tooltip); }
  QString label() const { return QString::fromStdString(look_.label); }
  int cursor() const { return enabled_ ? Qt::PointingHandCursor : Qt::ArrowCursor; }
  qreal diameter() const { return surfaces::bar::buttonDiameter; }
  int duration() const;
  QEasingCurve easing() const;

 Q_SIGNALS:
  void lookChanged();

 private:
  void refresh();
  bool stop_ = false;
  bool enabled_ = true;
  bool hovering_ = false;
  bool reduceMotion_ = false;
  surfaces::RoundButtonLook look_;
};

}  // namespace vorn::ui
