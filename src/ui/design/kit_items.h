#pragma once
// The kit's stateful helpers for QML: the mascot's painted figure, the list sheet's measured
// heights, the minute clock, a view's Escape handler and open-editor mark, the text field's
// focus requests and the line spacing of selectable texts.

#include <QDateTime>
#include <QObject>
#include <QPainterPath>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QTextDocument>

#include <memory>
#include <optional>

#include "design/looks.h"
#include "design/mascot.h"
#include "design/minute_clock.h"
#include "design/path.h"
#include "design/window_objects.h"
#include "runtime/signal.h"
#include "ui/design/design_environment.h"

namespace vorn::ui {

QPainterPath toPainterPath(const design::Path& path);

// The mascot at one moment: the still face, or the moving pose at `time` seconds. A new mood
// cross-fades in over the one before while `fade` runs from 0 to 1 (`moodReplaced`, a change after
// the figure was first shown, starts it). A figure not `shown` takes a new mood whole: no fade.
class ZuduviFigure : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double size MEMBER size_ NOTIFY changed)
  Q_PROPERTY(QString mood READ mood WRITE setMood NOTIFY moodChanged)
  Q_PROPERTY(bool moving MEMBER moving_ NOTIFY changed)
  Q_PROPERTY(double time MEMBER time_ NOTIFY changed)
  Q_PROPERTY(double fade MEMBER fade_ NOTIFY changed)
  Q_PROPERTY(bool shown MEMBER shown_ NOTIFY shownChanged)
  Q_PROPERTY(double margin READ margin NOTIFY changed)
 public:
  explicit ZuduviFigure(QQuickItem* parent = nullptr);
  QString mood() const { return mood_; }
  void setMood(const QString& mood);
  double margin() const;
  void paint(QPainter* painter) override;
 Q_SIGNALS:
  void changed();
  void moodChanged();
  void moodReplaced();
  void shownChanged();

 private:
  void paintMood(QPainter* painter, design::ZuduviMood mood);

  double size_ = 28;
  QString mood_ = QStringLiteral("idle");
  QString previous_;
  bool moving_ = false;
  double time_ = 0;
  double fade_ = 1;
  bool shown_ = true;
};

class ListSheetLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double maxHeight MEMBER maxHeight_ NOTIFY changed)
  Q_PROPERTY(double headerHeight MEMBER headerHeight_ NOTIFY changed)
  Q_PROPERTY(double measuredContentHeight READ measuredContentHeight WRITE setMeasuredContentHeight NOTIFY changed)
  Q_PROPERTY(bool hasListHeight READ hasListHeight NOTIFY changed)
  Q_PROPERTY(double listHeight READ listHeight NOTIFY changed)
  // The rows' delegate when they are built lazily from a model; none: the sheet's children.
  Q_PROPERTY(bool lazy READ lazy NOTIFY changed)
  Q_PROPERTY(QObject* delegate READ delegate WRITE setDelegate NOTIFY changed)
 public:
  explicit ListSheetLook(QObject* parent = nullptr) : QObject(parent) {}
  bool lazy() const { return delegate_ != nullptr; }
  // The lazy list's content height, reported as its view lays rows out (a binding would loop
  // through the view's own height); the binding of measuredContentHeight then counts for nothing.
  Q_INVOKABLE void measureLazy(double measured);
  QObject* delegate() const { return delegate_; }
  void setDelegate(QObject* delegate) {
    if (delegate == delegate_) return;
    delegate_ = delegate;
    Q_EMIT changed();
  }
  double measuredContentHeight() const { return stored_; }
  void setMeasuredContentHeight(double measured);
  bool hasListHeight() const;
  double listHeight() const;
 Q_SIGNALS:
  void changed();

 private:
  double maxHeight_ = 0;
  double headerHeight_ = 0;
  double stored_ = 0;
  QPointer<QObject> delegate_;
};

// Publishes the current minute to the subtree of `item` (DesignEnvironment.minute), paused
// while the window is off screen and absent while `vornNow` is set.
class MinuteClockBinding : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_NAMED_ELEMENT(MinuteClock)
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
 public:
  explicit MinuteClockBinding(QObject* parent = nullptr);
  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);
  void classBegin() override {}
  void componentComplete() override { sync(); }
  // Whether it waits for the next minute (not while off screen).
  bool ticking() const { return clock_ && clock_->ticking(); }
 Q_SIGNALS:
  void itemChanged();

 private:
  void sync();
  void publish();
  QPointer<QQuickItem> item_;
  QPointer<DesignEnvironmentAttached> env_;
  std::unique_ptr<design::MinuteClock> clock_;
  Connection minute_;
};

