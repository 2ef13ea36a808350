/*
 * Turns loop messages into the rows a transcript draws and words the header above them. rows leads
 * the work: it has reactionsApart lift out the reactions that can be folded, then walks what is
 * left by index, where speaker and startsRun compare a message with the one before it. Since both
 * look at the reduced list, a folded reaction never splits a run. fromEvidence builds the same
 * message type from a commitment row's quotes, so its result can go through the same path. Nothing
 * is kept between calls.
 */
#include "surfaces/history/history_rules.h"

#include <chrono>
#include <set>

#include "text/text.h"

namespace vorn::surfaces {

// The explicit cast lets this compile whatever tick Instant uses; a tick coarser than a
// millisecond would drop the remainder.
design::Instant messageInstant(long long timestampMs) {
  return design::Instant(std::chrono::duration_cast<design::Instant::duration>(std::chrono::milliseconds(timestampMs)));
}

// Only the raw speaker value "you" counts as the user. Every other quote gets the chat's name as
// its sender, so in a group all other speakers share that one name. Fields not assigned here keep
// their defaults.
std::vector<api::LoopMessage> HistoryRules::fromEvidence(const api::CommitmentRow& row) {
  std::vector<api::LoopMessage> messages;
  messages.reserve(row.evidence.size());
  for (const api::LoopEvidence& quote : row.evidence) {
    api::LoopMessage message;
    message.fromMe = quote.speaker.rawValue() == "you";
    message.id = quote.eventId;
    message.mentions = quote.mentions;
    message.sender = message.fromMe ? std::optional<std::string>("You") : row.chatName;
    message.text = quote.text;
    message.timestamp = quote.timestamp;
    messages.push_back(std::move(message));
  }
  return messages;
}

// A chat name that is present wins over the title even when it is blank, and then there is no
// heading; the title is read only when the chat has no name at all. The chat's own group flag
// likewise beats the argument.
std::optional<HistoryChat> HistoryRules::heading(const std::optional<HistoryChat>& chat,
                                                 const std::optional<std::string>& title, bool isGroup) {
  std::string name;
  if (chat && chat->name)
    name = *chat->name;
  else if (title)
    name = *title;
  const std::string trimmed(text::trimWhitespace(name));
  if (trimmed.empty()) return std::nullopt;
  return HistoryChat{trimmed, chat ? chat->photo : std::nullopt, chat ? chat->isGroup : isGroup};
}

std::optional<std::string> HistoryRules::title(const api::LoopMessagesResponse& reply) {
  return reply.isGroup ? reply.groupName : reply.chatName;
}

// Two passes, because a reaction may be listed before the message it answers. Only ids of
// non-reactions are collected, so a reaction to another reaction, to an unlisted message or to no
// target stays in the list. Emojis keep list order and repeats are kept.
HistoryRules::Apart HistoryRules::reactionsApart(const std::vector<api::LoopMessage>& messages) {
  std::set<std::string> plain;
  for (const api::LoopMessage& message : messages)
    if (!message.reaction) plain.insert(message.id);
  Apart apart;
  for (const api::LoopMessage& message : messages) {
    if (message.reaction && message.reaction->to && plain.contains(*message.reaction->to)) {
      apart.reactions[*message.reaction->to].push_back(message.reaction->emoji);
      continue;
    }
    apart.messages.push_back(message);
  }
  return apart;
}

// In a group, messages from Ana, Ana, the user and Ana print "Ana", nothing, nothing and "Ana". A
// missing or blank sender prints nothing.
std::optional<std::string> HistoryRules::speaker(const std::vector<api::LoopMessage>& messages, std::size_t index,
                                                 bool isGroup) {
  if (index >= messages.size()) return std::nullopt;
  const api::LoopMessage& message = messages[index];
  if (!isGroup || message.fromMe || !message.sender) return std::nullopt;
  const std::string candidate(text::trimSpacesAndTabs(*message.sender));
  if (candidate.empty()) return std::nullopt;
  if (index == 0 || message.skippedBefore.value_or(0) > 0 || messages[index - 1].fromMe) return candidate;
  // Compares the untrimmed senders, so names differing only in outer spaces count as different
  // people.
  if (messages[index - 1].sender == message.sender) return std::nullopt;
  return candidate;
}

// Unlike speaker, this also applies to one-to-one chats and to the user's own messages. The index
// test comes first because the lines below read both index and index - 1.
bool HistoryRules::startsRun(const std::vector<api::LoopMessage>& messages, std::size_t index) {
  if (index < 1 || index >= messages.size()) return true;
  const api::LoopMessage& message = messages[index];
  const api::LoopMessage& previous = messages[index - 1];
  if (message.skippedBefore.value_or(0) > 0) return true;
  if (previous.fromMe != message.fromMe) return true;
  // Two messages on the same side that both lack a sender are taken as one person's.
  if (!previous.sender && !message.sender) return false;
  if (!previous.sender || !message.sender) return true;
  return *previous.sender != *message.sender;
}

std::string HistoryRules::dayPill(const design::WhenFormatter& formatter, long long timestampMs) {
  const design::Instant date = messageInstant(timestampMs);
  switch (formatter.dayOffset(date)) {
    case -1:
      return "Yesterday";
    case 0:
      return "Today";
    case 1:
      return "Tomorrow";
    default:
      return formatter.dateWords(date);
  }
}

std::vector<HistoryRow> HistoryRules::rows(const std::vector<api::LoopMessage>& messages, bool isGroup,
                                           const design::WhenFormatter& formatter, const MentionFacer& faces,
                                           Present present) {
  Apart apart = reactionsApart(messages);
  // Refers into apart, which must outlive the loop. Indexes passed to speaker and startsRun belong
  // to this list, not to messages.
  const std::vector<api::LoopMessage>& shown = apart.messages;
  std::vector<HistoryRow> rows;
  rows.reserve(shown.size());
  std::optional<int> previousDay;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const api::LoopMessage& message = shown[i];
    HistoryRow row;
    row.id = message.id;
    row.message = message;
    if (message.skippedBefore && *message.skippedBefore >= 1) row.skipped = skippedWords(*message.skippedBefore);
    const int day = formatter.dayOffset(messageInstant(message.timestamp));
    // Day offsets -1, -1, 0 give "Yesterday", no pill, "Today". Only the neighbour is compared, so
    // a day that comes back later in the list gets its pill again.
    if (i == 0 || previousDay != day) row.dayPill = dayPill(formatter, message.timestamp);
    previousDay = day;
    // A reaction still here found no target in the list, so it becomes a line of its own, and its
    // media and bubble stay at their defaults.
    if (message.reaction) {
      row.kind = HistoryRow::Kind::reactionLine;
      row.spot.fromMe = message.fromMe;
      row.reactionWords = reactionWords(message.reaction->emoji, message.fromMe, message.sender);
    } else {
      row.spot.fromMe = message.fromMe;
      row.spot.time = formatter.time(messageInstant(message.timestamp));
      row.spot.sender = speaker(shown, i, isGroup);
      row.spot.startsRun = startsRun(shown, i);
      if (auto found = apart.reactions.find(message.id); found != apart.reactions.end()) row.spot.reactions = found->second;
      // Calling an empty std::function throws, so without a facer the mentions are left unset.
      if (faces) row.spot.mentions = faces(message.mentions);
      row.media = MessageMedia::of(message);
      row.bubble = bubbleFor(row.media, present.pictures, present.voice);
      row.context = message.context;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string HistoryRules::headerLabel(const HistoryChat& chat) {
  const std::string name = chat.name.value_or("");
  return std::string(chat.isGroup ? "In the WhatsApp group " : "WhatsApp chat with ").append(name);
}

std::string HistoryRules::headerKind(const HistoryChat& chat) { return chat.isGroup ? "WhatsApp group" : "WhatsApp"; }

}  // namespace vorn::surfaces
