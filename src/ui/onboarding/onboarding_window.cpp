/*
 * Builds the onboarding window with its sign-in, link, model and view objects, then keeps the
 * window's visibility, geometry and keys in step with them. The model reports progress into the
 * flow object, which calls back through the hooks to stop the model, cancel the sign-in or close
 * the window. A hide, whatever its cause, ends in willClose, which hands the decision to the flow.
 * If the QML window fails to load, the rest still exists and the window pointer stays null, so the
 * methods that touch the window test it first.
 */
#include "ui/onboarding/onboarding_window.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "client/photo_loader.h"
#include "ui/bridge/main_menu_keys.h"

namespace vorn::ui {

namespace {

// Without browser sign-in, a sign-in fails at once with the flow's own sentence.
class AbsentStarter final : public state::OAuthStarting {
 public:
  explicit AbsentStarter(state::OAuthFlowSink& sink) : sink_(sink) {}
  void open(const std::string& service) override {
    // Reports failure from inside open itself, so the sink must be ready for its callback before
    // open returns.
    sink_.browserFinished(service, false, std::string("Vorn couldn't start the connection. Please try again."));
  }
  void cancel() override {}

 private:
  state::OAuthFlowSink& sink_;
};

// Uses the primary screen while the window has none. The result is empty when there is no screen
// at all, and callers must then manage without placement limits.
std::optional<surfaces::OnboardingFrame> availableOf(QWindow* window) {
  QScreen* screen = window ? window->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  QRect a = screen->availableGeometry();
  return surfaces::OnboardingFrame{double(a.x()), double(a.y()), double(a.width()), double(a.height())};
}

// The launch's activation token goes with the window: on X11 as the window's _NET_STARTUP_ID
// (set before it is mapped, for the window manager's focus rules), on Wayland through the
// environment variable the platform plugin reads on the next activation request.
void handActivationToken(QWindow& window, const std::string& token) {
  // Without a token nothing is set, so an ordinary launch leaves both the environment and the
  // window's properties alone.
  if (token.empty()) return;
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(token));
    return;
  }
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return;
  auto intern = [c](const char* name) {
    auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    // A failed request gives no reply and becomes XCB_ATOM_NONE, which stops the caller before it
    // writes a property. The reply is allocated by xcb and must be released with free.
    const xcb_atom_t value = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return value;
  };
  const xcb_atom_t property = intern("_NET_STARTUP_ID");
  const xcb_atom_t type = intern("UTF8_STRING");
  if (property == XCB_ATOM_NONE || type == XCB_ATOM_NONE) return;
  // Format 8 means the length counts bytes, so the token's size goes in as it is, with no
  // terminating zero. Calling winId creates the native window if it does not exist yet, which lets
  // the property be set before mapping.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), property, type, 8,
                      static_cast<std::uint32_t>(token.size()), token.data());
  // xcb buffers requests, so without the flush the property could wait in the client.
  xcb_flush(c);
}

}  // namespace

// Runs in the constructor's initializer list, before the model, sign-in and view are built. The
// lambdas therefore look the members up when called and test those pointers for null.
surfaces::OnboardingWindowFlow::Hooks OnboardingWindow::hooks() {
  surfaces::OnboardingWindowFlow::Hooks hooks;
  hooks.arm = [this] { deps_.arm(); };
  hooks.noteSetUp = [this] { deps_.noteSetUp(); };
  hooks.closeWindow = [this] { closeWindow(); };
  hooks.stopModel = [this] {
    if (model_) model_->stop();
  };
  hooks.cancelSignIn = [this] {
    if (oauth_) oauth_->cancel();
  };
  hooks.setOnScreen = [this](bool on) {
    if (view_) view_->setOnScreen(on);
  };
  return hooks;
}

