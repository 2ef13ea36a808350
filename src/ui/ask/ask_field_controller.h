#pragma once
// The ask field's logic, installed on its TextEdit as an event filter: keys go to the ask model,
// then to the bar's owner, and only then to the TextEdit; every edit is held to the 4000
// characters; the text follows the model both ways (never during a composition); the height
// grows to the maximum; focus requests of the model take the keyboard and hold it for 1.5 s.
//
//   AskFieldController { item: edit; flickable: flick; bar: root.bar; font: edit.font
//                        width: flick.width; maximum: root.bar.fieldMaxHeight; takesFocus: root.enabled }

#include <QFont>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "runtime/clock.h"
#include "surfaces/ask/ask_field_rules.h"
#include "ui/ask/ask_bar_view_model.h"
#include "ui/bridge/view_model_scope.h"

class QQuickWindow;

namespace vorn::ui {

class AskFieldController : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
  Q_PROPERTY(QQuickItem* flickable MEMBER flickable_ NOTIFY itemChanged)
  Q_PROPERTY(vorn::ui::AskBarViewModel* bar READ bar WRITE setBar NOTIFY barChanged)
  Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY heightChanged)
  Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY heightChanged)
  Q_PROPERTY(qreal maximum READ maximum WRITE setMaximum NOTIFY heightChanged)
  Q_PROPERTY(bool takesFocus READ takesFocus WRITE setTakesFocus NOTIFY takesFocusChanged)
  Q_PROPERTY(qreal fieldHeight READ fieldHeight NOTIFY heightChanged)
  Q_PROPERTY(bool scrolls READ scrolls NOTIFY heightChanged)
  Q_PROPERTY(qreal inset READ inset CONSTANT)
  Q_PROPERTY(QString accessibleName READ accessibleName CONSTANT)

 public:
  explicit AskFieldController(QObject* parent = nullptr);
  ~AskFieldController() override;

  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);
  AskBarViewModel* bar() const { return bar_; }
  void setBar(AskBarViewModel* bar);
  QFont font() const { return font_; }
  void setFont(const QFont& font);
  qreal width() const { return width_; }
  void setWidth(qreal width);
  qreal maximum() const { return maximum_; }
  void setMaximum(qreal maximum);
  bool takesFocus() const { return takesFocus_; }
  void setTakesFocus(bool takes);
  qreal fieldHeight() const { return height_.height; }
  bool scrolls() const { return height_.scrolls; }
  qreal inset() const { return surfaces::fieldVerticalInset; }
  QString accessibleName() const { return QStringLiteral("Ask Vorn"); }

  // The field takes the keyboard and holds it for a while (the model's focus requests).
  // Shown to the user: a field on a hidden or fading part (the conversation's composer at home)
  // takes no keyboard, so the one the user sees does.
  bool live() const;
  void takeKeyboard();
  // Takes the keyboard back if it was lost shortly after a request.
  void holdKeyboard();
  // A field that comes into view while the keyboard rests on nothing shown and named (the
  // home's field faded out under the conversation a question opened) takes the keyboard.
  void liveMayHaveChanged();

  void classBegin() override {}
  void componentComplete() override;

 Q_SIGNALS:
  void itemChanged();
  void barChanged();
  void heightChanged();
  void takesFocusChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private Q_SLOTS:
  void fieldTextChanged();
  void compositionChanged();
  void caretMoved();

 private:
  QString fieldText() const;
  bool composing() const;
  void connectItem();
  void watchWindow(QQuickWindow* window);
  void syncFromModel();
  void reportToModel();
  void refreshHeight();
  VornClock* clock() const;

  QPointer<QQuickItem> item_;
  QPointer<QQuickItem> flickable_;
  QPointer<AskBarViewModel> bar_;
  QFont font_;
  qreal width_ = 0;
  qreal maximum_ = 132;
  bool takesFocus_ = true;
  surfaces::FieldHeight height_{24, false};
  int focusSeen_ = 0;
  quint64 givenBackAtRequest_ = 0;
  bool syncing_ = false;
  bool composedSince_ = false;
  bool complete_ = false;
  bool wasLive_ = false;
  bool liveCheckPosted_ = false;
  QString lastText_;
  surfaces::FocusHold hold_;
  TimerHandle holdTimer_;
  QMetaObject::Connection windowActive_;
  QMetaObject::Connection windowChange_;
  QMetaObject::Connection focusChange_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
