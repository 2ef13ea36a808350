// Reminder actions: closing, reopening, moving, messaging the person and editing.
#include <cctype>
#include <cmath>

#include "actions/item_actions.h"
#include "api/epoch_milliseconds.h"
#include "api/wire/path_segment.h"
#include "platform/net/crypto.h"
#include "runtime/cancellation.h"
#include "state/items/action_text.h"

namespace vorn::actions {
namespace {

// Closes, reopens, moves and edits reminders, and messages the person behind one. Closing and
// moving put the expected result into reminders_ before the request, and takeBack reverses it if
// the request fails; reopening and editing wait for the reply. When a reply carries a reminder,
// that copy replaces the local one, and a reload follows. The toasts for closing and moving hold
// the reminder as it was, which undoReminder puts back. Edit marks the id in busy itself, while
// the other actions go through once.
struct ClosingWords {
  const char* action;
  const char* reason;
  const char* title;
};

// The index is the Closing value cast to int, with no range check. The rows must therefore keep
// the order of the enumerators, and a new enumerator needs its own row. Action becomes the last
// part of the request path, reason goes into the local copy and title onto the toast.
ClosingWords wordsOf(int closing) {
  static constexpr ClosingWords table[] = {{"done", "You marked it done.", "Done"},
                                           {"arrived", "It came.", "Marked as arrived"},
                                           {"not-needed", "Not needed.", "Removed"},
                                           {"wrong", "Vorn got it wrong.", "Removed"}};
  return table[closing];
}

// Goes through duration_cast because the system clock's tick needn't be a millisecond. An input of
// 1500 gives the point 1.5 seconds after the epoch.
std::chrono::system_clock::time_point fromMillis(std::int64_t ms) {
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::milliseconds(ms)));
}

}  // namespace

// Gives nullopt when the id can't be encoded as one path segment. Only the id is encoded; the
// action is appended as it stands, which is what lets "later/undo" span two segments. Id "r1" with
// "done" gives "/reminders/r1/done".
std::optional<std::string> ItemActions::reminderPath(const std::string& id, std::string_view action) {
  auto segment = api::encodePathSegment(id);
  if (!segment) return std::nullopt;
  return "/reminders/" + *segment + "/" + std::string(action);
}

// Built anew for each call, so the text follows the present time, calendar and clock style. When
// uses24Hour_ isn't set, the style falls back to false.
design::WhenFormatter ItemActions::formatter() const {
  return design::WhenFormatter{clock_.wallNow(), calendars_.currentCalendar(), uses24Hour_ && uses24Hour_()};
}

// Undoes an early local change after a failed request. If the store's generation has moved on
// since it was noted, the old copy may be out of date and nothing is touched. An empty before
// means the store didn't hold the reminder, so it is dropped instead of put back.
void ItemActions::takeBack(const std::string& id, const std::optional<api::ReminderItem>& before,
                           std::int64_t generation) {
  if (reminders_.generation() != generation) return;
  if (before) {
    reminders_.place(*before);
  } else {
    reminders_.drop(id);
  }
}

Task<ItemActions::Result> ItemActions::done(api::ReminderItem reminder) {
  // A reminder with check set is waiting for something, so finishing it is recorded as "It came."
  // and not as "You marked it done."
  Closing closing = reminder.check ? Closing::arrived : Closing::done;
  co_return co_await closeReminder(std::move(reminder), closing);
}
// Closes as done even when check is set, which is where it differs from done().
Task<ItemActions::Result> ItemActions::gotIt(api::ReminderItem reminder) {
  co_return co_await closeReminder(std::move(reminder), Closing::done);
}
Task<ItemActions::Result> ItemActions::itCame(api::ReminderItem reminder) {
  co_return co_await closeReminder(std::move(reminder), Closing::arrived);
}
Task<ItemActions::Result> ItemActions::notNeeded(api::ReminderItem reminder) {
  co_return co_await closeReminder(std::move(reminder), Closing::notNeeded);
}
Task<ItemActions::Result> ItemActions::wrong(api::ReminderItem reminder) {
  co_return co_await closeReminder(std::move(reminder), Closing::wrong);
}

