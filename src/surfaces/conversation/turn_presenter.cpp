/*
 * Builds a TurnSections value from one turn and a few view flags, without changing its input.
 * presentTurn first settles whether the turn is still answering and whether the answer is plain,
 * then gates later sections on those two facts. Wording and symbols come from TurnRules and the
 * state helpers, and the current time comes in with the input.
 */
#include "surfaces/conversation/turn_presenter.h"

#include <algorithm>

namespace vorn::surfaces::conversation {
namespace {

bool stopped(const Turn& turn) {
  return turn.error && turn.error->is(client::VornClientError::Kind::cancelled);
}

}  // namespace

// A meeting cite with details is dropped because presentTurn can give it a row of its own; one
// without details would get no row, so it stays as a source.
std::vector<client::ChatCite> footerCites(const std::vector<client::ChatCite>& cites) {
  std::vector<client::ChatCite> out;
  for (const auto& c : cites) {
    if (c.kind == "loop" || c.kind == "memory" || (c.kind == "meeting" && c.meeting)) continue;
    out.push_back(c);
  }
  return out;
}

bool isPlainAnswer(const Turn& turn) {
  bool plainResponse = !turn.response || (turn.response->confirmations.empty() && turn.response->reminders.empty());
  return plainResponse && turn.proposalIDs.empty();
}

TurnSections presentTurn(const TurnInput& in) {
  const Turn& turn = in.turn;
  const bool answering = turn.isAnswering;
  // A named local, so the reference below has something to bind to when there is no response.
  const client::ChatResponse empty;
  const client::ChatResponse& response = turn.response ? *turn.response : empty;
  const bool plain = isPlainAnswer(turn);
  TurnSections s;
  s.canEditRequest = turn.canEditRequest();
  s.steps = TurnRules::stepsShown(turn.steps, answering && turn.text.empty());

  // Order matters: a local turn takes its schedule line whatever its text or error, and empty text
  // counts as working before it counts as stopped. A finished turn with no text and no cancel
  // matches no branch and keeps AnswerKind::none.
  if (turn.source.kind == state::ChatStore::Source::Kind::local) {
    s.answer = AnswerKind::schedule;
    s.answerLine = state::scheduleLine(in.localProposal, in.now);
  } else if (turn.text.empty() && answering) {
    s.answer = AnswerKind::working;
    s.answerLine = TurnRules::workingText(turn.steps);
  } else if (turn.text.empty() && stopped(turn)) {
    s.answer = AnswerKind::stoppedEmpty;
    s.answerLine = std::string(stoppedBeforeText);
  } else if (!turn.text.empty()) {
    s.answer = AnswerKind::text;
    s.rich = AnswerText::rich(turn.text, {}, answering);
    s.stoppedAfterText = stopped(turn);
    if (s.stoppedAfterText) s.answerLine = std::string(stoppedText);
  }

  s.pictures = response.attachments;

  if (plain) s.sources = state::sourceChips(footerCites(response.cites));
  s.canRate = turn.canRate();
  s.footer = !answering && (!s.sources.empty() || s.canRate);
  // Clear before the next two lines, which derive the words and the open flag from what is left.
  if (!s.footer) s.sources.clear();
  s.sourceWords = s.sources.empty() ? std::string() : state::sourceLine(s.sources);
  s.sourcesOpen = !s.sources.empty() && in.sourcesOpen;

  if (plain && !answering) {
    for (const auto& c : response.cites) {
      if (c.kind != "meeting" || !c.meeting) continue;
      s.meetings.push_back({c.ref, c.label, TurnRules::place(*c.meeting), TurnRules::meetingSymbol(*c.meeting),
                            Instant(std::chrono::milliseconds(c.meeting->start)), TurnRules::meetingID(c.ref)});
    }
    s.items = in.items;
    if (s.items.size() > 3 && !in.allItems) {
      // With 5 items this reads "2 more" and three stay, so the count must be taken before the
      // resize.
      s.moreTitle = std::to_string(s.items.size() - 3) + " more";
      s.items.resize(3);
    }
  }

  if (!answering) s.reminders = response.reminders;

  if (in.isNewest && !answering) {
    for (const std::string& line : state::memoryLines(response.memory)) s.memory.push_back({line, TurnRules::memorySymbol(line)});
  }

  for (const auto& c : response.confirmations) {
    if (c.kind != "whatsapp") continue;
    auto stored = turn.drafts.find(c.id);
    state::ChatStore::Draft draft = stored != turn.drafts.end() ? stored->second : state::ChatStore::Draft::from(c.status);
    s.drafts.push_back({c, draft, in.commandReturnDraft == c.id});
  }

  if (!response.choose.empty() && response.confirmations.empty() && !answering) s.choose = response.choose;

  s.proposals = in.proposalIDs;

  if (!answering) s.changes = state::answerChanges(response.did);

  if (!answering) {
    // A live error wins over a saved one, and a saved one shows only when there is no text. A
    // cancelled turn gets no failure text.
    if (!turn.error) {
      if (turn.text.empty() && turn.savedError) s.failure = state::ChatStore::copy(*turn.savedError);
    } else if (!stopped(turn)) {
      s.failure = state::ChatStore::copy(*turn.error, turn.loopID);
    }
  }
  return s;
}

}  // namespace vorn::surfaces::conversation
