#pragma once
// Look objects of the kit's controls: each turns a control's state and environment into the
// values its QML draws, and names the animation of each change by its cause (`duration` and
// `easing` hold the animation of the latest change; 0 ms when it is not animated).
//
//   ButtonLook { id: look; item: control; variant: "primary"; hovering: hover.hovered }
//   Behavior on scale { NumberAnimation { duration: look.duration; easing: look.easing } }

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>

#include <optional>

#include "design/looks.h"
#include "design/motion.h"
#include "ui/design/design_environment.h"

namespace vorn::ui {

class KitLook : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ANONYMOUS
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY environmentChanged)
  Q_PROPERTY(bool enabled MEMBER enabled_ NOTIFY inputChanged)
  Q_PROPERTY(bool hovering MEMBER hovering_ NOTIFY inputChanged)
  Q_PROPERTY(bool focused MEMBER focused_ NOTIFY inputChanged)
  Q_PROPERTY(bool pressed MEMBER pressed_ NOTIFY inputChanged)
  Q_PROPERTY(int duration READ duration NOTIFY animationChanged)
  Q_PROPERTY(QEasingCurve easing READ easing NOTIFY animationChanged)
  Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY environmentChanged)
  Q_PROPERTY(bool forceHover READ forceHover NOTIFY environmentChanged)
  Q_PROPERTY(bool backdrop READ backdrop NOTIFY environmentChanged)
  Q_PROPERTY(bool onScreen READ onScreen NOTIFY environmentChanged)
  Q_PROPERTY(int cursor READ cursor NOTIFY lookChanged)

 public:
  explicit KitLook(QObject* parent = nullptr);

  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);
  int duration() const { return duration_; }
  QEasingCurve easing() const { return easing_; }
  bool reduceMotion() const { return env_ && env_->reduceMotion(); }
  bool forceHover() const { return env_ && env_->forceHover(); }
  bool backdrop() const { return env_ && env_->backdrop(); }
  bool onScreen() const { return !env_ || env_->onScreen(); }
  int cursor() const { return pointingHand_ ? Qt::PointingHandCursor : Qt::ArrowCursor; }

  design::ControlState controlState() const;

  // Built from QML: the look is computed once all inputs are set.
  void classBegin() override { building_ = true; }
  void componentComplete() override {
    building_ = false;
    refresh();
  }

 Q_SIGNALS:
  void inputChanged();
  void environmentChanged();
  void animationChanged();
  void lookChanged();

 protected:
  // Recomputes the outputs; returns the animation the change takes.
  virtual design::Animation recompute() = 0;
  void refresh();
  bool pointingHand_ = false;

 private:
  bool building_ = false;
  QPointer<QQuickItem> item_;
  QPointer<DesignEnvironmentAttached> env_;
  bool enabled_ = true;
  bool hovering_ = false;
  bool focused_ = false;
  bool pressed_ = false;
  int duration_ = 0;
  QEasingCurve easing_;
};

// Parsing of the QML names of a meaning ("today" ...) and tone.
design::Meaning meaningNamed(const QString& name, design::Meaning fallback = design::Meaning::vorn);

