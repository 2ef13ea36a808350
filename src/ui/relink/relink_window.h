#pragma once
// The stand-alone relink window: one per process, built on the first show(), brought forward by
// later ones. Its close button hides it (the same window comes back); a successful link closes
// and drops it, so the next show() starts a fresh link attempt. The link is followed while the
// window is on screen.
//
//   RelinkWindowController relink(engine, executor, clock, api, service);
//   relink.show();

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>

#include "client/vorn_api.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/signal.h"
#include "services/whatsapp_relink.h"
#include "services/whatsapp_service.h"
#include "ui/relink/relink_view_model.h"

namespace vorn::ui {

class RelinkWindowController : public QObject {
  Q_OBJECT
 public:
  RelinkWindowController(QQmlEngine& engine, Executor& executor, VornClock& clock, client::VornAPI& api,
                         services::WhatsAppService& service, QObject* parent = nullptr);
  ~RelinkWindowController() override;

  void show();
  QQuickWindow* window() const { return window_; }
  static QUrl windowUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Relink/RelinkWindow.qml")); }

 private:
  void drop();

  QQmlEngine& engine_;
  Executor& executor_;
  VornClock& clock_;
  client::VornAPI& api_;
  services::WhatsAppService& service_;
  QPointer<QQuickWindow> window_;
  std::unique_ptr<RelinkViewModel> model_;
  std::unique_ptr<services::WhatsAppRelinkSession> session_;
  Connection state_;
};

}  // namespace vorn::ui
