/*
 * Shows one Google account's calendars as rows and sends changes to the accounts store. A change
 * is first noted in changes_ and announced, so the rows can show it as under way; the store call
 * then runs in a coroutine, and its end is noted and announced in the same way. Each changed
 * signal also publishes the rows again to the keyed model. The coroutines work on copies and touch
 * the page only if it is still alive.
 */
#include "ui/settings/calendars_page_view_model.h"

#include <QColor>
#include <QVariantMap>

namespace vorn::ui {

namespace settings = surfaces::settings;

namespace {
QString calendarText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }
QColor colorOf(const design::Rgba& c) { return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a)); }
}  // namespace

CalendarsPageViewModel::CalendarsPageViewModel(SettingsDeps& deps, std::string accountID, QObject* parent)
    : QObject(parent), deps_(deps), accountID_(std::move(accountID)) {
  scope_.followWith([this] { Q_EMIT changed(); });
  // Ties the keyed model to the signal, so code that alters changes_ has only to emit changed for
  // both forms of the rows to be renewed.
  connect(this, &CalendarsPageViewModel::changed, this, [this] { keyedRows_.publish(rows()); });
  // No signal has fired yet, so the first rows are published by hand; this also makes the first
  // read that follows the account list.
  keyedRows_.publish(rows());
}

CalendarsPageViewModel::~CalendarsPageViewModel() = default;

std::optional<api::CalendarAccount> CalendarsPageViewModel::account() const {
  // The lookup below is not given the scope, so the list is followed separately; without this, a
  // change to the accounts would not reach the page through it.
  scope_.follow(deps_.stores.accounts->google);
  return deps_.stores.accounts->googleAccount(accountID_);
}

std::optional<api::CalendarItem> CalendarsPageViewModel::calendar(const std::string& id) const {
  if (auto a = account()) {
    for (const auto& c : a->calendars) {
      if (c.id == id) return c;
    }
  }
  return std::nullopt;
}

QString CalendarsPageViewModel::title() const { return QString::fromStdString(settings::CalendarRows::title(account())); }
QString CalendarsPageViewModel::intro() const { return calendarText(settings::CalendarRows::intro); }
QString CalendarsPageViewModel::backTitle() const { return calendarText(settings::CalendarRows::back); }

QVariantList CalendarsPageViewModel::rows() const {
  QVariantList list;
  const auto a = account();
  // An account that is no longer in the store gives an empty list, and found turns false with it.
  if (!a) return list;
  for (const auto& row : settings::CalendarRows::of(*a, changes_.saving())) {
    list.push_back(QVariantMap{
        {QStringLiteral("id"), QString::fromStdString(row.id)},
        {QStringLiteral("name"), QString::fromStdString(row.name)},
        {QStringLiteral("read"), row.read},
        {QStringLiteral("isDefault"), row.isDefault},
        {QStringLiteral("swatch"), colorOf(row.swatch)},
        {QStringLiteral("showsNote"), row.note.has_value()},
        {QStringLiteral("note"), QString::fromStdString(row.note.value_or(""))},
        {QStringLiteral("showsMakeDefault"), row.showsMakeDefault},
        {QStringLiteral("menu"), QVariantList{QVariantMap{{QStringLiteral("id"), QStringLiteral("default")},
                                                          {QStringLiteral("title"), calendarText(settings::CalendarRows::makeDefault)},
                                                          {QStringLiteral("systemImage"),
                                                           calendarText(settings::CalendarRows::makeDefaultSymbol)},
                                                          {QStringLiteral("divider"), false}}}},
        {QStringLiteral("switchEnabled"), row.switchEnabled},
        {QStringLiteral("busy"), row.busy},
        {QStringLiteral("divider"), row.divider},
        {QStringLiteral("switchLabel"), QString::fromStdString(row.switchLabel)},
        {QStringLiteral("moreLabel"), QString::fromStdString(row.moreLabel)}});
  }
  return list;
}

void CalendarsPageViewModel::toggle(const QString& qid) {
  const auto item = calendar(qid.toStdString());
  if (!item) return;
  // Built once and carried into the task, so that the start and the end of the toggle name the
  // same calendar.
  const std::string key = settings::CalendarRows::key(accountID_, item->id);
  changes_.toggleStarted(key);
  Q_EMIT changed();
  auto* accounts = deps_.stores.accounts;
  // The new value is fixed at the press: a calendar that is read sends false, whatever the store
  // holds by the time the task runs.
  spawn(deps_.executor, [accounts, read = !item->read, calendarID = item->id, accountID = accountID_, key,
                         name = item->name, weak = scope_.guard().weak(), self = this]() -> Task<void> {
    std::optional<std::string> failure;
    try {
      co_await accounts->setRead(read, calendarID, accountID);
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
      failure = settings::CalendarRows::toggleFailed(name);
    }
    // The store call is finished by now either way; only the page's own mark and note are skipped
    // when the page has gone.
    if (!weak.alive()) co_return;
    self->changes_.toggleEnded(key, failure);
    Q_EMIT self->changed();
  });
}

void CalendarsPageViewModel::makeDefault(const QString& qid) {
  const auto item = calendar(qid.toStdString());
  if (!item) return;
  // Takes no key, unlike a toggle: the change of default is noted for the page as a whole.
  changes_.defaultStarted();
  Q_EMIT changed();
  auto* accounts = deps_.stores.accounts;
  spawn(deps_.executor, [accounts, calendarID = item->id, accountID = accountID_, name = item->name,
                         weak = scope_.guard().weak(), self = this]() -> Task<void> {
    std::optional<std::string> failure;
    try {
      co_await accounts->makeDefault(calendarID, accountID);
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
      // The name was copied at the press, so the note can be worded even if the calendar has since
      // left the list.
      failure = settings::CalendarRows::defaultFailed(name);
    }
    if (!weak.alive()) co_return;
    self->changes_.defaultEnded(failure);
    Q_EMIT self->changed();
  });
}

}  // namespace vorn::ui
