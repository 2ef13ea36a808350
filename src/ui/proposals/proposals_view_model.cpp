/*
 * Turns the book's proposal cards into values QML can show, and QML's actions into calls on the
 * book. On the way out, a change in the book or the accounts emits looksChanged; each
 * ProposalCardList then asks looks() for its cards again and publishes them through the roles,
 * whose helpers flatten a ProposalCardLook into maps. On the way in, an action starts a task on
 * the book or calls it directly and returns no result to the page, which sees the effect when the
 * book changes.
 */
#include "ui/proposals/proposals_view_model.h"

#include <QDateTime>
#include <QVariantList>

#include <utility>

#include "design/link_schemes.h"

namespace vorn::ui {

namespace {

using surfaces::CardRow;
using surfaces::ProposalCardLook;
using Metrics = surfaces::ProposalCardMetrics;

QString q(const std::string& text) { return QString::fromStdString(text); }
// The length is passed along because a string_view need not end in a zero byte.
QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QColor colourOf(const design::Rgba& c) { return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a)); }

// A missing time becomes an invalid QVariant, which QML sees as undefined, so the maps pair each
// date with a "has" flag. The value counts milliseconds since 1970 in UTC: 90000 gives 1970-01-01
// 00:01:30 UTC.
QVariant dateOf(const std::optional<std::int64_t>& ms) {
  if (!ms) return {};
  return QDateTime::fromMSecsSinceEpoch(*ms, Qt::UTC);
}

QString styleName(design::WhenStyle style) { return QString::fromUtf8(design::whenStyleName(style).data()); }

// The keys are the names QML reads, so renaming one here means changing the QML as well.
// "hasTimes" depends on a start time or a day only: a row with just an end has "hasUntil" true and
// "hasTimes" false.
QVariantMap rowOf(const CardRow& row) {
  return {{QStringLiteral("isPlace"), row.kind == CardRow::Kind::place},
          {QStringLiteral("hasSymbol"), !row.symbol.empty()},
          {QStringLiteral("symbol"), q(row.symbol)},
          {QStringLiteral("hasText"), !row.text.empty()},
          {QStringLiteral("text"), q(row.text)},
          {QStringLiteral("hasTimes"), row.at.has_value() || row.day.has_value()},
          {QStringLiteral("hasLead"), !row.lead.empty()},
          {QStringLiteral("lead"), q(row.lead)},
          {QStringLiteral("hasDay"), row.day.has_value()},
          {QStringLiteral("day"), dateOf(row.day)},
          {QStringLiteral("hasAt"), row.at.has_value()},
          {QStringLiteral("at"), dateOf(row.at)},
          {QStringLiteral("atStyle"), styleName(row.atStyle)},
          {QStringLiteral("hasUntil"), row.until.has_value()},
          {QStringLiteral("until"), dateOf(row.until)},
          {QStringLiteral("dot"), QColor(q(row.dot))}};
}

QVariantList rowsOf(const std::vector<CardRow>& rows) {
  QVariantList out;
  for (const auto& row : rows) out.append(rowOf(row));
  return out;
}

// An absent reason and an empty one both give an empty "why"; only "hasWhy" tells them apart.
QVariantMap headerOf(const ProposalCardLook& look) {
  return {{QStringLiteral("symbol"), q(look.statusSymbol)},
          {QStringLiteral("colour"), colourOf(look.statusColour)},
          {QStringLiteral("label"), q(look.statusLabel)},
          {QStringLiteral("title"), q(look.title)},
          {QStringLiteral("hasWhy"), look.why.has_value()},
          {QStringLiteral("why"), q(look.why.value_or(""))}};
}

// A look has one body kind, so "isReply" and "isMeeting" are never both true, and both are false
// for other kinds. "hasRows" speaks of the rows that travel in their own role, not in this map.
QVariantMap bodyOf(const ProposalCardLook& look) {
  using Body = ProposalCardLook::Body;
  return {{QStringLiteral("isReply"), look.body == Body::reply},
          {QStringLiteral("replyLabel"), q(look.replyLabel)},
          {QStringLiteral("replyText"), q(look.replyText)},
          {QStringLiteral("hasRequest"), look.reviewRequest.has_value()},
          {QStringLiteral("request"), q(look.reviewRequest.value_or(""))},
          {QStringLiteral("hasQuestion"), look.reviewQuestion.has_value()},
          {QStringLiteral("question"), q(look.reviewQuestion.value_or(""))},
          {QStringLiteral("isMeeting"), look.body == Body::agreedMeeting},
          {QStringLiteral("hasRows"), !look.rows.empty()},
          {QStringLiteral("meetingNote"), q(look.meetingNote)}};
}

