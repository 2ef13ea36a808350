#pragma once
// What the reminder card, its editors and the closed line show and do, as functions of the
// stored reminder and the card's step: the body by load state, the when block, the staged
// message with its face and chat, the tray, the actions row with its leads and More menu, the
// letter keys and Escape, the reply's name and switch, the edit form's block, the closed row.
//
//   auto when = ReminderCardRules::whenLine(reminder);
//   auto leads = ReminderCardRules::leadButtons(reminder);   // trailing end last, first filled
//   auto key = ReminderCardRules::letter("d", {}, Mode::actions, reminder);

#include <optional>
#include <string>
#include <vector>

#include "api/wire/reminders.h"
#include "design/stage.h"
#include "surfaces/reminders/reminder_card_model.h"
#include "surfaces/reminders/reminder_rules.h"
#include "surfaces/reminders/reminders_context.h"

namespace vorn::surfaces::reminders {

struct ReminderCardRules {
  using Mode = ReminderCardModel::Mode;
  using Close = ReminderRules::Close;

  enum class Body { reading, failed, loaded };
  struct Empty {
    std::string title;
    std::string message;
    std::string symbol;
    bool operator==(const Empty&) const = default;
  };

  // The when line: its icon and the text after it.
  struct WhenLine {
    enum class Text { none, closedNote, missed, since, moment };
    std::string symbol;       // "arrow.uturn.backward" for a check, else "bell"
    std::string iconMeaning;  // "dueNow", "missed", or empty (secondary)
    Text text = Text::none;
    std::string note;                   // closedNote: who closed it and why
    std::optional<Instant> time;        // missed, since, moment
    std::string meaning;                // the time's meaning: "missed", "dueNow" or empty
    bool operator==(const WhenLine&) const = default;
  };

  struct HistoryChat {
    std::optional<std::string> name;
    std::optional<std::string> photo;
    bool isGroup = false;
    bool operator==(const HistoryChat&) const = default;
  };

  enum class Tray { compose, edit, later, actions, closedActions };

  struct LeadButton {
    ReminderRules::Lead lead;
    std::string title;
    std::string symbol;
    bool filled = false;
    std::string variant;  // "primary" when filled, else "quiet"
    std::string meaning;  // filled: "done" or "vorn"
    std::string tone;     // not filled: "primary"
    std::string accessibilityLabel;
    bool operator==(const LeadButton&) const = default;
  };

  struct MoreItem {
    std::string id;  // "edit", "notNeeded", "wrong"; empty for the divider
    std::string title;
    std::string symbol;
    bool divider = false;
    bool operator==(const MoreItem&) const = default;
  };

  // What a letter key does.
  struct Key {
    enum class Action { none, close, later };
    Action action = Action::none;  // none: not handled, the key travels on
    Close close = Close::done;
    bool operator==(const Key&) const = default;
  };
  struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool super = false;  // Caps Lock and Num Lock are not modifiers
  };
  enum class Escape { decline, toLater, toActions };

  struct ClosedLine {
    std::string title;
    std::string detail;
    std::string symbol = "checkmark";
    std::string meaning = "done";
    std::string actionTitle = "Reopen";
    std::string actionSymbol = "arrow.uturn.backward";
    bool dimmed = true;
    bool operator==(const ClosedLine&) const = default;
  };

  static constexpr double width = 540;
  static constexpr double emptyHeight = 140;

  static Body body(bool loaded, bool loadFailed);
  static Empty empty(Body body);

  // fireAt, else eventAt, else firedAt; none when none holds a time the clock can hold.
  static std::optional<Instant> time(const Reminder& reminder);
  static WhenLine whenLine(const Reminder& reminder);
  // who.name when present and not empty, else "Someone" with a handle, else "You".
  static std::string personWord(const Reminder& reminder);
  // The assistant's line; else the person word (missed), or the person word, " · " and the kind.
  static std::string secondLine(const Reminder& reminder);

  static bool hasQuote(const Reminder& reminder);
  static bool showsStage(const Reminder& reminder, Mode mode);
  static design::StageMessage stageMessage(const std::string& quote, const Reminder& reminder,
                                           const RemindersContext::Owner& owner,
                                           const RemindersContext::Face& face);
  // The contact whose profile the staged face opens; none for the owner's own message.
  static std::optional<std::string> faceContact(const Reminder& reminder, const RemindersContext::Face& face);
  static std::optional<HistoryChat> historyChat(const Reminder& reminder, const RemindersContext::Face& face);

  static Tray tray(Mode mode, const Reminder& reminder);
  // The leads of ReminderRules::leads laid out reversed: the first (filled) stands last.
  static std::vector<LeadButton> leadButtons(const Reminder& reminder);
  static std::vector<MoreItem> moreItems();
  // The close of the close lead and of D.
  static Close closeFor(const Reminder& reminder);

  // D and L (either case) in the actions step of a loaded reminder that is not done, with no
  // modifier or Shift alone; anything else is not handled.
  static Key letter(const std::string& text, Modifiers modifiers, Mode mode, const std::optional<Reminder>& reminder);
  // The card declines in the actions step, so the panel closes the top layer.
  static Escape escape(Mode mode);

  // The reply's name: the first name of the person it goes to, else "them".
  static std::string replyName(const Reminder& reminder);
  static std::string replyPlaceholder(const Reminder& reminder) { return "Write to " + replyName(reminder); }
  static std::string replyLabel(const Reminder& reminder) { return "Message to " + replyName(reminder); }
  // The quote lives in the very chat the reply goes to.
  static bool showsReplyToggle(const Reminder& reminder);
  static bool showsWhat(const Reminder& reminder) { return !reminder.check; }
  static bool editBlocked(bool saving, const std::string& words,
                          const std::optional<api::ReminderPreviewResponse>& answer);

  static ClosedLine closedLine(const Reminder& reminder);
};

}  // namespace vorn::surfaces::reminders
