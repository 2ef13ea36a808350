/*
 * Keeps the event shown on the meeting card and carries the user's answer to the service. An
 * answer is shown at once, prepared, held for a few seconds in which it can be undone, then sent,
 * and ends as sent, failed or unsure. A proposal may first need a scope, or be polled until its
 * outcome is known. The steps share pending_, which holds the event from before the answer and the
 * current proposal, and answer, whose kind decides which step may start. The long-running steps
 * take a shared pointer to the model, so it outlives their awaits.
 */
#include "surfaces/calendar/meeting_card_model.h"

#include <chrono>

#include "api/wire/path_segment.h"
#include "client/vorn_client_error.h"
#include "runtime/cancellation.h"
#include "surfaces/calendar/event_time.h"
#include "text/text.h"

namespace vorn::surfaces::calendar {
namespace {

using client::VornClientError;
using Kind = RsvpState::Kind;

api::CalendarPreview::Response previewResponse(RsvpReply reply) {
  return api::CalendarPreview::Response(rawValue(reply));
}

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::string cleanDashes(std::string text) {
  for (std::string_view dash : {std::string_view("\u2014"), std::string_view("\u2013")}) {
    text = text::replaceAll(text, std::string(" ") + std::string(dash) + " ", ", ");
    text = text::replaceAll(text, dash, "-");
  }
  return text;
}

// These statuses mean that the outcome is still open. "verified" is success, and result takes
// everything else as failure.
bool isWatching(std::string_view status) { return status == "confirmed" || status == "running" || status == "uncertain"; }

}  // namespace

std::string_view rawValue(RsvpReply reply) {
  switch (reply) {
    case RsvpReply::accepted: return "accepted";
    case RsvpReply::tentative: return "tentative";
    case RsvpReply::declined: return "declined";
  }
  return "accepted";
}

std::string_view label(RsvpReply reply) {
  switch (reply) {
    case RsvpReply::accepted: return "Going";
    case RsvpReply::tentative: return "Maybe";
    case RsvpReply::declined: return "Can't go";
  }
  return "Going";
}

// The pointer leads into the event's own attendee list, so it is valid only while that event lives
// and the list is unchanged.
const api::CalendarAttendee* me(const api::CalendarEvent& event) {
  for (const auto& guest : event.attendees) {
    if (guest.isSelf) return &guest;
  }
  return nullptr;
}

// The model has to be owned by a shared pointer, because its methods call shared_from_this and
// weak_from_this.
std::shared_ptr<MeetingCardModel> MeetingCardModel::make(std::string id, Deps deps) {
  return std::make_shared<MeetingCardModel>(Key{}, std::move(id), std::move(deps));
}

MeetingCardModel::MeetingCardModel(Key, std::string id, Deps deps) : id(std::move(id)), deps_(std::move(deps)) {
  // Reads the member through this, since the parameter of the same name has already been moved
  // from.
  detail = fromStore(this->id, *deps_.calendar);
  // Without a copy at hand the card reads until its first read has ended.
  loading = !detail.get().has_value();
}

std::optional<MeetingCardModel::CalendarWords> MeetingCardModel::calendarPlace(const api::CalendarEvent& event) const {
  if (!deps_.calendarPlace) return std::nullopt;
  return deps_.calendarPlace(event);
}

// Takes the first event with this id in any stored day. An empty guest list in the store is not
// taken as proof that there are no guests: the copy is marked as not loaded, so the card says it
// is reading the list rather than that nobody else is coming.
std::optional<api::CalendarEvent> MeetingCardModel::fromStore(const std::string& id, const state::CalendarStore& store) {
  for (const auto& [day, state] : store.days()) {
    for (const auto& event : state.events) {
      if (event.id != id) continue;
      api::CalendarEvent copy = event;
      copy.attendeesLoaded = event.attendeesLoaded && !event.attendees.empty();
      return copy;
    }
  }
  return std::nullopt;
}

// Used while an answer is under way, when the service may still report the earlier response. Only
// the user's own response is carried over; the rest comes from the fresh event. Without an old
// event or an old response, the fresh one is returned as it is.
api::CalendarEvent MeetingCardModel::keepingMyAnswer(const std::optional<api::CalendarEvent>& old,
                                                     api::CalendarEvent fresh) {
  if (!old) return fresh;
  const auto* mine = me(*old);
  if (!mine || !mine->response) return fresh;
  for (auto& guest : fresh.attendees) {
    if (guest.isSelf) guest.response = mine->response;
  }
  return fresh;
}

// Gives the load time of the day on which the event starts, so a changed stamp shows that this day
// was loaded again. It is empty while there is no event.
std::vector<std::optional<state::Instant>> MeetingCardModel::calendarStamp() const {
  if (!detail.get()) return {};
  return {deps_.calendar->state(eventTime(detail.get()->startMs)).loadedAt};
}

// An empty result means that the text cannot stand in a path. Callers test for it before they
// build a request.
std::optional<std::string> MeetingCardModel::segment(const std::string& text) const {
  return api::encodePathSegment(text);
}

// Reading the event.

Task<void> MeetingCardModel::load() { return reading(shared_from_this()); }

// Reads the event from the service and falls back to the calendar store when that fails. Errors
// other than cancellation are swallowed here and show up as guestsFailed at most. Each read takes
// a number so that overlapping reads can be put in order.
Task<void> MeetingCardModel::reading(Self self) {
  const std::uint64_t number = ++self->readsStarted_;
  self->loading = true;
  std::optional<api::CalendarEvent> fresh;
  if (auto encoded = self->segment(self->id)) {
    try {
      auto step = self->deps_.client->get<api::CalendarEvent>("/calendar/events/" + *encoded);
      fresh = co_await std::move(step);
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
    }
  }
  // A read never undoes what a read started after it has shown.
  const bool current = number >= self->readApplied_;
  // If read 2 ends before read 1, readApplied_ is 2 and read 1 changes neither the event nor
  // guestsFailed when it arrives.
  if (current) self->readApplied_ = number;
  if (current && fresh) {
    // Without this, a read that ends while the answer is being sent would flip the highlighted
    // button back to the old response.
    if (self->answer->busy()) fresh = keepingMyAnswer(self->detail.get(), std::move(*fresh));
    self->detail = std::move(fresh);
    self->guestsFailed = false;
  } else if (current) {
    auto stored = fromStore(self->id, *self->deps_.calendar);
    const auto& shown = self->detail.get();
    // The stored copy may replace the shown event only if no guest list is lost: nothing is shown,
    // the shown event has no loaded guests, or the stored one brings some.
    if (stored && (!shown || !shown->attendeesLoaded || !stored->attendees.empty())) self->detail = std::move(stored);
    // Judged after the fallback, so a stored copy with guests counts as success even though the
    // request failed.
    self->guestsFailed = !self->detail.get() || !self->detail.get()->attendeesLoaded;
  }
  self->loading = false;
}

// The join link.

void MeetingCardModel::copyLink(const std::string& link) {
  if (deps_.pasteboard) deps_.pasteboard(link);
  copied = true;
  spawn(*deps_.executor, copiedOff(weak_from_this(), deps_.clock));
}

// Holds a weak pointer during the sleep, so the timer does not keep a closed card alive. The clock
// is passed separately because it is needed before the model is locked.
Task<void> MeetingCardModel::copiedOff(Weak weak, VornClock* clock) {
  co_await clock->sleepQuietly(fromSeconds(copiedSeconds));
  if (auto self = weak.lock()) self->copied = false;
}

// Rules.

bool MeetingCardModel::needsScope(const api::AssistantProposal& proposal) {
  // The flag must be a real boolean true in a proposal under "review". A missing entry or one of
  // another type means that there is no question to ask.
  if (proposal.status != "review") return false;
  auto found = proposal.payload.find("recurrence");
  if (found == proposal.payload.end()) return false;
  const bool* flag = found->second.asBool();
  return flag && *flag;
}

// A status not known here, or one still "proposed", counts as failed.
MeetingCardModel::Result MeetingCardModel::result(const api::AssistantProposal& proposal) {
  if (proposal.status == "verified") return {Result::Kind::sent, {}};
  if (isWatching(proposal.status)) return {Result::Kind::checking, {}};
  return {Result::Kind::failed, reason(proposal)};
}

// The service's reason is shown only if it reads like a sentence: not empty, at most 200
// characters as the reader sees them, starting with an uppercase letter and without a brace, which
// hints at raw data. "timeout" fails the uppercase test and gives defaultReason.
std::string MeetingCardModel::reason(const api::AssistantProposal& proposal) {
  if (!proposal.outcome || proposal.outcome->empty()) return defaultReason;
  auto found = proposal.outcome->find("reason");
  if (found == proposal.outcome->end() || !found->second.asString()) return defaultReason;
  std::string cleaned = cleanDashes(std::string(text::trimWhitespace(*found->second.asString())));
  if (cleaned.empty() || text::graphemeCount(cleaned) > 200 || !text::startsWithUppercaseLetter(cleaned) ||
      cleaned.find('{') != std::string::npos) {
    return defaultReason;
  }
  return cleaned;
}

std::string MeetingCardModel::failureText(std::exception_ptr error) {
  const VornClientError failure = VornClientError::from(error);
  switch (failure.kind()) {
    case VornClientError::Kind::http: {
      if (failure.status() == 500) return defaultReason;
      std::string message = failure.friendlyMessage();
      // The failed note has its own "Try again" action, so a message that ends with the same words
      // is replaced by the default, which failureLine then leaves out.
      return endsWith(message, "Try again.") ? std::string(defaultReason) : message;
    }
    case VornClientError::Kind::unauthorized:
    case VornClientError::Kind::unreachable:
    case VornClientError::Kind::timedOut: return serviceSilent;
    case VornClientError::Kind::decoding:
    case VornClientError::Kind::cancelled:
    case VornClientError::Kind::invalidResponse: return defaultReason;
  }
  return defaultReason;
}

std::string MeetingCardModel::failureLine(RsvpReply reply, const std::string& why) {
  std::string line = "\u201C" + std::string(label(reply)) + "\u201D didn't reach Calendar.";
  if (why != defaultReason) line += " " + why;
  return line;
}

std::string MeetingCardModel::answerLine(RsvpReply reply) const {
  std::string line = std::string(label(reply)) + " \u00B7 ";
  // The title comes from the event as it was when the user answered; once pending_ is cleared, as
  // in sent, the shown event supplies it.
  if (pending_) {
    line += pending_->before.title;
  } else if (detail.get()) {
    line += detail.get()->title;
  }
  return line;
}

// Answer steps.

void MeetingCardModel::setMyAnswer(std::string_view response) {
  // Changes a copy and assigns it whole, so detail changes once. The old event must already be
  // saved in pending_, or rollBack has nothing to restore.
  if (!detail.get()) return;
  api::CalendarEvent changed = *detail.get();
  for (auto& guest : changed.attendees) {
    if (guest.isSelf) guest.response = std::string(response);
  }
  detail = std::move(changed);
}

// Restores the whole saved event and leaves pending_ in place, so a later attempt can still use
// the same starting point.
void MeetingCardModel::rollBack() {
  if (pending_) detail = pending_->before;
}

void MeetingCardModel::show(std::optional<std::int64_t> toast, Tone tone, std::string title, std::string detailText,
                            double seconds) {
  // Turns the existing toast into the new one where possible. When update reports false, a new
  // toast is shown; that is why the texts are moved only after this attempt.
  if (toast && deps_.toasts->update(*toast, tone, title, detailText, seconds)) return;
  deps_.toasts->show(tone, std::move(title),
                     {.detail = std::move(detailText), .seconds = seconds, .prompt = state::ToastPrompt::standard()});
}

// Puts the old response back and keeps the reply and the reason in the answer, from which retrying
// and the card's note take them.
void MeetingCardModel::fail(RsvpReply reply, std::string why, std::optional<std::int64_t> toast) {
  rollBack();
  answer = RsvpState::failed(reply, why);
  show(toast, Tone::error, didntGoThrough, std::move(why), 7.0);
}

// Does not roll back, because the answer may well have arrived. The card keeps showing it, and
// pending_ stays for another check.
void MeetingCardModel::unsure(RsvpReply reply, std::optional<std::int64_t> toast) {
  answer = RsvpState::of(Kind::unsure, reply);
  show(toast, Tone::info, notConfirmedYet, answerLine(reply), 7.0);
}

// Nobody waits for this request and its errors are ignored, since the user's answer does not
// depend on it. The task captures the client rather than the model, so it can finish after the
// card is gone; the client must live that long.
void MeetingCardModel::dismissQuietly(const api::AssistantProposal& proposal) {
  auto encoded = segment(proposal.id);
  if (!encoded) return;
  api::Adjust body;
  body.dismiss = true;
  client::APIClient* client = deps_.client;
  spawn(*deps_.executor, [client, path = "/assistant/proposals/" + *encoded + "/adjust", body]() -> Task<void> {
    try {
      auto step = client->post(path, body);
      co_await std::move(step);
    } catch (...) {
    }
  });
}

Task<void> MeetingCardModel::rsvp(RsvpReply reply) { return answering(shared_from_this(), reply); }
Task<void> MeetingCardModel::chooseScope(Scope scope) { return scoping(shared_from_this(), scope); }
Task<void> MeetingCardModel::checkAgain() { return checkingAgain(shared_from_this()); }
Task<void> MeetingCardModel::retry() { return retrying(shared_from_this()); }

Task<void> MeetingCardModel::retrying(Self self) {
  if (self->answer->kind != Kind::failed) co_return;
  // Copied out before the answer is reset, which would lose it.
  const RsvpReply reply = self->answer->reply;
  self->answer = RsvpState::idle();
  auto step = answering(self, reply);
  co_await std::move(step);
}

// Does nothing while another answer is busy, without an event, when the user is not a guest, or
// when the meeting is cancelled.
Task<void> MeetingCardModel::answering(Self self, RsvpReply reply) {
  if (self->answer->busy() || !self->detail.get()) co_return;
  if (!me(*self->detail.get()) || self->detail.get()->status == "cancelled") co_return;
  // Keeps the snapshot of an earlier unfinished attempt. Say there was no response, "Going" ended
  // unsure and "Maybe" now fails: the card returns to no response, not to the unconfirmed "Going".
  api::CalendarEvent before = self->pending_ ? self->pending_->before : *self->detail.get();
  self->pending_ = Pending{reply, std::move(before), std::nullopt};
  self->setMyAnswer(rawValue(reply));
  self->answer = RsvpState::of(Kind::sending, reply);

  std::optional<Route> route;
  std::exception_ptr error;
  try {
    // A scope chosen earlier on this card goes along with the request.
    auto step = prepare(self, reply, self->chosenScope_);
    route = co_await std::move(step);
  } catch (...) {
    error = std::current_exception();
  }
  // The route is empty only when prepare threw, so error is set here.
  if (!route) {
    self->fail(reply, failureText(error), std::nullopt);
    co_return;
  }
  // A proposal in any other status cannot be confirmed as it stands. Either the user must choose a
  // scope, and pending_ keeps the proposal for scoping or cancelScope, or it is dismissed and the
  // answer fails. A route without a proposal passes on to the hold.
  if (route->proposal && route->proposal->status != "proposed") {
    if (self->pending_) self->pending_->proposal = route->proposal;
    if (needsScope(*route->proposal)) {
      self->answer = RsvpState::of(Kind::choosingScope, reply);
      co_return;
    }
    self->dismissQuietly(*route->proposal);
    self->fail(reply, notFromHere, std::nullopt);
    co_return;
  }
  auto step = holdThenSend(self, reply, std::move(*route));
  co_await std::move(step);
}

// Asks the service for a proposal to confirm. On 404 or 503 it returns an empty route, which makes
// holdThenSend post the answer directly to the event; other errors are thrown to answering.
Task<MeetingCardModel::Route> MeetingCardModel::prepare(Self self, RsvpReply reply, std::optional<Scope> scope) {
  api::CalendarPreview body;
  body.meetingId = self->id;
  body.operation = api::CalendarPreview::Operation::Case::rsvp;
  body.response = previewResponse(reply);
  body.scope = scope;
  body.title = "Respond to this invitation";
  std::optional<api::AssistantActionResponse> response;
  std::exception_ptr error;
  try {
    auto step = self->deps_.client->post<api::AssistantActionResponse>("/assistant/calendar/prepare", body);
    response = co_await std::move(step);
  } catch (const VornClientError& failure) {
    // Kinds other than http and unauthorized map to 0. An unreachable service thus matches neither
    // 404 nor 503, and its error is kept.
    const int status = failure.is(VornClientError::Kind::http)           ? failure.status()
                       : failure.is(VornClientError::Kind::unauthorized) ? 401
                                                                         : 0;
    if (status != 404 && status != 503) error = std::current_exception();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) std::rethrow_exception(error);
  if (!response) co_return Route{};
  co_return Route{std::move(response->proposal)};
}

Task<void> MeetingCardModel::undoing(Weak weak, int hold) {
  if (auto self = weak.lock()) self->undoHeldAnswer(hold);
  co_return;
}

void MeetingCardModel::undoHeldAnswer(int hold) {
  // Once the hold has woken the answer is on its way: an undo then changes nothing.
  if (wokenHolds_.contains(hold)) return;
  // Leaves a mark for the sleeping holdThenSend, which finds it on waking and sends nothing.
  undoneHolds_.insert(hold);
  // Has to come before the reset, since the saved event lives in pending_.
  rollBack();
  pending_.reset();
  answer = RsvpState::idle();
}

// Shows the sending toast and waits out the hold before anything is confirmed or posted. Each hold
// has its own number, by which the waiting step recognises its own undo.
Task<void> MeetingCardModel::holdThenSend(Self self, RsvpReply reply, Route route) {
  if (!self->pending_) co_return;
  const int hold = ++self->holds_;
  const auto endsAt = self->deps_.clock->wallNow() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                         fromSeconds(holdSeconds));
  // The toast's undo gets a weak pointer, so a toast that stays around does not keep the card
  // alive.
  Weak weak = self;
  const std::int64_t toast = self->deps_.toasts->show(
      Tone::sending, std::string(label(reply)),
      {.detail = self->pending_->before.title,
       .seconds = holdSeconds,
       .undo = [weak, hold] { return undoing(weak, hold); },
       .prompt = state::ToastPrompt::standard(),
       .holdEndsAt = endsAt});
  co_await self->deps_.clock->sleepQuietly(fromSeconds(holdSeconds));
  // Erasing tests for the mark and clears it in one step. There is no await between here and the
  // insert below, so an undo on the same executor cannot fall between the two.
  if (self->undoneHolds_.erase(hold) > 0) {
    if (route.proposal) self->dismissQuietly(*route.proposal);
    co_return;
  }
  // From here on undoHeldAnswer returns without a change, because the request is about to leave.
  self->wokenHolds_.insert(hold);
  if (route.proposal) {
    auto step = confirm(self, std::move(*route.proposal), reply, toast);
    co_await std::move(step);
    co_return;
  }
  std::exception_ptr error;
  // The direct way, for a route without a proposal. An id that cannot be encoded is treated like
  // an invalid response.
  if (auto encoded = self->segment(self->id)) {
    api::RsvpBody body;
    body.response = api::RsvpBody::Response(rawValue(reply));
    try {
      auto step = self->deps_.client->post("/calendar/events/" + *encoded + "/rsvp", body);
      co_await std::move(step);
    } catch (...) {
      error = std::current_exception();
    }
  } else {
    error = std::make_exception_ptr(VornClientError::invalidResponse());
  }
  if (error) {
    // Passing the toast's id turns the sending toast into the error instead of adding a second
    // one.
    self->fail(reply, failureText(error), toast);
    co_return;
  }
  auto step = sent(self, reply, toast);
  co_await std::move(step);
}

