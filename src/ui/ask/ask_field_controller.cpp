/*
 * Keeps a QML text item and the ask model's text in step, and decides who gets each key and when
 * the field takes the keyboard. Edits run from the item's change signals through reportToModel,
 * which trims them to fit before the model sees them; model changes come back on a later turn
 * through syncFromModel. Both directions set syncing_ while they write to the item, so their own
 * writes are not taken for user edits. Focus requests go to takeKeyboard, which starts a hold that
 * holdKeyboard consults when the timer fires or the window becomes active.
 */
#include "ui/ask/ask_field_controller.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QQuickWindow>
#include <QTextDocument>

#include "ui/design/design_environment.h"
#include "ui/design/kit_accessible.h"
#include "ui/design/kit_items.h"
#include "ui/design/layer_focus.h"

namespace vorn::ui {

namespace {
std::string utf8(const QString& s) { return s.toStdString(); }
QString asQString(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
// Offsets from the edit rules count UTF-8 bytes, while the item's cursor and ranges count UTF-16
// units: "é" is 2 bytes but gives 1 here.
int utf16Length(std::string_view s) { return static_cast<int>(asQString(s).size()); }

// Control and Meta fold into the third flag, so either one gives the same command.
surfaces::FieldModifiers modifiersOf(const QKeyEvent& key) {
  const Qt::KeyboardModifiers m = key.modifiers();
  return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::AltModifier),
          m.testFlag(Qt::ControlModifier) || m.testFlag(Qt::MetaModifier)};
}

// An editable text input other than the field.
bool editableText(const QObject* item) {
  // Null is a normal input: a window may have no focus item. The types are matched by class name
  // because Qt keeps these classes private.
  if (!item) return false;
  const bool text = item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
  return text && !item->property("readOnly").toBool();
}

// Keys that belong to the window's shortcuts while the field has the keyboard.
bool windowShortcut(const QKeyEvent& key) {
  // Tests Control alone, so Meta+Return is not caught here and goes on to the command mapping.
  const bool control = key.modifiers().testFlag(Qt::ControlModifier);
  const int k = key.key();
  return control && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Period);
}
}  // namespace

AskFieldController::AskFieldController(QObject* parent) : QObject(parent) {}

// Callbacks are cut off here because the QObject base would drop its connections only after the
// members they use are gone.
AskFieldController::~AskFieldController() {
  holdTimer_.cancel();
  QObject::disconnect(windowActive_);
  QObject::disconnect(windowChange_);
  QObject::disconnect(focusChange_);
  if (item_) item_->removeEventFilter(this);
}

void AskFieldController::setItem(QQuickItem* item) {
  if (item == item_) return;
  if (item_) {
    item_->removeEventFilter(this);
    // Without this the old item's signals would still reach slots that read the new item_.
    QObject::disconnect(item_, nullptr, this, nullptr);
  }
  item_ = item;
  connectItem();
  Q_EMIT itemChanged();
}

void AskFieldController::setBar(AskBarViewModel* bar) {
  if (bar == bar_) return;
  bar_ = bar;
  // The old model's observers go first; otherwise two models would write to one field.
  scope_.reset();
  if (bar) {
    // A request made before the field existed is not acted on.
    focusSeen_ = *bar->model().focusRequest;
    // After the current update, as the model may change its text inside the field's own edit.
    scope_.observe(bar->model().text, [this](const std::string&) {
      QPointer<AskFieldController> self(this);
      QMetaObject::invokeMethod(
          this, [self] { if (self) self->syncFromModel(); }, Qt::QueuedConnection);
    });
    // The request is a counter, compared with the last one seen: with focusSeen_ at 3, another
    // notice of 3 is ignored and 4 takes the keyboard once.
    scope_.observe(bar->model().focusRequest, [this](const int& request) {
      if (request == focusSeen_) return;
      focusSeen_ = request;
      QPointer<AskFieldController> self(this);
      QMetaObject::invokeMethod(
          this, [self] { if (self) self->takeKeyboard(); }, Qt::QueuedConnection);
    });
  }
  syncFromModel();
  Q_EMIT barChanged();
}

void AskFieldController::setFont(const QFont& font) {
  if (font == font_) return;
  font_ = font;
  refreshHeight();
}

