#pragma once
// How every surface words one loop: its title, names, labels, one-line summaries, the message it
// answers and the faces of its mentions. Pure functions of the row; they never fail.
//
//   ItemText::title(row);                      // the bundle title of a lead, else the title
//   ItemText::cardLine(row, face.who());       // "Waiting on Ana · Sent the deck"
//   ItemText::mentionFaces(row.evidence.back().mentions, people);

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "api/wire/loops.h"
#include "design/mention_text.h"

namespace vorn::surfaces::items {

// Who the user is, for the faces of mentions, and how other people's photos are found.
struct MentionPeople {
  using Photo = std::function<std::optional<std::string>(const std::optional<std::string>& handle,
                                                         const std::optional<std::string>& name)>;
  std::string ownerName;
  std::optional<std::string> ownerPhoto;
  Photo photo = [](const std::optional<std::string>&, const std::optional<std::string>&) {
    return std::optional<std::string>();
  };
};

// The message a loop answers.
struct QuotedMessage {
  std::string text;
  bool mine = false;
  std::chrono::system_clock::time_point at;
  std::optional<std::string> sender;
  std::optional<std::string> senderHandle;
  std::vector<api::LoopMention> mentions;
  bool operator==(const QuotedMessage&) const = default;
};

namespace ItemText {

// status "open" and a lifecycle outside the finished states.
bool isOpen(const api::CommitmentRow& row);
// The thread id names a WhatsApp group chat.
bool isGroupThread(const api::CommitmentRow& row);

std::string title(const api::CommitmentRow& row);
std::optional<QuotedMessage> quoted(const api::CommitmentRow& row);
std::optional<std::string> shortName(const api::CommitmentRow& row);
std::optional<std::string> person(const api::CommitmentRow& row);
std::optional<std::string> groupName(const api::CommitmentRow& row);
std::optional<std::string> progressLabel(const api::CommitmentRow& row);
std::string statusLabel(const api::CommitmentRow& row);
std::optional<std::string> ownerNote(const api::CommitmentRow& row);
std::optional<std::string> whyItMatters(const api::CommitmentRow& row);
// The trimmed text up to its first full stop (without it); nothing for a blank text.
std::optional<std::string> firstSentence(const std::optional<std::string>& text);
// The reason the loop matters, unless the title or `besides` already holds its first sentence.
std::optional<std::string> context(const api::CommitmentRow& row, const std::optional<std::string>& besides);
std::optional<std::string> importance(const api::CommitmentRow& row);
std::vector<design::MentionFace> mentionFaces(const std::optional<std::vector<api::LoopMention>>& mentions,
                                              const MentionPeople& people);
std::string askPrompt(const api::CommitmentRow& row);
std::optional<std::string> bundleCount(const api::CommitmentRow& row);
std::optional<std::string> rowSubtitle(const api::CommitmentRow& row);
std::optional<std::string> cardLine(const api::CommitmentRow& row, const std::optional<std::string>& who);

}  // namespace ItemText

}  // namespace vorn::surfaces::items
