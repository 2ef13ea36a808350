#pragma once
// What the reminders column and the reminders list sheet show, as functions of plain inputs, and
// their keyboard-focus state.
//
//   auto column = RemindersAgendaView::evaluate({store.shown(), listed, laterOpen, notices}, formatter);
//   auto sheet = RemindersSheetView::evaluate({store.shown(), laterOpen, notices}, formatter);

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "design/when_formatter.h"
#include "state/root/load_phase.h"
#include "surfaces/reminders/reminder_notices.h"
#include "surfaces/reminders/reminder_rules.h"
#include "surfaces/reminders/reminders_agenda_rules.h"

namespace vorn::surfaces::reminders {

struct NoticesReading {
  ReminderNotices::Permission permission = ReminderNotices::Permission::allowed;
  bool turnedOn = false;
};

// The permission line: shown while not allowed (concerned, "Turn on"), and while just turned on
// (happy, no button).
struct PermissionLine {
  std::string text;
  bool happy = false;
  std::optional<std::string> button;
  bool operator==(const PermissionLine&) const = default;
  static std::optional<PermissionLine> of(const NoticesReading& notices);
};

struct RemindersQuietLine {
  enum class Shows { skeleton, empty, failure };
  static Shows shows(state::LoadPhase::Kind phase, bool startingUp);
  static constexpr const char* emptyText = "No reminders as of now.";
  static constexpr const char* failureText = "Couldn't read your reminders.";
  static constexpr const char* retryTitle = "Try again";
  static constexpr int skeletonRows = 4;
};

struct ReminderRowWords {
  enum class TimeInk { dueNow, missed, secondary };
  static ReminderRules::Close close(const Reminder& reminder);
  static std::string closeWord(ReminderRules::Close close);
  static TimeInk timeInk(const Reminder& reminder);
  static bool missedMark(const Reminder& reminder);
  // The close word, ": " and the title (the done circle's tooltip and label).
  static std::string doneLabel(const Reminder& reminder);
  // The quoted message, when present and not empty, and whether the user said it.
  static std::optional<std::string> quote(const Reminder& reminder);
  static bool quoteIsMine(const Reminder& reminder);
  // The named accessibility actions, in order: the close word, then "Later".
  static std::vector<std::string> actionNames(const Reminder& reminder);
  static constexpr const char* laterTitle = "Later";
  // Time words, title, meta and "from " with the number tag's name, joined by ", ".
  static std::string accessibilityLabel(const std::string& time, const Reminder& reminder,
                                        const std::optional<std::string>& meta,
                                        const std::optional<std::string>& tagName);
  // The next-reminder card's: "Next reminder, " and the soon words, then as a row's.
  static std::string nextAccessibilityLabel(const std::string& soon, const Reminder& reminder,
                                            const std::optional<std::string>& meta,
                                            const std::optional<std::string>& tagName);
};

struct RemindersAgendaView {
  enum class Content { laterMenu, quietLine, agenda };
  struct Inputs {
    client::ReminderGroups groups;  // the store's shown groups
    std::set<std::string> listed;
    bool laterOpen = false;
    NoticesReading notices;
  };
  struct Column {
    Content content = Content::quietLine;
    std::vector<RemindersAgendaRules::Day> missed;
    std::optional<Reminder> next;
    std::vector<RemindersAgendaRules::Day> rest;
    int comingUp = 0;
    std::vector<std::string> order;  // missed rows, the next card, the rest rows
    bool seeAll = false;
    std::optional<PermissionLine> line;
    std::optional<std::string> pill;
  };
  static Column evaluate(Inputs inputs, const design::WhenFormatter& formatter);
  // "1 more coming up", "5 more coming up"; none for 0.
  static std::optional<std::string> pill(int comingUp);
  static constexpr const char* title = "Reminders";
  static constexpr const char* seeAllTitle = "See all";
  static constexpr const char* missedId = "missed";
};

struct RemindersSheetView {
  struct Inputs {
    client::ReminderGroups groups;
    bool laterOpen = false;
    NoticesReading notices;
  };
  struct Sheet {
    bool laterMenu = false;
    bool quiet = false;
    std::vector<RemindersAgendaRules::Day> days;
    Reminders done;
    std::vector<std::string> order;  // every day's rows, then the done rows
    int count = 0;                   // open reminders only
    std::optional<PermissionLine> line;
  };
  static Sheet evaluate(Inputs inputs, const design::WhenFormatter& formatter);
  static constexpr const char* title = "Reminders";
  static constexpr const char* doneTitle = "Done this week";
};

// The agenda's focus: `lastRow` follows the focused row and is never cleared.
struct AgendaFocus {
  std::optional<std::string> focusedRow;
  std::optional<std::string> lastRow;
  // A row took focus; true when the navigator's focus should become the reminders list.
  bool rowFocused(const std::optional<std::string>& id, bool layerOpen);
  // The navigator's focus came to the reminders list: the row to focus on the next turn.
  std::optional<std::string> listFocused(bool layerOpen) const;
};

// The sheet's focus: the first row on showing and when rows arrive in an empty list.
struct SheetFocus {
  std::optional<std::string> focusedRow;
  std::optional<std::string> lastRow;
  std::vector<std::string> order;
  // focusFirstRow: the first id while nothing is focused and the list has the navigator's focus.
  void shown(bool listHasFocus);
  void orderChanged(std::vector<std::string> fresh, bool listHasFocus);
  void rowFocused(const std::optional<std::string>& id);
  // The navigator's focus came to the list: `lastRow` while still listed, else the first row.
  std::optional<std::string> listFocused() const;
};

}  // namespace vorn::surfaces::reminders