Task<ItemActions::Result> ItemActions::closeReminder(api::ReminderItem reminder, Closing closing) {
  std::vector<std::string> ids{reminder.id};
  Body body = [this, reminder, closing]() { return closeBody(reminder, closing); };
  co_return co_await once(std::move(ids), std::move(body));
}

Task<ItemActions::Result> ItemActions::closeBody(api::ReminderItem reminder, Closing closing) {
  ClosingWords words = wordsOf(static_cast<int>(closing));
  // Must be read before place below, or takeBack would put back the closed copy.
  auto before = reminders_.reminder(reminder.id);
  std::int64_t generation = reminders_.generation();
  api::ReminderItem local = reminder;
  local.state = api::ReminderState(api::ReminderState::Case::done);
  local.closedAt = epochMilliseconds(clock_.wallNow());
  local.closedBy = api::ClosedBy("you");
  local.closeReason = words.reason;
  reminders_.place(local);
  // The local copy already shows the reminder as closed while this waits. A failure arrives in
  // reply.error, so reply.value may be read only after that check.
  auto reply = co_await attempt(reminderAction(reminder.id, words.action));
  if (reply.error) {
    takeBack(reminder.id, before, generation);
    co_return failed(reply.error);
  }
  if (reply.value->reminder) reminders_.place(*reply.value->reminder);
  reminders_.reload();
  items_.reload();
  onReminderSettled(reminder.id);
  std::string detail = closing == Closing::wrong ? "Vorn won't bring it back" : reminder.title;
  // The undo captures the reminder as it was passed in, not the closed local copy, so undoReminder
  // can show the earlier state at once.
  toasts_.show(state::ToastQueue::Tone::done, words.title,
               {.detail = detail,
                .seconds = 5.0,
                .undo = weakAction([reminder](ItemActions& self) { return self.undoReminder(reminder, "reopen"); })});
  co_return Result::done();
}

// Puts the reminder back as it was, then asks the service to undo the action.
Task<void> ItemActions::undoReminder(api::ReminderItem before, std::string action) {
  reminders_.place(before);
  // The action names the step that reverses the first one: "reopen" after a close, "later/undo"
  // after a move.
  auto reply = co_await attempt(reminderAction(before.id, std::move(action)));
  if (reply.error) {
    failed(reply.error);
    co_return;
  }
  if (reply.value->reminder) reminders_.place(*reply.value->reminder);
  reminders_.reload();
}

// Throws for an id that can't be encoded, so callers using attempt handle it in the same branch as
// a failed request.
Task<api::ReminderActionResponse> ItemActions::reminderAction(std::string id, std::string action) {
  auto path = reminderPath(id, action);
  if (!path) throw client::VornClientError::invalidResponse();
  co_return co_await client_.post<api::ReminderActionResponse>(*path);
}

Task<ItemActions::Result> ItemActions::reopen(api::ReminderItem reminder) {
  std::vector<std::string> ids{reminder.id};
  Body body = [this, reminder]() { return reopenReminderBody(reminder); };
  co_return co_await once(std::move(ids), std::move(body));
}

// Nothing is changed locally before the reply, so a failure has nothing to take back, unlike
// closeBody.
Task<ItemActions::Result> ItemActions::reopenReminderBody(api::ReminderItem reminder) {
  auto reply = co_await attempt(reminderAction(reminder.id, "reopen"));
  if (reply.error) co_return failed(reply.error);
  if (reply.value->reminder) reminders_.place(*reply.value->reminder);
  reminders_.reload();
  toasts_.show(state::ToastQueue::Tone::done, "Reopened", {.detail = reminder.title, .seconds = 2.6});
  co_return Result::done();
}

Task<ItemActions::Result> ItemActions::later(api::ReminderItem reminder, LaterChoice choice) {
  std::vector<std::string> ids{reminder.id};
  Body body = [this, reminder, choice]() { return laterReminderBody(reminder, choice); };
  co_return co_await once(std::move(ids), std::move(body));
}

