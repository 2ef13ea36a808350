/*
 * Gives each window one event filter that turns key presses into activations of the commands
 * living in that window. A command joins the window's router when it enters a scene and leaves it
 * on a scene change or destruction, so the router's raw pointers depend on that pairing. On a
 * press the router gathers the live commands with a matching key, offers the key to the focus
 * item, and then either lets the event go on or activates one command and consumes it.
 */
#include "ui/design/key_command.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickWindow>

#include <algorithm>

#include "ui/design/design_environment.h"

namespace vorn::ui {

namespace {

// The commands of one window and the filter of its key presses; a child of the window.
class KeyCommandRouter final : public QObject {
 public:
  explicit KeyCommandRouter(QQuickWindow& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("vornKeyCommands"));
    window.installEventFilter(this);
  }

  static KeyCommandRouter* find(QQuickWindow& window) {
    return window.findChild<KeyCommandRouter*>(QStringLiteral("vornKeyCommands"), Qt::FindDirectChildrenOnly);
  }
  static KeyCommandRouter& of(QQuickWindow& window) {
    auto* found = find(window);
    return found ? *found : *new KeyCommandRouter(window);
  }

  void add(KeyCommand* command) {
    if (std::find(commands_.begin(), commands_.end(), command) == commands_.end()) commands_.push_back(command);
  }
  // Does nothing for a command that is not listed.
  void remove(KeyCommand* command) { std::erase(commands_, command); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    std::vector<KeyCommand*> live;
    for (KeyCommand* command : commands_) {
      const auto& keys = command->keys();
      const bool matches = std::any_of(keys.begin(), keys.end(), [&](const QKeySequence& k) {
        return k.matches(pressed) == QKeySequence::ExactMatch;
      });
      // Registration order is kept here, so the back of the list is the newest command.
      if (matches && command->live()) live.push_back(command);
    }
    if (live.empty()) return false;
    // The focus item may take the key first, as it would from a shortcut.
    if (QQuickItem* focus = window_.activeFocusItem()) {
      QKeyEvent override(QEvent::ShortcutOverride, key->key(), key->modifiers(), key->nativeScanCode(),
                         key->nativeVirtualKey(), key->nativeModifiers(), key->text(), key->isAutoRepeat(),
                         key->count());
      // A new key event starts out accepted; without this, a focus item that never looks at it
      // would seem to claim the key.
      override.ignore();
      QCoreApplication::sendEvent(focus, &override);
      // A field with nothing of its own to undo leaves Undo to the view (a toast's Undo).
      const QVariant canUndo = focus->property("canUndo");
      // With canUndo false, an accepted Ctrl+Z still reaches the command; with true the field
      // keeps it. An item without that property gives an invalid value and also keeps it.
      const bool idleUndo = pressed.matches(QKeySequence(QKeySequence::Undo)) == QKeySequence::ExactMatch && canUndo.isValid() &&
                            !canUndo.toBool();
      if (override.isAccepted() && !idleUndo) return false;
    }
    if (live.size() > 1) {
      qWarning("KeyCommand: %d live commands take %s; the newest acts", static_cast<int>(live.size()),
               qPrintable(pressed.toString()));
    }
    // A held key acts once: its repeats are consumed without activating again.
    if (!key->isAutoRepeat()) live.back()->activate();
    return true;
  }

 private:
  QQuickWindow& window_;
  std::vector<KeyCommand*> commands_;  // in the order they came
};

}  // namespace

KeyCommand::KeyCommand(QQuickItem* parent) : QQuickItem(parent) {
  // Never drawn and never laid out (a positioner skips it): its view's state is what counts.
  setVisible(false);
}

KeyCommand::~KeyCommand() { attach(nullptr); }

void KeyCommand::setSequence(const QVariant& sequence) {
  if (sequence == sequence_) return;
  sequence_ = sequence;
  keys_.clear();
  // Text is tested first because a string variant also converts to int. A standard key may yield
  // several bindings, and a value of neither kind leaves no keys.
  if (sequence.typeId() == QMetaType::QString) {
    keys_.push_back(QKeySequence(sequence.toString()));
  } else if (sequence.canConvert<int>()) {
    const auto bindings = QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(sequence.toInt()));
    keys_.assign(bindings.begin(), bindings.end());
  }
  std::erase_if(keys_, [](const QKeySequence& k) { return k.isEmpty(); });
  Q_EMIT sequenceChanged();
}

bool KeyCommand::live() const {
  QQuickWindow* w = window();
  const QQuickItem* view = parentItem();
  if (!w || !w->isVisible() || !view || !view->isVisible() || !isEnabled()) return false;
  // Visibility and enabled state already include the ancestors, but opacity does not: a view at 1
  // inside a parent at 0 is caught only by this walk.
  for (const QQuickItem* up = view; up; up = up->parentItem()) {
    if (up->opacity() <= 0) return false;
  }
  auto* environment = DesignEnvironmentAttached::of(const_cast<KeyCommand*>(this));
  return !environment || environment->live();
}

void KeyCommand::itemChange(ItemChange change, const ItemChangeData& value) {
  // The window is null when the item leaves its scene, which only unregisters it.
  if (change == ItemSceneChange) attach(value.window);
  QQuickItem::itemChange(change, value);
}

void KeyCommand::attach(QQuickWindow* window) {
  if (window == window_) return;
  if (window_) {
    if (auto* router = KeyCommandRouter::find(*window_)) router->remove(this);
  }
  window_ = window;
  if (window_) KeyCommandRouter::of(*window_).add(this);
}

}  // namespace vorn::ui