class ButtonLook : public vorn::ui::KitLook {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString variant MEMBER variant_ NOTIFY inputChanged)
  Q_PROPERTY(QString meaning MEMBER meaning_ NOTIFY inputChanged)
  Q_PROPERTY(QString tone MEMBER tone_ NOTIFY inputChanged)
  Q_PROPERTY(QString toneMeaning MEMBER toneMeaning_ NOTIFY inputChanged)
  Q_PROPERTY(double diameter MEMBER diameter_ NOTIFY inputChanged)
  Q_PROPERTY(bool raised MEMBER raised_ NOTIFY inputChanged)
  Q_PROPERTY(QString systemImage MEMBER systemImage_ NOTIFY inputChanged)
  Q_PROPERTY(QFont font READ font NOTIFY lookChanged)
  Q_PROPERTY(QFont symbolFont READ symbolFont NOTIFY lookChanged)
  Q_PROPERTY(QString symbol READ symbol NOTIFY lookChanged)
  Q_PROPERTY(bool hasSymbol READ hasSymbol NOTIFY lookChanged)
  Q_PROPERTY(bool isIcon READ isIcon NOTIFY lookChanged)
  Q_PROPERTY(QColor textColor READ textColor NOTIFY lookChanged)
  Q_PROPERTY(QColor fill READ fill NOTIFY lookChanged)
  Q_PROPERTY(double padding READ padding NOTIFY lookChanged)
  Q_PROPERTY(double height READ height NOTIFY lookChanged)
  Q_PROPERTY(double radius READ radius NOTIFY lookChanged)
  Q_PROPERTY(bool glassDisc READ glassDisc NOTIFY lookChanged)
  Q_PROPERTY(QColor discVeil READ discVeil NOTIFY lookChanged)
  Q_PROPERTY(QColor shadowColor READ shadowColor NOTIFY lookChanged)
  Q_PROPERTY(double shadowRadius READ shadowRadius NOTIFY lookChanged)
  Q_PROPERTY(double shadowOffset READ shadowOffset NOTIFY lookChanged)
  Q_PROPERTY(double scale READ scale NOTIFY lookChanged)
  Q_PROPERTY(double opacity READ opacity NOTIFY lookChanged)

 public:
  explicit ButtonLook(QObject* parent = nullptr) : KitLook(parent) { refresh(); }
  QFont font() const { return font_; }
  QFont symbolFont() const { return symbolFont_; }
  QString symbol() const { return symbol_; }
  bool hasSymbol() const { return !symbol_.isEmpty(); }
  bool isIcon() const { return look_.circle; }
  QColor textColor() const { return text_; }
  QColor fill() const { return fill_; }
  double padding() const { return look_.horizontalPadding; }
  double height() const { return look_.height; }
  double radius() const { return look_.height / 2; }
  bool glassDisc() const { return look_.glassDisc; }
  QColor discVeil() const;
  QColor shadowColor() const;
  double shadowRadius() const { return look_.shadowRadius; }
  double shadowOffset() const { return look_.shadowOffsetY; }
  double scale() const { return look_.scale; }
  double opacity() const { return look_.opacity; }

 protected:
  design::Animation recompute() override;

 private:
  QString variant_ = QStringLiteral("primary");
  QString meaning_ = QStringLiteral("vorn");
  QString tone_ = QStringLiteral("secondary");
  QString toneMeaning_ = QStringLiteral("vorn");
  double diameter_ = 30;
  bool raised_ = false;
  QString systemImage_;
  design::ButtonLook look_;
  QFont font_;
  QFont symbolFont_;
  QString symbol_;
  QColor text_;
  QColor fill_;
  bool lastLifted_ = false;
  bool lastPressed_ = false;
};

// The kit's plain pressable: the pointing hand while enabled, the lifted flag for its label, the
// focus ring while it holds keyboard focus, plain Return and Enter on the focused control, and
// `press()` for the screen reader's press action, which presses an enabled control only. While `takesPresses` is false the control
// keeps its enabled look but takes no clicks, keys or press actions and shows the arrow.
class PressableLook : public vorn::ui::KitLook {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool takesPresses READ takesPresses WRITE setTakesPresses NOTIFY inputChanged)
  Q_PROPERTY(bool lifted READ lifted NOTIFY lookChanged)
  Q_PROPERTY(bool ringShown READ ringShown NOTIFY lookChanged)
  Q_PROPERTY(double ringWidth READ ringWidth NOTIFY lookChanged)
  Q_PROPERTY(double ringGap READ ringGap NOTIFY lookChanged)
  Q_PROPERTY(QColor ringColor READ ringColor NOTIFY lookChanged)
 public:
  explicit PressableLook(QObject* parent = nullptr) : KitLook(parent) { refresh(); }
  bool lifted() const { return look_.lifted; }
  bool ringShown() const { return look_.ring.shown; }
  double ringWidth() const { return look_.ring.width; }
  double ringGap() const { return look_.ring.gap; }
  QColor ringColor() const;
  bool takesPresses() const { return takesPresses_; }
  void setTakesPresses(bool on);
  // Emits the item's `clicked` when the item is enabled and takes presses.
  Q_INVOKABLE void press();

 protected:
  design::Animation recompute() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyTakesPresses();

  design::PressableLook look_;
  bool takesPresses_ = true;
  std::optional<bool> applied_;
  QPointer<QQuickItem> filtered_;
};

class LogoButtonLook : public vorn::ui::KitLook {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor fill READ fill NOTIFY lookChanged)
  Q_PROPERTY(double scale READ scale NOTIFY lookChanged)
  Q_PROPERTY(double opacity READ opacity NOTIFY lookChanged)
 public:
  explicit LogoButtonLook(QObject* parent = nullptr) : KitLook(parent) { refresh(); }
  QColor fill() const;
  double scale() const { return look_.scale; }
  double opacity() const { return look_.opacity; }

 protected:
  design::Animation recompute() override;

 private:
  design::LogoButtonLook look_;
  bool lastLifted_ = false;
};