QVariantMap emailOf(const ProposalCardLook& look) {
  // A default block stands in for an absent one, so the map has the same keys in both cases and
  // QML bindings do not meet undefined values. "shown" is what says whether the rest means
  // anything. The recurrence, availability, outcome and primary button maps work the same way.
  const surfaces::EmailBlock block = look.email.value_or(surfaces::EmailBlock{});
  return {{QStringLiteral("shown"), look.email.has_value()},
          {QStringLiteral("label"), q(block.label)},
          {QStringLiteral("text"), q(block.text)},
          {QStringLiteral("fieldDisabled"), block.fieldDisabled},
          {QStringLiteral("sentence"), q(block.sentence)},
          {QStringLiteral("offersAsk"), block.offersAsk},
          {QStringLiteral("askTitle"), q(block.askTitle)},
          {QStringLiteral("askDisabled"), block.askDisabled}};
}

// Only the fact that there is a link is passed on, not the link itself. openProviderLink() takes
// its link from the card when it is asked to open one.
QVariantMap recurrenceOf(const ProposalCardLook& look) {
  const surfaces::RecurrenceSection section = look.recurrence.value_or(surfaces::RecurrenceSection{});
  return {{QStringLiteral("shown"), look.recurrence.has_value()},
          {QStringLiteral("question"), q(section.question)},
          {QStringLiteral("occurrenceTitle"), q(section.occurrenceTitle)},
          {QStringLiteral("seriesTitle"), q(section.seriesTitle)},
          {QStringLiteral("hasLink"), section.link.has_value()},
          {QStringLiteral("linkTitle"), q(section.linkTitle)},
          {QStringLiteral("linkSymbol"), q(section.linkSymbol)},
          {QStringLiteral("disabled"), section.disabled}};
}

// There are two levels of absence here: the section may be missing, and a section that is shown
// may still have rows without a question.
QVariantMap availabilityOf(const ProposalCardLook& look) {
  const surfaces::AvailabilitySection section = look.availability.value_or(surfaces::AvailabilitySection{});
  return {{QStringLiteral("shown"), look.availability.has_value()},
          {QStringLiteral("hasQuestion"), section.question.has_value()},
          {QStringLiteral("question"), q(section.question.value_or(""))},
          {QStringLiteral("rows"), rowsOf(section.rows)}};
}

// "checkSymbol" is filled in whatever the outcome, so QML has to go by "check" before drawing it.
QVariantMap outcomeOf(const ProposalCardLook& look) {
  const surfaces::OutcomeLine line = look.outcome.value_or(surfaces::OutcomeLine{});
  return {{QStringLiteral("shown"), look.outcome.has_value()},
          {QStringLiteral("text"), q(line.text)},
          {QStringLiteral("colour"), colourOf(line.colour)},
          {QStringLiteral("check"), line.check},
          {QStringLiteral("checkSymbol"), QStringLiteral("checkmark")}};
}

// The evidence title belongs to the look itself and is valid without a primary button. The other
// values come from a default button when "hasPrimary" is false, so "operation" should be used only
// when it is true.
QVariantMap actionsOf(const ProposalCardLook& look) {
  const surfaces::PrimaryButton button = look.primary.value_or(surfaces::PrimaryButton{});
  return {{QStringLiteral("evidenceTitle"), q(look.evidenceToggle)},
          {QStringLiteral("hasPrimary"), look.primary.has_value()},
          {QStringLiteral("title"), q(button.title)},
          {QStringLiteral("symbol"), q(button.symbol)},
          {QStringLiteral("variant"), button.filled ? QStringLiteral("primary") : QStringLiteral("quiet")},
          {QStringLiteral("operation"), q(surfaces::rawValue(button.operation))},
          {QStringLiteral("disabled"), button.disabled}};
}

