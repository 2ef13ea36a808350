/*
 * Joins a Qt Quick window to the panel controller through two filters: an event filter on the
 * window for keys, input method text and closing, and a native filter for X11 property changes on
 * the root window. Until attach() has set the controller, nothing is reported to it. A show runs
 * through orderFrontAndActivate(), which reads the overlay_ flag and the geometry that
 * setOverlay() and setFrame() left behind. Without an X11 connection the workspace watch and the
 * window properties are skipped, and the rest goes through Qt alone.
 */
#include "ui/panel/qt_panel_window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPixmapCache>
#include <QScreen>
#include <QTimer>

#include <QtGui/qguiapplication_platform.h>
#include <malloc.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/file_write.h"

namespace vorn::ui {

namespace {

// Null when there is no application object or Qt runs on a platform other than xcb, so callers
// test the result before using it.
xcb_connection_t* x11() {
  auto* native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return native ? native->connection() : nullptr;
}

// Waits for the server's answer, and the 0 asks it to create the atom if the name is new. A failed
// request gives XCB_ATOM_NONE. The reply is allocated by xcb with malloc, hence std::free.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
  const xcb_atom_t value = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return value;
}

xcb_window_t rootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

surfaces::Rect rectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

QtPanelWindow::QtPanelWindow(QQuickWindow& window, PanelEntry& entry, Deps deps, QObject* parent)
    : QObject(parent), window_(window), entry_(entry), deps_(std::move(deps)) {
  window_.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  window_.installEventFilter(this);
  connect(&window_, &QWindow::activeChanged, this, [this] {
    if (window_.isActive()) return;
    // The newly active window is known only after this turn.
    QTimer::singleShot(0, this, [this] {
      // Tested again because the window may have become active once more in the meantime. A null
      // focusWindow() means that no window of this program has the focus, so the controller can
      // tell a switch to another program from a switch within this one.
      if (!controller_ || window_.isActive()) return;
      controller_->activationLost(QGuiApplication::focusWindow() == nullptr);
    });
  });
  connect(&window_, &QQuickWindow::frameSwapped, this, [this] {
    // frameAwaited_ is set by orderFrontAndActivate() when it shows a hidden window and is cleared
    // here, so one show gives one line however many frames follow.
    if (!frameAwaited_ || deps_.frameLog.isEmpty()) return;
    frameAwaited_ = false;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds are widened before the multiplication, then the nanoseconds are added: 12 s and 345
    // ns are written as "frame 12000000345". The direct connection runs this in the thread that
    // emits the signal, so the time does not include a wait for the GUI thread's event loop.
    platform::appendToFile(deps_.frameLog.toLocal8Bit().toStdString(),
                           "frame " + std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec) + "\n");
  }, Qt::DirectConnection);
  auto screensChanged = [this] {
    if (controller_) controller_->screensChanged();
  };
  connect(qGuiApp, &QGuiApplication::screenAdded, this, screensChanged);
  connect(qGuiApp, &QGuiApplication::screenRemoved, this, screensChanged);
  connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, screensChanged);
  for (auto* screen : QGuiApplication::screens()) connect(screen, &QScreen::geometryChanged, this, screensChanged);
  // The atom is fetched and the root watched before the native filter goes in, so the filter has
  // its atom to compare with from its first event.
  if (auto* c = x11()) {
    currentDesktopAtom_ = atom(c, "_NET_CURRENT_DESKTOP");
    watchRootProperties();
    qGuiApp->installNativeEventFilter(this);
  }
}

QtPanelWindow::~QtPanelWindow() {
  // The application object may be gone before this window, hence the test. Removing a filter that
  // was not installed, as happens without X11, does nothing.
  if (qGuiApp) qGuiApp->removeNativeEventFilter(this);
}

void QtPanelWindow::watchRootProperties() {
  auto* c = x11();
  const auto root = rootOf(c);
  auto cookie = xcb_get_window_attributes(c, root);
  xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(c, cookie, nullptr);
  // Setting an event mask replaces this client's earlier one on that window, and Qt shares this
  // connection. Its root events are therefore read first and property changes added to them;
  // writing the new bit alone would cut Qt off from the events it selected.
  const std::uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
  std::free(attributes);
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(c);
}

