/*
 * Puts the shared counter and the placeholder's fixed look before QML. A press stores the
 * counter's next value in the observable, and the scope forwards the observable's change as the
 * changed signal, on which QML reads label and canPress again.
 */
#include "ui/app/counter_view_model.h"

namespace vorn::ui {

using surfaces::PlaceholderLook;

CounterViewModel::CounterViewModel(Observable<surfaces::Counter>& counter, QObject* parent)
    : QObject(parent), counter_(counter) {
  scope_.forward(counter_, this, &CounterViewModel::changed);
}

CounterViewModel::~CounterViewModel() = default;

QString CounterViewModel::title() const { return QString::fromUtf8(PlaceholderLook::kTitle); }
QString CounterViewModel::label() const { return QString::fromStdString(counter_->label()); }
QString CounterViewModel::actionTitle() const { return QString::fromUtf8(PlaceholderLook::kActionTitle); }
bool CounterViewModel::canPress() const { return counter_->canPress(); }
QColor CounterViewModel::backgroundColor() const { return QColor(QString::fromUtf8(PlaceholderLook::kBackground)); }
QColor CounterViewModel::textColor() const { return QColor(QString::fromUtf8(PlaceholderLook::kText)); }

// The new value goes into the observable and nothing is kept here, so other holders of it see the
// same counter.
void CounterViewModel::press() { counter_.set(counter_->pressed()); }

}  // namespace vorn::ui