// "open" is true for loading, failed and shown alike, while the three "is" flags pick out one of
// them. While loading, for instance, "open" and "isLoading" are true and "isFailed" and "isShown"
// are false; a hidden section has all four false.
QVariantMap evidenceOf(const ProposalCardLook& look) {
  using State = surfaces::EvidenceSection::State;
  const auto& e = look.evidence;
  QVariantList bubbles;
  for (const auto& bubble : e.bubbles) {
    bubbles.append(QVariantMap{{QStringLiteral("id"), q(bubble.id)},
                               {QStringLiteral("text"), q(bubble.text)},
                               {QStringLiteral("from"), bubble.yours ? QStringLiteral("yours") : QStringLiteral("theirs")}});
  }
  return {{QStringLiteral("open"), e.state != State::hidden},
          {QStringLiteral("isLoading"), e.state == State::loading},
          {QStringLiteral("isFailed"), e.state == State::failed},
          {QStringLiteral("isShown"), e.state == State::shown},
          {QStringLiteral("status"), q(e.status)},
          {QStringLiteral("retryTitle"), q(e.retryTitle)},
          {QStringLiteral("heading"), q(e.heading)},
          {QStringLiteral("hasEmpty"), e.empty.has_value()},
          {QStringLiteral("empty"), q(e.empty.value_or(""))},
          {QStringLiteral("bubbles"), bubbles},
          {QStringLiteral("noteLabel"), q(e.noteLabel)},
          {QStringLiteral("notePrompt"), q(e.notePrompt)},
          {QStringLiteral("noteText"), q(e.noteText)},
          {QStringLiteral("footer"), q(e.footer)},
          {QStringLiteral("saveTitle"), q(e.saveTitle)},
          {QStringLiteral("saveEnabled"), e.saveEnabled}};
}

}  // namespace

ProposalsViewModel::ProposalsViewModel(state::ProposalBook& book, state::AccountsStore* accounts, Executor& executor,
                                       VornClock& clock, QObject* parent)
    : QObject(parent), book_(book), executor_(executor), clock_(clock) {
  // These sources share one signal that carries no id, so listeners cannot tell which card changed
  // and work out all their looks again.
  scope_.forward(book_.cards, this, &ProposalsViewModel::looksChanged);
  scope_.forward(book_.available, this, &ProposalsViewModel::looksChanged);
  scope_.forward(book_.followups, this, &ProposalsViewModel::looksChanged);
  scope_.forward(book_.successors, this, &ProposalsViewModel::looksChanged);
  // The accounts are optional. Without them, only the book's four sources and setFixedNow() lead
  // to a new look.
  if (accounts) {
    scope_.forward(accounts->google, this, &ProposalsViewModel::looksChanged);
    scope_.forward(accounts->numbers, this, &ProposalsViewModel::looksChanged);
  }
}

ProposalsViewModel::~ProposalsViewModel() = default;

// A fixed time replaces the clock for all looks until it is set to empty again. Since a look
// depends on the time, a real change must announce new looks; setting the same value again stays
// silent.
void ProposalsViewModel::setFixedNow(std::optional<Time> now) {
  if (now == fixedNow_) return;
  fixedNow_ = now;
  Q_EMIT looksChanged();
}

ProposalsViewModel::Time ProposalsViewModel::now() const { return fixedNow_ ? *fixedNow_ : clock_.wallNow(); }

// Takes the id just as given, whereas looks() first passes its ids through the book's
// currentIDs(). An unknown id gives an empty result.
std::optional<ProposalCardLook> ProposalsViewModel::look(const std::string& id) const {
  const auto* card = book_.card(id);
  if (!card) return std::nullopt;
  return ProposalCardLook::of(*card, book_, now());
}

std::vector<ProposalCardLook> ProposalsViewModel::looks(const std::vector<std::string>& ids) const {
  std::vector<ProposalCardLook> out;
  // The time is read once, so that all cards of a list are judged at the same moment, even if the
  // clock moves on while they are built.
  const auto at = now();
  for (const auto& id : book_.currentIDs(ids)) {
    // An id without a card is left out and leaves no gap: if the book names three current ids and
    // one has no card, two looks come back, in the book's order.
    if (const auto* card = book_.card(id)) out.push_back(ProposalCardLook::of(*card, book_, at));
  }
  return out;
}

