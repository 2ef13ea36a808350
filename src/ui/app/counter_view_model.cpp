#include "ui/app/counter_view_model.h"

namespace vorn::ui {

using surfaces::PlaceholderLook;

CounterViewModel::CounterViewModel(QObject* parent) : QObject(parent) {}

CounterViewModel::~CounterViewModel() = default;

QString CounterViewModel::title() const { return QString::fromUtf8(PlaceholderLook::kTitle); }
QString CounterViewModel::label() const { return QString::fromStdString(counter_.label()); }
QString CounterViewModel::actionTitle() const { return QString::fromUtf8(PlaceholderLook::kActionTitle); }
bool CounterViewModel::canPress() const { return counter_.canPress(); }
QColor CounterViewModel::backgroundColor() const { return QColor(QString::fromUtf8(PlaceholderLook::kBackground)); }
QColor CounterViewModel::textColor() const { return QColor(QString::fromUtf8(PlaceholderLook::kText)); }

void CounterViewModel::press() {
  auto next = counter_.pressed();
  if (next == counter_) return;
  counter_ = next;
  emit changed();
}

}  // namespace vorn::ui
