/*
 * Creates, places and destroys the guide's window as the line model's showing() changes. Each
 * changed() runs follow(), which leads to show() or hide(); show() builds the QQuickView on first
 * need and place() fits it to the root item. On X11 the window also gets its window manager
 * properties before it is mapped.
 */
#include "ui/reminders/notification_guide_window.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QtMath>

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace vorn::ui {

namespace {

// Null without an application or when Qt does not run on X11; markOverlay() then does nothing.
xcb_connection_t* x11() {
  auto* native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return native ? native->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  // The 0 asks the server to create the atom if it does not exist yet.
  auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  // Waits for the server's answer. The reply is allocated by xcb and must be released with free,
  // which also accepts null.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
  const xcb_atom_t value = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return value;
}

// Sticky, out of the taskbar and pager, on every desktop; set before the window is mapped (Qt
// adds "above" itself and keeps the states it does not manage).
void markOverlay(QWindow& window) {
  auto* c = x11();
  if (!c) return;
  // Creates the native window without showing it, so that winId() names a window that can take
  // properties.
  window.create();
  const auto id = static_cast<xcb_window_t>(window.winId());
  const std::array<xcb_atom_t, 4> states{atom(c, "_NET_WM_STATE_ABOVE"), atom(c, "_NET_WM_STATE_STICKY"),
                                         atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), atom(c, "_NET_WM_STATE_SKIP_PAGER")};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, states.size(),
                      states.data());
  const std::uint32_t allDesktops = 0xFFFFFFFF;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
  // xcb buffers requests; the flush sends them before the window is shown.
  xcb_flush(c);
}

}  // namespace

NotificationGuideWindow::NotificationGuideWindow(surfaces::reminders::NotificationGuide& guide, QQmlEngine& engine,
                                                 QObject* parent)
    : QObject(parent), engine_(engine), line_(guide) {
  connect(&line_, &NotificationGuideLineModel::changed, this, &NotificationGuideWindow::follow);
  // The signal reports later changes only, so a guide that is already showing needs this first
  // call.
  follow();
}

NotificationGuideWindow::~NotificationGuideWindow() = default;

QQuickView* NotificationGuideWindow::window() const { return view_.get(); }

// With an available area of 1920 by 1040 at 0,0 and a size of 300 by 42, x is 810 and y is 1040 -
// 28 - 42 = 970.
QRect NotificationGuideWindow::frame(const QRect& available, const QSize& size) {
  const int x = available.x() + (available.width() - size.width()) / 2;
  const int y = available.y() + available.height() - bottomMargin - size.height();
  return {x, y, size.width(), size.height()};
}

void NotificationGuideWindow::follow() {
  if (line_.showing()) {
    show();
  } else {
    hide();
  }
}

void NotificationGuideWindow::show() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen && !QGuiApplication::screens().isEmpty()) screen = QGuiApplication::screens().front();
  if (!screen) return;  // nowhere to show it
  if (!view_) {
    view_ = std::make_unique<QQuickView>(&engine_, nullptr);
    view_->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                    Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint);
    view_->setColor(Qt::transparent);
    view_->setTitle(QStringLiteral("Vorn"));
    // Must come before setSource(), which creates the root item with these properties.
    view_->setInitialProperties({{QStringLiteral("guide"), QVariant::fromValue(&line_)}});
    view_->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Reminders/NotificationGuideLine.qml")));
    view_->setScreen(screen);
    markOverlay(*view_);
    // The line's size follows its text: the window keeps to it, centred.
    if (auto* root = view_->rootObject()) {
      connect(root, &QQuickItem::implicitWidthChanged, this, &NotificationGuideWindow::place);
      connect(root, &QQuickItem::implicitHeightChanged, this, &NotificationGuideWindow::place);
    }
  }
  place();
  if (view_ && !view_->isVisible()) view_->show();
}

void NotificationGuideWindow::place() {
  if (!view_ || !view_->screen()) return;
  auto* root = view_->rootObject();
  if (!root) return;
  // Rounded up so that a fractional text width is not cut: 200.2 becomes 201.
  const QSize size(qCeil(root->implicitWidth()), qCeil(root->implicitHeight()));
  // Without a usable size yet, the geometry stays as it is; the implicit size signals call place()
  // again.
  if (size.isEmpty()) return;
  root->setSize(size);
  view_->setGeometry(frame(view_->screen()->availableGeometry(), size));
}

void NotificationGuideWindow::hide() {
  if (view_) view_->hide();
  // Dropping the view makes window() null, and the next show() builds a new one on the screen that
  // is primary by then.
  view_.reset();
}

}  // namespace vorn::ui