// Only observes: it returns false on each path, so Qt still handles the event itself.
bool QtPanelWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || !controller_) return false;
  auto* event = static_cast<xcb_generic_event_t*>(message);
  // The top bit of response_type marks events sent by another client, so it is masked off before
  // the type is compared.
  if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
  auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
  if (notify->atom == currentDesktopAtom_ && currentDesktopAtom_ != XCB_ATOM_NONE) controller_->activeSpaceChanged();
  return false;
}

std::vector<surfaces::Screen> QtPanelWindow::screens() const {
  std::vector<surfaces::Screen> list;
  for (auto* screen : QGuiApplication::screens()) list.push_back({rectOf(screen->geometry()), rectOf(screen->availableGeometry())});
  return list;
}

// The index counts in the order of QGuiApplication::screens(), the same order screens() uses, so
// it can index that list. With no primary screen, indexOf() gives -1 and the result is empty.
std::optional<std::size_t> QtPanelWindow::primaryScreen() const {
  const auto all = QGuiApplication::screens();
  const auto index = all.indexOf(QGuiApplication::primaryScreen());
  if (index < 0) return std::nullopt;
  return static_cast<std::size_t>(index);
}

std::pair<int, int> QtPanelWindow::pointer() const {
  const auto position = QCursor::pos();
  return {position.x(), position.y()};
}

// Empty while the window is hidden, even if Qt still has a screen assigned to it.
std::optional<surfaces::Screen> QtPanelWindow::windowScreen() const {
  if (!window_.isVisible()) return std::nullopt;
  auto* screen = window_.screen();
  if (!screen) return std::nullopt;
  return surfaces::Screen{rectOf(screen->geometry()), rectOf(screen->availableGeometry())};
}

void QtPanelWindow::setFrame(const surfaces::Rect& frame) {
  const QRect rect(frame.x, frame.y, frame.width, frame.height);
  for (auto* screen : QGuiApplication::screens()) {
    // The screen that holds the frame's centre gets the window. A 600x400 frame at (1920, 0) has
    // its centre at (2219, 199), so it goes to a second screen that starts at x = 1920, even if an
    // edge reaches over another one. If no screen holds the centre, the window keeps its screen
    // and only the geometry changes.
    if (screen->geometry().contains(rect.center())) window_.setScreen(screen);
  }
  window_.setGeometry(rect);
}

void QtPanelWindow::applyOverlayStates() {
  auto* c = x11();
  if (!c) return;
  // Makes the native window now, because the properties need its id and must be in place before
  // the window is mapped: window managers read them at that moment.
  window_.create();
  const auto id = static_cast<xcb_window_t>(window_.winId());
  // Qt keeps the states it does not manage itself (it adds above and fullscreen).
  const std::array<xcb_atom_t, 3> states{atom(c, "_NET_WM_STATE_STICKY"), atom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                         atom(c, "_NET_WM_STATE_SKIP_PAGER")};
  const auto netWmState = atom(c, "_NET_WM_STATE");
  if (overlay_) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32, states.size(), states.data());
    // This value stands for all workspaces rather than a workspace number.
    const std::uint32_t allDesktops = 0xFFFFFFFF;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
  } else {
    // Leaving the overlay removes both properties, so nothing from an earlier overlay show carries
    // over into this one.
    xcb_delete_property(c, id, netWmState);
    xcb_delete_property(c, id, atom(c, "_NET_WM_DESKTOP"));
  }
  xcb_flush(c);
}

// A hidden window only records the choice and the flag here; its fullscreen or normal state is
// chosen in orderFrontAndActivate() at the next show.
void QtPanelWindow::setOverlay(bool overlay) {
  overlay_ = overlay;
  window_.setFlag(Qt::WindowStaysOnTopHint, overlay);
  if (window_.isVisible()) {
    window_.setWindowStates(overlay ? Qt::WindowFullScreen : Qt::WindowNoState);
  }
}

// The entry decides whether its content or the whole window fades. alpha() makes the same choice,
// so a value written here is read back from the same place.
void QtPanelWindow::setAlpha(double alpha) {
  if (entry_.fadesContent()) {
    entry_.setContentOpacity(alpha);
  } else {
    window_.setOpacity(alpha);
  }
}
double QtPanelWindow::alpha() const { return entry_.fadesContent() ? entry_.contentOpacity() : window_.opacity(); }

void QtPanelWindow::animateAlpha(double alpha, double seconds, std::function<void()> done) {
  entry_.fade(alpha, seconds, std::move(done));
}