class SwitchLook : public vorn::ui::KitLook {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isOn MEMBER isOn_ NOTIFY inputChanged)
  Q_PROPERTY(QString meaning MEMBER meaning_ NOTIFY inputChanged)
  Q_PROPERTY(bool isBusy MEMBER isBusy_ NOTIFY inputChanged)
  Q_PROPERTY(bool lifted MEMBER lifted_ NOTIFY inputChanged)
  Q_PROPERTY(QColor fill READ fill NOTIFY lookChanged)
  Q_PROPERTY(QColor knob READ knob NOTIFY lookChanged)
  Q_PROPERTY(QColor knobShadow READ knobShadow NOTIFY lookChanged)
  Q_PROPERTY(double knobOffset READ knobOffset NOTIFY lookChanged)
  Q_PROPERTY(double knobScale READ knobScale NOTIFY lookChanged)
  Q_PROPERTY(double opacity READ opacity NOTIFY lookChanged)
  Q_PROPERTY(double textOpacity READ textOpacity NOTIFY lookChanged)
  Q_PROPERTY(QString value READ value NOTIFY lookChanged)
 public:
  explicit SwitchLook(QObject* parent = nullptr) : KitLook(parent) { refresh(); }
  QColor fill() const;
  QColor knob() const;
  QColor knobShadow() const;
  double knobOffset() const { return look_.knobOffset; }
  double knobScale() const { return look_.knobScale; }
  double opacity() const { return look_.opacity; }
  double textOpacity() const { return textOpacity_; }
  QString value() const { return QString::fromUtf8(design::onOffValue(isOn_).data()); }

 protected:
  design::Animation recompute() override;

 private:
  bool isOn_ = false;
  QString meaning_;
  bool isBusy_ = false;
  bool lifted_ = false;
  design::SwitchTrackLook look_;
  double textOpacity_ = 1;
  bool lastOn_ = false;
  bool lastLit_ = false;
  bool first_ = true;
};

class BandLook : public vorn::ui::KitLook {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isOn MEMBER isOn_ NOTIFY inputChanged)
  Q_PROPERTY(QString meaning MEMBER meaning_ NOTIFY inputChanged)
  Q_PROPERTY(QString glyph MEMBER glyph_ NOTIFY inputChanged)
  Q_PROPERTY(bool isLeaning MEMBER isLeaning_ NOTIFY inputChanged)
  Q_PROPERTY(bool isPreparing MEMBER isPreparing_ NOTIFY inputChanged)
  Q_PROPERTY(bool isBusy MEMBER isBusy_ NOTIFY inputChanged)
  Q_PROPERTY(QColor fill READ fill NOTIFY lookChanged)
  Q_PROPERTY(QColor trackFill READ trackFill NOTIFY lookChanged)
  Q_PROPERTY(QColor titleColor READ titleColor NOTIFY lookChanged)
  Q_PROPERTY(QColor knobGlyph READ knobGlyph NOTIFY lookChanged)
  Q_PROPERTY(double knobOffset READ knobOffset NOTIFY lookChanged)
  Q_PROPERTY(double openness READ openness NOTIFY lookChanged)
  Q_PROPERTY(bool isEye READ isEye NOTIFY lookChanged)
  Q_PROPERTY(QString bookmarkSymbol READ bookmarkSymbol NOTIFY lookChanged)
  Q_PROPERTY(bool breathing READ breathing NOTIFY lookChanged)
  Q_PROPERTY(double pressScale READ pressScale NOTIFY lookChanged)
  Q_PROPERTY(double opacity READ opacity NOTIFY lookChanged)
  Q_PROPERTY(QString value READ value NOTIFY lookChanged)
  Q_PROPERTY(int opennessDuration READ opennessDuration NOTIFY lookChanged)
  Q_PROPERTY(QEasingCurve opennessEasing READ opennessEasing NOTIFY lookChanged)
 public:
  explicit BandLook(QObject* parent = nullptr) : KitLook(parent) { refresh(); }
  QColor fill() const;
  QColor trackFill() const;
  QColor titleColor() const;
  QColor knobGlyph() const;
  double knobOffset() const { return look_.knobOffset; }
  double openness() const { return look_.openness; }
  bool isEye() const { return glyph_ != QLatin1String("bookmark"); }
  QString bookmarkSymbol() const { return QString::fromStdString(look_.bookmarkSymbol); }
  bool breathing() const { return look_.breathing && onScreen(); }
  double pressScale() const { return look_.pressScale; }
  double opacity() const { return look_.opacity; }
  QString value() const { return QString::fromUtf8(design::onOffValue(isOn_).data()); }
  int opennessDuration() const;
  QEasingCurve opennessEasing() const;

 protected:
  design::Animation recompute() override;

 private:
  bool isOn_ = false;
  QString meaning_ = QStringLiteral("stopReading");
  QString glyph_ = QStringLiteral("eye");
  bool isLeaning_ = false;
  bool isPreparing_ = false;
  bool isBusy_ = false;
  design::BandLook look_;
  bool lastOn_ = false;
  bool lastLeaning_ = false;
  bool lastLit_ = false;
  bool first_ = true;
};