OnboardingWindow::OnboardingWindow(Deps deps, QObject* parent)
    : QObject(parent), deps_(std::move(deps)), flow_(hooks()) {
  auto makeStarter = deps_.makeStarter;
  if (!makeStarter) makeStarter = [](state::OAuthFlowSink& sink) { return std::make_unique<AbsentStarter>(sink); };
  // Build order matters: the model takes references to the sign-in flow and the link model, and
  // the view takes one to the model.
  oauth_ = std::make_unique<state::OAuthFlow>(deps_.client, deps_.clock, deps_.executor,
                                              state::OAuthFlow::liveConfirmAttempts,
                                              state::OAuthFlow::liveConfirmInterval, std::move(makeStarter));
  link_ = std::make_unique<state::WhatsAppLinkModel>(deps_.client, deps_.clock, deps_.executor, std::nullopt, 2.0, 30.0);
  model_ = std::make_unique<surfaces::OnboardingModel>(surfaces::OnboardingModel::Deps{
      deps_.client, deps_.clock, deps_.executor, *oauth_, *link_, deps_.timing, deps_.calendar, deps_.uses24Hour,
      surfaces::NotificationAsk::live(deps_.permission)});
  view_ = std::make_unique<OnboardingViewModel>(*model_, deps_.executor, deps_.clock, deps_.view);
  if (deps_.pool) {
    auto loader = client::PhotoLoader::make(deps_.client, deps_.clock, deps_.executor, *deps_.pool,
                                            client::PhotoLoader::defaultCountLimit,
                                            client::PhotoLoader::defaultCostLimit);
    photos_ = std::make_unique<AvatarPhotoLoaderHandle>(design::AvatarPhotoLoader::live(std::move(loader), nullptr));
    view_->setPhotoLoader(photos_.get());
  }

  // These wrappers read the public callbacks at the time of the event, so the owner may assign
  // them after construction.
  flow_.onSetUp = [this] {
    if (onSetUp) onSetUp();
  };
  flow_.onFinished = [this](bool open) {
    if (onFinished) onFinished(open);
  };
  flow_.onClosed = [this] {
    if (onClosed) onClosed();
  };
  QPointer<OnboardingWindow> weak(this);
  model_->onSetUp = [weak] {
    if (weak) weak->flow_.modelSetUp();
  };
  model_->onComplete = [weak] {
    if (weak) weak->flow_.modelComplete();
  };

  QQmlComponent component(&deps_.engine, windowUrl());
  if (component.status() != QQmlComponent::Ready) {
    qWarning("vorn: the onboarding window could not be loaded: %s", qPrintable(component.errorString()));
    return;
  }
  QObject* made = component.createWithInitialProperties({{QStringLiteral("vm"), QVariant::fromValue(view_.get())}});
  window_ = qobject_cast<QQuickWindow*>(made);
  if (!window_) {
    delete made;
    qWarning("vorn: the onboarding window could not be loaded: %s", qPrintable(component.errorString()));
    return;
  }
  // Equal minimum and maximum sizes stop the user from resizing the window. Centring halves the
  // spare room: a 600 wide window in a 1920 wide area starting at 0 would get x = 660.
  const QSize size(int(surfaces::onboardingWidth), int(surfaces::onboardingHeight));
  window_->setMinimumSize(size);
  window_->setMaximumSize(size);
  window_->resize(size);
  if (auto available = availableOf(window_)) {
    window_->setPosition(int(available->x + (available->width - size.width()) / 2),
                         int(available->y + (available->height - size.height()) / 2));
  }
  connect(window_, &QWindow::visibleChanged, this, [this](bool visible) {
    if (!visible) willClose();
  });
  window_->installEventFilter(this);
  // Minimizing leaves the window open but marks the view off screen. Leaving that state marks it
  // on screen again only if the window is visible.
  connect(window_, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
    if (state == Qt::WindowMinimized) view_->setOnScreen(false);
    if (state != Qt::WindowMinimized && window_->isVisible()) view_->setOnScreen(true);
  });
  connect(view_.get(), &OnboardingViewModel::stepChanged, this, [weak](const QString&) {
    if (weak) weak->resizeTo({surfaces::onboardingWidth, surfaces::onboardingHeight});
  });
}

OnboardingWindow::~OnboardingWindow() {
  if (resize_) resize_->stop();
  if (window_) {
    // Disconnecting first keeps the hide during deletion from reaching willClose. The window goes
    // before the view because its QML holds the view as vm, and the view before the model it
    // refers to.
    disconnect(window_, nullptr, this, nullptr);
    delete window_.data();
  }
  view_.reset();
  model_.reset();
}

void OnboardingWindow::show() {
  view_->setOnScreen(true);
  // The model starts even when no window could be loaded.
  model_->start();
  if (!window_) return;
  if (!tokenHanded_) {
    tokenHanded_ = true;
    handActivationToken(*window_, deps_.activationToken);
  }
  if (window_->windowState() == Qt::WindowMinimized) {
    window_->showNormal();
  } else {
    window_->show();
    window_->raise();
  }
  window_->requestActivate();
}

