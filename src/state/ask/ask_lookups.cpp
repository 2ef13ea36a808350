// Find and contact resolution: the people lists, the debounced lookups and picking a recipient.
#include <algorithm>

#include "state/ask/ask_model.h"
#include "text/text.h"

namespace vorn::state {

// Local matches win. The service's answer is used only while its words equal the trimmed text, so
// an answer for "mum" vanishes as soon as the text reads "mumb".
std::vector<AskModel::Entry> AskModel::people() const {
  if (mode.get() != ChipMode(ChipMode::Case::message) || person.get() || *peopleDismissed) return {};
  auto local = ask::match(*text, contactLists());
  if (local.empty() && resolved.get() && resolved.get()->words == ask::trimmed(*text)) return resolved.get()->people;
  return local;
}

std::vector<AskModel::BriefPick> AskModel::briefPeople() const {
  if (mode.get() != ChipMode(ChipMode::Case::person) || *peopleDismissed) return {};
  return ask::matchBrief(*text, contactLists(), 6);
}

void AskModel::scheduleResolve() {
  // Cancelled before the early returns, so text that has become too short or now matches locally
  // leaves no older lookup waiting.
  if (resolveTask_) resolveTask_->cancel();
  std::string query = ask::trimmed(*text);
  if (text::graphemeCount(query) < 2) return;
  if (!ask::match(query, contactLists()).empty()) return;
  resolveTask_ = guard_.spawn(executor_, resolvePass(std::move(query), generation_));
}

// started is the generation at scheduling time, and each text change raises it. The check after
// the pause saves a needless request; the one after the reply keeps an old answer from replacing
// newer state.
Task<void> AskModel::resolvePass(std::string query, std::int64_t started) {
  co_await clock_.sleep(resolvePause);
  if (generation_ != started) co_return;
  std::optional<api::RecipientResolutionResponse> answer;
  try {
    const client::QueryMap asked = {{"q", query}};
    answer = co_await client_.get<api::RecipientResolutionResponse>("/contacts/resolve", asked);
  } catch (const CancelledError&) {
    // Cancellation must pass through, or the handler below would treat it as an ordinary failed
    // lookup.
    throw;
  } catch (...) {
    co_return;  // resolved stays as it was
  }
  if (generation_ != started) co_return;
  if (co_await cancellationRequested()) co_return;
  std::vector<std::string> handles;
  if (answer->person) {
    handles.push_back(answer->person->handle);
  } else if (answer->choose) {
    for (const auto& choice : *answer->choose) handles.push_back(choice.handle);
  }
  // The reply only selects among entries already in the contact lists. Handles that are unknown or
  // marked notRead are dropped, and the order of the reply is kept.
  const auto lists = contactLists();
  std::vector<Entry> found;
  for (const auto& handle : handles) {
    auto entry = std::find_if(lists.begin(), lists.end(),
                              [&](const Entry& e) { return e.handle == handle && !e.notRead; });
    if (entry != lists.end()) found.push_back(*entry);
  }
  std::optional<Resolved> next;
  // With no usable entry next stays empty, which clears the previous answer.
  if (!found.empty()) next = Resolved{query, std::move(found)};
  resolved.modify([&](std::optional<Resolved>& r) { r = std::move(next); });
  selection = 0;
}

void AskModel::scheduleFind() {
  if (findTask_) findTask_->cancel();
  std::string query = ask::trimmed(*text);
  if (text::graphemeCount(query) < 2) {
    find = Find::idle();
    return;
  }
  // Only an idle list switches to looking. Results for "an" stay visible while "ann" is being
  // searched, so the list does not blink at each letter.
  if (find->kind == Find::Kind::idle) find = Find::looking();
  findTask_ = guard_.spawn(executor_, findPass(std::move(query), generation_));
}

Task<void> AskModel::findPass(std::string query, std::int64_t started) {
  co_await clock_.sleep(findPause);
  if (generation_ != started) co_return;
  client::ConversationWire::Search search;
  try {
    const client::QueryMap asked = {{"q", query}, {"limit", "6"}};
    search = co_await client_.get<client::ConversationWire::Search>("/search", asked);
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    // A failed search still lists the matching contacts.
  }
  // Choosing a chip, dismissing the list and resetting raise the generation too, so a late reply
  // cannot reopen a list the user has left.
  if (generation_ != started) co_return;
  if (co_await cancellationRequested()) co_return;
  find = Find::found(ask::results(query, search, contacts_.contacts.get()));
  // The new list may be shorter, so the old index could point past its end.
  selection = 0;
}

void AskModel::pick(const Entry& entry) {
  std::string typed = ask::trimmed(*text);
  // Saved before the text is cleared below; it records what was typed to reach this person.
  pickedAs_ = typed.empty() ? std::nullopt : std::optional<std::string>(typed);
  resolved.modify([](std::optional<Resolved>& r) { r.reset(); });
  person = entry;
  fromChoice = std::nullopt;
  messageID_.reset();
  text = std::string();
  selection = 0;
  notice = std::nullopt;
}

// Tells whether the entry came from the service's answer for the current text. Ask before pick,
// which clears both the answer and the text.
std::optional<std::string> AskModel::resolvedWords(const Entry& entry) const {
  if (!resolved.get() || resolved.get()->words != ask::trimmed(*text)) return std::nullopt;
  const auto& found = resolved.get()->people;
  bool listed = std::any_of(found.begin(), found.end(), [&](const Entry& e) { return e.id == entry.id; });
  return listed ? std::optional<std::string>(resolved.get()->words) : std::nullopt;
}

}  // namespace vorn::state