// One role for each part of the card, named as the QML delegate reads it. The functions capture
// nothing and use only the look they are given, which lets the role list be made without a view
// model instance.
std::vector<ListRole<ProposalCardLook>> ProposalsViewModel::roles() {
  return {
      {"proposalId", [](const ProposalCardLook& l) { return QVariant(q(l.id)); }},
      {"accessibilityLabel", [](const ProposalCardLook& l) { return QVariant(q(l.accessibilityLabel)); }},
      {"header", [](const ProposalCardLook& l) { return QVariant(headerOf(l)); }},
      {"body", [](const ProposalCardLook& l) { return QVariant(bodyOf(l)); }},
      {"rows", [](const ProposalCardLook& l) { return QVariant(rowsOf(l.rows)); }},
      {"email", [](const ProposalCardLook& l) { return QVariant(emailOf(l)); }},
      {"placeRows", [](const ProposalCardLook& l) { return QVariant(rowsOf(l.placeRows)); }},
      {"recurrence", [](const ProposalCardLook& l) { return QVariant(recurrenceOf(l)); }},
      {"availability", [](const ProposalCardLook& l) { return QVariant(availabilityOf(l)); }},
      {"waiting", [](const ProposalCardLook& l) {
         return QVariant(QVariantMap{{QStringLiteral("shown"), l.waiting.has_value()},
                                     {QStringLiteral("text"), q(l.waiting.value_or(""))}});
       }},
      {"outcome", [](const ProposalCardLook& l) { return QVariant(outcomeOf(l)); }},
      {"actions", [](const ProposalCardLook& l) { return QVariant(actionsOf(l)); }},
      {"evidence", [](const ProposalCardLook& l) { return QVariant(evidenceOf(l)); }},
  };
}

// Passes the sizes to QML from the constants in ProposalCardMetrics, so that they are not written
// a second time there. The last entry is derived: half the dot's size as its corner radius makes
// it a circle, so a size of 8 would give 4.
QVariant ProposalsViewModel::metrics() const {
  return QVariantMap{{QStringLiteral("spacing"), Metrics::spacing},
          {QStringLiteral("insetSides"), Metrics::insetSides},
          {QStringLiteral("insetEnds"), Metrics::insetEnds},
          {QStringLiteral("cornerRadius"), Metrics::cornerRadius},
          {QStringLiteral("headerSpacing"), Metrics::headerSpacing},
          {QStringLiteral("statusSpacing"), Metrics::statusSpacing},
          {QStringLiteral("statusSymbolSize"), Metrics::statusSymbolSize},
          {QStringLiteral("rowSymbolSize"), Metrics::rowSymbolSize},
          {QStringLiteral("rowSymbolWidth"), Metrics::rowSymbolWidth},
          {QStringLiteral("rowSpacing"), Metrics::rowSpacing},
          {QStringLiteral("bodySpacing"), Metrics::bodySpacing},
          {QStringLiteral("sectionSpacing"), Metrics::sectionSpacing},
          {QStringLiteral("buttonSpacing"), Metrics::buttonSpacing},
          {QStringLiteral("primaryGap"), Metrics::primaryGap},
          {QStringLiteral("emailSpacing"), Metrics::emailSpacing},
          {QStringLiteral("emailRowSpacing"), Metrics::emailRowSpacing},
          {QStringLiteral("emailFieldWidth"), Metrics::emailFieldWidth},
          {QStringLiteral("fieldHeight"), Metrics::fieldHeight},
          {QStringLiteral("noteMinHeight"), Metrics::noteMinHeight},
          {QStringLiteral("reviewBubbleWidth"), Metrics::reviewBubbleWidth},
          {QStringLiteral("evidenceBubbleWidth"), Metrics::evidenceBubbleWidth},
          {QStringLiteral("bubbleTextSize"), Metrics::bubbleTextSize},
          {QStringLiteral("paneSpacing"), Metrics::paneSpacing},
          {QStringLiteral("paneTop"), Metrics::paneTop},
          {QStringLiteral("noteLabelTop"), Metrics::noteLabelTop},
          {QStringLiteral("failedSpacing"), Metrics::failedSpacing},
          {QStringLiteral("footerSpacing"), Metrics::footerSpacing},
          {QStringLiteral("placeDotSize"), Metrics::placeDotSize},
          {QStringLiteral("placeDotRadius"), Metrics::placeDotSize / 2}};
}

QString ProposalsViewModel::toWord() const { return q(surfaces::ProposalCardParts::toWord); }
QString ProposalsViewModel::dayTimeSeparator() const { return q(surfaces::ProposalCardParts::dayTimeSeparator); }

template <class T>
void ProposalsViewModel::start(Task<T> task) {
  // The task is a parameter of the lambda and not a capture. A coroutine keeps its parameters in
  // its own frame, but captures live in the lambda object, which is a temporary and gone after
  // this statement, while the coroutine may still be suspended. Turning the task into a captured
  // variable would leave it dangling.
  scope_.spawn(executor_, [](Task<T> inner) -> Task<void> {
    try {
      (void)co_await std::move(inner);
    } catch (...) {
      // Failures stay on the card; a book that went ends its operations.
    }
  }(std::move(task)));
}

