#pragma once
// The notification guide's window: a frameless, translucent tool window at the bottom centre of
// the primary screen's usable area, 28 px above its lower edge, sized to the line it hosts. It
// stays above, is sticky, is left out of the taskbar and pager, never takes the focus and lets
// every click through. It shows while the guide is not hidden; with no screen it is not shown.
//
//   NotificationGuideWindow window(guide, engine);   // follows guide.state from here on

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <memory>

#include "surfaces/reminders/reminder_notices.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/reminders/notification_guide_line_model.h"

class QQmlEngine;
class QQuickView;

namespace vorn::ui {

class NotificationGuideWindow : public QObject {
  Q_OBJECT
 public:
  static constexpr int bottomMargin = 28;

  NotificationGuideWindow(surfaces::reminders::NotificationGuide& guide, QQmlEngine& engine,
                          QObject* parent = nullptr);
  ~NotificationGuideWindow() override;

  // The window while shown; null while the guide is hidden.
  QQuickView* window() const;
  // Bottom centre of `available`, `bottomMargin` above its lower edge.
  static QRect frame(const QRect& available, const QSize& size);

 private:
  void follow();
  void show();
  void place();
  void hide();

  QQmlEngine& engine_;
  NotificationGuideLineModel line_;
  std::unique_ptr<QQuickView> view_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
