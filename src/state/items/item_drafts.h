#pragma once
// The user's unfinished reply for each loop, kept while the process runs, so that closing and
// reopening a card or switching layers loses nothing typed; and the rows cards were opened
// from. Main thread; one per process, made by the composition root. ItemDraftStart says
// whether a reply text is still the assistant's prepared reply.
//
//   book.save(loopID, text, /*quote=*/true, vornDraft);   // stores, or forgets an untouched reply
//   if (auto draft = book.drafts->find(loopID); ...)
//   ItemDraftStart::isVorns(text, row);

#include <map>
#include <optional>
#include <string>

#include "api/wire/loops.h"
#include "runtime/observable.h"

namespace vorn::state {

// A request to ask the assistant about a loop.
struct AskVornRequest {
  std::string loopID;
  std::string prompt;
  bool operator==(const AskVornRequest&) const = default;
};

class ItemDraftBook {
 public:
  struct Draft {
    std::string text;       // as typed
    bool quote = false;     // the reply quotes the loop's message
    std::string vornDraft;  // the assistant's reply the user started from, empty without one
    bool operator==(const Draft&) const = default;
  };
  using Drafts = std::map<std::string, Draft>;

  ItemDraftBook() = default;
  ItemDraftBook(const ItemDraftBook&) = delete;
  ItemDraftBook& operator=(const ItemDraftBook&) = delete;

  // Observed; an equal assignment notifies no one.
  Observable<Drafts> drafts;
  // The last row a card was opened from, by loop id; not observed.
  std::map<std::string, api::CommitmentRow> known;

  // Forgets the loop's draft when the trimmed text equals the trimmed assistant reply with
  // quoting on, or when both the trimmed text and the assistant reply are empty; stores it
  // otherwise.
  void save(const std::string& loopID, const std::string& text, bool quote, const std::string& vornDraft);
  std::optional<Draft> draft(const std::string& loopID) const;
  std::optional<api::CommitmentRow> knownLoop(const std::string& loopID) const;
};

namespace ItemDraftStart {
// The text, trimmed, equals the loop's prepared reply (the reply action's text when the primary
// action is reply), which must not be blank.
bool isVorns(const std::string& text, const api::CommitmentRow& loop);
}  // namespace ItemDraftStart

}  // namespace vorn::state
