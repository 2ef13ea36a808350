#include "ui/reminders/reminders_agenda_view_model.h"

#include <QPointer>

#include <utility>

#include "design/color.h"
#include "design/type_scale.h"
#include "state/navigator.h"
#include "ui/reminders/reminders_watch.h"
#include "state/reminders_store.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

namespace reminders = surfaces::reminders;
namespace C = design::VornColor;
using reminders::ReminderRowWords;

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

std::vector<ListRole<AgendaLine>> lineRoles() {
  using Kind = AgendaLine::Kind;
  return {
      {"lineKey", [](const AgendaLine& l) { return QVariant(q(l.key)); }},
      {"isHeading", [](const AgendaLine& l) { return QVariant(l.kind == Kind::heading); }},
      {"isNext", [](const AgendaLine& l) { return QVariant(l.kind == Kind::next); }},
      {"reminderId", [](const AgendaLine& l) { return QVariant(q(l.reminderID)); }},
      {"title", [](const AgendaLine& l) { return QVariant(q(l.title)); }},
      {"time", [](const AgendaLine& l) { return QVariant(q(l.time)); }},
      {"meta", [](const AgendaLine& l) { return QVariant(q(l.meta)); }},
      {"hasMeta", [](const AgendaLine& l) { return QVariant(!l.meta.empty()); }},
      {"ink", [](const AgendaLine& l) { return QVariant(l.ink); }},
      {"missed", [](const AgendaLine& l) { return QVariant(l.missed); }},
      {"closeWord", [](const AgendaLine& l) { return QVariant(q(l.closeWord)); }},
      {"label", [](const AgendaLine& l) { return QVariant(q(l.label)); }},
  };
}

QColor timeInk(const api::ReminderItem& reminder) {
  switch (ReminderRowWords::timeInk(reminder)) {
    case ReminderRowWords::TimeInk::dueNow:
      return toQColor(design::ink(design::Meaning::dueNow));
    case ReminderRowWords::TimeInk::missed:
      return toQColor(design::ink(design::Meaning::missed));
    case ReminderRowWords::TimeInk::secondary:
      break;
  }
  return toQColor(C::secondary);
}

}  // namespace

QColor RemindersAgendaLook::primary() const { return toQColor(C::primary); }
QColor RemindersAgendaLook::secondary() const { return toQColor(C::secondary); }
QColor RemindersAgendaLook::tertiary() const { return toQColor(C::tertiary); }
QColor RemindersAgendaLook::amber() const { return toQColor(C::amber); }
QColor RemindersAgendaLook::rowFill() const { return toQColor(design::Rgba::white(0.04)); }
QColor RemindersAgendaLook::nextFill() const { return toQColor(design::Rgba::hex(0xF0A04B, 0.12)); }
QFont RemindersAgendaLook::headingFont() const { return toQFont(design::VornFont::bodyEmphasis); }
QFont RemindersAgendaLook::dayFont() const { return toQFont(design::VornFont::footnote); }
QFont RemindersAgendaLook::timeFont() const { return toQFont(design::FontToken{12, design::FontWeight::medium}); }
QFont RemindersAgendaLook::titleFont() const { return toQFont(design::FontToken{13.5, design::FontWeight::medium}); }
QFont RemindersAgendaLook::metaFont() const { return toQFont(design::VornFont::caption); }
QFont RemindersAgendaLook::quietFont() const { return toQFont(design::VornFont::callout); }

RemindersAgendaViewModel::RemindersAgendaViewModel(reminders::RemindersContext context, design::DayClockReader& clock,
                                                   Notices::Sources notices, platform::AppActivation* activation,
                                                   std::set<std::string> listed, QObject* parent)
    : QObject(parent),
      context_(std::move(context)),
      clock_(clock),
      listed_(std::move(listed)),
      notices_(std::make_shared<Notices>(*context_.executor, *context_.clock, Notices::Permission::allowed,
                                         std::move(notices))),
      lines_(std::make_unique<RecordListModel<AgendaLine>>(lineRoles(), [](const AgendaLine& l) { return l.key; })) {
  watchReminders(scope_, context_, clock_, *notices_, activation, [this] { refresh(); });
  refresh();
}

RemindersAgendaViewModel::~RemindersAgendaViewModel() = default;

