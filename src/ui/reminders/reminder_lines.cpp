/*
 * Turns a reminder into a flat record of display strings, ink and flags, and exposes each field of
 * that record to QML as a named role. Wording and tone come from the shared reminder rules, so the
 * code here mainly picks between the row and next variants and flattens optionals. Closing a
 * reminder runs as a detached task on the executor. LaterSlot owns at most one card and its menu:
 * open() drops the previous pair before it builds the next, and close() drops the pair before it
 * reports the id.
 */
#include "ui/reminders/reminder_lines.h"

#include <utility>

#include "actions/item_actions.h"
#include "design/color.h"
#include "state/reminders/reminders_store.h"
#include "surfaces/reminders/reminders_agenda_rules.h"
#include "surfaces/reminders/reminders_agenda_view.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

namespace reminders = surfaces::reminders;
using reminders::ReminderRowWords;

namespace {
QString q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

QColor reminderTimeInk(const api::ReminderItem& reminder) {
  // There is no default case, so compilers that check enum switches can point out a new ink.
  // Secondary leaves the switch and shares the final return.
  switch (ReminderRowWords::timeInk(reminder)) {
    case ReminderRowWords::TimeInk::dueNow:
      return toQColor(design::ink(design::Meaning::dueNow));
    case ReminderRowWords::TimeInk::missed:
      return toQColor(design::ink(design::Meaning::missed));
    case ReminderRowWords::TimeInk::secondary:
      break;
  }
  return toQColor(design::VornColor::secondary);
}

AgendaLine reminderLine(const api::ReminderItem& reminder, AgendaLine::Kind kind, const design::WhenFormatter& formatter,
                        std::string_view locale, const reminders::RemindersContext& context,
                        const std::set<std::string>& busy) {
  AgendaLine line;
  line.kind = kind;
  // The prefix keeps keys apart by kind: reminder r1 is "row:r1" as a row and "next:r1" as the
  // next card, so changing between the two gives the keyed list a different key.
  line.key = (kind == AgendaLine::Kind::next ? "next:" : "row:") + reminder.id;
  line.reminderID = reminder.id;
  line.title = reminder.title;
  // The row's spoken label always starts with the time column's words.
  const auto time = reminders::RemindersAgendaRules::time(reminder, formatter);
  line.time = kind == AgendaLine::Kind::next ? reminders::RemindersAgendaRules::soon(reminder, formatter) : time;
  const auto meta = reminders::RemindersAgendaRules::meta(reminder, locale);
  // The line stores an absent meta as an empty string, which the hasMeta role tests. The label
  // calls below still get the optional itself.
  line.meta = meta.value_or(std::string());
  line.ink = reminderTimeInk(reminder);
  line.missed = ReminderRowWords::missedMark(reminder);
  line.closeWord = ReminderRowWords::closeWord(ReminderRowWords::close(reminder));
  line.doneLabel = ReminderRowWords::doneLabel(reminder);
  std::optional<std::string> tag;
  // Without a tag for the account, tagName stays empty, tagTint stays 0 and the label is built
  // with no tag.
  if (auto look = context.numberTag(reminder.accountId)) {
    tag = look->name;
    line.tagName = look->name;
    line.tagTint = look->tint;
  }
  line.label = kind == AgendaLine::Kind::next ? ReminderRowWords::nextAccessibilityLabel(line.time, reminder, meta, tag)
                                              : ReminderRowWords::accessibilityLabel(line.time, reminder, meta, tag);
  line.quote = ReminderRowWords::quote(reminder).value_or(std::string());
  line.mine = ReminderRowWords::quoteIsMine(reminder);
  // Order matters here, as act() picks a named action by its index.
  for (const auto& name : ReminderRowWords::actionNames(reminder)) line.actionNames << q(name);
  line.busy = busy.contains(reminder.id);
  return line;
}

// Reminder fields keep their defaults. With a count of 0 the counted role is false, so a heading
// shows a number only from 1 up.
AgendaLine headingLine(std::string key, std::string title, QColor ink, int count) {
  AgendaLine line;
  line.kind = AgendaLine::Kind::heading;
  line.key = std::move(key);
  line.title = std::move(title);
  line.ink = ink;
  line.count = count;
  return line;
}

std::vector<ListRole<AgendaLine>> agendaLineRoles() {
  using Kind = AgendaLine::Kind;
  // Some roles are derived rather than stored: hasMeta is true for an empty meta with a tag name,
  // since either one fills the meta line.
  return {
      {"lineKey", [](const AgendaLine& l) { return QVariant(q(l.key)); }},
      {"isHeading", [](const AgendaLine& l) { return QVariant(l.kind == Kind::heading); }},
      {"isNext", [](const AgendaLine& l) { return QVariant(l.kind == Kind::next); }},
      {"isRow", [](const AgendaLine& l) { return QVariant(l.kind == Kind::row); }},
      {"reminderId", [](const AgendaLine& l) { return QVariant(q(l.reminderID)); }},
      {"title", [](const AgendaLine& l) { return QVariant(q(l.title)); }},
      {"time", [](const AgendaLine& l) { return QVariant(q(l.time)); }},
      {"meta", [](const AgendaLine& l) { return QVariant(q(l.meta)); }},
      {"hasMeta", [](const AgendaLine& l) { return QVariant(!l.meta.empty() || !l.tagName.empty()); }},
      {"ink", [](const AgendaLine& l) { return QVariant(l.ink); }},
      {"missed", [](const AgendaLine& l) { return QVariant(l.missed); }},
      {"closeWord", [](const AgendaLine& l) { return QVariant(q(l.closeWord)); }},
      {"doneLabel", [](const AgendaLine& l) { return QVariant(q(l.doneLabel)); }},
      {"label", [](const AgendaLine& l) { return QVariant(q(l.label)); }},
      {"tagName", [](const AgendaLine& l) { return QVariant(q(l.tagName)); }},
      {"tagTint", [](const AgendaLine& l) { return QVariant(static_cast<int>(l.tagTint)); }},
      {"quote", [](const AgendaLine& l) { return QVariant(q(l.quote)); }},
      {"hasQuote", [](const AgendaLine& l) { return QVariant(!l.quote.empty()); }},
      {"mine", [](const AgendaLine& l) { return QVariant(l.mine); }},
      {"actionNames", [](const AgendaLine& l) { return QVariant(l.actionNames); }},
      {"busy", [](const AgendaLine& l) { return QVariant(l.busy); }},
      {"count", [](const AgendaLine& l) { return QVariant(l.count); }},
      {"counted", [](const AgendaLine& l) { return QVariant(l.count > 0); }},
      {"padTop", [](const AgendaLine& l) { return QVariant(l.padTop); }},
      {"padBottom", [](const AgendaLine& l) { return QVariant(l.padBottom); }},
  };
}

void closeOutsideView(const reminders::RemindersContext& context, api::ReminderItem reminder) {
  if (!context.actions || !context.executor) return;
  // The lambda captures nothing: parameters live in the coroutine frame, while captures would go
  // with the lambda object at the end of this statement. The actions are held by reference, so
  // they must outlive the task.
  spawn(*context.executor, [](actions::ItemActions& actions, api::ReminderItem item) -> Task<void> {
    switch (ReminderRowWords::close(item)) {
      case reminders::ReminderRules::Close::itCame:
        co_await actions.itCame(std::move(item));
        break;
      case reminders::ReminderRules::Close::gotIt:
        co_await actions.gotIt(std::move(item));
        break;
      case reminders::ReminderRules::Close::done:
        co_await actions.done(std::move(item));
        break;
    }
  }(*context.actions, std::move(reminder)));
}

LaterSlot::LaterSlot(reminders::RemindersContext context, design::DayClockReader& clock, QObject* owner, Closed closed)
    : context_(std::move(context)), clock_(clock), owner_(owner), closed_(std::move(closed)) {}

LaterSlot::~LaterSlot() { drop(); }

std::optional<std::string> LaterSlot::id() const {
  if (!card_) return std::nullopt;
  return card_->id;
}

// Needs a store and an executor in the context, as both are dereferenced. A reminder the store no
// longer has still opens a menu, without a subject.
void LaterSlot::open(const std::string& reminderID) {
  drop();
  using Card = reminders::ReminderCardModel;
  card_ = Card::make(reminderID, context_, Card::Mode::later);
  std::optional<std::string> subject;
  if (auto reminder = context_.reminders->reminder(reminderID)) subject = reminder->title;
  menu_ = std::make_unique<LaterMenuModel>(card_, clock_, *context_.executor, std::move(subject));
  // A move still in flight holds the card; its end closes this menu only while it is the one shown.
  QPointer<QObject> owner = owner_;
  // A raw pointer, used only for comparison. Capturing the shared pointer in the card's own
  // callback would make the card keep itself alive.
  Card* shown = card_.get();
  card_->onFinished = [this, owner, shown] {
    if (owner && card_.get() == shown) close();
  };
  QObject::connect(menu_.get(), &LaterMenuModel::cancelled, owner_.data(), [this] { close(); });
}

void LaterSlot::close() {
  // The id is copied before drop() resets the card it is read from. With no card there is nothing
  // to report, so a second close does nothing.
  auto id = this->id();
  if (!id) return;
  drop();
  // Called after drop(), so a callback that asks isOpen() gets false.
  closed_(*id);
}

void LaterSlot::drop() {
  // The callback captures this slot, and a move in flight can keep the card alive after the reset,
  // so it is replaced first.
  if (card_) card_->onFinished = [] {};
  card_.reset();
  // The menu may be the sender of the cancel that closes it.
  if (menu_) menu_.release()->deleteLater();
}

}  // namespace vorn::ui