void AskFieldController::setWidth(qreal width) {
  if (width == width_) return;
  width_ = width;
  refreshHeight();
}

void AskFieldController::setMaximum(qreal maximum) {
  if (maximum == maximum_) return;
  maximum_ = maximum;
  refreshHeight();
}

void AskFieldController::setTakesFocus(bool takes) {
  if (takes == takesFocus_) return;
  takesFocus_ = takes;
  // Turning this off also gives up a keyboard the field already holds; turning it on does not take
  // one.
  if (item_) {
    item_->setProperty("activeFocusOnPress", takes);
    if (!takes && item_->hasActiveFocus()) item_->setFocus(false);
  }
  Q_EMIT takesFocusChanged();
}

// QML calls this once the initial properties are set, so the height is measured with the final
// font and width.
void AskFieldController::componentComplete() {
  complete_ = true;
  syncFromModel();
  refreshHeight();
}

void AskFieldController::connectItem() {
  if (!item_) return;
  item_->installEventFilter(this);
  item_->setProperty("activeFocusOnPress", takesFocus_);
  // Connected by name, since these signals belong to the item's own class and not to QQuickItem.
  connect(item_, SIGNAL(textChanged()), this, SLOT(fieldTextChanged()));
  connect(item_, SIGNAL(inputMethodComposingChanged()), this, SLOT(compositionChanged()));
  connect(item_, SIGNAL(cursorRectangleChanged()), this, SLOT(caretMoved()));
  connect(item_, &QQuickItem::activeFocusChanged, this, [this](bool focused) {
    if (AskBarViewModel* bar = bar_.data()) bar->model().fieldFocusChanged(focused);
  });
  // The item may join or change its window later, so the present window is watched below and each
  // new one from here.
  connect(item_, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) { watchWindow(window); });
  watchWindow(item_->window());
  // Looked at on the next turn, once the focus has left what went out of view.
  connect(DesignEnvironmentAttached::of(item_), &DesignEnvironmentAttached::changed, this, [this] {
    // Several environment changes in one turn share a single posted check. The flag is cleared
    // before the check runs, so a change caused by it can post another.
    if (liveCheckPosted_) return;
    liveCheckPosted_ = true;
    QPointer<AskFieldController> self(this);
    QMetaObject::invokeMethod(
        this, [self] {
          AskFieldController* controller = self.data();
          if (controller == nullptr) return;
          controller->liveCheckPosted_ = false;
          controller->liveMayHaveChanged();
        }, Qt::QueuedConnection);
  });
  // The baseline for the next edit: fitEdit compares the text before with the text after.
  lastText_ = fieldText();
  syncFromModel();
}

void AskFieldController::watchWindow(QQuickWindow* window) {
  QObject::disconnect(windowActive_);
  if (!window) return;
  QPointer<AskFieldController> self(this);
  // Coming back to an active window asks the hold again, queued so that Qt's own focus handling
  // for the activation goes first.
  windowActive_ = connect(window, &QWindow::activeChanged, this, [self, window] {
    if (!window->isActive()) return;
    QMetaObject::invokeMethod(
        self, [self] { if (self) self->holdKeyboard(); }, Qt::QueuedConnection);
  });
}

QString AskFieldController::fieldText() const { return item_ ? item_->property("text").toString() : QString(); }

bool AskFieldController::composing() const { return item_ && item_->property("inputMethodComposing").toBool(); }

// Null without a bar; takeKeyboard and holdKeyboard test for it before using the time.
VornClock* AskFieldController::clock() const {
  AskBarViewModel* bar = bar_.data();
  return bar ? &bar->clock() : nullptr;
}

