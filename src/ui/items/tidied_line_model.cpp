/*
 * Keeps one computed look over the tidied store and a local open flag. Store changes, the See/Hide
 * toggle and a finished undo all lead to recompute(), the one place that replaces look_. It
 * signals only when the new look differs.
 */
#include "ui/items/tidied_line_model.h"

#include <QPointer>
#include <QVariantMap>

namespace vorn::ui {

namespace items = surfaces::items;

TidiedLineModel::TidiedLineModel(state::TidiedStore& store, Executor& executor, QObject* parent)
    : QObject(parent), store_(store), executor_(executor) {
  // Set before the first recompute(), whose reads through the scope are what later store changes
  // are followed by.
  scope_.followWith([this] { recompute(); });
  recompute();
}

void TidiedLineModel::recompute() {
  scope_.follow(store_.gone);
  auto next = items::TidiedLine::of({store_.shows(), scope_.read(store_.tidied), scope_.read(store_.putBack),
                                     scope_.read(store_.working), scope_.read(store_.undoFailed)},
                                    seeing_);
  if (next == look_) return;
  look_ = std::move(next);
  Q_EMIT changed();
}

QVariantList TidiedLineModel::items() const {
  QVariantList out;
  for (const auto& item : look_.items) {
    auto chat = items::TidiedLine::chatName(item);
    out.push_back(QVariantMap{{QStringLiteral("id"), QString::fromStdString(item.id)},
                              {QStringLiteral("title"), QString::fromStdString(item.title)},
                              {QStringLiteral("hasChatName"), chat.has_value()},
                              {QStringLiteral("chatName"), QString::fromStdString(chat.value_or(""))}});
  }
  return out;
}

void TidiedLineModel::toggleSeeing() {
  seeing_ = !seeing_;
  recompute();
  // The open flag is a property of its own, so it is announced even if recompute() found an equal
  // look.
  Q_EMIT changed();
}

void TidiedLineModel::undo() {
  if (!look_.undoEnabled) return;
  QPointer<TidiedLineModel> self(this);
  // The lambda captures nothing: captures would die with the lambda object while the coroutine is
  // suspended, but parameters live in its frame. The QPointer reads null once the model is
  // destroyed, so closeList() is then skipped.
  spawn(executor_, [](state::TidiedStore* store, QPointer<TidiedLineModel> line) -> Task<void> {
    co_await store->undo();
    if (TidiedLineModel* open = line.data(); open != nullptr) open->closeList();
  }(&store_, self));
}

void TidiedLineModel::closeList() {
  seeing_ = false;
  recompute();
}

void TidiedLineModel::dismiss() { store_.dismiss(); }

}  // namespace vorn::ui