// While `item` is live (in the window, visible, shown and on screen), offers Escape first to
// this view: `escaped` runs when `focused` and `offered`, and the key is taken when `consumes`
// holds after it. A view leaving (a page fading out, an item its loader has let go and not yet
// deleted) takes no Escape.
class EscapeHandler : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QQuickItem* item MEMBER item_ NOTIFY changed)
  Q_PROPERTY(bool focused MEMBER focused_ NOTIFY changed)
  Q_PROPERTY(bool offered MEMBER offered_ NOTIFY changed)
  Q_PROPERTY(bool consumes MEMBER consumes_ NOTIFY changed)
  Q_PROPERTY(bool registered READ registered NOTIFY changed)
 public:
  explicit EscapeHandler(QObject* parent = nullptr) : QObject(parent) {}
  ~EscapeHandler() override;
  void classBegin() override {}
  void componentComplete() override;
  bool registered() const { return token_.has_value(); }
 Q_SIGNALS:
  void changed();
  void escaped();

 private:
  bool live() const;

  QPointer<QQuickItem> item_;
  bool focused_ = false;
  bool offered_ = false;
  bool consumes_ = true;
  QPointer<EscapeStackHandle> stack_;
  std::optional<design::EscapeToken> token_;
};

// Counts the view as an open editor in the environment's editing set while `active`.
class EditorMark : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QQuickItem* item MEMBER item_ NOTIFY changed)
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY changed)
 public:
  explicit EditorMark(QObject* parent = nullptr) : QObject(parent), id_(design::EditingSet::newId()) {}
  ~EditorMark() override;
  void classBegin() override {}
  void componentComplete() override;
  bool active() const { return active_; }
  void setActive(bool active);
 Q_SIGNALS:
  void changed();

 private:
  void apply();
  QPointer<QQuickItem> item_;
  bool active_ = false;
  bool complete_ = false;
  design::EditorId id_;
  QPointer<EditingSetHandle> set_;
};

// Asks for focus for `item` when shown (at once, or when a hidden item first shows): on the next
// turn, and again after 0.3 s unless the item or something inside it has it, it is hidden again,
// Tab or Shift+Tab has moved the focus meanwhile, or another editable text input holds the keyboard.
class FocusRequest : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QQuickItem* item MEMBER item_ NOTIFY changed)
  Q_PROPERTY(bool enabled MEMBER enabled_ NOTIFY changed)
 public:
  explicit FocusRequest(QObject* parent = nullptr) : QObject(parent) {}
  ~FocusRequest() override;
  void classBegin() override {}
  void componentComplete() override;
  // Whether the application's focus object is an editable text input.
  static bool editableTextHasFocus();
  // How many requests have yet to make their asks (the keyboard may still move by them).
  static int pendingAsks();
 Q_SIGNALS:
  void changed();

 private:
  void ask();
  void setPending(bool pending);

  QPointer<QQuickItem> item_;
  bool enabled_ = false;
  QMetaObject::Connection appear_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  TimerHandle later_;
  bool pending_ = false;
};

// `blurred` on each loss of focus after a first focus.
class BlurTrackerObject : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(BlurTracker)
  Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY focusedChanged)
 public:
  explicit BlurTrackerObject(QObject* parent = nullptr) : QObject(parent) {}
  bool focused() const { return focused_; }
  void setFocused(bool focused);
 Q_SIGNALS:
  void focusedChanged();
  void blurred();

 private:
  bool focused_ = false;
  design::BlurTracker tracker_;
};

// Left and Right on `item` step a choice of `count` from `current`, wrapping; a selection that
// matches nothing leaves the key to the views behind.
// The shown, enabled buttons under `item`, in order, also inside the items that wrap them.
std::vector<QQuickItem*> shownButtonsIn(QQuickItem* item);

class ArrowSteps : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY changed)
  Q_PROPERTY(int current MEMBER current_ NOTIFY changed)
  Q_PROPERTY(int count MEMBER count_ NOTIFY changed)
  Q_PROPERTY(int chosenIndex READ chosenIndex NOTIFY stepped)
 public:
  explicit ArrowSteps(QObject* parent = nullptr) : QObject(parent) {}
  int chosenIndex() const { return chosen_; }
  // A click on a segment: chooses it unless it is already the current one.
  Q_INVOKABLE void choose(int index);
  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);
  bool eventFilter(QObject* watched, QEvent* event) override;
 Q_SIGNALS:
  void changed();
  // A new position was chosen (never the current one): `chosenIndex`.
  void stepped();

 private:
  QPointer<QQuickItem> item_;
  int chosen_ = -1;
  int current_ = -1;
  int count_ = 0;
};