// Returning true keeps the event from the text item; false lets the item handle it as usual.
bool AskFieldController::eventFilter(QObject* watched, QEvent* event) {
  AskBarViewModel* bar = bar_.data();
  if (watched != item_ || !bar) return false;
  if (event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Leaving by Tab is the user's choice, so the hold ends and the keyboard is not pulled back.
    // Other reasons leave the hold running.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
      hold_.released();
      holdTimer_.cancel();
    }
    return false;
  }
  // Qt sends this ahead of the key press to ask whether the focus item wants the key for itself.
  // Ignoring the event and also stopping it here keeps the item from claiming the key.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (windowShortcut(*key)) {
      event->ignore();  // the window's shortcuts get it
      return true;
    }
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const surfaces::FieldModifiers modifiers = modifiersOf(*key);
  // Control+Return that still arrives as a key press is swallowed, so it cannot edit the text;
  // Control+Period goes on to the mapping below.
  if (windowShortcut(*key) && key->key() != Qt::Key_Period) return true;  // no editing command
  const surfaces::FieldCommand command = surfaces::fieldCommand(key->key(), modifiers);
  auto mapped = surfaces::fieldKey(command, modifiers, composing(), utf8(fieldText()));
  if (command == surfaces::FieldCommand::newline && modifiers.alt && !modifiers.shift) {
    // Qt's text edit knows Shift+Return as the line break, not Alt+Return: hand it on as that.
    QKeyEvent lineBreak(QEvent::KeyPress, key->key(), Qt::ShiftModifier, QStringLiteral("\r"));
    // The sent event passes through this filter again, but without Alt, so this branch is not
    // entered twice.
    QCoreApplication::sendEvent(item_, &lineBreak);
    return true;
  }
  if (!mapped) return false;
  // The bar's handler can run code that deletes this controller; self shows that after the call.
  QPointer<AskFieldController> self(this);
  const bool handled = bar->offer(*mapped);
  return handled && self;
}

void AskFieldController::fieldTextChanged() {
  // Writes made by syncFromModel and by the trimming in reportToModel also raise textChanged and
  // must stop here.
  if (syncing_ || !item_) return;
  if (composing()) {
    composedSince_ = true;  // the model hears of it once the composition ends
    lastText_ = fieldText();
    refreshHeight();
    return;
  }
  reportToModel();
}

void AskFieldController::compositionChanged() {
  // The end of a composition reports the text that fieldTextChanged held back.
  if (!composing() && !syncing_) reportToModel();
}

void AskFieldController::reportToModel() {
  QString now = fieldText();
  const std::string before = utf8(lastText_);
  const std::string after = utf8(now);
  // A composition is exempt: the model cuts it afterwards and the text comes back cut.
  if (!composedSince_) {
    // A result means the edit did not fit. Its head and tail are the lengths of the unchanged text
    // on either side of the edit.
    if (auto fit = surfaces::fitEdit(before, after)) {
      // Only the replaced range changes: remove what does not fit, put back what was refused.
      const int start = utf16Length(std::string_view(after).substr(0, fit->head));
      const int end = static_cast<int>(now.size()) - utf16Length(std::string_view(after).substr(after.size() - fit->tail));
      const std::string middle = fit->text.substr(fit->head, fit->text.size() - fit->head - fit->tail);
      syncing_ = true;
      QMetaObject::invokeMethod(item_, "remove", Q_ARG(int, start), Q_ARG(int, end));
      if (!middle.empty()) QMetaObject::invokeMethod(item_, "insert", Q_ARG(int, start), Q_ARG(QString, asQString(middle)));
      item_->setProperty("cursorPosition", utf16Length(std::string_view(fit->text).substr(0, fit->caret)));
      syncing_ = false;
      // Read again, as the trimming changed the item's text.
      now = fieldText();
    }
  }
  composedSince_ = false;
  lastText_ = now;
  // The model gets the whole text. If it alters it, the observer set in setBar brings the result
  // back later.
  if (AskBarViewModel* bar = bar_.data()) bar->model().update(utf8(now));
  refreshHeight();
}

void AskFieldController::syncFromModel() {
  AskBarViewModel* bar = bar_.data();
  // Replacing the text would break a running composition; when that ends, the field's text goes to
  // the model instead.
  if (!item_ || !bar || composing()) return;
  const QString wanted = asQString(*bar->model().text);
  // The user's own edits come back from the model as equal text. Without this test each keystroke
  // would rewrite the field and send the cursor to the end.
  if (wanted == fieldText()) return;
  syncing_ = true;
  item_->setProperty("text", wanted);
  item_->setProperty("cursorPosition", static_cast<int>(wanted.size()));
  syncing_ = false;
  lastText_ = wanted;
  refreshHeight();
}

