/*
 * Keeps unfinished replies and opened rows by loop id, and tells whether a text still matches the
 * prepared reply. Lookups hand out copies, so a caller's result survives later saves.
 */
#include "state/items/item_drafts.h"

#include "state/items/item_rules.h"
#include "text/text.h"

namespace vorn::state {

void ItemDraftBook::save(const std::string& loopID, const std::string& text, bool quote,
                         const std::string& vornDraft) {
  const std::string_view typed = text::trimWhitespace(text);
  const std::string_view prepared = text::trimWhitespace(vornDraft);
  // Switching quoting off is a change in itself, so the same words without the quote are stored.
  const bool untouched = typed == prepared && quote;
  const bool nothing = typed.empty() && vornDraft.empty();
  // Edits a copy and assigns it once, so observers see one finished change, or none if the map
  // ends up equal.
  Drafts next = drafts.get();
  if (untouched || nothing) {
    next.erase(loopID);
  } else {
    next.insert_or_assign(loopID, Draft{text, quote, vornDraft});
  }
  drafts = std::move(next);
}

std::optional<ItemDraftBook::Draft> ItemDraftBook::draft(const std::string& loopID) const {
  const Drafts& all = drafts.get();
  auto found = all.find(loopID);
  if (found == all.end()) return std::nullopt;
  return found->second;
}

std::optional<api::CommitmentRow> ItemDraftBook::knownLoop(const std::string& loopID) const {
  auto found = known.find(loopID);
  if (found == known.end()) return std::nullopt;
  return found->second;
}

namespace ItemDraftStart {

bool isVorns(const std::string& text, const api::CommitmentRow& loop) {
  const ItemRules::Yes yes = ItemRules::yes(loop);
  // False also when yes prefers another action, such as accepting a time, even if the row carries
  // a reply.
  if (yes.kind != ItemRules::Yes::Kind::reply || !yes.action || !yes.action->text) return false;
  const std::string_view prepared = text::trimWhitespace(*yes.action->text);
  if (prepared.empty()) return false;
  return text::trimWhitespace(text) == prepared;
}

}  // namespace ItemDraftStart

}  // namespace vorn::state
