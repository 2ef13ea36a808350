#pragma once
// The composition root: the one place that builds the application's object graph and hands
// each feature module's entry object to QML as a required property of the main window.

#include <QQmlApplicationEngine>
#include <QUrl>

#include "app/command_line.h"
#include "runtime/clock.h"
#include "runtime/observable.h"
#include "surfaces/app/counter.h"
#include "ui/app/app_entry.h"
#include "ui/bridge/qt_main_executor.h"

class QQuickWindow;

namespace vorn::app {

class CompositionRoot {
 public:
  // Needs the QGuiApplication; builds everything on its thread.
  explicit CompositionRoot(const CommandLine& commandLine);
  ~CompositionRoot();
  CompositionRoot(const CompositionRoot&) = delete;
  CompositionRoot& operator=(const CompositionRoot&) = delete;

  static QUrl mainWindowUrl();

  // Creates the main window; false when QML could not (the engine has reported why).
  bool loadMainWindow();
  QQuickWindow* mainWindow() const;

  Executor& mainExecutor() { return executor_; }
  VornClock& clock() { return clock_; }
  Observable<surfaces::Counter>& counterState() { return counterState_; }
  ui::AppEntry& appEntry() { return appEntry_; }

 private:
  // Declaration order is destruction order reversed: QML goes first, the executor last.
  CommandLine commandLine_;
  ui::QtMainExecutor executor_;
  SystemClock clock_;
  Observable<surfaces::Counter> counterState_;
  // One entry object per feature module.
  ui::AppEntry appEntry_;
  QQmlApplicationEngine engine_;
};

}  // namespace vorn::app
