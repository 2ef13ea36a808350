/*
 * Builds the relink window from its QML on demand and ties three lifetimes together: the view
 * model, the window bound to it, and the session that follows the link. Link states flow from the
 * service into the model, and the window's visibility starts and stops the session.
 */
#include "ui/relink/relink_window.h"

#include <QQmlComponent>
#include <QTimer>

#include "ui/bridge/main_menu_keys.h"

namespace vorn::ui {

RelinkWindowController::RelinkWindowController(QQmlEngine& engine, Executor& executor, VornClock& clock,
                                               client::VornAPI& api, services::WhatsAppService& service, Keys keys,
                                               QObject* parent)
    : QObject(parent),
      engine_(engine),
      executor_(executor),
      clock_(clock),
      api_(api),
      service_(service),
      keys_(std::move(keys)) {}

RelinkWindowController::~RelinkWindowController() { drop(); }

void RelinkWindowController::show() {
  if (window_) {
    window_->show();
    window_->raise();
    window_->requestActivate();
    if (session_) session_->start();
    return;
  }
  // The model must exist before the observation, whose callback dereferences it, and before the
  // QML that binds to it.
  model_ = std::make_unique<RelinkViewModel>();
  model_->apply(service_.linkState().get());
  state_ = service_.linkState().observe([this](const services::WhatsAppLinkState& s) { model_->apply(s); });
  QQmlComponent component(&engine_, windowUrl());
  QVariantMap properties{{QStringLiteral("relink"), QVariant::fromValue(model_.get())}};
  QObject* made = component.createWithInitialProperties(properties);
  // Null when loading failed or the root is not a window; window_ then stays null and the next
  // show() builds again.
  window_ = qobject_cast<QQuickWindow*>(made);
  if (!window_) {
    delete made;
    qWarning("vorn: the relink window could not be loaded: %s", qPrintable(component.errorString()));
    return;
  }
  window_->installEventFilter(this);
  // The link is followed while the window is on screen.
  connect(window_, &QWindow::visibleChanged, this, [this](bool visible) {
    if (!session_) return;
    if (visible) {
      session_->start();
    } else {
      session_->stop();
    }
  });
  // drop() destroys this session, so the callback defers it to the event loop instead of running
  // it inside the session's own call.
  session_ = std::make_unique<services::WhatsAppRelinkSession>(executor_, clock_, api_, service_, [this] {
    // Closed and dropped after the success view; the next show() starts afresh.
    QTimer::singleShot(0, this, [this] { drop(); });
  });
  window_->show();
  window_->raise();
  window_->requestActivate();
  session_->start();
}

bool RelinkWindowController::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_.data()) return QObject::eventFilter(watched, event);
  return takeMainMenuKey(*event, keys_.quit, keys_.hide);
}

// Order matters: with the session gone, the visibility slot that close() triggers returns early,
// and the window is deleted before the model its QML reads. Works with nothing built, as the
// destructor needs.
void RelinkWindowController::drop() {
  session_.reset();
  state_ = {};
  if (window_) {
    window_->close();
    delete window_.data();
  }
  model_.reset();
}

}  // namespace vorn::ui
