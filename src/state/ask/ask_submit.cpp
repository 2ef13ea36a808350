// Submitting: slash commands, briefs, find results and direct WhatsApp sends.
#include <algorithm>
#include <exception>
#include <set>

#include "api/wire/path_segment.h"
#include "platform/net/crypto.h"
#include "state/ask/ask_model.h"
#include "state/contacts/people_text.h"
#include "text/text.h"

namespace vorn::state {

using client::VornClientError;

namespace {

const char* const kStillAnswering = "Vorn is still answering. Stop it to ask something new.";
// Counted in grapheme clusters, not bytes.
constexpr std::size_t kQuotedMessage = 200;

// A random id for a direct message: 32 lower-case hexadecimal digits.
std::string newMessageID() {
  std::string id;
  for (char c : platform::crypto::randomUUID()) {
    if (c == '-') continue;
    // Adding 32 turns an ASCII capital into its small letter, 'A' (65) into 'a' (97); digits pass
    // through unchanged.
    id.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
  }
  return id;
}

}  // namespace

// Puts the same sentence into the notice and the result, so a caller can return it directly.
AskModel::Submitted AskModel::stillAnswering() {
  notice = std::string(kStillAnswering);
  return Submitted::blocked(kStillAnswering);
}

// submit, startNew and message each wrap a pass in guard_. The passes call one another unwrapped,
// so one submission goes through the guard once.
Task<AskModel::Submitted> AskModel::submit() { return guard_.guarded(submitPass()); }

Task<AskModel::Submitted> AskModel::submitPass() {
  // A send or a new conversation sets working while it waits; a submission made meanwhile does
  // nothing.
  if (*working) co_return Submitted::nothing();
  std::string trimmedText = ask::trimmed(*text);
  if (!mode.get()) {
    Submitted asked = co_await askPlain(std::move(trimmedText));
    co_return asked;
  }
  if (*mode.get() == ChipMode(ChipMode::Case::message)) {
    Submitted sent = co_await messagePass(std::move(trimmedText));
    co_return sent;
  }
  if (*mode.get() == ChipMode(ChipMode::Case::find)) co_return openSelected();
  // Person is the one mode left here. No pick is passed, so brief looks at the selected row first
  // and then at the typed text.
  co_return brief(trimmedText, std::nullopt);
}

Task<AskModel::Submitted> AskModel::askPlain(std::string question) {
  if (question.empty()) {
    // Submitting an empty bar reopens the existing conversation at its latest turn, if there is
    // one to go back to.
    if (!conversation_.canGoBack()) co_return Submitted::nothing();
    conversation_.loadIfNeeded();
    conversation_.startAtLatest();
    conversation_.navigator().show(Layer::conversation());
    co_return Submitted::opened("conversation");
  }
  // Commands are tested before the question goes to the conversation, otherwise they would be
  // asked as questions. The feedback text is a copy, so it outlives the reset before the callback.
  if (auto feedback = ask::feedbackText(question)) {
    reset();
    onFeedback(*feedback);
    co_return Submitted::feedback(*feedback);
  }
  if (ask::trimmed(text::lowercased(question)) == "/new") {
    Submitted started = co_await startNewPass();
    co_return started;
  }
  switch (conversation_.ask(question, std::nullopt, std::nullopt)) {
    case ChatStore::AskOutcome::asked:
      // Reset only once the question was accepted; the other outcomes return without it.
      reset();
      co_return Submitted::asked();
    case ChatStore::AskOutcome::empty: co_return Submitted::nothing();
    case ChatStore::AskOutcome::stillAnswering: co_return stillAnswering();
  }
  co_return Submitted::nothing();
}

AskModel::Submitted AskModel::brief(std::string_view typed, const std::optional<BriefPick>& pick) {
  // An explicit pick wins over the selected row, and the row over the typed text. A negative
  // selection, or one past the end of the list, selects nobody.
  std::optional<BriefPick> candidate = pick;
  if (!candidate) {
    auto list = briefPeople();
    if (*selection >= 0 && static_cast<std::size_t>(*selection) < list.size()) candidate = list[*selection];
  }
  std::string name = candidate ? candidate->called : std::string(typed);
  if (name.empty()) return Submitted::nothing();
  // The handle ties the question to one contact. A name that was only typed goes without it,
  // leaving just the text "Brief me on ...".
  std::optional<std::string> handle = candidate ? std::optional<std::string>(candidate->handle) : std::nullopt;
  switch (conversation_.ask("Brief me on " + name, std::nullopt, std::move(handle))) {
    case ChatStore::AskOutcome::asked:
      reset();
      return Submitted::asked();
    case ChatStore::AskOutcome::empty: return Submitted::nothing();
    case ChatStore::AskOutcome::stillAnswering: return stillAnswering();
  }
  return Submitted::nothing();
}

AskModel::Submitted AskModel::openSelected() {
  if (find->kind != Find::Kind::found) return Submitted::nothing();
  if (*selection < 0 || static_cast<std::size_t>(*selection) >= find->results.size()) return Submitted::nothing();
  // Copied, because open takes a reference and calls reset before reading it; a reference into the
  // find state would depend on what reset leaves there.
  FindResult chosen = find->results[static_cast<std::size_t>(*selection)];
  return open(chosen);
}

AskModel::Submitted AskModel::open(const FindResult& result) {
  reset();
  switch (result.kind()) {
    case FindResult::Kind::person: onOpenPerson(std::get<0>(result.value)); break;
    case FindResult::Kind::item: onOpenItem(std::get<1>(result.value).id); break;
    case FindResult::Kind::meeting: onOpenMeeting(std::get<2>(result.value).id); break;
    case FindResult::Kind::message: {
      const auto& hit = std::get<3>(result.value);
      std::string quoted = hit.text;
      // A text of exactly 200 characters is quoted whole; one of 201 is cut to 200 and gets an
      // ellipsis.
      if (text::graphemeCount(quoted) > kQuotedMessage) quoted = text::graphemePrefix(quoted, kQuotedMessage) + "\u2026";
      std::string from = hit.isFromUser ? "me" : hit.sender;
      conversation_.ask("About this message from " + from + ": \u201C" + quoted + "\u201D", std::nullopt,
                        std::nullopt);
      break;
    }
  }
  return Submitted::opened(result.id());
}

Task<AskModel::Submitted> AskModel::startNew() { return guard_.guarded(startNewPass()); }

Task<AskModel::Submitted> AskModel::startNewPass() {
  // Checked before working is set, so a refusal leaves nothing to undo.
  if (anyAnswering()) co_return stillAnswering();
  working = true;
  std::exception_ptr failure;
  try {
    co_await conversation_.startNew();
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    std::string words = "Couldn't start a new conversation. " + VornClientError::from(failure).friendlyMessage();
    notice = words;
    working = false;
    co_return Submitted::blocked(words);
  }
  // Runs only after the new conversation has started; on failure the current layer stays and the
  // reason goes into the notice.
  conversation_.loadIfNeeded();
  conversation_.startAtLatest();
  conversation_.navigator().show(Layer::conversation());
  reset();
  working = false;
  co_return Submitted::startedNew();
}

Task<AskModel::Submitted> AskModel::message(std::string typed) { return guard_.guarded(messagePass(std::move(typed))); }

Task<AskModel::Submitted> AskModel::messagePass(std::string typed) {
  // Without a recipient, submitting picks the selected person and sends nothing. It takes another
  // submission, now with a person set, to send.
  if (!person.get()) {
    auto list = people();
    if (*selection >= 0 && static_cast<std::size_t>(*selection) < list.size()) {
      pick(list[static_cast<std::size_t>(*selection)]);
      co_return Submitted::pickedPerson();
    }
    if (!typed.empty()) notice = std::string("No one by that name in your contacts.");
    co_return Submitted::nothing();
  }
  if (typed.empty()) co_return Submitted::nothing();
  // A copy, so that the recipient and the name in the messages below stay the same even if the
  // person changes while the request is awaited.
  const Entry to = *person.get();
  const std::string first = ask::firstName(to.displayName);
  if (!to.handle) {
    std::string words = "Vorn has no WhatsApp chat with " + first + ".";
    notice = words;
    co_return Submitted::blocked(words);
  }
  // An id left from an earlier attempt marks this one as a retry. Reusing it lets both attempts
  // name the same message instead of creating a second one.
  const bool retry = messageID_.has_value();
  if (!retry) messageID_ = newMessageID();
  const std::string id = *messageID_;
  working = true;

  api::DirectMessageBody body;
  // Absent when fromNumbers offers no number to choose from.
  body.accountId = sendingFrom();
  body.askedAs = pickedAs_;
  body.id = id;
  body.recipient = to.displayName;
  body.text = typed;
  body.threadId = *to.handle;

  std::optional<api::WhatsAppOutboxItem> reply;
  std::exception_ptr failure;
  try {
    reply = co_await client_.post<api::WhatsAppOutboxItem>("/whatsapp/send", body);
    const std::string status(reply->status.rawValue());
    // On a retry the post can come back with the item still failed or cancelled. The item is then
    // confirmed by its id, and that reply replaces the first for the status checks below.
    if (retry && (status == "failed" || status == "cancelled")) {
      auto segment = api::encodePathSegment(id);
      // Thrown inside the try, so an id that cannot be encoded is reported like a failed request.
      if (!segment) throw VornClientError::invalidResponse();
      reply = co_await client_.decode<api::WhatsAppOutboxItem>(
          client::APIRequest::confirmSend("/whatsapp/outbox/" + *segment + "/confirm"));
    }
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    std::string words = "Couldn't send that. " + VornClientError::from(failure).friendlyMessage();
    notice = words;
    working = false;
    co_return Submitted::blocked(words);
  }
  const std::string status(reply->status.rawValue());
  // The request itself worked but the message did not go. messageID_ is left set here, which makes
  // the next submission a retry.
  if (status == "failed" || status == "cancelled") {
    std::string words = "Couldn't send that to " + first + ". Press Return to try again.";
    notice = words;
    working = false;
    co_return Submitted::blocked(words);
  }
  // Kept apart from a failure because the message may have arrived; the text asks the user to look
  // before sending twice.
  if (status == "uncertain") {
    std::string words = "Vorn couldn't confirm it went. Check WhatsApp before trying again.";
    notice = words;
    working = false;
    co_return Submitted::blocked(words);
  }
  // Any status not handled above counts as sent.
  reset();
  ToastOptions options;
  options.seconds = sentToastSeconds;
  toasts_.show(ToastQueue::Tone::done, "Sent to " + first, std::move(options));
  working = false;
  co_return Submitted::sent();
}

std::vector<std::string> AskModel::fromNumbers() const {
  // Choosing a sender only makes sense with two or more numbers, so otherwise the list is empty.
  if (!person.get() || !person.get()->accounts || !accounts || accounts->numbers->size() < 2) return {};
  std::set<std::string> usable;
  for (const auto& number : accounts->numbers.get()) {
    if (number.status == "connected" || number.status == "linked" || number.status == "open") usable.insert(number.id);
  }
  std::vector<std::string> out;
  // The order is that of the person's accounts, without repeats: accounts b, a, b give b, a when
  // both are usable, and just a when b is not.
  for (const auto& id : *person.get()->accounts) {
    if (usable.contains(id) && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
  }
  return out;
}

std::optional<std::string> AskModel::sendingFrom() const {
  const auto numbers = fromNumbers();
  // A non-empty list also proves that person and accounts are set, which the dereferences below
  // rely on.
  if (numbers.empty()) return std::nullopt;
  auto usable = [&](const std::optional<std::string>& id) {
    return id && std::find(numbers.begin(), numbers.end(), *id) != numbers.end();
  };
  // The explicit choice comes first, then the account filter, then the account last used with this
  // person, then the first number. A candidate missing from the list is passed over.
  if (usable(fromChoice.get())) return fromChoice.get();
  if (accounts->numbers->size() >= 2 && usable(accounts->filter.get())) return accounts->filter.get();
  if (usable(person.get()->lastAccountId)) return person.get()->lastAccountId;
  return numbers.front();
}

void AskModel::switchFrom() {
  const auto numbers = fromNumbers();
  const auto current = sendingFrom();
  if (numbers.size() < 2 || !current) return;
  // With numbers a and b and a current, b is chosen; the next call goes back to a.
  for (const auto& id : numbers) {
    if (id != *current) {
      fromChoice = id;
      break;
    }
  }
  // The next send gets a fresh id, so it is not treated as a retry of the message tried from the
  // previous number.
  messageID_.reset();
}

}  // namespace vorn::state
