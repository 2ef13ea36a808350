/*
 * Holds the state of one report while the user writes it, and runs the work that follows. The
 * views read the item afresh from the stores on each call, and the changed signal tells them when
 * to read again. send() moves the phase to sending and starts a coroutine that owns copies of what
 * it needs. An outcome other than sent comes back as a new phase, while a sent report marks the
 * item wrong, shows a toast and closes the card. closeAsMistake() takes the same closing steps
 * without a report or a toast.
 */
#include "surfaces/items/item_report.h"

#include "state/settings/settings_store.h"
#include "text/text.h"

namespace vorn::surfaces::items {

ReportSheetModel::ReportSheetModel(ReportContext context, state::ItemRef subject, std::function<void()> onClose)
    : context_(std::move(context)), subject_(std::move(subject)), onClose_(std::move(onClose)) {
  // A change in either store may alter or remove the item, so attached() and known() have to be
  // read again.
  auto again = [this](const auto&) { changed.emit(); };
  if (context_.items) connections_.push_back(context_.items->all.observe(again));
  if (context_.reminders) connections_.push_back(context_.reminders->groups.observe(again));
}

// Dropped before anything else, so the callbacks bound through it in send() and closeAsMistake()
// stop reaching this model while the spawned work goes on.
ReportSheetModel::~ReportSheetModel() { scope_.reset(); }

void ReportSheetModel::setWords(std::string words) {
  if (words == words_) return;
  words_ = std::move(words);
  changed.emit();
}

bool ReportSheetModel::includeMessages() const {
  if (!context_.defaults) return true;
  // A choice never stored counts as yes, as does having no defaults at all.
  return context_.defaults->boolean(includeKey).value_or(true);
}

void ReportSheetModel::setIncludeMessages(bool include) {
  // Comparing with the effective value means that setting true when nothing is stored writes
  // nothing and emits nothing.
  if (!context_.defaults || include == includeMessages()) return;
  context_.defaults->set(includeKey, include);
  changed.emit();
}

std::optional<api::CommitmentRow> ReportSheetModel::loop() const {
  // The kind is checked first, so loop() and reminder() cannot both give a value for one subject.
  if (subject_.kind != state::ItemRef::Kind::loop || !context_.items) return std::nullopt;
  return context_.items->item(subject_.id);
}

std::optional<api::ReminderItem> ReportSheetModel::reminder() const {
  if (subject_.kind != state::ItemRef::Kind::reminder || !context_.reminders) return std::nullopt;
  return context_.reminders->reminder(subject_.id);
}

std::optional<ReportAttached> ReportSheetModel::attached() const {
  ReportAttached out;
  if (auto row = loop()) {
    const state::LoopFace face = context_.face(*row);
    out.avatarName = face.name;
    out.photo = face.photo;
    out.who = face.who().value_or(face.name);
    out.title = row->title;
  } else if (auto item = reminder()) {
    // A reminder without a name leaves avatarName and photo unset and shows "Reminder" as who.
    if (item->who.name) {
      out.avatarName = *item->who.name;
      out.photo = context_.photo(item->who.handle, item->who.name);
      out.who = *item->who.name;
    } else {
      out.who = "Reminder";
    }
    out.title = item->title;
  } else {
    return std::nullopt;
  }
  out.label = "Reporting: " + out.title;
  return out;
}

bool ReportSheetModel::canSend() const {
  // Words of spaces alone do not count. After maybeSent or failed the words are still held, so the
  // user can send again without retyping.
  return phase_ != Phase::sending && !text::trimWhitespace(words_).empty();
}

std::string ReportSheetModel::sendTitle() const {
  switch (phase_) {
    case Phase::writing: return "Send";
    case Phase::sending: return "Sending";
    case Phase::maybeSent: return "Send again";
    case Phase::failed: return "Try again";
  }
  return "Send";
}

std::optional<std::string> ReportSheetModel::note() const {
  if (phase_ == Phase::maybeSent) return std::string(maybeSentNote);
  if (phase_ == Phase::failed) return failure_;
  return std::nullopt;
}

// Parameters are taken by value because the coroutine may suspend, and references could outlive
// what they name.
Task<void> ReportSheetModel::markWrong(ReportContext context, state::ItemRef subject) {
  if (!context.modelOwner.alive()) co_return;
  if (subject.kind == state::ItemRef::Kind::loop) {
    auto row = context.items ? context.items->item(subject.id) : std::nullopt;
    // The item may have left its store while the report was travelling; then there is nothing to
    // mark.
    if (!row) co_return;
    (void)co_await context.actions->wrong(context.items->parts(*row));
  } else {
    auto item = context.reminders ? context.reminders->reminder(subject.id) : std::nullopt;
    if (!item) co_return;
    (void)co_await context.actions->wrong(*item);
  }
}

void ReportSheetModel::closeCard(const ReportContext& context, const state::ItemRef& subject,
                                 const std::function<void()>& onClose) {
  if (context.modelOwner.alive()) {
    // A copy of the layers, so closing one cannot disturb the list being walked or the layer
    // passed to close().
    const auto layers = context.navigator->layers.get();
    for (const auto& layer : layers) {
      if (layer.kind == state::Layer::Kind::itemCard && layer.item == subject) {
        context.navigator->close(layer);
        return;
      }
    }
  }
  // Reached when the owner is gone or no card for this subject is open; when a card was closed
  // above, onClose is not called.
  if (onClose) onClose();
}

void ReportSheetModel::send() {
  if (!canSend()) return;
  // Set before the work is spawned, so a second call to send() stops at canSend().
  phase_ = Phase::sending;
  changed.emit();
  // Outside the sheet: a report that went through still closes the item and thanks the user.
  auto closeSheet = scope_->bind([this] {
    // Called through a local copy because closing may destroy this model, and onClose_ with it,
    // during the call.
    auto close = onClose_;
    if (close) close();
  });
  auto settleSheet = scope_->bind([this](ReportOutcome outcome) {
    if (outcome.kind == ReportOutcome::Kind::maybeSent) {
      phase_ = Phase::maybeSent;
    } else {
      phase_ = Phase::failed;
      failure_ = outcome.message;
    }
    changed.emit();
  });
  // The lambda captures nothing and takes everything as parameters: those live in the coroutine's
  // frame, while captures would die with the lambda object at the end of this statement.
  spawn(*context_.executor,
        [](ReportContext context, state::ItemRef subject, std::string words, bool include,
           std::function<void()> onClose, std::function<void(ReportOutcome)> settle) -> Task<void> {
          if (!context.modelOwner.alive()) co_return;
          if (!context.sendReport) {
            // No settings store to send through: the report fails as an unreachable service does.
            settle({ReportOutcome::Kind::failed,
                    state::SettingsStore::feedbackFailure(client::VornClientError::unreachable())});
            co_return;
          }
          Task<ReportOutcome> sending = context.sendReport(subject.id, std::move(words), include);
          ReportOutcome outcome = co_await std::move(sending);
          // Checked again after each wait, since the stores, toasts and navigator are raw pointers
          // whose owner may have gone meanwhile.
          if (!context.modelOwner.alive()) co_return;
          if (outcome.kind != ReportOutcome::Kind::sent) {
            // maybeSent and failed both stop here, so the item stays open and no thanks are shown.
            settle(std::move(outcome));
            co_return;
          }
          // Marked wrong before the toast, whose detail says the item was closed.
          co_await markWrong(context, subject);
          if (!context.modelOwner.alive()) co_return;
          state::ToastOptions options;
          options.detail = std::string(thanksDetail);
          options.seconds = thanksSeconds;
          context.toasts->show(state::ToastQueue::Tone::done, thanks, std::move(options));
          closeCard(context, subject, onClose);
        }(context_, subject_, words_, includeMessages(), std::move(closeSheet), std::move(settleSheet)));
}

void ReportSheetModel::closeAsMistake() {
  // Needs the item still in its store; the words and the phase play no part and stay as they are.
  if (!known()) return;
  auto closeSheet = scope_->bind([this] {
    auto close = onClose_;
    if (close) close();
  });
  spawn(*context_.executor,
        [](ReportContext context, state::ItemRef subject, std::function<void()> onClose) -> Task<void> {
          co_await markWrong(context, subject);
          closeCard(context, subject, onClose);
        }(context_, subject_, std::move(closeSheet)));
}

void ReportSheetModel::cancel() {
  // Copied for the same reason as in send(). A report already on its way is not stopped.
  auto close = onClose_;
  if (close) close();
}

}  // namespace vorn::surfaces::items
