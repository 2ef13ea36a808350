#pragma once
// The stand-alone relink window: one per process, built on the first show(), brought forward by
// later ones. Its close button hides it (the same window comes back); a successful link closes
// and drops it, so the next show() starts a fresh link attempt. The link is followed while the
// window is on screen. Ctrl+Q and Ctrl+H on it are the main menu's.
//
//   RelinkWindowController relink(engine, executor, clock, api, service, {.quit = ..., .hide = ...});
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
#include "runtime/wiring.h"
#include "services/whatsapp_relink.h"
#include "services/whatsapp_service.h"
#include "ui/relink/relink_view_model.h"

namespace vorn::ui {

class RelinkWindowController : public QObject {
  Q_OBJECT
 public:
  // The main menu's keys on the window: Ctrl+Q (the real quit) and Ctrl+H (hide).
  struct Keys {
    Hook<void()> quit;
    Hook<void()> hide;
  };

  RelinkWindowController(QQmlEngine& engine, Executor& executor, VornClock& clock, client::VornAPI& api,
                         services::WhatsAppService& service, Keys keys, QObject* parent = nullptr);
  ~RelinkWindowController() override;

  void show();
  QQuickWindow* window() const { return window_; }
  static QUrl windowUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Relink/RelinkWindow.qml")); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void drop();

  QQmlEngine& engine_;
  Executor& executor_;
  VornClock& clock_;
  client::VornAPI& api_;
  services::WhatsAppService& service_;
  Keys keys_;
  QPointer<QQuickWindow> window_;
  std::unique_ptr<RelinkViewModel> model_;
  std::unique_ptr<services::WhatsAppRelinkSession> session_;
  Connection state_;
};

}  // namespace vorn::ui
