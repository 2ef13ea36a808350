/*
 * Turns a date into relative wording and keeps it current. Each setter leads to refresh, which
 * picks the present moment (fixed time, given minute or own minute tick), formats the date with
 * the process-wide sources and signals only if the words differ. The sources are the installed
 * ones, or a system-backed set built on first use.
 */
#include "ui/design/when_wording.h"

#include "platform/environment.h"
#include "ui/bridge/qt_main_executor.h"

namespace vorn::ui {
namespace {

// Not owned: whoever installs the sources must keep them alive until others are installed.
WhenSources* installedSources = nullptr;

std::optional<design::Instant> instant(const QVariant& value) {
  // An unset value gives no instant, which lets chooseNow pass on to its next choice.
  if (!value.isValid() || value.isNull()) return std::nullopt;
  QDateTime t = value.toDateTime();
  if (!t.isValid()) return std::nullopt;
  return design::Instant(std::chrono::milliseconds(t.toMSecsSinceEpoch()));
}

}  // namespace

void WhenSources::install(WhenSources* sources) { installedSources = sources; }
WhenSources* WhenSources::installed() { return installedSources; }

WhenSources& WhenSources::current() {
  if (installedSources) return *installedSources;
  // The order matters: the clock refers to the executor, and the fallback refers to the clock,
  // calendar and defaults. Local statics are destroyed in reverse, so the fallback goes before
  // what it refers to.
  static design::SystemCalendarSource system(platform::processEnvironment());
  static platform::NoClockFormatDefaults none;
  static QtMainExecutor executor;
  static SystemClock clock(executor);
  static WhenSources fallback(clock, system, none);
  return fallback;
}

WhenWording::WhenWording(QObject* parent) : QObject(parent) { refresh(); }
WhenWording::~WhenWording() = default;

std::optional<design::WhenStyle> WhenWording::styleNamed(const QString& name) {
  return design::whenStyleNamed(name.toStdString());
}

void WhenWording::setDate(const QVariant& date) {
  if (date == date_) return;
  date_ = date;
  // Sent before the wording is worked out, so a handler of changed still reads the old text;
  // textChanged announces the new one.
  Q_EMIT changed();
  refresh();
}
void WhenWording::setStyle(const QString& style) {
  if (style == style_) return;
  style_ = style;
  Q_EMIT changed();
  refresh();
}
void WhenWording::setFixedNow(const QVariant& now) {
  fixedNow_ = now;
  Q_EMIT changed();
  refresh();
}
void WhenWording::setMinute(const QVariant& minute) {
  minute_ = minute;
  Q_EMIT changed();
  refresh();
}
void WhenWording::setTimeZone(const QString& zone) {
  if (zone == timeZone_) return;
  timeZone_ = zone;
  Q_EMIT changed();
  refresh();
}
void WhenWording::setLocale(const QString& locale) {
  if (locale == locale_) return;
  locale_ = locale;
  Q_EMIT changed();
  refresh();
}

void WhenWording::refresh() {
  WhenSources& sources = WhenSources::current();
  auto choice = design::WhenText::chooseNow(instant(fixedNow_), instant(minute_));
  design::Instant now;
  if (choice.source == design::WhenText::NowSource::ownTick) {
    // The tick is made once and then calls back into refresh, which finds it in place and only
    // reads the clock again.
    if (!tick_) tick_ = std::make_unique<design::MinuteTick>(sources.clock(), [this](design::Instant) { refresh(); });
    now = sources.clock().wallNow();
  } else {
    // A given time needs no ticking, so the own tick is dropped; it is made again if both given
    // times are later cleared.
    tick_.reset();
    now = *choice.now;
  }
  QString next;
  QDateTime date = date_.toDateTime();
  // A missing or invalid date leaves the text empty.
  if (date.isValid()) {
    auto calendar = sources.calendars().currentCalendar();
    std::string current = sources.calendars().currentLocale();
    std::string viewLocale = locale_.isEmpty() ? current : locale_.toStdString();
    std::string zone = timeZone_.isEmpty() ? calendar.timeZone() : timeZone_.toStdString();
    auto formatter = design::WhenText::formatter(now, calendar, zone, viewLocale, current, sources.defaults());
    // An unknown style name falls back to the moment style.
    auto style = styleNamed(style_).value_or(design::WhenStyle::moment);
    next = QString::fromStdString(formatter.string(design::Instant(std::chrono::milliseconds(date.toMSecsSinceEpoch())), style));
  }
  // Many refreshes give the same words, and bindings are then left alone. The spoken text is
  // derived from this text, so the one signal covers both.
  if (next == text_) return;
  text_ = next;
  Q_EMIT textChanged();
}

}  // namespace vorn::ui