Task<ItemActions::Result> ItemActions::laterReminderBody(api::ReminderItem reminder, LaterChoice choice) {
  api::LaterBody body;
  std::int64_t fireAt = 0;
  if (choice.preset) {
    // Only the preset's key is sent. Its fireAt serves the local copy until the reply arrives.
    // Without a preset, the chosen moment is both sent and shown.
    body.preset = choice.preset->key;
    fireAt = choice.preset->fireAt;
  } else {
    fireAt = epochMilliseconds(choice.until);
    body.until = fireAt;
  }
  auto before = reminders_.reminder(reminder.id);
  std::int64_t generation = reminders_.generation();
  api::ReminderItem local = reminder;
  local.fireAt = fireAt;
  // Traces of an earlier firing or miss are cleared, so the local copy doesn't look scheduled and
  // already fired at the same time.
  local.firedAt.reset();
  local.missedAt.reset();
  local.state = api::ReminderState(api::ReminderState::Case::scheduled);
  reminders_.place(local);
  std::optional<api::ReminderLaterResponse> reply;
  std::exception_ptr error;
  try {
    auto path = reminderPath(reminder.id, "later");
    if (!path) throw client::VornClientError::invalidResponse();
    reply = co_await client_.post<api::ReminderLaterResponse>(*path, body);
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    takeBack(reminder.id, before, generation);
    co_return failed(error);
  }
  if (reply->reminder) reminders_.place(*reply->reminder);
  reminders_.reload();
  onReminderSettled(reminder.id);
  // Prefers the time on the returned reminder and falls back to the reply's own fireAt when the
  // reminder is absent or has none. The toast thus shows what the service settled on, which may
  // differ from the local guess.
  std::int64_t moment = reply->reminder && reply->reminder->fireAt ? *reply->reminder->fireAt : reply->fireAt;
  toasts_.show(state::ToastQueue::Tone::later, "Moved to",
               {.detail = formatter().moment(fromMillis(moment)),
                .seconds = 5.0,
                .undo = weakAction([reminder](ItemActions& self) { return self.undoReminder(reminder, "later/undo"); })});
  co_return Result::done();
}


Task<ItemActions::Result> ItemActions::message(api::ReminderItem reminder, std::string text, bool quote) {
  std::string words = state::trimmedWords(text);
  // Text that is blank after trimming ends here, before the id is handed to once and before a key
  // is made.
  if (words.empty()) co_return Result::ignored();
  std::string name = firstName(reminder.who.name);
  std::vector<std::string> ids{reminder.id};
  Body body = [this, reminder, words, name, quote]() { return messageBody(reminder, words, name, quote); };
  co_return co_await once(std::move(ids), std::move(body));
}

Task<ItemActions::Result> ItemActions::messageBody(api::ReminderItem reminder, std::string words, std::string name,
                                                   bool quote) {
  // messageKey gives the same key for the same reminder and words, so a retry after a failure
  // carries the key of the first try.
  api::MessageBody body{messageKey(reminder.id, words), quote, words};
  auto confirmed = co_await attempt(draftAndConfirm(reminderPath(reminder.id, "message"), std::move(body)));
  if (confirmed.error) {
    // Reports the error here instead of through failed, so that the toast can name the person.
    auto clientError = client::VornClientError::from(confirmed.error);
    onError(clientError);
    toasts_.show(state::ToastQueue::Tone::error, "Couldn't message " + name,
                 {.detail = clientError.friendlyMessage(), .seconds = 7.0});
    co_return Result::failed(clientError);
  }
  auto owner = guard_.weak();
  // This may run after ItemActions is gone, so owner is checked before anything reached through
  // this. In that case an empty task is returned.
  Sent sent = [this, owner, reminder, name, words](std::int64_t toastID) -> Task<void> {
    if (!owner.alive()) return []() -> Task<void> { co_return; }();
    return afterReminderMessage(reminder, name, words, toastID);
  };
  hold(*confirmed.value, name, words, reminder.id, {}, std::move(sent), false);
  co_return Result::done();
}

