/*
 * Routes Qt's messages to the live captures through one process-wide handler, and runs the event
 * loop until a condition holds. Captures register themselves in a shared list, and captureMessage
 * appends each line to those that want it, all under one mutex because messages may come from any
 * thread.
 */
#include "ui/support/qt_messages.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <mutex>
#include <vector>

namespace vorn::ui::testing {

namespace {

// Recursive because the original handler is called with the lock held, and the same thread may
// lock again from there.
std::recursive_mutex mutex;
std::vector<QtMessageCapture*> active;
QtMessageHandler original = nullptr;

}  // namespace

void captureMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  std::lock_guard lock(mutex);
  const auto line =
      QStringLiteral("[%1] %2").arg(QString::fromUtf8(context.category ? context.category : "default"), message);
  if (type == QtDebugMsg || type == QtInfoMsg) {
    if (original) original(type, context, message);
    // The engine's errors come as "<url>:<line>:<column>: <text>" (or "<url>: <text>").
    const bool qmlError = type == QtInfoMsg && (message.startsWith(QLatin1String("qrc:/")) ||
                                                message.startsWith(QLatin1String("file:/")));
    if (!qmlError) return;
    for (auto* capture : active) {
      if (capture->qmlErrors_) capture->messages_.append(line);
    }
    return;
  }
  for (auto* capture : active) capture->messages_.append(line);
}

QtMessageCapture::QtMessageCapture(bool qmlErrors) : qmlErrors_(qmlErrors) {
  std::lock_guard lock(mutex);
  // Only the first capture installs the handler: a second install would return captureMessage
  // itself as the original, and forwarding would then call itself without end.
  if (active.empty()) original = qInstallMessageHandler(captureMessage);
  active.push_back(this);
}

QtMessageCapture::~QtMessageCapture() {
  std::lock_guard lock(mutex);
  std::erase(active, this);
  if (active.empty()) qInstallMessageHandler(original);
}

QStringList QtMessageCapture::messages() const {
  std::lock_guard lock(mutex);
  return messages_;
}

void QtMessageCapture::clear() {
  std::lock_guard lock(mutex);
  messages_.clear();
}

bool processEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  QDeadlineTimer deadline(timeout);
  QTimer tick;  // wakes the wait below now and then, so the deadline is noticed
  tick.start(10);
  QEventLoop loop;
  while (!done()) {
    // Checked after done(), so a condition that already holds succeeds even with a zero timeout.
    if (deadline.hasExpired()) return false;
    loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

}  // namespace vorn::ui::testing
