#pragma once
// Test helpers for Qt: capture Qt's messages, and run the event loop until something holds.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <chrono>
#include <functional>

namespace vorn::ui::testing {

// Collects every Qt warning, critical and fatal message while alive (debug and info messages
// go on to the handler installed before the first capture). Captures may nest; each sees
// every message of its lifetime. Main thread (messages may come from any thread).
// With `qmlErrors`, it also keeps the QML engine's errors it reports at the info level (a
// delegate a view could not make: "<url>:<line>: ... Cannot create delegate").
class QtMessageCapture {
 public:
  explicit QtMessageCapture(bool qmlErrors = false);
  ~QtMessageCapture();
  QtMessageCapture(const QtMessageCapture&) = delete;
  QtMessageCapture& operator=(const QtMessageCapture&) = delete;

  QStringList messages() const;
  void clear();

 private:
  friend void captureMessage(QtMsgType, const QMessageLogContext&, const QString&);
  bool qmlErrors_ = false;
  QStringList messages_;
};

// Processes events until done() holds or the timeout passes; returns done().
bool processEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace vorn::ui::testing