// Reads the reminder again after the message went out, since its state or time may have changed
// meanwhile, and picks the final text of the existing toast from that. A closed reminder offers
// "reopen", a nudged check with a new time offers "later/undo", and anything else just quotes the
// words with no undo.
Task<void> ItemActions::afterReminderMessage(api::ReminderItem old, std::string name, std::string words,
                                             std::int64_t toastID) {
  auto fresh = co_await reminders_.fetchOne(old.id);
  reminders_.reload();
  items_.reload();
  std::optional<std::int64_t> freshFire = fresh ? fresh->fireAt : std::nullopt;
  bool closed = fresh && fresh->state.rawValue() == "done";
  if (closed || freshFire != old.fireAt) onReminderSettled(old.id);
  const std::string title = "Sent to " + name;
  if (closed) {
    toasts_.update(toastID, state::ToastQueue::Tone::sent, title, "Reminder done", 5.0,
                   weakAction([old](ItemActions& self) { return self.undoReminder(old, "reopen"); }));
  } else if (fresh && fresh->check && fresh->checkState && fresh->checkState->rawValue() == "nudged" && fresh->fireAt) {
    toasts_.update(toastID, state::ToastQueue::Tone::sent, title,
                   "Vorn checks back " + formatter().sentence(fromMillis(*fresh->fireAt)), 5.0,
                   weakAction([old](ItemActions& self) { return self.undoReminder(old, "later/undo"); }));
  } else {
    toasts_.update(toastID, state::ToastQueue::Tone::sent, title, "\u201C" + words + "\u201D", 2.6);
  }
}

Task<ItemActions::EditOutcome> ItemActions::edit(api::ReminderItem reminder, std::string title, std::string when,
                                                 std::optional<api::ReminderPreviewResponse> preview) {
  std::string zone = timeZone();
  std::string newTitle = state::trimmedWords(title);
  std::string newWhen = state::trimmedWords(when);
  // A check's title can't be changed here, and an empty title means leave it alone. Because of the
  // trimming, " Call Ana " doesn't count as a change from "Call Ana".
  bool titleChanged = !reminder.check && !newTitle.empty() && newTitle != reminder.title;
  bool whenGiven = !newWhen.empty();
  if (!titleChanged && !whenGiven) co_return EditOutcome{EditOutcome::Kind::unchanged, {}};
  // A defaulted preview means the time wasn't found in the words, so the edit is refused before
  // any request, even if the title changed too.
  if (whenGiven && preview && preview->defaulted) {
    co_return EditOutcome{EditOutcome::Kind::refused, "Vorn couldn't find a time in that."};
  }
  // No co_await stands between this check and the insert, so the coroutine can't be suspended with
  // the id still unclaimed.
  if (busy->contains(reminder.id)) co_return EditOutcome{EditOutcome::Kind::busy, {}};
  auto taken = busy.get();
  taken.insert(reminder.id);
  busy = std::move(taken);
  // Reads busy again instead of putting back the earlier set, because other ids may come and go
  // during the request. If busy was {a} and b joined meanwhile, releasing a leaves {b}.
  auto release = [this, id = reminder.id] {
    auto left = busy.get();
    left.erase(id);
    busy = std::move(left);
  };
  api::EditBody body;
  if (titleChanged) body.title = newTitle;
  if (whenGiven) {
    body.when = newWhen;
    // The time zone goes along only with new time words, as a title alone has no time to
    // interpret.
    body.timezone = zone;
  }
  std::optional<api::ReminderActionResponse> reply;
  std::exception_ptr error;
  try {
    auto path = reminderPath(reminder.id, "edit");
    if (!path) throw client::VornClientError::invalidResponse();
    reply = co_await client_.post<api::ReminderActionResponse>(*path, body);
  } catch (const CancelledError&) {
    // The id has to be freed on cancellation too, or later edits of this reminder would keep
    // answering busy.
    release();
    throw;
  } catch (...) {
    error = std::current_exception();
  }
  release();
  // A failed edit goes back to the caller as a refusal with its text, and no toast is shown here.
  if (error) co_return EditOutcome{EditOutcome::Kind::refused, client::VornClientError::from(error).friendlyMessage()};
  if (reply->reminder) reminders_.place(*reply->reminder);
  reminders_.reload();
  if (whenGiven) onReminderSettled(reminder.id);
  std::optional<std::string> detail;
  if (whenGiven) {
    // Uses the old time when the reply brings none. If neither exists, the toast has no detail.
    std::optional<std::int64_t> at =
        reply->reminder && reply->reminder->fireAt ? reply->reminder->fireAt : reminder.fireAt;
    if (at) detail = formatter().moment(fromMillis(*at));
  } else {
    detail = reply->reminder ? reply->reminder->title : newTitle;
  }
  toasts_.show(state::ToastQueue::Tone::done, "Changed", {.detail = detail, .seconds = 2.6});
  co_return EditOutcome{EditOutcome::Kind::saved, {}};
}

}  // namespace vorn::actions
