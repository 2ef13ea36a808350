#include "ui/support/qt_messages.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <mutex>

namespace vorn::ui::testing {

namespace {

std::mutex mutex;
QStringList captured;
QtMessageHandler forwardTo = nullptr;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg) {
    if (forwardTo) forwardTo(type, context, message);
    return;
  }
  std::lock_guard lock(mutex);
  captured.append(QStringLiteral("[%1] %2").arg(QString::fromUtf8(context.category ? context.category : "default"),
                                                 message));
}

}  // namespace

QtMessageCapture::QtMessageCapture() {
  clear();
  previous_ = qInstallMessageHandler(capture);
  forwardTo = previous_;
}

QtMessageCapture::~QtMessageCapture() { qInstallMessageHandler(previous_); }

QStringList QtMessageCapture::messages() const {
  std::lock_guard lock(mutex);
  return captured;
}

void QtMessageCapture::clear() {
  std::lock_guard lock(mutex);
  captured.clear();
}

bool processEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  QDeadlineTimer deadline(timeout);
  QTimer tick;  // wakes the wait below now and then, so the deadline is noticed
  tick.start(10);
  QEventLoop loop;
  while (!done()) {
    if (deadline.hasExpired()) return false;
    loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

}  // namespace vorn::ui::testing