class MarkToggleLook : public vorn::ui::KitLook {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isOn MEMBER isOn_ NOTIFY inputChanged)
  Q_PROPERTY(QString meaning MEMBER meaning_ NOTIFY inputChanged)
  Q_PROPERTY(double spin MEMBER spin_ NOTIFY inputChanged)
  Q_PROPERTY(QColor ink READ ink NOTIFY lookChanged)
  Q_PROPERTY(QColor fill READ fill NOTIFY lookChanged)
  Q_PROPERTY(double rotation READ rotation NOTIFY lookChanged)
  Q_PROPERTY(double scale READ scale NOTIFY lookChanged)
  Q_PROPERTY(double opacity READ opacity NOTIFY lookChanged)
 public:
  explicit MarkToggleLook(QObject* parent = nullptr) : KitLook(parent) { refresh(); }
  QColor ink() const;
  QColor fill() const;
  double rotation() const { return look_.rotation; }
  double scale() const { return look_.scale; }
  double opacity() const { return look_.opacity; }

 protected:
  design::Animation recompute() override;

 private:
  bool isOn_ = false;
  QString meaning_ = QStringLiteral("important");
  double spin_ = 0;
  design::MarkToggleLook look_;
  bool lastOn_ = false;
  bool lastLifted_ = false;
  bool first_ = true;
};

class TextFieldLook : public vorn::ui::KitLook {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text MEMBER text_ NOTIFY inputChanged)
  Q_PROPERTY(QString prompt MEMBER prompt_ NOTIFY inputChanged)
  Q_PROPERTY(QString reading MEMBER reading_ NOTIFY inputChanged)
  Q_PROPERTY(QString readingMeaning MEMBER readingMeaning_ NOTIFY inputChanged)
  Q_PROPERTY(bool multiline MEMBER multiline_ NOTIFY inputChanged)
  Q_PROPERTY(bool isDisabled MEMBER isDisabled_ NOTIFY inputChanged)
  Q_PROPERTY(QColor fill READ fill NOTIFY lookChanged)
  Q_PROPERTY(double opacity READ opacity NOTIFY lookChanged)
  Q_PROPERTY(bool promptShown READ promptShown NOTIFY lookChanged)
  Q_PROPERTY(bool readingShown READ readingShown NOTIFY lookChanged)
  Q_PROPERTY(QColor readingColor READ readingColor NOTIFY lookChanged)
  Q_PROPERTY(QString readingLabel READ readingLabel NOTIFY lookChanged)
  Q_PROPERTY(QString heldReading READ heldReading NOTIFY lookChanged)
  Q_PROPERTY(bool openEditor READ openEditor NOTIFY lookChanged)
  Q_PROPERTY(QString editedText READ editedText NOTIFY edited)
 public:
  explicit TextFieldLook(QObject* parent = nullptr) : KitLook(parent) { refresh(); }
  QColor fill() const;
  double opacity() const { return look_.opacity; }
  bool promptShown() const { return look_.promptShown; }
  bool readingShown() const { return look_.readingShown; }
  QColor readingColor() const;
  QString readingLabel() const { return QStringLiteral("Vorn reads: ") + reading_; }
  // The reading to draw: the current one, or the last one given while it leaves.
  QString heldReading() const { return heldReading_; }
  bool openEditor() const { return look_.openEditor; }
  // The multi-line editor's text changed to `shown` while the caller's is `callers`: a change
  // the caller made itself is no edit; any other is the user's, emitted as `edited`.
  Q_INVOKABLE void editorChanged(const QString& shown, const QString& callers);
  QString editedText() const { return editedText_; }

 Q_SIGNALS:
  void edited();

 protected:
  design::Animation recompute() override;

 private:
  QString text_;
  QString prompt_;
  QString reading_;
  QString readingMeaning_;
  bool multiline_ = false;
  bool isDisabled_ = false;
  design::TextFieldLook look_;
  bool lastLit_ = false;
  QString lastReading_;
  QString heldReading_;
  QString editedText_;
};

}  // namespace vorn::ui
