#pragma once
// The static rules of a loop's message history: the fallback from a loop's evidence, the
// header, reactions folded into the message they answer, runs and printed senders, day pills,
// and the rows a transcript draws.
//
//   auto [shown, reactions] = HistoryRules::reactionsApart(messages);
//   auto rows = HistoryRules::rows(messages, isGroup, formatter, faces, {.pictures = true});
//
// Pure functions of their arguments.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "api/wire/loops.h"
#include "design/mention_text.h"
#include "design/when_formatter.h"
#include "surfaces/history/bubble_rules.h"
#include "surfaces/history/message_media.h"

namespace vorn::surfaces {

struct HistoryChat {
  std::optional<std::string> name;
  std::optional<std::string> photo;  // a photo key
  bool isGroup = false;
  bool operator==(const HistoryChat&) const = default;
};

// The mention faces of a message's mentions.
using MentionFacer = std::function<std::vector<design::MentionFace>(const std::optional<std::vector<api::LoopMention>>&)>;

// One row of a transcript, keyed by its message id.
struct HistoryRow {
  enum class Kind { bubble, reactionLine };
  std::string id;
  std::optional<std::string> skipped;  // the skipped marker's words before the message
  std::optional<std::string> dayPill;  // the day pill before the message
  Kind kind = Kind::bubble;
  api::LoopMessage message;
  // A bubble:
  BubbleSpot spot;
  MessageMedia media;
  BubbleKind bubble = BubbleKind::text;
  bool context = false;
  // A reaction line:
  std::string reactionWords;
  bool operator==(const HistoryRow&) const = default;
};

struct HistoryRules {
  // The history's own names.
  static constexpr const char* end = "item-history-end";
  static constexpr double maxHeight = 330;

  static std::vector<api::LoopMessage> fromEvidence(const api::CommitmentRow& row);
  static std::optional<HistoryChat> heading(const std::optional<HistoryChat>& chat, const std::optional<std::string>& title,
                                            bool isGroup);
  // The service's title of a reply: its group name for a group, else its chat name.
  static std::optional<std::string> title(const api::LoopMessagesResponse& reply);

  struct Apart {
    std::vector<api::LoopMessage> messages;
    std::map<std::string, std::vector<std::string>> reactions;
  };
  static Apart reactionsApart(const std::vector<api::LoopMessage>& messages);
  static std::optional<std::string> speaker(const std::vector<api::LoopMessage>& messages, std::size_t index,
                                            bool isGroup);
  static bool startsRun(const std::vector<api::LoopMessage>& messages, std::size_t index);
  // "Yesterday", "Today", "Tomorrow" or the date words.
  static std::string dayPill(const design::WhenFormatter& formatter, long long timestampMs);

  struct Present {
    bool pictures = false;  // a picture loader is at hand
    bool voice = false;     // a voice player is at hand
  };
  static std::vector<HistoryRow> rows(const std::vector<api::LoopMessage>& messages, bool isGroup,
                                      const design::WhenFormatter& formatter, const MentionFacer& faces, Present present);

  // The header's spoken label and its side line.
  static std::string headerLabel(const HistoryChat& chat);
  static std::string headerKind(const HistoryChat& chat);
};

// A message time as an instant.
design::Instant messageInstant(long long timestampMs);

}  // namespace vorn::surfaces
