/*
 * Turns a stored reminder and the card's current step into the values the card draws and the
 * choices it makes on a key press. The functions keep no state between calls and change nothing in
 * the reminder, so they can be asked again whenever the step or the reminder changes. Three small
 * helpers answer the questions that recur: which state the reminder is in, whether its owner spoke
 * the source message, and whether an optional text holds anything. Closed notes, kind words and
 * the leads come from ReminderRules; precedence and layout are decided here.
 */
#include "surfaces/reminders/reminder_card_rules.h"

#include <algorithm>

#include "api/epoch_milliseconds.h"
#include "api/wire/whatsapp.h"
#include "text/text.h"

namespace vorn::surfaces::reminders {
namespace {

using Rules = ReminderCardRules;

// Compares the wire word itself, so a state unknown here matches no test and takes the caller's
// last branch: in whenLine it ends as a plain moment.
bool state(const Reminder& reminder, std::string_view wire) { return reminder.state.rawValue() == wire; }

bool spokenByOwner(const Reminder& reminder) {
  return reminder.source.speaker && reminder.source.speaker->rawValue() == "you";
}

bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

// A loaded reminder outranks a failed load: with both flags true the card keeps showing the
// reminder.
Rules::Body Rules::body(bool loaded, bool loadFailed) {
  if (loaded) return Body::loaded;
  return loadFailed ? Body::failed : Body::reading;
}

Rules::Empty Rules::empty(Body body) {
  switch (body) {
    case Body::reading: return {"Reading this reminder", "", "bell"};
    case Body::failed: return {"Vorn couldn't find this reminder", "It may have been closed somewhere else.", "bell.slash"};
    case Body::loaded: break;
  }
  // Reached for the loaded body, which gets three empty strings.
  return {};
}

std::optional<Instant> Rules::time(const Reminder& reminder) {
  for (const auto& millis : {reminder.fireAt, reminder.eventAt, reminder.firedAt}) {
    if (!millis) continue;
    return timeFromEpochMilliseconds(*millis);
  }
  return std::nullopt;
}

// A done reminder returns before any time is read, so its line is the closed note alone. For the
// others the icon is settled before the time: a missed reminder without a time keeps iconMeaning
// "missed" while text stays none.
Rules::WhenLine Rules::whenLine(const Reminder& reminder) {
  WhenLine line;
  line.symbol = reminder.check ? "arrow.uturn.backward" : "bell";
  if (state(reminder, "due")) line.iconMeaning = "dueNow";
  if (state(reminder, "missed")) line.iconMeaning = "missed";
  if (state(reminder, "done")) {
    line.text = WhenLine::Text::closedNote;
    line.note = ReminderRules::closedNote(reminder);
    return line;
  }
  line.time = time(reminder);
  if (!line.time) return line;
  if (state(reminder, "missed")) {
    line.text = WhenLine::Text::missed;
    line.meaning = "missed";
  } else if (state(reminder, "due")) {
    line.text = WhenLine::Text::since;
    line.meaning = "dueNow";
  } else {
    line.text = WhenLine::Text::moment;
  }
  return line;
}

std::string Rules::personWord(const Reminder& reminder) {
  if (present(reminder.who.name)) return *reminder.who.name;
  if (reminder.who.handle) return "Someone";
  return "You";
}

// The assistant's line wins when there is one. Otherwise a missed reminder about Ana reads just
// "Ana", and any other reads "Ana", the dot and its kind words.
std::string Rules::secondLine(const Reminder& reminder) {
  if (auto line = ReminderRules::vornLine(reminder)) return *line;
  if (state(reminder, "missed")) return personWord(reminder);
  return personWord(reminder) + " \u00B7 " + ReminderRules::kindWords(reminder);
}

bool Rules::hasQuote(const Reminder& reminder) { return present(reminder.source.quote); }

// The compose step keeps the stage up even for a reminder without a quote.
bool Rules::showsStage(const Reminder& reminder, Mode mode) { return hasQuote(reminder) || mode == Mode::compose; }

design::StageMessage Rules::stageMessage(const std::string& quote, const Reminder& reminder,
                                         const RemindersContext::Owner& owner, const RemindersContext::Face& face) {
  design::StageMessage message;
  message.text = quote;
  if (reminder.source.at) message.time = timeFromEpochMilliseconds(*reminder.source.at);
  // The owner's side is settled first and returns, so an own message takes neither the sender's
  // name nor the contact's photo.
  if (spokenByOwner(reminder)) {
    message.mine = true;
    message.name = "You";
    message.faceName = owner.name;
    message.photo = owner.photo;
    return message;
  }
  if (present(reminder.source.sender)) {
    message.name = *reminder.source.sender;
  } else if (reminder.who.name) {
    message.name = *reminder.who.name;
  } else {
    message.name = "Them";
  }
  message.photo = face.photo;
  return message;
}

std::optional<std::string> Rules::faceContact(const Reminder& reminder, const RemindersContext::Face& face) {
  if (spokenByOwner(reminder)) return std::nullopt;
  return face.contactID;
}

// The thread handle alone decides between group and person. A group carries no name or photo, so
// the person in who is not shown as the chat itself.
std::optional<Rules::HistoryChat> Rules::historyChat(const Reminder& reminder, const RemindersContext::Face& face) {
  if (!reminder.source.threadId) return std::nullopt;
  if (api::whatsapp::isGroupHandle(*reminder.source.threadId)) return HistoryChat{std::nullopt, std::nullopt, true};
  return HistoryChat{reminder.who.name, face.photo, false};
}

// The step outranks the reminder's state: a done reminder in the compose step still gets the
// compose tray. Only the actions step tells closed from open.
Rules::Tray Rules::tray(Mode mode, const Reminder& reminder) {
  switch (mode) {
    case Mode::compose: return Tray::compose;
    case Mode::edit: return Tray::edit;
    case Mode::later:
    case Mode::pickTime: return Tray::later;
    case Mode::actions: break;
  }
  return state(reminder, "done") ? Tray::closedActions : Tray::actions;
}

std::vector<Rules::LeadButton> Rules::leadButtons(const Reminder& reminder) {
  const auto leads = ReminderRules::leads(reminder);
  std::vector<LeadButton> buttons;
  for (std::size_t i = 0; i < leads.size(); ++i) {
    const auto& lead = leads[i];
    LeadButton button;
    button.lead = lead;
    // The fill follows the order of ReminderRules::leads, so it must be set before the row is
    // reversed. Leads A, B come out as B quiet, then A primary.
    button.filled = i == 0;
    button.variant = button.filled ? "primary" : "quiet";
    button.tone = "primary";
    if (lead.kind == ReminderRules::Lead::Kind::message) {
      button.title = "Message";
      button.symbol = "bubble.left";
      button.meaning = "vorn";
      button.accessibilityLabel = "Message " + lead.name;
    } else {
      button.title = lead.close == Close::itCame ? "It came" : lead.close == Close::gotIt ? "Got it" : "Done";
      button.symbol = "checkmark";
      button.meaning = "done";
      button.accessibilityLabel = button.title;
    }
    buttons.push_back(std::move(button));
  }
  std::reverse(buttons.begin(), buttons.end());
  return buttons;
}

std::vector<Rules::MoreItem> Rules::moreItems() {
  return {{"edit", "Edit", "pencil", false},
          {"", "", "", true},
          {"notNeeded", "Not needed", "xmark", false},
          {"wrong", "Vorn got it wrong", "exclamationmark.bubble", false}};
}

// The check test comes first, so an event that also has check set closes as itCame and not as
// gotIt.
ReminderRules::Close Rules::closeFor(const Reminder& reminder) {
  const auto kind = reminder.kind.rawValue();
  if (reminder.check || kind == "check") return Close::itCame;
  if (kind == "event") return Close::gotIt;
  return Close::done;
}

Rules::Key Rules::letter(const std::string& text, Modifiers modifiers, Mode mode,
                         const std::optional<Reminder>& reminder) {
  // The size is in bytes, so a character encoded in several bytes is not handled. Empty text is
  // turned away too, which front() below relies on.
  if (text.size() != 1 || mode != Mode::actions || !reminder || state(*reminder, "done")) return {};
  if (modifiers.control || modifiers.alt || modifiers.super) return {};
  const char letter = text.front();
  if (letter == 'd' || letter == 'D') return {Key::Action::close, closeFor(*reminder)};
  // The Close here only fills the field; the action is later.
  if (letter == 'l' || letter == 'L') return {Key::Action::later, Close::done};
  return {};
}

// Steps back one level at a time: from pickTime the first Escape leads to the later menu, the
// second to the actions, and the third is declined.
Rules::Escape Rules::escape(Mode mode) {
  switch (mode) {
    case Mode::actions: return Escape::decline;
    case Mode::pickTime: return Escape::toLater;
    case Mode::later:
    case Mode::compose:
    case Mode::edit: break;
  }
  return Escape::toActions;
}

// Trimming comes before the empty test, so a name made only of blanks also gives "them" and
// firstName is not handed an empty text.
std::string Rules::replyName(const Reminder& reminder) {
  if (!reminder.canMessage || !reminder.messageThread || !reminder.who.name) return "them";
  const auto trimmed = text::trimSpacesAndTabs(*reminder.who.name);
  if (trimmed.empty()) return "them";
  return ReminderRules::firstName(trimmed);
}

bool Rules::showsReplyToggle(const Reminder& reminder) {
  const auto& source = reminder.source;
  return source.quote && source.threadId && reminder.messageThread && *source.threadId == *reminder.messageThread;
}

// Blank words are not held back by an answer left from earlier words, and a missing answer does
// not block either. Only a save in flight, or an answer marked defaulted for words that are there,
// does.
bool Rules::editBlocked(bool saving, const std::string& words,
                        const std::optional<api::ReminderPreviewResponse>& answer) {
  if (saving) return true;
  if (text::trimSpacesAndTabs(words).empty()) return false;
  return answer && answer->defaulted;
}

Rules::ClosedLine Rules::closedLine(const Reminder& reminder) {
  ClosedLine line;
  line.title = reminder.title;
  line.detail = ReminderRules::closedNote(reminder);
  return line;
}

}  // namespace vorn::surfaces::reminders
