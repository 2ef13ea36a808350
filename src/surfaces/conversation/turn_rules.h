#pragma once
// The small rules of a turn's parts: steps, person choice, reminder card, changes, sources,
// thumbs, the stamp and the meeting place, the WhatsApp draft card and its number menu.
//
//   auto shown = TurnRules::stepsShown(turn.steps, working);
//   std::string when = TurnRules::stamp(turn.askedAt, calendar, uses24Hour);   // "Tue 3 Mar, 14:05"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/wire/chat.h"
#include "api/wire/reminders.h"
#include "client/chat_response.h"
#include "client/chat_stream.h"
#include "design/calendar.h"
#include "state/conversation/chat_store.h"
#include "state/conversation/conversation_model.h"

namespace vorn::surfaces::conversation {

using Instant = std::chrono::system_clock::time_point;

enum class TextTone { primary, secondary, tertiary, quaternary };

struct ThumbLook {
  std::string symbol;
  std::string words;
  bool chosen = false;
  bool semibold = false;
  TextTone tone = TextTone::quaternary;
  bool operator==(const ThumbLook&) const = default;
};

enum class UndoPart { nothing, button, undoing, undone };
enum class ReminderFooter { deleted, closed, actions, later };
enum class DraftView { full, sent, cancelled };

struct TurnRules {
  using Rating = state::ChatStore::Rating;
  using Phase = state::ChatStore::Draft::Phase;

  // Steps: the three newest, unless there are none or all are done while not working.
  static std::vector<client::ChatStep> stepsShown(const std::vector<client::ChatStep>& steps, bool working);
  static std::string workingText(const std::vector<client::ChatStep>& steps);

  // Person choice: "Message " and what the person is called (else the name).
  static std::string messageTitle(const api::ChatPersonChoice& choice);
  static const api::ChatPersonChoice* picked(const std::vector<api::ChatPersonChoice>& choices,
                                             const std::optional<std::string>& selected);

  // Reminder card.
  static std::string closedNote(const api::ReminderItem& reminder);
  static ReminderFooter reminderFooter(const state::ConversationModel::ReminderCard& card,
                                       const api::ReminderItem& reminder, bool hasLaterMenu);
  static std::string reminderFooterLine(const state::ConversationModel::ReminderCard& card,
                                        const api::ReminderItem& reminder);
  static bool showsMovedLine(const state::ConversationModel::ReminderCard& card, ReminderFooter footer);
  static double reminderMinWidth(const state::ConversationModel::ReminderCard& card) { return card.picking ? 480 : 320; }
  static constexpr double reminderMaxWidth = 480;
  static std::string reminderIcon(const api::ReminderItem& reminder) { return reminder.check ? "arrow.uturn.backward" : "bell"; }

  // Changes view.
  static UndoPart undoPart(const state::ChatStore::UndoState& undo, Instant now);
  static constexpr double undoRefresh = 5;  // seconds, while no fixed time is set

  // Sources.
  static TextTone sourceLineTone(bool open, bool hovering) { return open || hovering ? TextTone::secondary : TextTone::tertiary; }
  static std::string sourceLineSymbol(bool open) { return open ? "chevron.up" : "chevron.down"; }
  static std::string sourceLineHint(bool open) { return open ? "Hides the sources" : "Shows the sources"; }
  static std::optional<Instant> newest(const std::vector<client::ChatCite>& cites);
  static std::string sourceName(const std::optional<std::string>& ownerName, std::string_view label);

  // Thumbs: the look of a rating's thumb and what pressing it rates.
  static ThumbLook thumb(Rating which, const std::optional<Rating>& rating, bool hovering);
  static std::optional<Rating> pressed(Rating which, const std::optional<Rating>& rating);

  // "EEE d MMM" in en_US_POSIX in the calendar's zone, ", ", then the clock time.
  static std::string stamp(Instant date, const design::Calendar& calendar, bool uses24Hour);
  static std::optional<std::string> place(const client::ChatMeeting& meeting);
  static std::string meetingSymbol(const client::ChatMeeting& meeting);
  // The last non-empty piece of a meeting cite's ref cut at ":".
  static std::string meetingID(std::string_view ref);
  static std::string memorySymbol(std::string_view line);

  // Draft card.
  static std::optional<state::SendingNumber> from(const std::vector<state::SendingNumber>& numbers,
                                                  const client::ChatConfirmation& confirmation);
  static DraftView draftView(Phase phase);
  static std::string sentLine(const std::optional<state::SendingNumber>& from);
  static std::string cancelledLine(const state::ChatStore::Draft& draft, const client::ChatConfirmation& c);
  static std::string failedLine(const state::ChatStore::Draft& draft);
  static std::string sendTitle(Phase phase) { return phase == Phase::failed ? "Try again" : "Send"; }
  static bool sendsOffered(Phase phase) { return phase == Phase::draft || phase == Phase::failed; }
  static bool numberChangeable(Phase phase) { return sendsOffered(phase); }
  // The number menu: the id to report for a picked row, none for the current one.
  static std::optional<std::string> pick(std::string_view currentID, std::string_view pickedID);
};

}  // namespace vorn::surfaces::conversation