// Confirms the proposal and settles on the status that comes back. If the request fails, the
// service may still have acted on it, so the proposal is read once to find out before the answer
// is called failed.
Task<void> MeetingCardModel::confirm(Self self, api::AssistantProposal proposal, RsvpReply reply,
                                     std::optional<std::int64_t> toast) {
  auto encoded = self->segment(proposal.id);
  if (!encoded) {
    self->fail(reply, failureText(std::make_exception_ptr(VornClientError::invalidResponse())), toast);
    co_return;
  }
  const std::string path = "/assistant/proposals/" + *encoded;
  api::Confirm body;
  // Sends back the hash that came with this proposal.
  body.stateHash = proposal.stateHash;
  std::optional<api::AssistantActionResponse> confirmed;
  std::exception_ptr error;
  try {
    auto step = self->deps_.client->post<api::AssistantActionResponse>(path + "/confirm", body);
    confirmed = co_await std::move(step);
  } catch (...) {
    error = std::current_exception();
  }
  if (confirmed) {
    if (self->pending_) self->pending_->proposal = confirmed->proposal;
    auto step = settle(self, std::move(confirmed->proposal), reply, toast);
    co_await std::move(step);
    co_return;
  }
  std::optional<api::AssistantActionResponse> read;
  try {
    auto step = self->deps_.client->get<api::AssistantActionResponse>(path);
    read = co_await std::move(step);
  } catch (...) {
  }
  // Neither request gave an answer, so the outcome is unknown: unsure, not failed.
  if (!read) {
    self->unsure(reply, toast);
    co_return;
  }
  // Still "proposed" means that the confirmation did not take effect, so the first error is the
  // one to report.
  if (read->proposal.status == "proposed") {
    self->fail(reply, failureText(error), toast);
    co_return;
  }
  if (self->pending_) self->pending_->proposal = read->proposal;
  auto step = settle(self, std::move(read->proposal), reply, toast);
  co_await std::move(step);
}

