// The messages a proposal rests on, and the note about its conversation.
#include "client/vorn_json.h"
#include "runtime/cancellation.h"
#include "state/proposals/proposal_book.h"
#include "state/proposals/proposal_rules.h"

namespace vorn::state {

Task<void> ProposalBook::toggleEvidence(std::string id) { return guard_.guarded(toggleEvidenceNow(std::move(id))); }

// Makes two reads in turn, first the evidence and then the conversation's note, and puts each on
// the card as it arrives, so a slow or failed note does not hold back the messages.
Task<void> ProposalBook::toggleEvidenceNow(std::string id) {
  const Card* held = card(id);
  if (!held) co_return;
  // The account and thread are copied because the card pointer is only good until cards next
  // changes, and the edits below change it.
  const std::string accountID = held->proposal.accountId;
  const std::string threadID = held->proposal.threadId;
  const auto state = held->evidence.state;
  // A press while the messages are shown or still loading hides them and sends nothing; hidden and
  // failed both lead to a new read.
  if (state == Evidence::State::shown || state == Evidence::State::loading) {
    edit(id, [](Card& c) { c.evidence = Evidence::hidden(); });
    co_return;
  }
  edit(id, [](Card& c) { c.evidence = Evidence::loading(); });

  std::optional<api::AssistantEvidenceResponse> evidence;
  try {
    auto path = proposalPath(id, "/evidence");
    if (!path) throw client::VornClientError::invalidResponse();
    evidence = co_await client_.get<api::AssistantEvidenceResponse>(std::move(*path));
  } catch (const CancelledError&) {
    // Without this a cancelled read would leave the card showing that it is loading.
    edit(id, [](Card& c) { c.evidence = Evidence::failed(); });
    throw;
  } catch (...) {
    evidence.reset();
  }
  edit(id, [&](Card& c) { c.evidence = evidence ? Evidence::shown(std::move(evidence->evidence)) : Evidence::failed(); });

  std::optional<api::AssistantNoteResponse> note;
  const client::QueryMap query{{"account_id", accountID}, {"thread_id", threadID}};
  try {
    note = co_await client_.get<api::AssistantNoteResponse>("/assistant/notes", query);
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    note.reset();  // the card keeps the note it had
  }
  // Only the saved note is replaced; a draft being typed stays as it is.
  if (note) edit(id, [&](Card& c) { c.note = note->text; });
}

void ProposalBook::editNote(const std::string& id, std::string text) {
  edit(id, [&](Card& c) {
    c.noteDraft = std::move(text);
    c.noteSaved = false;
  });
}

Task<void> ProposalBook::saveNote(std::string id) { return guard_.guarded(saveNoteNow(std::move(id))); }

Task<void> ProposalBook::saveNoteNow(std::string id) {
  const Card* held = card(id);
  // Only the presence of a draft is tested, so a draft emptied by the user is still sent.
  if (!held || !held->noteDraft) co_return;
  const api::Note body{.accountId = held->proposal.accountId, .text = *held->noteDraft, .threadId = held->proposal.threadId};
  std::optional<api::AssistantNoteResponse> saved;
  std::optional<client::VornClientError> failure;
  try {
    saved = co_await client_.post<api::AssistantNoteResponse>("/assistant/notes", body);
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    failure = client::VornClientError::from(std::current_exception());
  }
  // Success turns the answer's text into the note and drops the draft. A failure keeps the draft
  // beside the error, so the same text can be saved again.
  if (saved) {
    edit(id, [&](Card& c) {
      c.note = saved->text;
      c.noteDraft.reset();
      c.noteSaved = true;
    });
    co_return;
  }
  const std::string text = ProposalRules::copy(*failure);
  edit(id, [&](Card& c) { c.error = text; });
}

}  // namespace vorn::state