QString RemindersAgendaViewModel::title() const { return q(reminders::RemindersAgendaView::title); }
QString RemindersAgendaViewModel::seeAllTitle() const { return q(reminders::RemindersAgendaView::seeAllTitle); }
QString RemindersAgendaViewModel::lineText() const { return column_.line ? q(column_.line->text) : QString(); }
QString RemindersAgendaViewModel::lineMood() const {
  return column_.line && column_.line->happy ? QStringLiteral("happy") : QStringLiteral("concerned");
}
QString RemindersAgendaViewModel::lineButton() const {
  return column_.line && column_.line->button ? q(*column_.line->button) : QString();
}
QString RemindersAgendaViewModel::quietText() const {
  using Line = reminders::RemindersQuietLine;
  return q(quiet_ == Quiet::failure ? Line::failureText : Line::emptyText);
}
QString RemindersAgendaViewModel::retryTitle() const { return q(reminders::RemindersQuietLine::retryTitle); }
QString RemindersAgendaViewModel::pillText() const { return column_.pill ? q(*column_.pill) : QString(); }

void RemindersAgendaViewModel::refresh() {
  auto& store = *context_.reminders;
  const auto formatter = clock_.formatter();
  column_ = reminders::RemindersAgendaView::evaluate(
      {store.shown(), listed_, false, {notices_->permission.get(), notices_->turnedOn.get()}}, formatter);
  quiet_ = reminders::RemindersQuietLine::shows(store.phase->kind, context_.isStartingUp());

  std::vector<AgendaLine> lines;
  auto row = [&](const api::ReminderItem& reminder, AgendaLine::Kind kind) {
    AgendaLine line;
    line.kind = kind;
    line.key = (kind == AgendaLine::Kind::next ? "next:" : "row:") + reminder.id;
    line.reminderID = reminder.id;
    line.title = reminder.title;
    line.time = kind == AgendaLine::Kind::next ? reminders::RemindersAgendaRules::soon(reminder, formatter)
                                               : reminders::RemindersAgendaRules::time(reminder, formatter);
    const auto meta = reminders::RemindersAgendaRules::meta(reminder, "en_US");
    line.meta = meta.value_or(std::string());
    line.ink = timeInk(reminder);
    line.missed = ReminderRowWords::missedMark(reminder);
    line.closeWord = ReminderRowWords::closeWord(ReminderRowWords::close(reminder));
    std::optional<std::string> tag;
    if (auto look = context_.numberTag(reminder.accountId)) tag = look->name;
    line.label = ReminderRowWords::accessibilityLabel(line.time, reminder, meta, tag);
    lines.push_back(std::move(line));
  };
  auto group = [&](const reminders::RemindersAgendaRules::Day& day) {
    AgendaLine heading;
    heading.kind = AgendaLine::Kind::heading;
    heading.key = "day:" + day.id;
    heading.title = day.title;
    heading.ink = day.id == reminders::RemindersAgendaView::missedId ? look_.amber() : look_.tertiary();
    lines.push_back(std::move(heading));
    for (const auto& reminder : day.items) row(reminder, AgendaLine::Kind::row);
  };
  for (const auto& day : column_.missed) group(day);
  if (column_.next) row(*column_.next, AgendaLine::Kind::next);
  for (const auto& day : column_.rest) group(day);
  lines_->publish(std::move(lines));
  Q_EMIT changed();
}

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
  if (context_.actions && context_.actions->busy->contains(id)) return;
  context_.navigator->show(
      state::Layer::itemCard(state::ItemRef::reminder(id), state::CardIntent::view));
}

void RemindersAgendaViewModel::closeReminder(const QString& reminderID) {
  auto reminder = find(reminderID.toStdString());
  if (!reminder || !context_.actions) return;
  // Outside this view model's scope: a row that leaves never cancels its close.
  spawn(*context_.executor, [](actions::ItemActions& actions, api::ReminderItem item) -> Task<void> {
    switch (ReminderRowWords::close(item)) {
      case reminders::ReminderRules::Close::itCame:
        co_await actions.itCame(std::move(item));
        break;
      case reminders::ReminderRules::Close::gotIt:
        co_await actions.gotIt(std::move(item));
        break;
      case reminders::ReminderRules::Close::done:
        co_await actions.done(std::move(item));
        break;
    }
  }(*context_.actions, *reminder));
}

void RemindersAgendaViewModel::seeAll() {
  if (context_.navigator) {
    context_.navigator->show(state::Layer::listSheet(state::ListKind::reminders));
  }
}

void RemindersAgendaViewModel::retry() {
  spawn(*context_.executor, [](state::RemindersStore& store) -> Task<void> { co_await store.reloader().run(); }(
                                *context_.reminders));
}

void RemindersAgendaViewModel::turnOnNotifications() {
  // Outside this view model's scope: the ask or the settings go through when the view goes.
  spawn(*context_.executor, [](std::shared_ptr<Notices> notices, QPointer<RemindersAgendaViewModel> self) -> Task<void> {
    const bool opened = co_await notices->turnOn();
    if (auto* model = self.data(); opened && model) model->settingsOpened();
  }(notices_, QPointer<RemindersAgendaViewModel>(this)));
}

void RemindersAgendaViewModel::settingsOpened() {
  if (putAway) putAway();
}

}  // namespace vorn::ui