// Maps the proposal's status to the end of the answer: failed, sent, or open and watched by
// polling.
Task<void> MeetingCardModel::settle(Self self, api::AssistantProposal proposal, RsvpReply reply,
                                    std::optional<std::int64_t> toast) {
  const Result verdict = result(proposal);
  if (verdict.kind == Result::Kind::failed) {
    self->fail(reply, verdict.reason, toast);
    co_return;
  }
  if (verdict.kind == Result::Kind::sent) {
    auto step = sent(self, reply, toast);
    co_await std::move(step);
    co_return;
  }
  self->answer = RsvpState::of(Kind::checking, reply);
  self->show(toast, Tone::info, checkingTitle, self->answerLine(reply), 2.6);
  // The toast's id is not handed on. The checking toast is brief, so watch announces the outcome
  // with a new one.
  auto step = watch(self, std::move(proposal), reply);
  co_await std::move(step);
}

Task<void> MeetingCardModel::sent(Self self, RsvpReply reply, std::optional<std::int64_t> toast) {
  // Comes before the read below, which would keep the shown response if the answer were still
  // busy.
  self->answer = RsvpState::idle();
  self->pending_.reset();
  self->show(toast, Tone::done, sentTitle, self->answerLine(reply), 2.6);
  self->deps_.calendar->resync();
  auto step = reading(self);
  co_await std::move(step);
}

