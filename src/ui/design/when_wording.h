#pragma once
// The words of a relative time for the WhenText view: now from the environment's fixed time,
// else its published minute, else a minute tick of its own on the injected clock.
//
//   WhenWording { id: when; date: model.due; style: "countdown"
//                 fixedNow: DesignEnvironment.now; minute: DesignEnvironment.minute }
//   Text { text: when.text; Accessible.name: when.spokenText }

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

#include <memory>
#include <optional>

#include "design/calendar_source.h"
#include "design/when_text.h"
#include "platform/clock_format.h"

namespace vorn::ui {

// The user's calendar, locale and clock format for every relative time of the process.
class WhenSources {
 public:
  WhenSources(VornClock& clock, const design::CalendarSource& calendars, const platform::ClockFormatDefaults& defaults)
      : clock_(clock), calendars_(calendars), defaults_(defaults) {}
  VornClock& clock() const { return clock_; }
  const design::CalendarSource& calendars() const { return calendars_; }
  const platform::ClockFormatDefaults& defaults() const { return defaults_; }

  static void install(WhenSources* sources);
  static WhenSources& current();

  // Installs for its lifetime; the one before is back when it goes.
  class Installation {
   public:
    explicit Installation(WhenSources& sources) : previous_(installed()) { install(&sources); }
    ~Installation() { install(previous_); }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

   private:
    WhenSources* previous_;
  };
  static WhenSources* installed();

 private:
  VornClock& clock_;
  const design::CalendarSource& calendars_;
  const platform::ClockFormatDefaults& defaults_;
};

class WhenWording : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariant date READ date WRITE setDate NOTIFY changed)
  Q_PROPERTY(QString style READ style WRITE setStyle NOTIFY changed)
  Q_PROPERTY(QVariant fixedNow READ fixedNow WRITE setFixedNow NOTIFY changed)
  Q_PROPERTY(QVariant minute READ minute WRITE setMinute NOTIFY changed)
  // Empty: the user's own.
  Q_PROPERTY(QString timeZone READ timeZone WRITE setTimeZone NOTIFY changed)
  Q_PROPERTY(QString locale READ locale WRITE setLocale NOTIFY changed)
  Q_PROPERTY(QString text READ text NOTIFY textChanged)
  Q_PROPERTY(QString spokenText READ spokenText NOTIFY textChanged)

 public:
  explicit WhenWording(QObject* parent = nullptr);
  ~WhenWording() override;

  QVariant date() const { return date_; }
  void setDate(const QVariant& date);
  QString style() const { return style_; }
  void setStyle(const QString& style);
  QVariant fixedNow() const { return fixedNow_; }
  void setFixedNow(const QVariant& now);
  QVariant minute() const { return minute_; }
  void setMinute(const QVariant& minute);
  QString timeZone() const { return timeZone_; }
  void setTimeZone(const QString& zone);
  QString locale() const { return locale_; }
  void setLocale(const QString& locale);
  QString text() const { return text_; }
  QString spokenText() const { return QString::fromStdString(design::WhenText::spokenLabel(text_.toStdString())); }

  static std::optional<design::WhenStyle> styleNamed(const QString& name);

 Q_SIGNALS:
  void changed();
  void textChanged();

 private:
  void refresh();

  QVariant date_;
  QString style_ = QStringLiteral("moment");
  QVariant fixedNow_;
  QVariant minute_;
  QString timeZone_;
  QString locale_;
  QString text_;
  std::unique_ptr<design::MinuteTick> tick_;
};

}  // namespace vorn::ui
