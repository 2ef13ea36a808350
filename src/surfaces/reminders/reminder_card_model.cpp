/*
 * Runs one reminder card: it switches the card's modes, sends moves, edits and messages through
 * the shared actions, and derives its busy, draft and send states from the stores. The public task
 * methods pass shared_from_this() to coroutines, which keeps the model alive until they end, so it
 * must be owned by a shared_ptr as make arranges. Each operation looks the reminder up by id when
 * it starts and does nothing when it is absent, except loading, which fetches it. A move or close
 * that succeeds ends in finish.
 */
#include "surfaces/reminders/reminder_card_model.h"

#include "text/text.h"

namespace vorn::surfaces::reminders {
namespace {

using Result = actions::ItemActions::Result;
using Outcome = actions::ItemActions::EditOutcome;

}  // namespace

std::shared_ptr<ReminderCardModel> ReminderCardModel::make(std::string id, RemindersContext context, Mode startIn) {
  return std::make_shared<ReminderCardModel>(Key{}, std::move(id), std::move(context), startIn);
}

// The initialisers read this->context because the parameter of the same name has been moved from
// by then. The context field must therefore stay declared before editWhen and pickTime_.
ReminderCardModel::ReminderCardModel(Key, std::string id, RemindersContext context, Mode startIn)
    : id(std::move(id)),
      context(std::move(context)),
      mode(startIn),
      editWhen(*this->context.client, *this->context.clock, *this->context.executor, this->context.previewDebounce,
               this->context.timeZone),
      pickTime_(*this->context.client, *this->context.clock, *this->context.executor, this->context.previewDebounce,
                this->context.timeZone) {
  // Inputs of the derived values go to recompute, and values that are only shown go to changed.
  // busy_ is written by recompute and observed by tell, so a change in the shared busy set reaches
  // changed through it.
  auto again = [this](const auto&) { recompute(); };
  auto tell = [this](const auto&) { changed.emit(); };
  connections_.push_back(this->context.actions->busy.observe(again));
  connections_.push_back(this->context.reminders->groups.observe(again));
  connections_.push_back(saving.observe(again));
  connections_.push_back(message.observe(again));
  connections_.push_back(mode.observe(tell));
  connections_.push_back(pickRefusal_.observe(tell));
  connections_.push_back(busy_.observe(tell));
  connections_.push_back(this->context.reminders->presets.observe(tell));
  connections_.push_back(this->context.reminders->sleep.observe(tell));
  recompute();
}

ReminderCardModel::~ReminderCardModel() = default;

std::vector<api::ReminderPreset> ReminderCardModel::presets() const { return context.reminders->presets.get(); }

state::SleepHours ReminderCardModel::sleep() const { return context.reminders->sleep.get(); }

std::optional<api::ReminderItem> ReminderCardModel::stored() const { return context.reminders->reminder(id); }

void ReminderCardModel::recompute() {
  // Set before canSend, which reads busy_ below. A save in progress counts as busy here, so it
  // also blocks sending.
  busy_ = context.actions->busy->contains(id) || saving.get();
  std::optional<std::string> words;
  if (auto reminder = stored(); reminder && reminder->draft) {
    auto trimmed = text::trimWhitespace(*reminder->draft);
    // A draft of nothing but whitespace counts as absent, so it never fills the message.
    if (!trimmed.empty()) words = std::string(trimmed);
  }
  draft = std::move(words);
  canSend = !text::trimWhitespace(message.get()).empty() && !busy_.get();
}

void ReminderCardModel::finish() {
  if (mode.get() == Mode::compose) context.navigator->setDraftOpen(false);
  // The callback is copied first, so it stays valid if the call replaces or clears onFinished.
  auto finished = onFinished;
  if (finished) finished();
}

void ReminderCardModel::show(Mode target) {
  if (mode.get() == Mode::compose && target != Mode::compose) {
    // The mode changes before the draft flag is lowered, so whatever reacts to the flag finds the
    // card already out of compose.
    mode = target;
    context.navigator->setDraftOpen(false);
  } else {
    mode = target;
  }
  switch (target) {
    case Mode::pickTime:
      pickTime_.words = "";
      pickRefusal_ = std::nullopt;
      break;
    case Mode::edit: {
      auto reminder = stored();
      editTitle = reminder ? reminder->title : std::string();
      editWhen.words = "";
      refusal = std::nullopt;
      break;
    }
    case Mode::compose:
      context.navigator->setDraftOpen(true);
      // The stored draft fills only an empty message, so coming back to compose keeps what was
      // typed before.
      if (message->empty() && draft.get()) message = *draft.get();
      break;
    case Mode::actions:
    case Mode::later:
      break;
  }
}

Task<void> ReminderCardModel::load() { return loading(shared_from_this()); }
Task<void> ReminderCardModel::close(ReminderRules::Close close) { return closing(shared_from_this(), close); }
Task<void> ReminderCardModel::later(ReminderRules::LaterChoice choice) { return moving(shared_from_this(), choice.action()); }
Task<void> ReminderCardModel::commitPickedTime() { return committing(shared_from_this()); }
Task<void> ReminderCardModel::send() { return sending(shared_from_this()); }
Task<void> ReminderCardModel::saveEdit() { return savingEdit(shared_from_this()); }

Task<void> ReminderCardModel::loading(Self self) {
  // A card made with compose or edit as its starting mode has not gone through show, so the entry
  // steps of those modes are done here.
  if (self->mode.get() == Mode::compose) self->context.navigator->setDraftOpen(true);
  auto reminder = self->stored();
  if (self->mode.get() == Mode::edit && reminder && self->editTitle->empty()) self->editTitle = reminder->title;
  if (!reminder) {
    auto fetched = co_await self->context.reminders->fetchOne(self->id);
    if (!fetched) {
      self->loadFailed = true;
      co_return;
    }
  }
  // Tested after the fetch, because the mode, the message and the draft can all change during the
  // wait.
  if (self->mode.get() == Mode::compose && self->message->empty() && self->draft.get()) self->message = *self->draft.get();
}

Task<void> ReminderCardModel::closing(Self self, ReminderRules::Close close) {
  auto reminder = self->stored();
  if (!reminder) co_return;
  auto& actions = *self->context.actions;
  Result result;
  if (close == ReminderRules::Close::itCame) {
    result = co_await actions.itCame(*reminder);
  } else if (close == ReminderRules::Close::gotIt) {
    result = co_await actions.gotIt(*reminder);
  } else {
    result = co_await actions.done(*reminder);
  }
  // Only a done result finishes the card; with any other result it stays open in its present mode.
  if (result.kind == Result::Kind::done) self->finish();
}

Task<void> ReminderCardModel::moving(Self self, actions::ItemActions::LaterChoice choice) {
  auto reminder = self->stored();
  if (!reminder) co_return;
  auto result = co_await self->context.actions->later(*reminder, std::move(choice));
  if (result.kind == Result::Kind::done) self->finish();
}

Task<void> ReminderCardModel::committing(Self self) {
  auto reminder = self->stored();
  if (!reminder) co_return;
  const auto picked = co_await PickedTime::read(self->pickTime_, *self->context.clock);
  if (!picked.at) {
    // A blank field gives neither a time nor a refusal, so this also clears the refusal of an
    // earlier try.
    self->pickRefusal_ = picked.refusal;
    co_return;
  }
  auto choice = actions::ItemActions::LaterChoice::at(*picked.at);
  auto result = co_await self->context.actions->later(*reminder, std::move(choice));
  if (result.kind == Result::Kind::done) self->finish();
}

Task<void> ReminderCardModel::sending(Self self) {
  if (!self->canSend.get()) co_return;
  auto reminder = self->stored();
  if (!reminder) co_return;
  const auto& source = reminder->source;
  // The quote setting counts only when the source has a quote and its thread is the one the
  // message goes to. With both threads "A" the setting decides; with "A" and "B", or a missing
  // thread, true is passed.
  const bool sameChat = source.quote && source.threadId && reminder->messageThread && *source.threadId == *reminder->messageThread;
  const bool quote = sameChat ? self->quote.get() : true;
  auto result = co_await self->context.actions->message(*reminder, self->message.get(), quote);
  if (result.kind != Result::Kind::done) co_return;
  // Unlike finish, this lowers the draft flag whatever mode the card is in once the message has
  // gone.
  self->context.navigator->setDraftOpen(false);
  auto finished = self->onFinished;
  if (finished) finished();
}

Task<void> ReminderCardModel::savingEdit(Self self) {
  if (self->saving.get()) co_return;
  auto reminder = self->stored();
  if (!reminder) co_return;
  // Set with no suspension since the test above, so a second save started during the wait returns
  // at once.
  self->saving = true;
  self->refusal = std::nullopt;
  std::optional<api::ReminderPreviewResponse> preview;
  // The preview goes along only with typed words, so an answer left from words since erased is not
  // used for a change of title alone.
  if (!self->editWhen.words->empty()) preview = self->editWhen.answer.get();
  auto outcome =
      co_await self->context.actions->edit(*reminder, self->editTitle.get(), self->editWhen.words.get(), std::move(preview));
  self->saving = false;
  switch (outcome.kind) {
    case Outcome::Kind::saved:
    case Outcome::Kind::unchanged: self->mode = Mode::actions; break;
    // A busy outcome leaves the card in its mode with the typed values kept and no refusal shown.
    case Outcome::Kind::busy: break;
    case Outcome::Kind::refused: self->refusal = outcome.text; break;
  }
}

}  // namespace vorn::surfaces::reminders
