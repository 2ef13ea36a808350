/*
 * Keeps a copy of one reminder and derives the line's wording from it through the shared card
 * rules on each read. When a store is given, a change in its groups refreshes the copy, and one
 * signal tells the view to read everything again. Changes in the busy set raise the same signal,
 * which is how the idle flag stays current.
 */
#include "ui/reminders/closed_reminder_line_model.h"

#include <QVariantMap>

#include "surfaces/reminders/reminder_card_rules.h"

namespace vorn::ui {
namespace {

using Rules = surfaces::reminders::ReminderCardRules;

QString qt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

ClosedReminderLineModel::ClosedReminderLineModel(api::ReminderItem reminder, actions::ItemActions& actions,
                                                 Executor& executor, state::RemindersStore* store, QObject* parent)
    : QObject(parent), reminder_(std::move(reminder)), actions_(actions), store_(store), executor_(executor) {
  scope_.forward(actions_.busy, this, &ClosedReminderLineModel::changed);
  scope_.followWith([this] { update(); });
  update();
}

// Without a store the copy given at construction stays as it is.
void ClosedReminderLineModel::update() {
  if (!store_) return;
  scope_.follow(store_->groups);
  auto current = store_->reminder(reminder_.id);
  // A reminder the store no longer has keeps its last copy, so the line still has text; an equal
  // copy emits nothing.
  if (!current || *current == reminder_) return;
  reminder_ = std::move(*current);
  Q_EMIT changed();
}

QString ClosedReminderLineModel::title() const { return qt(Rules::closedLine(reminder_).title); }
QString ClosedReminderLineModel::detail() const { return qt(Rules::closedLine(reminder_).detail); }
QString ClosedReminderLineModel::symbol() const { return qt(Rules::closedLine(reminder_).symbol); }
QString ClosedReminderLineModel::meaning() const { return qt(Rules::closedLine(reminder_).meaning); }
bool ClosedReminderLineModel::dimmed() const { return Rules::closedLine(reminder_).dimmed; }

QVariantList ClosedReminderLineModel::actions() const {
  const auto line = Rules::closedLine(reminder_);
  return {QVariantMap{{QStringLiteral("title"), qt(line.actionTitle)},
                      {QStringLiteral("systemImage"), qt(line.actionSymbol)}}};
}

void ClosedReminderLineModel::reopen() { spawn(executor_, actions_.reopen(reminder_)); }

}  // namespace vorn::ui