void AskFieldController::refreshHeight() {
  // The text is laid out in a document of its own, so the result depends on the font and width
  // given here and not on the item's present size.
  QTextDocument document;
  document.setDefaultFont(font_);
  document.setDocumentMargin(0);
  // A width of 0 means not laid out yet and is passed on as no width.
  document.setTextWidth(surfaces::measureWidth(width_ > 0 ? std::optional<double>(width_) : std::nullopt));
  document.setPlainText(asQString(surfaces::measuredText(utf8(fieldText()))));
  const double measured = document.size().height();
  const double lineHeight = QFontMetricsF(font_).lineSpacing();
  const surfaces::FieldHeight height = surfaces::fieldHeight(measured, lineHeight, maximum_);
  // An equal result emits nothing, so typing within a line does not wake the height bindings.
  if (height == height_) return;
  height_ = height;
  Q_EMIT heightChanged();
}

void AskFieldController::caretMoved() {
  if (!item_ || !flickable_) return;
  const QRectF caret = item_->property("cursorRectangle").toRectF();
  const qreal view = flickable_->height();
  const qreal y = flickable_->property("contentY").toReal();
  if (caret.top() < y) {
    flickable_->setProperty("contentY", caret.top());
  } else if (caret.bottom() + inset() > y + view) {
    // Scrolls just far enough to show the caret and the inset below it: with a view of 100, an
    // inset of 10 and a caret bottom at 130, contentY becomes 40.
    flickable_->setProperty("contentY", caret.bottom() + inset() - view);
  }
}

bool AskFieldController::live() const {
  return item_ && item_->isVisible() && DesignEnvironmentAttached::of(item_)->live();
}

void AskFieldController::takeKeyboard() {
  // A request that fails one of these tests is dropped, not stored.
  if (!item_ || !item_->window() || !live() || !takesFocus_ || !clock()) return;
  // The keyboard is on its way back to what opened the layer that closed; the rule asks again
  // when nothing took it back.
  if (LayerFocus::deciding()) return;
  // Time and give-back count are noted before the focus moves, because focus handlers run inside
  // forceActiveFocus.
  hold_.requested(clock()->monotonicNow());
  givenBackAtRequest_ = LayerFocus::givenBack();
  item_->forceActiveFocus(Qt::OtherFocusReason);
  QPointer<AskFieldController> self(this);
  // A newer request replaces the pending check of an earlier one.
  holdTimer_.cancel();
  holdTimer_ = clock()->schedule(surfaces::FocusHold::holdDelay, [self] {
    if (self) self->holdKeyboard();
  });
}

void AskFieldController::liveMayHaveChanged() {
  const bool now = live();
  // Only the step from out of view to in view goes further. A null item_ counts as not live, so
  // the use of item_ below is reached only with an item.
  if (now == wasLive_) return;
  wasLive_ = now;
  if (!now || !item_->window()) return;
  // Left behind: on a scope or a part out of view, not on a control (a window whose keyboard
  // went nowhere yet is left as it is).
  QQuickItem* focus = item_->window()->activeFocusItem();
  if (!focus || focus == item_->window()->contentItem()) return;
  // A control must be showing, enabled and either a tab stop or editable text; focus on anything
  // else counts as left behind.
  const bool onControl = accessibleShowing(focus) && focus->isEnabled() && (focus->activeFocusOnTab() || editableText(focus));
  if (!onControl) takeKeyboard();
}

void AskFieldController::holdKeyboard() {
  if (!item_ || !clock()) return;
  surfaces::FocusHold::Scene scene;
  scene.inWindow = item_->window() != nullptr;
  scene.takesFocus = takesFocus_ && live();
  scene.hasFocus = item_->hasActiveFocus();
  QQuickItem* windowFocus = item_->window() ? item_->window()->activeFocusItem() : nullptr;
  // The wider question is asked only when this field lacks the focus, as the field is an editable
  // text itself.
  scene.otherFieldEditing =
      (windowFocus != item_ && editableText(windowFocus)) || (!scene.hasFocus && FocusRequest::editableTextHasFocus());
  // Given back to what opened a layer since the request: it stays there.
  if (LayerFocus::givenBack() != givenBackAtRequest_) return;
  // The hold decides from the time since the request and the scene.
  if (hold_.takesBack(clock()->monotonicNow(), scene)) item_->forceActiveFocus(Qt::OtherFocusReason);
}

}  // namespace vorn::ui