void OnboardingWindow::bringForwardIfOpen() {
  if (!window_ || !window_->isVisible()) return;
  QPointer<QQuickWindow> weak(window_);
  // Waits for the next turn of the event loop and checks again, since the window may be hidden or
  // destroyed by then.
  QTimer::singleShot(0, this, [weak] {
    if (!weak || !weak->isVisible()) return;
    weak->raise();
    weak->requestActivate();
  });
}

bool OnboardingWindow::windowVisible() const { return window_ && window_->isVisible(); }

void OnboardingWindow::closeWindow() {
  if (!window_) return;
  if (window_->isVisible()) {
    // Closing hides the window, and the visibility signal then leads to willClose. A window
    // already hidden sends no such signal, so the other branch calls it directly.
    window_->close();
  } else {
    willClose();
  }
}

bool OnboardingWindow::shortcutPressed() {
  if (!window_ || !window_->isVisible() || window_->windowState() == Qt::WindowMinimized) return false;
  return model_->shortcutPressed();
}

// Ctrl+Q and Ctrl+H are the main menu's keys on every Vorn window.
bool OnboardingWindow::eventFilter(QObject* watched, QEvent* event) {
  // The type first: the window's own events while it is destroyed must not read it as a QQuickWindow.
  if (event->type() != QEvent::KeyPress || watched != window_.data()) return QObject::eventFilter(watched, event);
  return takeMainMenuKey(*event, deps_.quit, deps_.hide);
}

void OnboardingWindow::willClose() {
  // The flow can call closeWindow while handling this, and on a hidden window that comes straight
  // back here. The flag ends the loop.
  if (closing_) return;
  closing_ = true;
  flow_.willClose();
  closing_ = false;
}

void OnboardingWindow::resizeTo(surfaces::OnboardingSize target) {
  if (!window_) return;
  auto available = availableOf(window_);
  auto size = surfaces::OnboardingWindowRules::clamped(target, available);
  QRect current = window_->geometry();
  // Compares rounded sizes, so a step change that needs no new size starts no animation.
  if (current.width() == int(std::lround(size.width)) && current.height() == int(std::lround(size.height))) return;
  const int generation = flow_.beginResize();
  auto frame = surfaces::OnboardingWindowRules::placed(
      {double(current.x()), double(current.y()), double(current.width()), double(current.height())}, size, available);
  QRect to(int(std::lround(frame.x)), int(std::lround(frame.y)), int(std::lround(frame.width)),
           int(std::lround(frame.height)));
  // The equal limits from the last fit would block the in-between sizes, so they are opened for
  // the animation and set again when it finishes.
  window_->setMinimumSize(QSize(1, 1));
  window_->setMaximumSize(QSize((1 << 24) - 1, (1 << 24) - 1));
  if (resize_) resize_->stop();
  auto* animation = new QVariantAnimation(this);
  resize_ = animation;
  animation->setStartValue(current);
  animation->setEndValue(to);
  const bool reduce = deps_.reduceMotion && deps_.reduceMotion();
  // The seconds become whole milliseconds, so 0.4 gives 400. Zero makes the animation jump to its
  // end value.
  animation->setDuration(reduce ? 0 : int(surfaces::OnboardingWindowRules::resizeSeconds * 1000));
  QEasingCurve curve(QEasingCurve::BezierSpline);
  const auto* c = surfaces::OnboardingWindowRules::curve;
  curve.addCubicBezierSegment(QPointF(c[0], c[1]), QPointF(c[2], c[3]), QPointF(1, 1));
  animation->setEasingCurve(curve);
  QPointer<QQuickWindow> weak(window_);
  connect(animation, &QVariantAnimation::valueChanged, this, [weak](const QVariant& value) {
    if (weak) weak->setGeometry(value.toRect());
  });
  connect(animation, &QVariantAnimation::finished, this, [this, weak, generation, to] {
    // A finish from a resize that a newer one has replaced must not fix the limits at the older
    // size.
    if (!weak || !flow_.resizeDone(generation)) return;
    weak->setGeometry(to);
    weak->setMinimumSize(to.size());
    weak->setMaximumSize(to.size());
  });
  // Started after both connections are made, because an animation of zero length finishes inside
  // start. It deletes itself when stopped, which clears the guarded resize_ pointer.
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace vorn::ui
