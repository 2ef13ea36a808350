#pragma once
// The sections of one turn, in the order they stack under the question: steps, answer,
// pictures, footer (sources and rating), meetings, loop cards, reminders, memory note, drafts,
// person choice, proposals, changes, failure. Each is empty when its condition fails.
//
//   TurnInput in{turn, isNewest, commandReturnDraft, sourcesOpen, allItems, model.itemsFor(turn)};
//   TurnSections s = presentTurn(in);

#include <optional>
#include <string>
#include <vector>

#include "api/wire/assistant.h"
#include "state/conversation/answer_summaries.h"
#include "surfaces/conversation/answer_text.h"
#include "surfaces/conversation/transcript_rules.h"
#include "surfaces/conversation/turn_rules.h"

namespace vorn::surfaces::conversation {

struct TurnInput {
  Turn turn;
  bool isNewest = false;
  std::optional<std::string> commandReturnDraft;
  bool sourcesOpen = false;     // the turn's id is in openSources
  bool allItems = false;        // the turn's id is in allItemCites
  std::vector<state::ConversationModel::ShownItem> items;  // itemsFor(turn)
  std::vector<std::string> proposalIDs;                    // the book's current ids for the turn
  std::optional<api::AssistantProposal> localProposal;     // a local turn's newest proposal
  Instant now{};
};

enum class AnswerKind { none, schedule, working, stoppedEmpty, text };

struct MeetingRow {
  std::string ref;
  std::string title;
  std::optional<std::string> detail;
  std::string symbol;
  Instant start{};
  std::string meetingID;
  bool operator==(const MeetingRow&) const = default;
};

struct MemoryRow {
  std::string text;
  std::string symbol;
  bool operator==(const MemoryRow&) const = default;
};

struct DraftCardInput {
  client::ChatConfirmation confirmation;
  state::ChatStore::Draft draft;
  bool takesCommandReturn = false;
  bool operator==(const DraftCardInput&) const = default;
};

struct TurnSections {
  std::vector<client::ChatStep> steps;
  AnswerKind answer = AnswerKind::none;
  std::string answerLine;      // schedule line, working text, or the stopped line
  AnswerRich rich;             // text answers
  bool stoppedAfterText = false;
  bool canEditRequest = false;
  std::vector<api::ChatAttachment> pictures;
  bool footer = false;
  std::vector<state::AnswerSource> sources;
  std::string sourceWords;
  bool sourcesOpen = false;
  bool canRate = false;
  std::vector<MeetingRow> meetings;
  std::vector<state::ConversationModel::ShownItem> items;
  std::optional<std::string> moreTitle;  // "<n> more"
  std::vector<api::ReminderItem> reminders;
  std::vector<MemoryRow> memory;
  std::vector<DraftCardInput> drafts;
  std::vector<api::ChatPersonChoice> choose;
  std::vector<std::string> proposals;
  std::optional<state::AnswerChanges> changes;
  std::optional<std::string> failure;
};

// The answer's cites for the footer: no loop or memory cites, no meeting cites with details.
std::vector<client::ChatCite> footerCites(const std::vector<client::ChatCite>& cites);
bool isPlainAnswer(const Turn& turn);
TurnSections presentTurn(const TurnInput& in);

inline constexpr std::string_view stoppedBeforeText = "You stopped this before Vorn answered.";
inline constexpr std::string_view stoppedText = "You stopped this answer.";

}  // namespace vorn::surfaces::conversation
