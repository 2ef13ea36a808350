#pragma once
// The ask bar's view model over the ask model and the chat store: the text, mode and person it
// shows, the placeholder, the counter near the limit, and the round button that sends or stops.
// Keys reach it from the field's controller: the ask model first, then `onUnhandled`.
//
//   AskBarViewModel bar({ask, chat, executor, clock});
//   bar.onUnhandled = [&](const AskModel::Key& key) { return escape(key); };
//
// Submit and stop run in the model's and the store's own tasks, so a bar that goes mid-send
// never leaves the model working. Main thread.

#include <QColor>
#include <QEasingCurve>
#include <QVariant>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <random>

#include "runtime/clock.h"
#include "runtime/executor.h"
#include "state/ask/ask_model.h"
#include "state/conversation/chat_store.h"
#include "surfaces/ask/ask_bar_rules.h"
#include "ui/ask/ask_pane_view_model.h"
#include "ui/ask/confetti_view_model.h"
#include "ui/ask/hints_view_model.h"
#include "ui/bridge/view_model_scope.h"

namespace vorn::ui {

struct AskBarSources {
  state::AskModel& model;
  state::ChatStore& chat;
  state::Navigator& navigator;
  Executor& executor;
  VornClock& clock;
  std::uint32_t confettiSeed = std::mt19937::default_seed;  // the application seeds it at random
};

class AskBarViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the ask entry")
  Q_PROPERTY(QString text READ text NOTIFY modelChanged)
  Q_PROPERTY(bool hasMode READ hasMode NOTIFY modelChanged)
  // The chip's and the token's transition and motion.
  Q_PROPERTY(QString appearKind READ appearKind CONSTANT)
  Q_PROPERTY(QString snappyMotion READ snappyMotion CONSTANT)
  Q_PROPERTY(QString mode READ mode NOTIFY modelChanged)
  Q_PROPERTY(bool hasPerson READ hasPerson NOTIFY modelChanged)
  Q_PROPERTY(QString personName READ personName NOTIFY modelChanged)
  Q_PROPERTY(QString personFirstName READ personFirstName NOTIFY modelChanged)
  Q_PROPERTY(QString personPhoto READ personPhoto NOTIFY modelChanged)
  Q_PROPERTY(bool personImportant READ personImportant NOTIFY modelChanged)
  Q_PROPERTY(QString personLabel READ personLabel NOTIFY modelChanged)
  Q_PROPERTY(QString personRemoveLabel READ personRemoveLabel NOTIFY modelChanged)
  Q_PROPERTY(QString placeholder READ placeholder NOTIFY modelChanged)
  // The field's description: its mode, told to a screen reader as it changes.
  Q_PROPERTY(QString fieldDescription READ fieldDescription NOTIFY modelChanged)
  Q_PROPERTY(bool showsPlaceholder READ showsPlaceholder NOTIFY modelChanged)
  Q_PROPERTY(bool showsPlainPlaceholder READ showsPlainPlaceholder NOTIFY modelChanged)
  Q_PROPERTY(bool showsHintLine READ showsHintLine NOTIFY modelChanged)
  Q_PROPERTY(vorn::ui::HintsViewModel* hints READ hints CONSTANT)
  Q_PROPERTY(vorn::ui::AskPaneViewModel* pane READ pane CONSTANT)
  Q_PROPERTY(vorn::ui::ConfettiViewModel* confetti READ confetti CONSTANT)
  Q_PROPERTY(bool glimmers READ glimmers WRITE setGlimmers NOTIFY inputsChanged)
  Q_PROPERTY(bool showsAccessory READ showsAccessory WRITE setShowsAccessory NOTIFY inputsChanged)
  Q_PROPERTY(bool accessoryAbove READ accessoryAbove WRITE setAccessoryAbove NOTIFY inputsChanged)
  Q_PROPERTY(bool paneAbove READ paneAbove NOTIFY inputsChanged)
  Q_PROPERTY(bool paneBelow READ paneBelow NOTIFY inputsChanged)
  Q_PROPERTY(QString notice READ notice NOTIFY modelChanged)
  Q_PROPERTY(bool canSend READ canSend NOTIFY modelChanged)
  Q_PROPERTY(bool stops READ stops NOTIFY answeringChanged)
  Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY answeringChanged)
  Q_PROPERTY(bool thinking READ thinking NOTIFY answeringChanged)
  Q_PROPERTY(QString reading READ reading WRITE setReading NOTIFY answeringChanged)
  Q_PROPERTY(bool acting READ acting WRITE setActing NOTIFY answeringChanged)
  Q_PROPERTY(bool celebrating READ celebrating NOTIFY markChanged)
  Q_PROPERTY(bool markTurns READ markTurns NOTIFY markChanged)
  Q_PROPERTY(qreal markScale READ markScale NOTIFY markChanged)
  Q_PROPERTY(bool hoveringMark READ hoveringMark WRITE setHoveringMark NOTIFY markChanged)
  Q_PROPERTY(int bursts READ bursts NOTIFY markChanged)
  Q_PROPERTY(QVariant receipt READ receipt WRITE setReceipt NOTIFY markChanged)
  Q_PROPERTY(int markDuration READ markDuration CONSTANT)
  Q_PROPERTY(QEasingCurve markEasing READ markEasing CONSTANT)
  Q_PROPERTY(bool showsCounter READ showsCounter NOTIFY modelChanged)
  Q_PROPERTY(QString counterText READ counterText NOTIFY modelChanged)
  Q_PROPERTY(QString counterSpoken READ counterSpoken NOTIFY modelChanged)
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY inputsChanged)
  Q_PROPERTY(bool prominent READ prominent WRITE setProminent NOTIFY inputsChanged)
  Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY inputsChanged)
  Q_PROPERTY(qreal leading READ leading NOTIFY inputsChanged)
  Q_PROPERTY(qreal trailing READ trailing NOTIFY inputsChanged)
  Q_PROPERTY(qreal vertical READ vertical NOTIFY inputsChanged)
  Q_PROPERTY(qreal minHeight READ minHeight NOTIFY inputsChanged)
  Q_PROPERTY(qreal radius READ radius NOTIFY inputsChanged)
  Q_PROPERTY(qreal markHeight READ markHeight NOTIFY inputsChanged)
  Q_PROPERTY(qreal fontPoints READ fontPoints NOTIFY inputsChanged)
  Q_PROPERTY(QFont fieldFont READ fieldFont NOTIFY inputsChanged)
  Q_PROPERTY(qreal spacing READ spacing CONSTANT)
  Q_PROPERTY(qreal markZone READ markZone CONSTANT)
  Q_PROPERTY(qreal fieldMaxHeight READ fieldMaxHeight CONSTANT)
  Q_PROPERTY(qreal fieldMinHeight READ fieldMinHeight CONSTANT)
  Q_PROPERTY(QString stopShortcut READ stopShortcut CONSTANT)
  Q_PROPERTY(qreal tokenAvatar READ tokenAvatar CONSTANT)
  Q_PROPERTY(qreal tokenHeight READ tokenHeight CONSTANT)
  Q_PROPERTY(qreal tokenRadius READ tokenRadius CONSTANT)
  Q_PROPERTY(qreal tokenSpacing READ tokenSpacing CONSTANT)
  Q_PROPERTY(qreal tokenLeading READ tokenLeading CONSTANT)
  Q_PROPERTY(qreal tokenTrailing READ tokenTrailing CONSTANT)
  Q_PROPERTY(qreal tokenRemoveWidth READ tokenRemoveWidth CONSTANT)
  Q_PROPERTY(qreal tokenRemoveHeight READ tokenRemoveHeight CONSTANT)
  Q_PROPERTY(qreal removeSymbolPoints READ removeSymbolPoints CONSTANT)
  Q_PROPERTY(QColor tokenFill READ tokenFill CONSTANT)
  Q_PROPERTY(QString removeSymbol READ removeSymbol CONSTANT)

 public:
  explicit AskBarViewModel(AskBarSources sources, QObject* parent = nullptr);
  ~AskBarViewModel() override;

  // The owner's handler of the keys neither the field nor the model took (Escape among them).
  std::function<bool(const state::AskModel::Key&)> onUnhandled;
  // The model first, then the owner; whether either handled the key.
  bool offer(const state::AskModel::Key& key);
  state::AskModel& model() { return sources_.model; }
  VornClock& clock() { return sources_.clock; }
  Executor& executor() { return sources_.executor; }

  QString text() const;
  bool hasMode() const { return ask().mode->has_value(); }
  QString appearKind() const { return QStringLiteral("appear"); }
  QString snappyMotion() const { return QStringLiteral("snappy"); }
  QString mode() const;
  bool hasPerson() const { return ask().person->has_value(); }
  QString personName() const;
  QString personFirstName() const;
  QString personPhoto() const;
  bool personImportant() const;
  QString personLabel() const;
  QString personRemoveLabel() const;
  QString placeholder() const;
  QString fieldDescription() const;
  bool showsPlaceholder() const { return ask().text->empty(); }
  // The empty bar's placeholder: the rotating hints on the prominent bar with no mode and no
  // conversation open, else the model's placeholder alone.
  bool showsHintLine() const;
  bool showsPlainPlaceholder() const { return showsPlaceholder() && !showsHintLine(); }
  HintsViewModel* hints() { return &hints_; }
  AskPaneViewModel* pane() { return &pane_; }
  ConfettiViewModel* confetti() { return &confetti_; }
  // The pane stacks with the bar when the owner asks, above or below it.
  // The glimmer round the capsule.
  bool glimmers() const { return glimmers_; }
  void setGlimmers(bool glimmers);
  bool showsAccessory() const { return showsAccessory_; }
  void setShowsAccessory(bool shows);
  bool accessoryAbove() const { return accessoryAbove_; }
  void setAccessoryAbove(bool above);
  bool paneAbove() const { return showsAccessory_ && accessoryAbove_; }
  bool paneBelow() const { return showsAccessory_ && !accessoryAbove_; }
  QString notice() const;
  bool canSend() const { return ask().canSend(); }
  bool stops() const { return stops_; }
  bool buttonEnabled() const { return stops_ || canSend(); }
  // The mark turns while an answer streams, the model works, an action elsewhere is under way
  // (`acting`) or the assistant reports what it is doing (`reading`, also the mark's label).
  bool thinking() const { return stops_ || *ask().working || acting_ || !reading_.isEmpty(); }
  bool celebrating() const { return celebrating_; }
  bool markTurns() const { return surfaces::markTurns(thinking(), celebrating()); }
  qreal markScale() const { return surfaces::markScale(hoveringMark_, celebrating()); }
  bool hoveringMark() const { return hoveringMark_; }
  // The pointer over the mark; the owner hears it through zuduviHover.
  void setHoveringMark(bool hovering);
  int bursts() const { return bursts_; }
  // The current receipt (a done or sent toast): each new value celebrates; none ends it.
  QVariant receipt() const { return receipt_; }
  void setReceipt(const QVariant& receipt);
  int markDuration() const;
  QEasingCurve markEasing() const;
  // A click on the mark: one burst (none under reduce motion), and the mark celebrates for 1.6 s.
  Q_INVOKABLE void markClicked(bool reduceMotion = false);
  QString reading() const { return reading_; }
  void setReading(const QString& reading);
  bool acting() const { return acting_; }
  void setActing(bool acting);
  bool showsCounter() const;
  QString counterText() const;
  QString counterSpoken() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool prominent() const { return prominent_; }
  void setProminent(bool prominent);
  qreal width() const { return width_; }
  void setWidth(qreal width);
  qreal leading() const;
  qreal trailing() const;
  qreal vertical() const;
  qreal minHeight() const;
  qreal radius() const;
  qreal markHeight() const;
  qreal fontPoints() const;
  QFont fieldFont() const;
  qreal spacing() const;
  qreal markZone() const;
  qreal fieldMaxHeight() const;
  qreal fieldMinHeight() const;
  QString stopShortcut() const { return QStringLiteral("Ctrl+."); }
  qreal tokenAvatar() const { return surfaces::bar::tokenAvatar; }
  qreal tokenHeight() const { return surfaces::bar::tokenHeight; }
  qreal tokenRadius() const { return surfaces::bar::tokenRadius; }
  qreal tokenSpacing() const { return surfaces::bar::tokenSpacing; }
  qreal tokenLeading() const { return surfaces::bar::tokenLeading; }
  qreal tokenTrailing() const { return surfaces::bar::tokenTrailing; }
  qreal tokenRemoveWidth() const { return surfaces::bar::tokenRemoveWidth; }
  qreal tokenRemoveHeight() const { return surfaces::bar::tokenRemoveHeight; }
  qreal removeSymbolPoints() const { return surfaces::bar::removeSymbolPoints; }
  QColor tokenFill() const;
  QString removeSymbol() const { return QStringLiteral("xmark"); }

  // The round button: submit, or stop the answer while one streams.
  Q_INVOKABLE void press();
  Q_INVOKABLE void submit();
  Q_INVOKABLE void stop();
  // The chip's own action and its remove control leave the mode.
  Q_INVOKABLE void leaveMode();
  // The person token's ×: the model drops the person.
  Q_INVOKABLE void removePerson();
  // A click on the capsule that no inner control takes focuses the field.
  Q_INVOKABLE void requestFocus();

 Q_SIGNALS:
  void modelChanged();
  void answeringChanged();
  void inputsChanged();
  void markChanged();
  void zuduviHover(bool hovering);

 private:
  void turnsChanged(const std::vector<state::ChatStore::Turn>& turns);
  Task<void> celebrate();
  const std::optional<state::AskModel::Entry>& shownPerson() const;
  // The ask model read through the scope: its getters are its reads.
  const state::AskModel& ask() const;
  void setCelebrating(bool celebrating);

  AskBarSources sources_;
  bool stops_ = false;
  bool enabled_ = true;
  bool acting_ = false;
  bool hoveringMark_ = false;
  bool celebrating_ = false;
  int bursts_ = 0;
  QVariant receipt_;
  std::optional<TaskHandle<void>> receiptRun_;
  QString reading_;
  bool prominent_ = false;
  qreal width_ = 560;
  bool glimmers_ = false;
  bool showsAccessory_ = false;
  bool accessoryAbove_ = false;
  HintsViewModel hints_;
  AskPaneViewModel pane_;
  ConfettiViewModel confetti_;
  // The last mode and person shown, kept while the chip and the token leave.
  mutable QString heldMode_;
  mutable std::optional<state::AskModel::Entry> heldPerson_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
