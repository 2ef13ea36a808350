/*
 * Evaluates the reminders column and publishes it as lines for QML, then carries the user's
 * actions back to the navigator, the reminder actions and the later menu. Nearly all visible state
 * passes through refresh(), which reads the sources through the scope, stores the evaluated column
 * and quiet state, rebuilds the lines and signals last. Keyboard focus runs both ways: a focused
 * row can move the navigator's focus to the reminders list, and the navigator's focus arriving
 * there can send the keyboard to a row.
 */
#include "ui/reminders/reminders_agenda_view_model.h"

#include <utility>

#include "design/color.h"
#include "design/type_scale.h"
#include "state/reminders/reminders_store.h"
#include "state/root/navigator.h"
#include "ui/design/design_context.h"
#include "ui/reminders/reminders_watch.h"

namespace vorn::ui {

namespace reminders = surfaces::reminders;
namespace C = design::VornColor;
using reminders::ReminderRowWords;

namespace {

QString agendaText(const std::string& text) { return QString::fromStdString(text); }

// Without a navigator no layer counts as open.
bool layerOpen(const surfaces::reminders::RemindersContext& context) {
  return context.navigator && context.navigator->top().has_value();
}

// One value serves both directions: setFocusedRow() writes it to the navigator and
// navigatorFocused() compares against it.
const state::Focus remindersList = state::Focus::listOf(state::ListKind::reminders);

}  // namespace

QColor RemindersAgendaLook::primary() const { return toQColor(C::primary); }
QColor RemindersAgendaLook::secondary() const { return toQColor(C::secondary); }
QColor RemindersAgendaLook::tertiary() const { return toQColor(C::tertiary); }
QColor RemindersAgendaLook::amber() const { return toQColor(C::amber); }
QColor RemindersAgendaLook::rowFill() const { return toQColor(design::Rgba::white(0.04)); }
// The same blue as nextHighlighted(), at 9% opacity against 15%, so the two states of the card
// differ in strength and not in hue.
QColor RemindersAgendaLook::nextFill() const { return toQColor(C::blue.withOpacity(0.09)); }
QColor RemindersAgendaLook::nextHighlighted() const { return toQColor(C::blue.withOpacity(0.15)); }
QColor RemindersAgendaLook::blue() const { return toQColor(C::blue); }
QColor RemindersAgendaLook::rowRest() const { return toQColor(design::Rgba::white(0.06)); }
QColor RemindersAgendaLook::rowLifted() const { return toQColor(design::Rgba::white(0.1)); }
QColor RemindersAgendaLook::hoverFill() const { return toQColor(C::hoverFill); }
QColor RemindersAgendaLook::paneFill() const { return toQColor(C::paneFill); }
QString RemindersAgendaLook::laterTitle() const { return agendaText(ReminderRowWords::laterTitle); }
QFont RemindersAgendaLook::nextHeaderFont() const {
  // Takes only the size from the footnote token; the weight is set here, so a change to the
  // footnote size carries over and a change to its weight does not.
  return toQFont(design::FontToken{design::VornFont::footnote.size, design::FontWeight::semibold});
}
QFont RemindersAgendaLook::nextTitleFont() const { return toQFont(design::FontToken{14.5, design::FontWeight::semibold}); }
QFont RemindersAgendaLook::detailTimeFont() const { return toQFont(design::VornFont::callout); }
QFont RemindersAgendaLook::detailTitleFont() const { return toQFont(design::FontToken{14.5, design::FontWeight::medium}); }
QFont RemindersAgendaLook::headingFont() const { return toQFont(design::VornFont::bodyEmphasis); }
QFont RemindersAgendaLook::dayFont() const { return toQFont(design::VornFont::footnote); }
QFont RemindersAgendaLook::timeFont() const { return toQFont(design::FontToken{12, design::FontWeight::medium}); }
QFont RemindersAgendaLook::titleFont() const { return toQFont(design::FontToken{13.5, design::FontWeight::medium}); }
QFont RemindersAgendaLook::metaFont() const { return toQFont(design::VornFont::caption); }
QFont RemindersAgendaLook::quietFont() const { return toQFont(design::VornFont::callout); }

RemindersAgendaViewModel::RemindersAgendaViewModel(reminders::RemindersContext context, design::DayClockReader& clock,
                                                   Notices::Sources notices, platform::AppActivation* activation,
                                                   std::set<std::string> listed, QObject* parent)
    : RemindersAgendaViewModel(std::move(context), clock, std::move(notices), activation, fixedListed_, parent) {
  fixedListed_ = std::move(listed);
}

RemindersAgendaViewModel::RemindersAgendaViewModel(reminders::RemindersContext context, design::DayClockReader& clock,
                                                   Notices::Sources notices, platform::AppActivation* activation,
                                                   Followed<std::set<std::string>> listed, QObject* parent)
    : QObject(parent),
      context_(std::move(context)),
      clock_(clock),
      listed_(listed),
      notices_(std::make_shared<Notices>(*context_.executor, *context_.clock, Notices::Permission::allowed,
                                         std::move(notices))),
      lines_(std::make_unique<RecordListModel<AgendaLine>>(agendaLineRoles(),
                                                           [](const AgendaLine& l) { return l.key; })),
      later_(context_, clock_, this, [this](const std::string& id) {
        // The slot is already empty here, so this refresh brings the list back before QML hears
        // that the menu is gone and before a row is asked to take the focus.
        refresh();
        Q_EMIT laterChanged();
        focusNextTurn(id);
      }) {
  // The callback is set before the first refresh() at the end of the constructor, which does its
  // reads through this scope.
  scope_.followWith([this] { refresh(); });
  keepNoticesCurrent(scope_, context_, *notices_, activation);
  // Observed only when a navigator exists, which is why navigatorFocused() can dereference it
  // without a check.
  if (context_.navigator) scope_.observe(context_.navigator->focus, [this](const auto&) { navigatorFocused(); });
  refresh();
}

RemindersAgendaViewModel::~RemindersAgendaViewModel() = default;

QString RemindersAgendaViewModel::title() const { return agendaText(reminders::RemindersAgendaView::title); }
QString RemindersAgendaViewModel::seeAllTitle() const { return agendaText(reminders::RemindersAgendaView::seeAllTitle); }
// The ui:: qualifier is needed: inside the class the plain name finds this member, which hides the
// namespace function of the same name.
QString RemindersAgendaViewModel::lineText() const { return ui::lineText(column_.line); }
QString RemindersAgendaViewModel::lineMood() const { return ui::lineMood(column_.line); }
QString RemindersAgendaViewModel::lineButton() const { return ui::lineButton(column_.line); }
QString RemindersAgendaViewModel::quietText() const { return ui::quietText(quiet_); }
QString RemindersAgendaViewModel::retryTitle() const { return agendaText(reminders::RemindersQuietLine::retryTitle); }
QString RemindersAgendaViewModel::pillText() const { return column_.pill ? agendaText(*column_.pill) : QString(); }

void RemindersAgendaViewModel::refresh() {
  // The scope is passed in so that the reads are made through it. The result is used in parts:
  // shown is moved out below, while busy, phase and notices are still read afterwards.
  auto read = readReminders(scope_, context_, clock_, *notices_);
  const auto formatter = clock_.formatter();
  column_ = reminders::RemindersAgendaView::evaluate(
      {std::move(read.shown), scope_.read(listed_), later_.isOpen(), read.notices}, formatter);
  // Worked out on each refresh, whichever content the column shows, so the quiet getters have a
  // current value when the content turns to the quiet line.
  quiet_ = reminders::RemindersQuietLine::shows(read.phase.kind, context_.isStartingUp(scope_));

  std::vector<AgendaLine> lines;
  const auto& busy = read.busy;
  const std::string locale = clock_.locale();
  auto row = [&](const api::ReminderItem& reminder, AgendaLine::Kind kind) {
    lines.push_back(reminderLine(reminder, kind, formatter, locale, context_, busy));
  };
  // A heading has 8 points above it unless it is the first thing listed; the next card has 8
  // below it, and 8 above it under the missed day.
  const double gap = look_.nextGap();
  auto group = [&](const reminders::RemindersAgendaRules::Day& day) {
    // The "day:" prefix keeps a heading's key apart from the "row:" and "next:" keys made by
    // reminderLine().
    auto heading = headingLine("day:" + day.id, day.title,
                               day.id == reminders::RemindersAgendaView::missedId ? look_.amber() : look_.tertiary());
    heading.padTop = lines.empty() ? 0 : gap;
    lines.push_back(std::move(heading));
    for (const auto& reminder : day.items) row(reminder, AgendaLine::Kind::row);
  };
  // Sets the order on screen: missed days, the next card, then the rest. One missed day with two
  // reminders, a next card and one later day with one reminder give six lines, with padTop 0, 0,
  // 0, 8, 8, 0.
  for (const auto& day : column_.missed) group(day);
  if (column_.next) {
    // Read before the card is pushed, since the list is never empty afterwards.
    const bool below = !lines.empty();
    row(*column_.next, AgendaLine::Kind::next);
    lines.back().padTop = below ? gap : 0;
    lines.back().padBottom = gap;
  }
  for (const auto& day : column_.rest) group(day);
  lines_->publish(std::move(lines));
  // Sent last, so a binding that wakes up finds the column, the quiet state and the lines from the
  // same evaluation.
  Q_EMIT changed();
}

// Returns a copy, which stays valid when a later refresh() replaces the column. An id that has
// left the column gives nullopt, and closeReminder() then does nothing.
std::optional<api::ReminderItem> RemindersAgendaViewModel::find(const std::string& id) const {
  for (const auto& line : column_.missed) {
    for (const auto& r : line.items) {
      if (r.id == id) return r;
    }
  }
  for (const auto& line : column_.rest) {
    for (const auto& r : line.items) {
      if (r.id == id) return r;
    }
  }
  if (column_.next && column_.next->id == id) return column_.next;
  return std::nullopt;
}

void RemindersAgendaViewModel::open(const QString& reminderID) {
  if (!context_.navigator) return;
  const auto id = reminderID.toStdString();
  // A busy reminder does not open its card.
  if (reminderBusy(context_, id)) return;
  context_.navigator->show(
      state::Layer::itemCard(state::ItemRef::reminder(id), state::CardIntent::view));
}

void RemindersAgendaViewModel::closeReminder(const QString& reminderID) {
  if (auto reminder = find(reminderID.toStdString())) closeOutsideView(context_, std::move(*reminder));
}

void RemindersAgendaViewModel::seeAll() {
  if (context_.navigator) {
    context_.navigator->show(state::Layer::listSheet(state::ListKind::reminders));
  }
}

void RemindersAgendaViewModel::retry() { reloadReminders(context_); }

void RemindersAgendaViewModel::turnOnNotifications() { turnOnReminderNotices(this, *context_.executor, notices_); }

QVariantList RemindersAgendaViewModel::order() const { return reminderIDs(column_.order); }

QVariant RemindersAgendaViewModel::focusedRow() const { return focusedReminder(focus_.focusedRow); }

void RemindersAgendaViewModel::openLater(const QString& reminderID) {
  later_.open(reminderID.toStdString());
  // Opening the slot sends no signal of its own. This refresh reads isOpen() as true and switches
  // the content, and laterChanged() then hands QML the new menu.
  refresh();
  Q_EMIT laterChanged();
}

void RemindersAgendaViewModel::closeLater() { later_.close(); }

void RemindersAgendaViewModel::act(const QString& reminderID, int index) {
  actOnReminder(*this, context_, reminderID, index);
}

void RemindersAgendaViewModel::setFocusedRow(const QVariant& id) {
  const auto row = namedReminder(id);
  // Stops repeated reports of the same row, so focusChanged() is sent only for a different choice.
  if (row == focus_.focusedRow) return;
  const bool toList = focus_.rowFocused(row, layerOpen(context_));
  Q_EMIT focusChanged();
  // Writing the navigator's focus can lead back into navigatorFocused(), so it comes after focus_
  // holds the row and QML has been told.
  if (toList && context_.navigator) context_.navigator->focus = remindersList;
}

void RemindersAgendaViewModel::rowFocusChanged(const QString& reminderID, bool focused) {
  reminderFocusChanged(*this, focus_.focusedRow, reminderID, focused);
}

void RemindersAgendaViewModel::navigatorFocused() {
  // A layer closing gives the keyboard back to what opened it (the layer host's rule).
  if (context_.navigator->closing()) return;
  // Focus on anything other than the reminders list ends here and leaves the row focus alone.
  if (scope_.read(context_.navigator->focus) != std::optional(remindersList)) return;
  if (auto target = focus_.listFocused(layerOpen(context_))) focusNextTurn(*target);
}

void RemindersAgendaViewModel::focusNextTurn(std::string id) {
  focusReminderNextTurn(this, *context_.executor, std::move(id));
}

}  // namespace vorn::ui