void QtPanelWindow::orderFrontAndActivate(std::uint32_t activationTime) {
  // Resources, properties and geometry are dealt with only when the window comes out of hiding. A
  // call on a visible window just raises and activates it.
  if (!window_.isVisible()) {
    frameAwaited_ = true;
    // What a hide gave back is made again for this show.
    keepResources();
    applyOverlayStates();
    // Showing, above all fullscreen, can change the geometry, so the frame is saved here and set
    // again after the show.
    const auto geometry = window_.geometry();
    if (overlay_) {
      window_.showFullScreen();
    } else {
      window_.show();
    }
    window_.setGeometry(geometry);
  }
  window_.raise();
  window_.requestActivate();
  // A time of 0 means no key press is known, and then Qt's own request above stands alone.
  if (auto* c = x11(); c && activationTime != 0) {
    // Activation with the time of the key press that asked for it.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window_.winId());
    message.type = atom(c, "_NET_ACTIVE_WINDOW");
    // 1 says that the request comes from an ordinary application, and the next field carries the
    // time of the user's action, which window managers compare with recent activity to decide
    // whether to give the focus.
    message.data.data32[0] = 1;
    message.data.data32[1] = activationTime;
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
  }
}

void QtPanelWindow::releaseResources() {
  // Both go: the graphics context (with llvmpipe, its buffers) holds most of the memory, and
  // the scene graph cannot be let go without it.
  window_.setPersistentSceneGraph(false);
  // Both persistence flags must be off before releaseResources(), or the window would hold on to
  // what is to be freed. The pixmap cache is emptied before malloc_trim() so that its freed memory
  // can go back to the system too.
  window_.setPersistentGraphics(false);
  window_.releaseResources();
  QPixmapCache::clear();
  malloc_trim(0);
}

void QtPanelWindow::keepResources() {
  window_.setPersistentSceneGraph(true);
  window_.setPersistentGraphics(true);
}

void QtPanelWindow::orderOut() { window_.hide(); }
void QtPanelWindow::orderBack() { window_.lower(); }
bool QtPanelWindow::isVisible() const { return window_.isVisible(); }

bool QtPanelWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return false;
  switch (event->type()) {
    case QEvent::InputMethod:
      // Non-empty preedit text means an input method is in the middle of a word. The flag is kept
      // for the key presses that follow, and the event still goes on to the window.
      composing_ = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
      return false;
    case QEvent::Close:
      // A close from the window manager puts the panel away.
      event->ignore();
      if (controller_) controller_->hide();
      return true;
    case QEvent::KeyPress: {
      if (!controller_) return false;
      auto* key = static_cast<QKeyEvent*>(event);
      surfaces::PanelKey k;
      switch (key->key()) {
        case Qt::Key_Return: k.code = surfaces::PanelKey::returnKey; break;
        case Qt::Key_Enter: k.code = surfaces::PanelKey::enterKey; break;
        case Qt::Key_Right: k.code = surfaces::PanelKey::rightKey; break;
        case Qt::Key_Left: k.code = surfaces::PanelKey::leftKey; break;
        case Qt::Key_Escape: k.code = surfaces::PanelKey::escapeKey; break;
        default: k.code = -1; break;
      }
      const auto modifiers = key->modifiers();
      // Ctrl plays the part of the command key and Meta that of control, so Ctrl+H arrives as
      // command with "h".
      k.command = modifiers.testFlag(Qt::ControlModifier);
      k.control = modifiers.testFlag(Qt::MetaModifier);
      k.option = modifiers.testFlag(Qt::AltModifier);
      k.shift = modifiers.testFlag(Qt::ShiftModifier);
      // Qt's codes for printable ASCII keys equal the characters, with letters in upper case:
      // Key_Q is 0x51 and becomes "q", whether or not Shift is held. Arrows, Return and Escape lie
      // above this range and leave the characters empty.
      if (key->key() >= 0x20 && key->key() <= 0x7e) k.characters = QString(QChar(key->key())).toLower().toStdString();
      k.composing = composing_;
      // The controller has the first say. Only a key it declines can reach the quit and hide
      // shortcuts, and these need Ctrl with no other modifier.
      if (controller_->keyPressed(k)) return true;
      if (k.command && !k.shift && !k.option && !k.control) {
        if (k.characters == "q" && deps_.quit) {
          deps_.quit();
          return true;
        }
        if (k.characters == "h" && deps_.hide) {
          deps_.hide();
          return true;
        }
      }
      return false;
    }
    default: return false;
  }
}

}  // namespace vorn::ui