// The keys of a menu's entries (the shown, enabled buttons under `item`, in order): `enter`
// puts the focus on the marked entry (`spokenChecked`), else the first; Up and Down move it to
// the previous and next entry, wrapping.
class MenuKeys : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY changed)
 public:
  explicit MenuKeys(QObject* parent = nullptr) : QObject(parent) {}
  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);
  Q_INVOKABLE void enter();
  bool eventFilter(QObject* watched, QEvent* event) override;
 Q_SIGNALS:
  void changed();

 private:
  std::vector<QQuickItem*> entries() const;
  QPointer<QQuickItem> item_;
};

// Return on a text input: single-line submits; multi-line submits only with Ctrl held and a
// submit offered (the key is then consumed), else the editor gets it. Tab and Shift+Tab (with or
// without Ctrl) move on through the Tab chain and never type a tab.
class SubmitKeys : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY changed)
  Q_PROPERTY(bool multiline MEMBER multiline_ NOTIFY changed)
  Q_PROPERTY(bool offersSubmit MEMBER offersSubmit_ NOTIFY changed)
 public:
  explicit SubmitKeys(QObject* parent = nullptr) : QObject(parent) {}
  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);
  bool eventFilter(QObject* watched, QEvent* event) override;
 Q_SIGNALS:
  void changed();
  void submitted();

 private:
  QPointer<QQuickItem> item_;
  bool multiline_ = false;
  bool offersSubmit_ = false;
};

// Extra room between the lines of a TextEdit's document (`item`), on top of the face's own line
// height: the selectable texts keep their plain text and still take the kit's line spacing.
class TextLineSpacing : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY changed)
  Q_PROPERTY(qreal extra READ extra WRITE setExtra NOTIFY changed)
 public:
  explicit TextLineSpacing(QObject* parent = nullptr) : QObject(parent) {}
  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);
  qreal extra() const { return extra_; }
  void setExtra(qreal extra);
 Q_SIGNALS:
  void changed();

 private:
  void apply();

  QPointer<QQuickItem> item_;
  QPointer<QTextDocument> document_;
  qreal extra_ = 0;
  bool applying_ = false;
};

// One line of text with monospaced digits: each ASCII digit stands centred in a cell as wide as
// the font's widest digit, so times in a column line up (Qt 6.4 fonts cannot be asked for their
// tabular figures). Leading- or trailing-aligned in its width; a line wider than its width is cut
// at the far end from its alignment with an ellipsis.
class DigitText : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
  Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY changed)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
  Q_PROPERTY(bool trailing READ trailing WRITE setTrailing NOTIFY changed)
  Q_PROPERTY(bool truncated READ truncated NOTIFY changed)
  Q_PROPERTY(double digitWidth READ digitWidth NOTIFY changed)
 public:
  explicit DigitText(QQuickItem* parent = nullptr);
  QString text() const { return text_; }
  void setText(const QString& text);
  QFont font() const { return font_; }
  void setFont(const QFont& font);
  QColor color() const { return color_; }
  void setColor(const QColor& color);
  bool trailing() const { return trailing_; }
  void setTrailing(bool on);
  bool truncated() const { return width() + 0.5 < lineWidth_; }
  double digitWidth() const { return digit_; }
  void paint(QPainter* painter) override;
 Q_SIGNALS:
  void changed();

 protected:
  void geometryChange(const QRectF& now, const QRectF& before) override;

 private:
  void measure();

  QString text_;
  QFont font_;
  QColor color_ = Qt::white;
  bool trailing_ = false;
  double digit_ = 0;
  double lineWidth_ = 0;
};

// Keeps content present while it is shown or still fading out (`fading`), and lets it go on the
// next turn of the event loop once neither holds: a loader inside is not torn down from within
// the animation that faded it. Before it lets go, the engine finishes every object it is still
// making a part at a time (a list's rows beyond the visible ones): a view whose context goes while
// one of its rows is half made takes the engine down with it.
//
//   FadeHold { id: hold; shown: page.shows; fading: Rules.showing(page.opacity) }
//   Loader { active: hold.present }
// Makes at once whatever the engine of `inEngineOf` is still making over several frames.
void finishPendingCreations(QObject* inEngineOf);

class FadeHold : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY changed)
  Q_PROPERTY(bool fading READ fading WRITE setFading NOTIFY changed)
  Q_PROPERTY(bool present READ present NOTIFY changed)
 public:
  explicit FadeHold(QObject* parent = nullptr) : QObject(parent) {}
  bool shown() const { return shown_; }
  void setShown(bool on);
  bool fading() const { return fading_; }
  void setFading(bool on);
  bool present() const { return present_; }
 Q_SIGNALS:
  void changed();

 private:
  void follow();

  bool shown_ = false;
  bool fading_ = false;
  bool present_ = false;
  bool posted_ = false;
};

}  // namespace vorn::ui
