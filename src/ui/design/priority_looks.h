#pragma once
// Look objects of the priority star: the star button's style (`MarkButtonLook`), the star
// itself with its spin and pop (`StarMarkLook`) and the button's words (`ImportantStarLook`).
//
//   MarkButtonLook { id: look; item: control; hovering: hover.hovered; pressed: control.pressed }
//   StarMarkLook { id: star; item: mark; isOn: root.isOn; lifted: look.lifted; onSpun: pop.restart() }

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

#include "design/feedback.h"
#include "ui/design/control_looks.h"

namespace vorn::ui {

class MarkButtonLook : public vorn::ui::KitLook {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor fill READ fill NOTIFY lookChanged)
  Q_PROPERTY(double opacity READ opacity NOTIFY lookChanged)
  Q_PROPERTY(double scale READ scale NOTIFY lookChanged)
  Q_PROPERTY(bool lifted READ lifted NOTIFY lookChanged)
  Q_PROPERTY(double side READ side CONSTANT)
  Q_PROPERTY(double padding READ padding CONSTANT)
 public:
  explicit MarkButtonLook(QObject* parent = nullptr) : KitLook(parent) { refresh(); }
  QColor fill() const;
  double opacity() const { return look_.opacity; }
  double scale() const { return look_.scale; }
  bool lifted() const { return look_.lifted; }
  double side() const { return design::kMarkButtonSide; }
  double padding() const { return design::kMarkButtonPadding; }

 protected:
  design::Animation recompute() override;

 private:
  design::MarkButtonLook look_;
  bool lastLifted_ = false;
};

// The star: its symbol and colour, and its turns. A turn-on with motion allowed (not the first
// value) adds 144 degrees and emits `spun`, which plays the pop.
class StarMarkLook : public vorn::ui::KitLook {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isOn MEMBER isOn_ NOTIFY inputChanged)
  Q_PROPERTY(bool lifted MEMBER lifted_ NOTIFY inputChanged)
  Q_PROPERTY(QColor offColor MEMBER offColor_ NOTIFY inputChanged)
  Q_PROPERTY(QString symbol READ symbol NOTIFY lookChanged)
  Q_PROPERTY(QColor color READ color NOTIFY lookChanged)
  Q_PROPERTY(double rotation READ rotation NOTIFY lookChanged)
  Q_PROPERTY(double popScale READ popScale CONSTANT)
  Q_PROPERTY(int popEndDelay READ popEndDelay CONSTANT)
  Q_PROPERTY(int spinDuration READ spinDuration CONSTANT)
  Q_PROPERTY(QEasingCurve spinEasing READ spinEasing CONSTANT)
  Q_PROPERTY(int spins READ spins NOTIFY spun)
 public:
  explicit StarMarkLook(QObject* parent = nullptr) : KitLook(parent) { refresh(); }
  QString symbol() const { return QString::fromUtf8(design::starSymbol(isOn_).data()); }
  QColor color() const;
  double rotation() const { return spin_ ? spin_->degrees() : 0; }
  double popScale() const { return 1.22; }
  int popEndDelay() const { return int(design::kStarPopEndDelay * 1000); }
  int spinDuration() const;
  QEasingCurve spinEasing() const;
  int spins() const { return spins_; }
  // Built from QML: the star's first value is the one its build ends with.
  void classBegin() override {
    spin_.reset();
    KitLook::classBegin();
  }
 Q_SIGNALS:
  void spun();

 protected:
  design::Animation recompute() override;

 private:
  bool isOn_ = false;
  bool lifted_ = false;
  QColor offColor_;
  std::optional<design::StarSpin> spin_;
  bool lastLifted_ = false;
  int spins_ = 0;
};

// The star button's tooltip and spoken words.
class ImportantStarLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isOn MEMBER isOn_ NOTIFY changed)
  Q_PROPERTY(QString name MEMBER name_ NOTIFY changed)
  Q_PROPERTY(QString label READ label NOTIFY changed)
  Q_PROPERTY(QString value READ value NOTIFY changed)
  Q_PROPERTY(QString tooltip READ tooltip NOTIFY changed)
  Q_PROPERTY(qreal starSize READ starSize CONSTANT)
 public:
  using QObject::QObject;
  QString label() const { return QString::fromStdString(design::starLabel(name_.toStdString())); }
  QString value() const { return QString::fromUtf8(design::onOffValue(isOn_).data()); }
  QString tooltip() const { return QString::fromUtf8(design::starTooltip(isOn_).data()); }
  qreal starSize() const { return 15; }
 Q_SIGNALS:
  void changed();

 private:
  bool isOn_ = false;
  QString name_;
};

}  // namespace vorn::ui