// Polls the proposal until it is verified or fails, at most maxPolls times, then looks at the
// event itself as a last resort.
Task<void> MeetingCardModel::watch(Self self, api::AssistantProposal proposal, RsvpReply reply) {
  auto encoded = self->segment(proposal.id);
  if (!encoded) co_return;
  const std::string path = "/assistant/proposals/" + *encoded;
  const RsvpState watching = RsvpState::of(Kind::checking, reply);
  int polls = 0;
  while (polls < maxPolls) {
    try {
      co_await self->deps_.clock->sleep(fromSeconds(pollSeconds));
    } catch (const CancelledError&) {
      co_return;
    }
    // Something else has changed the answer during the sleep, so this watch must not overwrite it.
    if (self->answer.get() != watching) co_return;
    std::optional<api::AssistantActionResponse> read;
    try {
      auto step = self->deps_.client->get<api::AssistantActionResponse>(path);
      read = co_await std::move(step);
    } catch (const CancelledError&) {
      co_return;
    } catch (...) {
    }
    // Failed reads count too, so the loop ends even when the service stays silent.
    ++polls;
    if (!read) continue;
    if (self->pending_) self->pending_->proposal = read->proposal;
    if (read->proposal.status == "verified") {
      auto step = sent(self, reply, std::nullopt);
      co_await std::move(step);
      co_return;
    }
    if (!isWatching(read->proposal.status)) {
      self->fail(reply, reason(read->proposal), std::nullopt);
      co_return;
    }
  }
  std::optional<api::CalendarEvent> event;
  if (auto id = self->segment(self->id)) {
    try {
      auto step = self->deps_.client->get<api::CalendarEvent>("/calendar/events/" + *id);
      event = co_await std::move(step);
    } catch (const CancelledError&) {
      co_return;
    } catch (...) {
    }
  }
  if (event) {
    const auto* mine = me(*event);
    // The event proves the answer only if its guests are loaded and the user's response equals the
    // one sent. An absent response compares as unequal.
    if (event->attendeesLoaded && mine && mine->response == rawValue(reply)) {
      auto step = sent(self, reply, std::nullopt);
      co_await std::move(step);
      co_return;
    }
    // Shows what the service holds, even if that differs from the answer, and leaves the outcome
    // unsure.
    self->detail = std::move(event);
  }
  self->unsure(reply, std::nullopt);
}

