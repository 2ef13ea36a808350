#pragma once
// KeyCommand: the kit's one way to take a key that does not go through the focus chain (a
// card's Ctrl+Return, the ask bar's Ctrl+Period, a toast's Undo). It acts only while its view
// (the parent item) is live: shown (visible, enabled and not transparent up to the window), on
// screen, and live in its environment (`DesignEnvironment.live`: no ancestor says it is not
// shown, such as a layer under the top one or one leaving, a part of the home fading out). A
// view that is not live holds no key: the key goes on through the focus chain as if the command
// did not exist. The command itself is never drawn nor laid out.
//
//   KeyCommand { sequence: "Ctrl+Return"; enabled: card.takesCommandReturn; onActivated: card.send() }
//   KeyCommand { sequence: StandardKey.Undo; onActivated: toast.undo() }
//
// A window's commands share one filter of its key presses: the focus item may take the key first
// (it accepts the shortcut override, as a text field does for its editing keys, but Undo in a
// field with nothing to undo goes to the command); otherwise the
// live command of that key acts and the key goes no further. Two live commands on one key are a
// fault of the views: the newest acts and a warning names the key. Qt's own `Shortcut` fires
// under a hidden or disabled view and goes silent when two share a key, so views use this instead.

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariant>

#include <vector>

namespace vorn::ui {

class KeyCommand : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  // A sequence as text ("Ctrl+Return") or a StandardKey.
  Q_PROPERTY(QVariant sequence READ sequence WRITE setSequence NOTIFY sequenceChanged)
 public:
  explicit KeyCommand(QQuickItem* parent = nullptr);
  ~KeyCommand() override;

  QVariant sequence() const { return sequence_; }
  void setSequence(const QVariant& sequence);
  // The key combinations the sequence stands for.
  const std::vector<QKeySequence>& keys() const { return keys_; }
  // Shown, on screen, live in its environment and enabled: the command would act now.
  bool live() const;
  // Acts as a press of its key would.
  void activate() { Q_EMIT activated(); }

 Q_SIGNALS:
  void sequenceChanged();
  void activated();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  void attach(QQuickWindow* window);

  QVariant sequence_;
  std::vector<QKeySequence> keys_;
  QPointer<QQuickWindow> window_;
};

}  // namespace vorn::ui
