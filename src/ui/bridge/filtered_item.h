#pragma once
// The item an event filter watches: moving to another item moves the filter, and the filter
// leaves the item when the holder goes.
//
//   FilteredItem item_{this};                        // in a QObject that filters events
//   if (item_.set(next)) Q_EMIT changed();
//   if (QKeyEvent* key = item_.keyPress(watched, event)) ...
//   return item_.forwardKey(watched, event, [this](QKeyEvent& key) { return card_ && card_->key(key); });

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>

namespace vorn::ui {

class FilteredItem {
 public:
  explicit FilteredItem(QObject* filter) : filter_(filter) {}
  ~FilteredItem() {
    if (item_) item_->removeEventFilter(filter_);
  }
  FilteredItem(const FilteredItem&) = delete;
  FilteredItem& operator=(const FilteredItem&) = delete;

  QQuickItem* get() const { return item_; }
  // False when it is already the watched item.
  bool set(QQuickItem* item) {
    if (item == item_) return false;
    if (item_) item_->removeEventFilter(filter_);
    item_ = item;
    if (item_) item_->installEventFilter(filter_);
    return true;
  }
  // The event as a key press on the watched item, else null.
  QKeyEvent* keyPress(QObject* watched, QEvent* event) const {
    if (!item_ || watched != item_ || event->type() != QEvent::KeyPress) return nullptr;
    return static_cast<QKeyEvent*>(event);
  }
  // Hands a key press on the watched item to `take`; true, with the press accepted, when it took
  // it (the filter's answer).
  template <class Take>
  bool forwardKey(QObject* watched, QEvent* event, Take&& take) const {
    QKeyEvent* key = keyPress(watched, event);
    if (!key || !take(*key)) return false;
    key->accept();
    return true;
  }

 private:
  QObject* filter_;
  QPointer<QQuickItem> item_;
};

}  // namespace vorn::ui