Task<void> MeetingCardModel::checkingAgain(Self self) {
  if (self->answer->kind != Kind::unsure || !self->pending_ || !self->pending_->proposal) co_return;
  const RsvpReply reply = self->answer->reply;
  self->answer = RsvpState::of(Kind::checking, reply);
  api::AssistantProposal proposal = *self->pending_->proposal;
  // Confirms the same proposal again. If that request is refused, confirm reads the status, so an
  // answer that had already arrived is still recognised.
  auto step = confirm(self, std::move(proposal), reply, std::nullopt);
  co_await std::move(step);
}

Task<void> MeetingCardModel::scoping(Self self, Scope scope) {
  if (self->answer->kind != Kind::choosingScope || !self->pending_ || !self->pending_->proposal) co_return;
  const RsvpReply reply = self->answer->reply;
  // Leaves choosingScope before the request starts, so a second choice is stopped by the test
  // above.
  self->answer = RsvpState::of(Kind::sending, reply);
  const api::AssistantProposal proposal = *self->pending_->proposal;
  std::optional<api::AssistantActionResponse> scoped;
  std::exception_ptr error;
  if (auto encoded = self->segment(proposal.id)) {
    api::Scope body;
    body.scope = api::Scope::ScopeValue(scope.rawValue());
    try {
      auto step = self->deps_.client->post<api::AssistantActionResponse>( "/assistant/proposals/" + *encoded + "/scope", body);
      scoped = co_await std::move(step);
    } catch (...) {
      error = std::current_exception();
    }
  } else {
    error = std::make_exception_ptr(VornClientError::invalidResponse());
  }
  if (!scoped) {
    self->fail(reply, failureText(error), std::nullopt);
    co_return;
  }
  // Remembered only once the service has accepted it; later answers on this card pass it to
  // prepare.
  self->chosenScope_ = scope;
  if (self->pending_) self->pending_->proposal = scoped->proposal;
  // The scoped proposal goes through a hold of its own, so this answer can be undone as well.
  auto step = holdThenSend(self, reply, Route{std::move(scoped->proposal)});
  co_await std::move(step);
}

// Drops the question: the proposal is dismissed and the old event restored while pending_ still
// holds both, and only then is pending_ cleared.
void MeetingCardModel::cancelScope() {
  if (answer->kind != Kind::choosingScope || !pending_) return;
  if (pending_->proposal) dismissQuietly(*pending_->proposal);
  rollBack();
  pending_.reset();
  answer = RsvpState::idle();
}

}  // namespace vorn::surfaces::calendar
