/*
 * Turns the shared card model's observed state into the look that the card's properties read, and
 * sends clicks back to that model or to the host's callbacks. A click changes the card model, the
 * scope notices a value that refresh() has read, and refresh() replaces look_ and emits changed().
 * On a second path followCalendar() compares calendar stamps and loads the event again when they
 * differ. join() and copyLink() use the link in look_, whereas answer() and noteActionClicked()
 * test the card model's current answer state.
 */
#include "ui/calendar/meeting_card_view_model.h"

#include <QVariantMap>

#include <algorithm>
#include <optional>

#include "design/feedback.h"

namespace vorn::ui {

using surfaces::calendar::MeetingCardInputs;
using surfaces::calendar::MeetingCardLook;
using surfaces::calendar::RsvpReply;
using Kind = surfaces::calendar::RsvpState::Kind;
namespace rules = surfaces::calendar::meeting_card;

MeetingCardViewModel::MeetingCardViewModel(std::shared_ptr<surfaces::calendar::MeetingCardModel> card,
                                           design::DayClockReader& clock, Executor& executor, Actions actions,
                                           QObject* parent)
    : QObject(parent),
      card_(std::move(card)),
      clock_(clock),
      executor_(executor),
      actions_(std::move(actions)),
      words_(new MeetingCardWords(this)) {
  scope_.followWith([this] { refresh(); });
  scope_.observe(card_->detail, [this](const auto&) { followCalendar(); });
  // A card model may have no calendar; followCalendar() is then driven by changes of detail alone.
  if (auto* calendar = card_->calendar()) {
    days_ = calendar->observeDays([this](state::Instant) { followCalendar(); });
  }
  // The look is filled before the constructor returns, so the first bindings have something to
  // read. The stamp is taken before the load starts, so later stamps have a baseline to differ
  // from.
  refresh();
  followCalendar();
  scope_.spawn(executor_, card_->load());
}

MeetingCardViewModel::~MeetingCardViewModel() = default;

void MeetingCardViewModel::followCalendar() {
  // A reload of the meeting's own day reads the event again; the first value does not count.
  auto stamp = card_->calendarStamp();
  const bool first = !stamp_.has_value();
  // With stamps A, A, B, the first is only recorded, the second returns here, and the third starts
  // one load.
  if (!first && *stamp_ == stamp) return;
  // Stored before the load starts: a change of detail during the load leads back here and must
  // find the new stamp, or it would start another load.
  stamp_ = stamp;
  if (!first) spawn(executor_, card_->load());
}

void MeetingCardViewModel::refresh() {
  const auto& event = scope_.read(card_->detail);
  MeetingCardInputs inputs;
  // Points into the value read above and is null while there is no event, so inputs must not
  // outlive this call.
  inputs.event = event ? &*event : nullptr;
  inputs.loading = scope_.read(card_->loading);
  inputs.guestsFailed = scope_.read(card_->guestsFailed);
  inputs.showAllGuests = scope_.read(card_->showAllGuests);
  inputs.copied = scope_.read(card_->copied);
  inputs.canAsk = static_cast<bool>(actions_.onAsk);
  inputs.answer = scope_.read(card_->answer);
  // The look is given the formatter but not the time itself, so this line is what ties refresh()
  // to the clock.
  scope_.follow(clock_.now());
  if (event) inputs.calendarPlace = card_->calendarPlace(*event);
  look_ = MeetingCardLook::of(inputs, clock_.formatter());
  Q_EMIT changed();
}

QString MeetingCardViewModel::emptyTitle() const {
  return QString::fromUtf8(look_.body == surfaces::calendar::MeetingCardBody::reading ? rules::readingTitle
                                                                                      : rules::notFoundTitle);
}

QString MeetingCardViewModel::emptyMessage() const {
  return look_.body == surfaces::calendar::MeetingCardBody::notFound ? QString::fromUtf8(rules::notFoundMessage)
                                                                     : QString();
}

QString MeetingCardViewModel::title() const { return q(look_.title.value_or("")); }

QString MeetingCardViewModel::joinVariant() const {
  return joinProminent() ? QStringLiteral("primary") : QStringLiteral("quiet");
}

QVariantList MeetingCardViewModel::answers() const {
  QVariantList list;
  const int chosen = answerIndex();
  for (const auto& button : look_.answers) {
    // The list's size before the push is the position of the button being built: 0 for the first,
    // 1 for the second. A chosen index of -1 is passed as no choice.
    const bool stop = design::choiceStop(chosen < 0 ? std::nullopt : std::optional<std::size_t>(chosen), static_cast<std::size_t>(list.size()));
    list.push_back(QVariantMap{{QStringLiteral("title"), q(button.title)},
                               {QStringLiteral("symbol"), button.highlighted ? QStringLiteral("checkmark") : QString()},
                               {QStringLiteral("tone"), button.highlighted ? QStringLiteral("primary") : QStringLiteral("secondary")},
                               {QStringLiteral("selected"), button.highlighted},
                               {QStringLiteral("enabled"), button.enabled},
                               {QStringLiteral("isStop"), stop}});
  }
  return list;
}

int MeetingCardViewModel::answerIndex() const {
  // The first highlighted button wins; if the third is highlighted the result is 2.
  const auto at = std::find_if(look_.answers.begin(), look_.answers.end(), [](const auto& button) { return button.highlighted; });
  return at == look_.answers.end() ? -1 : static_cast<int>(at - look_.answers.begin());
}

QString MeetingCardViewModel::noteKind() const {
  switch (look_.note.kind) {
    case surfaces::calendar::AnswerNote::Kind::plain: return QStringLiteral("plain");
    case surfaces::calendar::AnswerNote::Kind::scope: return QStringLiteral("scope");
    case surfaces::calendar::AnswerNote::Kind::error: return QStringLiteral("error");
  }
  return QStringLiteral("plain");
}

QVariantList MeetingCardViewModel::guests() const {
  QVariantList list;
  for (const auto& row : look_.guests.rows) {
    list.push_back(QVariantMap{{QStringLiteral("title"), q(row.title)},
                               {QStringLiteral("detail"), q(row.detail.value_or(""))},
                               {QStringLiteral("avatarName"), q(row.avatarName)},
                               {QStringLiteral("dimmed"), row.dimmed}});
  }
  return list;
}

void MeetingCardViewModel::answer(int index) {
  // The index counts in allReplies, not in look_.answers, so a caller passing a position from
  // answers() relies on both having the same order. The -1 that stands for no choice is refused
  // here.
  if (index < 0 || index >= static_cast<int>(std::size(surfaces::calendar::allReplies))) return;
  // A click while an earlier answer is still busy is dropped, not queued.
  if (scope_.read(card_->answer).busy()) return;
  spawn(executor_, card_->rsvp(surfaces::calendar::allReplies[index]));
}

void MeetingCardViewModel::thisOne() {
  spawn(executor_, card_->chooseScope(surfaces::calendar::MeetingCardModel::Scope::Case::occurrence));
}

void MeetingCardViewModel::wholeSeries() {
  spawn(executor_, card_->chooseScope(surfaces::calendar::MeetingCardModel::Scope::Case::series));
}

void MeetingCardViewModel::cancelScope() { card_->cancelScope(); }

void MeetingCardViewModel::noteActionClicked() {
  if (scope_.read(card_->answer).kind == Kind::failed) spawn(executor_, card_->retry());
  if (scope_.read(card_->answer).kind == Kind::unsure) spawn(executor_, card_->checkAgain());
}

void MeetingCardViewModel::showMore() { card_->showAllGuests = true; }

void MeetingCardViewModel::copyLink() {
  if (look_.join) card_->copyLink(look_.join->link);
}

void MeetingCardViewModel::join() {
  // Without a join link the panel stays open too.
  if (!look_.join) return;
  if (actions_.openLink) actions_.openLink(look_.join->link);
  if (actions_.putAway) actions_.putAway();
}

void MeetingCardViewModel::ask() {
  if (!actions_.onAsk) return;
  if (const auto& event = scope_.read(card_->detail)) actions_.onAsk(*event);
}

void MeetingCardViewModel::close() {
  if (actions_.onClose) actions_.onClose();
}

}  // namespace vorn::ui
