#pragma once
// The lines of the reminders column and the list sheet: one record per heading or reminder with
// its words, colours, quote, named actions and busy flag, published through a keyed list; and
// the later menu that takes the list's place while one reminder is put off.
//
//   auto line = reminderLine(reminder, AgendaLine::Kind::row, formatter, reader.locale(), context, busy);
//   LaterSlot later(context, clock, owner, [](auto closedID) { ... });
//   later.open("r1");   // later.menu() is the menu until it is chosen or cancelled

#include <QColor>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "design/day_clock_reader.h"
#include "design/when_formatter.h"
#include "surfaces/reminders/reminder_card_model.h"
#include "surfaces/reminders/reminders_context.h"
#include "ui/bridge/record_list_model.h"
#include "ui/reminders/later_menu_model.h"

namespace vorn::ui {

// One line of the agenda or the sheet: a day heading, a row or the next reminder.
struct AgendaLine {
  enum class Kind { heading, row, next };
  std::string key;
  Kind kind = Kind::row;
  std::string reminderID;
  std::string title;
  std::string time;
  std::string meta;
  QColor ink;
  bool missed = false;
  std::string closeWord;
  std::string doneLabel;
  std::string label;
  std::string tagName;
  long long tagTint = 0;
  std::string quote;
  bool mine = false;
  QStringList actionNames;
  bool busy = false;
  int count = 0;  // a counted heading's number
  double padTop = 0;
  double padBottom = 0;
  bool operator==(const AgendaLine&) const = default;
};

QColor reminderTimeInk(const api::ReminderItem& reminder);
// `kind` next takes the soon words as its time, a row the time column's words; `locale` is the
// user's, for the meta line's comparison of names.
AgendaLine reminderLine(const api::ReminderItem& reminder, AgendaLine::Kind kind, const design::WhenFormatter& formatter,
                        std::string_view locale, const surfaces::reminders::RemindersContext& context,
                        const std::set<std::string>& busy);
AgendaLine headingLine(std::string key, std::string title, QColor ink, int count = 0);
std::vector<ListRole<AgendaLine>> agendaLineRoles();
// Closes a reminder by its close word on the main executor, outside any view's scope: a row that
// leaves never cancels its close. The task holds its own copy of the reminder.
void closeOutsideView(const surfaces::reminders::RemindersContext& context, api::ReminderItem reminder);

// The later menu of one reminder in place of a list. The card model it wraps may outlive it
// while a move is still in flight; a chosen time or a cancel closes it.
class LaterSlot {
 public:
  using Closed = std::function<void(const std::string& reminderID)>;
  LaterSlot(surfaces::reminders::RemindersContext context, design::DayClockReader& clock, QObject* owner,
            Closed closed);
  ~LaterSlot();
  LaterSlot(const LaterSlot&) = delete;
  LaterSlot& operator=(const LaterSlot&) = delete;

  LaterMenuModel* menu() const { return menu_.get(); }
  std::optional<std::string> id() const;
  bool isOpen() const { return static_cast<bool>(menu_); }
  // Opening another reminder replaces the menu (no focus restore for the one replaced).
  void open(const std::string& reminderID);
  void close();

 private:
  void drop();

  surfaces::reminders::RemindersContext context_;
  design::DayClockReader& clock_;
  QPointer<QObject> owner_;
  Closed closed_;
  std::shared_ptr<surfaces::reminders::ReminderCardModel> card_;
  std::unique_ptr<LaterMenuModel> menu_;
};

}  // namespace vorn::ui