// The form for tasks without a result. It has to stand before the first call that could use it, so
// keep it above confirm() and the methods after it.
template <>
void ProposalsViewModel::start(Task<void> task) {
  scope_.spawn(executor_, [](Task<void> inner) -> Task<void> {
    try {
      co_await std::move(inner);
    } catch (...) {
    }
  }(std::move(task)));
}

// This and the following operations convert the id to a std::string and hand the book's task to
// start(). An exception is swallowed there, so QML cannot learn of a failure from the call.
void ProposalsViewModel::confirm(const QString& id) { start(book_.confirm(id.toStdString())); }
void ProposalsViewModel::recheck(const QString& id) { start(book_.recheck(id.toStdString())); }
void ProposalsViewModel::refreshMeeting(const QString& id) { start(book_.refreshMeeting(id.toStdString())); }
void ProposalsViewModel::checkResult(const QString& id) { start(book_.checkResult(id.toStdString())); }
void ProposalsViewModel::requestEmail(const QString& id) { start(book_.requestEmail(id.toStdString())); }
void ProposalsViewModel::setScope(const QString& id, bool series) { start(book_.setScope(id.toStdString(), series)); }
void ProposalsViewModel::toggleEvidence(const QString& id) { start(book_.toggleEvidence(id.toStdString())); }
void ProposalsViewModel::saveNote(const QString& id) { start(book_.saveNote(id.toStdString())); }
// Runs directly in the call instead of as a task, so start() does not catch its exceptions.
void ProposalsViewModel::follow(const QString& id) { book_.follow(id.toStdString()); }

// Takes back the raw name that actionsOf() put into "operation", so one button in QML can serve
// all the operations. A name that does not parse does nothing.
void ProposalsViewModel::perform(const QString& operation, const QString& id) {
  using Op = surfaces::CardOperation;
  const auto op = surfaces::cardOperationFromRaw(operation.toStdString());
  if (!op) return;
  // There is no default case, so a compiler that checks enum switches can point out an operation
  // added later but not handled here.
  switch (*op) {
    case Op::confirm: confirm(id); return;
    case Op::recheck: recheck(id); return;
    case Op::refreshMeeting: refreshMeeting(id); return;
    case Op::checkResult: checkResult(id); return;
    case Op::follow: follow(id); return;
  }
}

// The text goes to the book as typed; nothing is trimmed or checked on this side.
void ProposalsViewModel::setGuestEmail(const QString& id, const QString& text) {
  book_.setGuestEmail(id.toStdString(), text.toStdString());
}

void ProposalsViewModel::editNote(const QString& id, const QString& text) {
  const std::string key = id.toStdString();
  std::string typed = text.toStdString();
  // A multi-line field also reports the text it was given; that echo is no edit.
  if (const auto* card = book_.card(key); card && !card->noteDraft && typed == card->note.value_or("")) return;
  book_.editNote(key, std::move(typed));
}

// QML names only the card, and the link is worked out from its proposal here, so a page cannot
// pass in an address of its own. Nothing happens if the card or the opener is missing, if the
// proposal has no link, or if opensExternally() turns the link down.
void ProposalsViewModel::openProviderLink(const QString& id, LinkOpenerHandle* opener) {
  const auto* card = book_.card(id.toStdString());
  if (!card || !opener) return;
  const auto link = surfaces::ProposalCardParts::providerLink(card->proposal);
  if (!link || !design::opensExternally(*link)) return;
  opener->open(q(*link));
}

// The list identifies its rows by the look's id. Nothing is published here, so it stays empty
// until setIDs() is called. The view model is held by reference and must outlive the list.
ProposalCardList::ProposalCardList(ProposalsViewModel& proposals, QObject* parent)
    : QObject(parent),
      proposals_(proposals),
      list_(ProposalsViewModel::roles(), [](const surfaces::ProposalCardLook& l) { return l.id; }, this) {
  connect(&proposals_, &ProposalsViewModel::looksChanged, this, &ProposalCardList::publish);
}

// Replaces the earlier ids as a whole and publishes at once, without waiting for the next change
// in the book.
void ProposalCardList::setIDs(std::vector<std::string> ids) {
  ids_ = std::move(ids);
  publish();
}

// Starts again from the ids that were asked for, not from those shown last, so the book decides
// anew on each publish which cards are current for them. It runs on each looksChanged, even when
// the change concerned a card outside this list.
void ProposalCardList::publish() { list_.publish(proposals_.looks(ids_)); }

}  // namespace vorn::ui
