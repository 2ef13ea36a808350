#pragma once
// Test helpers for Qt: capture Qt's messages, and run the event loop until something holds.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <chrono>
#include <functional>

namespace vorn::ui::testing {

// Collects every Qt warning, critical and fatal message while alive (debug and info messages
// go on to the previous handler). Not nestable.
class QtMessageCapture {
 public:
  QtMessageCapture();
  ~QtMessageCapture();
  QtMessageCapture(const QtMessageCapture&) = delete;
  QtMessageCapture& operator=(const QtMessageCapture&) = delete;

  QStringList messages() const;
  void clear();

 private:
  QtMessageHandler previous_;
};

// Processes events until done() holds or the timeout passes; returns done().
bool processEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace vorn::ui::testing
