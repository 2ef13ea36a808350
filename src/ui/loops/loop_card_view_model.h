#pragma once
// One home loop card: the look of the Qt-free card rules for its loop and state, and the card's
// actions. Made and updated by the loops column (kept by loop id while the loop is listed);
// QML reports hover, focus, presses and keys.
//
//   LoopCard { card: column.card(model.id) }

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "runtime/followed.h"
#include "surfaces/loops/lead_move.h"
#include "ui/loops/loops_looks.h"
#include "surfaces/loops/loop_card.h"
#include "surfaces/loops/loop_looks.h"
#include "surfaces/loops/loops_column.h"

namespace vorn::ui {

class LoopCardViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the loops column")
  Q_PROPERTY(QString loopID READ loopID NOTIFY changed)
  Q_PROPERTY(bool open READ open NOTIFY changed)
  Q_PROPERTY(bool isAside READ isAside NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(bool titleStruck READ titleStruck NOTIFY changed)
  Q_PROPERTY(QColor titleColor READ titleColor NOTIFY changed)
  Q_PROPERTY(QColor strikeColor READ strikeColor CONSTANT)
  Q_PROPERTY(qreal titleSize READ titleSize NOTIFY changed)
  Q_PROPERTY(QFont titleFont READ titleFont NOTIFY changed)
  Q_PROPERTY(QFont calloutFont READ calloutFont CONSTANT)
  Q_PROPERTY(QFont captionFont READ captionFont CONSTANT)
  Q_PROPERTY(bool titleMedium READ titleMedium NOTIFY changed)
  Q_PROPERTY(QString secondLine READ secondLine NOTIFY changed)
  Q_PROPERTY(bool showsSecondLine READ showsSecondLine NOTIFY changed)
  Q_PROPERTY(bool showsDueRow READ showsDueRow NOTIFY changed)
  Q_PROPERTY(bool showsDueLine READ showsDueLine NOTIFY changed)
  Q_PROPERTY(QString dueWord READ dueWord CONSTANT)
  Q_PROPERTY(QString dueText READ dueText NOTIFY changed)
  Q_PROPERTY(QColor dueColor READ dueColor NOTIFY changed)
  Q_PROPERTY(bool showsTag READ showsTag NOTIFY changed)
  Q_PROPERTY(QString tagName READ tagName NOTIFY changed)
  Q_PROPERTY(int tagTint READ tagTint NOTIFY changed)
  Q_PROPERTY(QString asideTagName READ asideTagName NOTIFY changed)
  Q_PROPERTY(QString quietVariant READ quietVariant CONSTANT)
  // The item whose keys the card takes (Return, Space, d, l).
  Q_PROPERTY(QObject* keys READ keys WRITE setKeys NOTIFY changed)
  Q_PROPERTY(QColor fill READ fill NOTIFY changed)
  Q_PROPERTY(qreal cardOpacity READ cardOpacity NOTIFY changed)
  Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
  Q_PROPERTY(bool showsLead READ showsLead NOTIFY changed)
  Q_PROPERTY(QString leadTitle READ leadTitle NOTIFY changed)
  Q_PROPERTY(bool showsNudge READ showsNudge NOTIFY changed)
  Q_PROPERTY(QString nudgeTitle READ nudgeTitle CONSTANT)
  Q_PROPERTY(QString laterTitle READ laterTitle CONSTANT)
  Q_PROPERTY(QString reopenTitle READ reopenTitle CONSTANT)
  Q_PROPERTY(qreal quickSpacing READ quickSpacing NOTIFY changed)
  Q_PROPERTY(qreal quickOpacity READ quickOpacity NOTIFY changed)
  Q_PROPERTY(bool quickTakesInput READ quickTakesInput NOTIFY changed)
  Q_PROPERTY(bool showsDone READ showsDone NOTIFY changed)
  Q_PROPERTY(bool showsDismiss READ showsDismiss NOTIFY changed)
  Q_PROPERTY(qreal dismissOpacity READ dismissOpacity NOTIFY changed)
  Q_PROPERTY(bool dismissTakesInput READ dismissTakesInput NOTIFY changed)
  Q_PROPERTY(bool showsReopen READ showsReopen NOTIFY changed)
  Q_PROPERTY(bool leavingDone READ leavingDone NOTIFY changed)
  Q_PROPERTY(bool leavingDismissed READ leavingDismissed NOTIFY changed)
  Q_PROPERTY(QString doneLabel READ doneLabel NOTIFY changed)
  Q_PROPERTY(QString dismissLabel READ dismissLabel NOTIFY changed)
  Q_PROPERTY(QString laterLabel READ laterLabel NOTIFY changed)
  Q_PROPERTY(QString spoken READ spoken NOTIFY changed)
  // The tour's first loop: its card and controls are the tour's loop targets.
  Q_PROPERTY(bool isFirst READ isFirst NOTIFY changed)
  Q_PROPERTY(QStringList namedActions READ namedActions NOTIFY changed)
  // The face.
  Q_PROPERTY(bool faceIsAvatar READ faceIsAvatar NOTIFY changed)
  Q_PROPERTY(bool faceIsGroupMark READ faceIsGroupMark NOTIFY changed)
  Q_PROPERTY(bool faceIsStack READ faceIsStack NOTIFY changed)
  Q_PROPERTY(QString faceName READ faceName NOTIFY changed)
  Q_PROPERTY(QString facePhoto READ facePhoto NOTIFY changed)
  Q_PROPERTY(QString faceGroup READ faceGroup NOTIFY changed)
  Q_PROPERTY(QString faceGroupPhoto READ faceGroupPhoto NOTIFY changed)
  Q_PROPERTY(qreal faceInner READ faceInner NOTIFY changed)
  Q_PROPERTY(bool faceIsButton READ faceIsButton NOTIFY changed)
  Q_PROPERTY(QString faceSpoken READ faceSpoken NOTIFY changed)
  // Reported by the view.
  Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY changed)
  Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY changed)
  Q_PROPERTY(bool forceHover READ forceHover WRITE setForceHover NOTIFY changed)
  Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY changed)
  // Lifting: the snappy spring; leaving: the bouncy one; the reduced ease under reduce motion.
  Q_PROPERTY(int liftDuration READ liftDuration NOTIFY changed)
  Q_PROPERTY(QEasingCurve liftEasing READ liftEasing NOTIFY changed)
  Q_PROPERTY(int leaveDuration READ leaveDuration NOTIFY changed)
  Q_PROPERTY(QEasingCurve leaveEasing READ leaveEasing NOTIFY changed)
  Q_PROPERTY(vorn::ui::LoopCardMetrics* metrics READ metrics CONSTANT)

 public:
  using Style = surfaces::loops::LoopCardStyle;
  struct Parts {
    const surfaces::loops::LoopsSources* sources = nullptr;
    surfaces::loops::LoopLeaves* leaves = nullptr;
    const surfaces::loops::LeadMoves* moves = nullptr;
    // Told when the card's item takes or loses the keyboard, and of Up (-1) and Down (+1).
    std::function<void(const std::string&, bool)> onFocus;
    std::function<bool(const std::string&, int)> onStep;
  };

  LoopCardViewModel(Parts parts, QObject* parent = nullptr);

  // A new row, lead move, first-card mark or time.
  // The face, photo and number tag are read through the column's reads, so it follows them.
  // revision: the items store's stamp of the row (0: none); a row with the stamp the card took
  // last is the same row, kept without comparing it.
  void update(const api::CommitmentRow& row, Style style, std::optional<surfaces::loops::LeadMove> lead,
              bool isFirst, surfaces::items::Instant now, const design::WhenFormatter& formatter,
              const Reads& reads, std::uint64_t revision = 0);
  // The leaves or the busy set changed.
  void refresh();

  QString loopID() const { return QString::fromStdString(inputs_.row.id); }
  bool isFirst() const { return inputs_.isFirst; }
  bool open() const { return look_.open; }
  bool isAside() const { return inputs_.style == Style::aside; }
  QString title() const { return QString::fromStdString(look_.title); }
  bool titleStruck() const { return look_.titleStruck; }
  QColor titleColor() const;
  QColor strikeColor() const;
  qreal titleSize() const { return look_.titleSize; }
  bool titleMedium() const { return look_.titleMedium; }
  QFont titleFont() const;
  QFont calloutFont() const;
  QFont captionFont() const;
  QString secondLine() const { return QString::fromStdString(look_.secondLine.value_or("")); }
  // The line under the title; on an aside card also for its number tag alone.
  bool showsSecondLine() const { return look_.secondLine.has_value() || !asideTagName().isEmpty(); }
  bool showsDueRow() const { return look_.showsDueRow; }
  bool showsDueLine() const { return look_.dueLine.has_value(); }
  QString dueWord() const { return QStringLiteral("Due"); }
  QString dueText() const { return dueText_; }
  QColor dueColor() const;
  bool showsTag() const { return look_.numberTag.has_value() && !isAside(); }
  QString asideTagName() const { return isAside() ? tagName() : QString(); }
  QString quietVariant() const { return QStringLiteral("quiet"); }
  QObject* keys() const { return keys_; }
  void setKeys(QObject* item);
  bool eventFilter(QObject* watched, QEvent* event) override;
  QString tagName() const { return look_.numberTag ? QString::fromStdString(look_.numberTag->name) : QString(); }
  int tagTint() const { return look_.numberTag ? static_cast<int>(look_.numberTag->tint) : 0; }
  QColor fill() const;
  qreal cardOpacity() const { return look_.opacity; }
  bool enabled() const { return look_.enabled; }
  bool showsLead() const { return look_.leadTitle.has_value(); }
  QString leadTitle() const { return QString::fromStdString(look_.leadTitle.value_or("")); }
  bool showsNudge() const { return look_.showsNudge; }
  QString nudgeTitle() const { return QStringLiteral("Nudge"); }
  QString laterTitle() const { return QStringLiteral("Later"); }
  QString reopenTitle() const { return QStringLiteral("Reopen"); }
  qreal quickSpacing() const { return look_.quickSpacing; }
  qreal quickOpacity() const { return look_.quickOpacity; }
  bool quickTakesInput() const { return look_.quickTakesInput; }
  bool showsDone() const { return look_.showsDone; }
  bool showsDismiss() const { return look_.showsDismiss; }
  qreal dismissOpacity() const { return look_.dismissOpacity; }
  bool dismissTakesInput() const { return look_.dismissTakesInput; }
  bool showsReopen() const { return look_.showsReopen; }
  bool leavingDone() const { return state_.leaving == surfaces::loops::Leaving::done; }
  bool leavingDismissed() const { return state_.leaving == surfaces::loops::Leaving::dismissed; }
  QString doneLabel() const { return QString::fromStdString(look_.doneLabel); }
  QString dismissLabel() const { return QString::fromStdString(look_.dismissLabel); }
  QString laterLabel() const { return QString::fromStdString(look_.laterLabel); }
  QString spoken() const { return QString::fromStdString(look_.spoken); }
  QStringList namedActions() const;
  LoopCardMetrics* metrics() { return &metrics_; }
  bool faceIsAvatar() const { return face_.kind == surfaces::loops::FaceDrawing::Kind::avatar; }
  bool faceIsGroupMark() const { return face_.kind == surfaces::loops::FaceDrawing::Kind::groupMark; }
  bool faceIsStack() const { return face_.kind == surfaces::loops::FaceDrawing::Kind::groupStack; }
  QString faceName() const { return QString::fromStdString(face_.name); }
  QString facePhoto() const { return QString::fromStdString(face_.photo.value_or("")); }
  QString faceGroup() const { return QString::fromStdString(face_.group.value_or("")); }
  QString faceGroupPhoto() const { return QString::fromStdString(face_.groupPhoto.value_or("")); }
  qreal faceInner() const { return face_.innerSize; }
  bool faceIsButton() const { return face_.isButton; }
  QString faceSpoken() const { return QString::fromStdString(face_.spoken); }
  bool hovering() const { return hovering_; }
  void setHovering(bool hovering);
  bool focused() const { return focused_; }
  void setFocused(bool focused);
  bool forceHover() const { return forceHover_; }
  void setForceHover(bool force);
  bool reduceMotion() const { return reduceMotion_; }
  void setReduceMotion(bool reduce);
  int liftDuration() const;
  QEasingCurve liftEasing() const;
  int leaveDuration() const;
  QEasingCurve leaveEasing() const;

  Q_INVOKABLE void openCard();
  Q_INVOKABLE void openLater();
  Q_INVOKABLE void done();
  Q_INVOKABLE void dismiss();
  Q_INVOKABLE void reopen();
  Q_INVOKABLE void nudge();
  Q_INVOKABLE void lead();
  Q_INVOKABLE void openProfile();
  // A named accessibility action.
  Q_INVOKABLE void perform(const QString& action);
  // The named accessibility action at that place of namedActions.
  Q_INVOKABLE void performAt(int index) { perform(namedActions().value(index)); }
  // A key press while focused; true when the card handled it.
  Q_INVOKABLE bool key(const QString& text, int modifiers);
  // The card became visible again.
  Q_INVOKABLE void shown();
  // Gives the card's item the keyboard (the column's focus moves).
  void takeFocus();
  // A view shows the card: it takes the item's keys and the environment's forced hover and
  // reduced motion.
  Q_INVOKABLE void attach(QObject* item, bool forceHover, bool reduceMotion);

 Q_SIGNALS:
  void changed();

 private:
  void recompute();

  Parts parts_;
  surfaces::loops::LoopCardInputs inputs_;
  std::uint64_t revision_ = 0;  // the store's stamp of inputs_.row, 0 when unknown
  surfaces::loops::LoopCardState state_;
  surfaces::loops::LoopCardLook look_;
  surfaces::loops::FaceDrawing face_;
  std::optional<surfaces::loops::LeadMove> lead_;
  std::optional<design::WhenFormatter> formatter_;
  surfaces::items::Instant now_{};
  QString dueText_;
  LoopCardMetrics metrics_;
  QPointer<QObject> keys_;
  bool hovering_ = false;
  bool focused_ = false;
  bool forceHover_ = false;
  bool reduceMotion_ = false;
  // What the card reads itself (the busy loops); the column hands it the rest.
  Follows reads_{[this] { recompute(); }};
};

}  // namespace vorn::ui
