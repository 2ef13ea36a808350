#include "app/harness/app_harness.h"

#include "app/harness/layout_check.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QQmlEngine>
#include <QQmlError>
#include <QQmlIncubationController>
#include <QtQml/qqml.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <map>

#include "app/composition_root.h"
#include "platform/environment.h"
#include "state/guide/guide_model.h"
#include "state/root/native_vorn.h"
#include "state/root/toast_queue.h"
#include "state/whatsnew/whatsnew_model.h"
#include "support/client_scripted_api.h"
#include "surfaces/onboarding/onboarding_model.h"
#include "ui/bridge/guide_mark.h"
#include "ui/design/kit_items.h"
#include "ui/design/layer_focus.h"
#include "ui/onboarding/onboarding_window.h"

namespace vorn::app::testing {

namespace {

std::map<std::string, std::string, std::less<>> privateEnvironment(const QString& home) {
  const std::string h = home.toStdString();
  std::map<std::string, std::string, std::less<>> variables{
      {"HOME", h},
      {"XDG_CONFIG_HOME", h + "/config"},
      {"XDG_DATA_HOME", h + "/data"},
      {"XDG_CACHE_HOME", h + "/cache"},
      {"XDG_RUNTIME_DIR", h + "/runtime"},
      {"LANG", "en_US.UTF-8"},
  };
  // The display and the session bus of the test command.
  for (const char* name : {"DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_SESSION_TYPE", "TZ"}) {
    if (const char* value = std::getenv(name)) variables[name] = value;
  }
  return variables;
}

QString nameOf(const QQuickItem* item) {
  if (!item) return QStringLiteral("(none)");
  QString name = item->objectName();
  if (name.isEmpty()) name = QString::fromUtf8(item->metaObject()->className());
  return name;
}

}  // namespace

AppHarness::AppHarness(Options options) {
  sinceStart_.start();
  if (!home_.isValid()) ADD_FAILURE() << "no temporary home";
  previousLog_ = log::currentSink();
  log::installSink(log_);
  if (options.tourSeen) defaults_.set(state::GuideModel::answerKey, std::string("finished"));
  state::WhatsNewModel::markSeen(state::WhatsNewModel::bundleVersion(), defaults_);
  if (options.stored) options.stored(defaults_);

  CommandLine line;
  line.demo = true;
  root_ = std::make_unique<CompositionRoot>(World{.executor = executor_,
                                                  .clock = clock_,
                                                  .commandLine = line,
                                                  .environment = platform::fixedEnvironment(privateEnvironment(home_.path())),
                                                  .executable = "",
                                                  .defaults = defaults_});
  if (options.serviceDown) root_->sampleService()->setDown(true);
  if (auto status = root_->launch()) {
    ADD_FAILURE() << "the app ended at launch with status " << *status;
    return;
  }
  // The engine's own warnings, some of which (a delegate the engine could not make) never reach
  // the message handler.
  if (auto* w = root_->panelWindow()) {
    // Counted on the render thread, where a threaded render loop swaps.
    QObject::connect(w, &QQuickWindow::frameSwapped, w, [this] { ++frames_; }, Qt::DirectConnection);
    QObject::connect(w, &QWindow::activeChanged, w, [this, w] {
      if (!w->isActive()) ++deactivations_;
    });
    if (QQmlEngine* engine = qmlEngine(w)) {
      QObject::connect(engine, &QQmlEngine::warnings, engine, [this](const QList<QQmlError>& errors) {
        for (const QQmlError& e : errors) engineWarnings_.append(QStringLiteral("[engine] ") + e.toString());
      });
    }
  }
  const bool up = waitFor([this] {
    auto* w = root_->panelWindow();
    return w && w->isVisible() && w->isExposed() && w->opacity() > 0.99 && root_->panel() && root_->panel()->isOpen() &&
           home() != nullptr;
  }, 30s);
  if (!up) {
    ADD_FAILURE() << "the panel did not come up";
    return;
  }
  // The first loads land: the loops column has its cards.
  if (!options.serviceDown && !waitFor([this] { return !findType(QStringLiteral("LoopCard")).empty(); }, 30s))
    ADD_FAILURE() << "the loops column shows no card";
  waitFor([this] { return QGuiApplication::focusWindow() == root_->panelWindow(); }, 10s);
  if (!waitForStill()) ADD_FAILURE() << "the home did not settle";
}

MorningClock::MorningClock(Executor& mainExecutor) : system_(mainExecutor), start_(system_.monotonicNow()) {
  // Tuesday 16 June 2026, 10:00 local time: far from a change of summer time.
  std::tm morning{};
  morning.tm_year = 2026 - 1900;
  morning.tm_mon = 5;
  morning.tm_mday = 16;
  morning.tm_hour = 10;
  morning.tm_isdst = -1;
  morning_ = std::chrono::system_clock::from_time_t(std::mktime(&morning));
}

std::chrono::system_clock::time_point MorningClock::wallNow() const {
  return morning_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(system_.monotonicNow() - start_);
}

AppHarness::~AppHarness() {
  // As main ends: the root goes, then the executor with whatever it still holds; no turn runs
  // in between.
  root_.reset();
  log::installSink(previousLog_);
}

state::NativeVorn& AppHarness::model() { return root_->panel()->model(); }
state::Navigator& AppHarness::navigator() { return model().navigator(); }
demo::DemoClient& AppHarness::service() { return *root_->sampleService(); }

QQuickWindow& AppHarness::window() { return *root_->panelWindow(); }

QQuickItem* AppHarness::focusItem() const { return root_->panelWindow()->activeFocusItem(); }

QQuickItem* AppHarness::home() const {
  auto* w = root_->panelWindow();
  if (!w) return nullptr;
  std::vector<QQuickItem*> found;
  const_cast<AppHarness*>(this)->collect(
      w->contentItem(), [](QQuickItem* item) { return item->objectName() == QLatin1String("homeView"); }, found);
  return found.empty() ? nullptr : found.front();
}

void AppHarness::collect(QQuickItem* item, const std::function<bool(QQuickItem*)>& take,
                         std::vector<QQuickItem*>& out) const {
  if (!item) return;
  if (take(item)) out.push_back(item);
  for (QQuickItem* child : item->childItems()) collect(child, take, out);
}

std::vector<QQuickItem*> AppHarness::findAll(const QString& objectName, QQuickItem* within) const {
  std::vector<QQuickItem*> out;
  QQuickItem* from = within ? within : root_->panelWindow()->contentItem();
  collect(from, [&](QQuickItem* item) { return item->objectName() == objectName; }, out);
  return out;
}

bool AppHarness::isWithin(const QObject* object, const QQuickItem* area) {
  for (const QQuickItem* up = qobject_cast<const QQuickItem*>(object); up; up = up->parentItem())
    if (up == area) return true;
  return false;
}

bool AppHarness::isType(const QQuickItem* item, const QString& type) {
  // QML types' classes are "<Type>_QMLTYPE_<n>"; C++ types' are their class names. An item of a
  // type made from `type` (a layer's view file over the feature's view) is one too.
  for (const QMetaObject* meta = item->metaObject(); meta; meta = meta->superClass()) {
    const QString name = QString::fromUtf8(meta->className());
    if (name == type || name.startsWith(type + QStringLiteral("_QMLTYPE_")) || name.endsWith(QStringLiteral("::") + type))
      return true;
  }
  return false;
}

std::vector<QQuickItem*> AppHarness::findType(const QString& type, QQuickItem* within) const {
  std::vector<QQuickItem*> out;
  QQuickItem* from = within ? within : root_->panelWindow()->contentItem();
  collect(from, [&](QQuickItem* item) {
    if (!isType(item, type)) return false;
    for (const QQuickItem* up = item; up; up = up->parentItem()) {
      if (!up->isVisible() || up->opacity() <= 0) return false;
    }
    return true;
  }, out);
  return out;
}

QQuickItem* AppHarness::ancestorOfType(QQuickItem* item, const QString& type) {
  for (QQuickItem* up = item; up; up = up->parentItem()) {
    if (isType(up, type)) return up;
  }
  return nullptr;
}

bool AppHarness::shown(const QQuickItem* item) {
  if (!item || !item->window()) return false;
  for (const QQuickItem* up = item; up; up = up->parentItem()) {
    if (!up->isVisible() || up->opacity() < 0.999 || qAbs(up->scale() - 1.0) > 1e-6) return false;
  }
  return item->width() > 0 && item->height() > 0;
}

QQuickItem* AppHarness::find(const QString& objectName, QQuickItem* within) const {
  QQuickItem* one = nullptr;
  for (QQuickItem* item : findAll(objectName, within)) {
    if (!item->isVisible() || item->opacity() <= 0) continue;
    bool visible = true;
    for (const QQuickItem* up = item; up && visible; up = up->parentItem()) visible = up->isVisible() && up->opacity() > 0;
    if (!visible) continue;
    if (one) return nullptr;
    one = item;
  }
  return one;
}

QQuickItem* AppHarness::findText(const QString& text, QQuickItem* within) const {
  std::vector<QQuickItem*> out;
  QQuickItem* from = within ? within : root_->panelWindow()->contentItem();
  collect(from, [&](QQuickItem* item) {
    for (const char* property : {"text", "title"}) {
      const QVariant value = item->property(property);
      if (value.isValid() && value.toString() == text) return true;
    }
    return false;
  }, out);
  QQuickItem* one = nullptr;
  for (QQuickItem* item : out) {
    bool visible = true;
    for (const QQuickItem* up = item; up && visible; up = up->parentItem()) visible = up->isVisible() && up->opacity() > 0;
    if (!visible) continue;
    // A control and its label share the words: the outer one is the control.
    if (one && one->isAncestorOf(item)) continue;
    if (one) return nullptr;
    one = item;
  }
  return one;
}

QQuickItem* AppHarness::target(const QString& name) const {
  std::vector<QQuickItem*> out;
  collect(root_->panelWindow()->contentItem(), [&](QQuickItem* item) {
    auto* mark = qobject_cast<ui::GuideMark*>(qmlAttachedPropertiesObject<ui::GuideMark>(item, false));
    if (!mark || mark->target() != name || !mark->when()) return false;
    for (const QQuickItem* up = item; up; up = up->parentItem()) {
      if (!up->isVisible() || up->opacity() <= 0) return false;
    }
    return true;
  }, out);
  return out.size() == 1 ? out.front() : nullptr;
}

QQuickItem* AppHarness::waitForTarget(const QString& name, std::chrono::milliseconds timeout) {
  QQuickItem* found = nullptr;
  waitFor([&] { return (found = target(name)) != nullptr; }, timeout);
  return found;
}

void AppHarness::tapTarget(const QString& name) {
  QQuickItem* item = waitForTarget(name);
  if (!item) {
    ADD_FAILURE() << "no item shown for the tour's target " << name.toStdString();
    return;
  }
  tap(item);
}

QQuickItem* AppHarness::waitForItem(const QString& objectName, QQuickItem* within, std::chrono::milliseconds timeout) {
  QQuickItem* found = nullptr;
  waitFor([&] { return (found = find(objectName, within)) != nullptr; }, timeout);
  return found;
}

QQuickItem* AppHarness::waitForText(const QString& text, QQuickItem* within, std::chrono::milliseconds timeout) {
  QQuickItem* found = nullptr;
  if (!waitFor([&] { return (found = findText(text, within)) != nullptr; }, timeout)) {
    // None shown, or several: each item with the words, and how it is hidden.
    std::vector<QQuickItem*> all;
    collect(within ? within : root_->panelWindow()->contentItem(), [&](QQuickItem* item) {
      return item->property("text").toString() == text || item->property("title").toString() == text;
    }, all);
    lastMiss_ = QStringLiteral("no one shown item reads \"%1\"; %2 read it:").arg(text).arg(all.size());
    for (QQuickItem* item : all) {
      QString hidden;
      for (const QQuickItem* up = item; up; up = up->parentItem()) {
        if (!up->isVisible() || up->opacity() <= 0) {
          hidden = QStringLiteral(" hidden at ") + nameOf(up);
          break;
        }
      }
      lastMiss_ += QStringLiteral("\n  ") + describe(item) + hidden;
    }
  }
  return found;
}

QRectF AppHarness::sceneRect(const QQuickItem* item) {
  if (!item) return {};
  return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QString AppHarness::describe(const QQuickItem* item) const {
  QStringList path;
  for (const QQuickItem* up = item; up; up = up->parentItem()) {
    if (!up->objectName().isEmpty()) path.prepend(up->objectName());
  }
  return path.join(QLatin1Char('/')) + QStringLiteral(" (") + nameOf(item) + QStringLiteral(")");
}

QString AppHarness::tree(QQuickItem* within) const {
  QString out;
  std::function<void(QQuickItem*, int)> walk = [&](QQuickItem* item, int depth) {
    if (!item->isVisible()) return;
    QString line(depth * 2, QLatin1Char(' '));
    line += nameOf(item);
    if (!item->objectName().isEmpty()) line += QStringLiteral(" (%1)").arg(QString::fromUtf8(item->metaObject()->className()));
    for (const char* property : {"text", "title"}) {
      const QVariant value = item->property(property);
      if (value.isValid() && value.canConvert<QString>() && !value.toString().isEmpty())
        line += QStringLiteral(" [%1]").arg(value.toString().left(60));
    }
    const QRectF r = sceneRect(item);
    line += QStringLiteral(" @%1,%2 %3x%4 o%5\n").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(item->opacity());
    out += line;
    for (QQuickItem* child : item->childItems()) walk(child, depth + 1);
  };
  walk(within ? within : root_->panelWindow()->contentItem(), 0);
  return out;
}

void AppHarness::tap(QQuickItem* item) {
  if (!item) {
    ADD_FAILURE() << "tap on no item; " << lastMiss_.toStdString() << "\n" << panelState().toStdString();
    return;
  }
  if (tapWhenStill(item) == TapResult::deleted)
    ADD_FAILURE() << "tap on " << describe(item).toStdString() << ", which was deleted before it stood still";
}

bool AppHarness::tapTextIfShown(const QString& text, QQuickItem* within) {
  // A list that publishes again may replace the row under the words while it settles: the words
  // are what a hand aims at, so they are found again.
  for (int attempt = 0; attempt < 5; ++attempt) {
    QQuickItem* item = waitForText(text, within);
    if (!item) return false;
    const QString named = describe(item);
    if (tapWhenStill(item) != TapResult::deleted) return true;
    lastMiss_ = QStringLiteral("\"%1\" on %2 was deleted before it stood still").arg(text, named);
  }
  return false;
}

void AppHarness::tapText(const QString& text, QQuickItem* within) {
  if (!tapTextIfShown(text, within))
    ADD_FAILURE() << "tap on \"" << text.toStdString() << "\": " << lastMiss_.toStdString() << "\n" << panelState().toStdString();
}

AppHarness::TapResult AppHarness::tapWhenStill(QQuickItem* item) {
  const QPointer<QQuickItem> alive(item);  // the waits run the events that may delete it
  settle();
  if (!alive) return TapResult::deleted;
  // The pointer first leaves whatever it rests on (a control lifted under it is not still), as
  // a hand moving to the next control does.
  QTest::mouseMove(root_->panelWindow(), QPoint(root_->panelWindow()->width() / 2, 1));
  // Shown and still: the same place over two looks with a frame drawn between them, so a
  // transition that the loaded machine has not stepped since the last look is not taken for
  // one that is over.
  QQuickWindow* w = root_->panelWindow();
  QRectF last;
  std::optional<quint64> lookedAt;
  const QString named = describe(item);
  const bool still = waitFor([&] {
    if (!alive) return true;
    if (!shown(item)) {
      lookedAt.reset();
      return false;
    }
    const QRectF now = sceneRect(item);
    if (!lookedAt || now != last) {
      last = now;
      lookedAt = frames_.load();
      w->update();
      return false;
    }
    if (frames_.load() == *lookedAt) {
      w->update();
      return false;
    }
    return true;
  }, 10s);
  if (!alive) return TapResult::deleted;
  if (!still) {
    ADD_FAILURE() << "tap on " << named.toStdString() << ", which is not shown";
    return TapResult::notShown;
  }
  // What the tap lands on may delete the item (a Loader turning off), so it is named before.
  pressAt(last.center());
  lastTap_ = named + QStringLiteral(" ") + lastTap_;
  return TapResult::tapped;
}

QString AppHarness::panelState() const {
  QQuickWindow* w = root_->panelWindow();
  return QStringLiteral("the panel is %1, its window %2 and %3 (%4 time(s) inactive so far)")
      .arg(root_->panel()->isOpen() ? QStringLiteral("open") : QStringLiteral("put away"),
           w->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
           w->isActive() ? QStringLiteral("active") : QStringLiteral("inactive"))
      .arg(deactivations_);
}

std::vector<QQuickItem*> AppHarness::takersAt(QPointF scenePoint, std::size_t most) const {
  // The topmost shown, enabled items at the point that take a press (a mouse area, a control,
  // an item with a pointer handler), as delivery tries them. A list that does not flick lets
  // a press through to what it holds.
  std::vector<QQuickItem*> takers;
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    if (!item->isVisible() || !item->isEnabled() || takers.size() >= most) return;
    const auto children = item->childItems();
    std::vector<QQuickItem*> order(children.begin(), children.end());
    // Paint order is by z, then by declaration; the last painted is tried first.
    std::stable_sort(order.begin(), order.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    for (auto child = order.rbegin(); child != order.rend(); ++child) walk(*child);
    if (takers.size() >= most || !item->contains(item->mapFromScene(scenePoint))) return;
    if (item->inherits("QQuickFlickable") && !item->property("interactive").toBool()) return;
    bool handler = false;
    for (QObject* child : item->children()) handler = handler || child->inherits("QQuickPointerHandler");
    if (handler || (item->acceptedMouseButtons() & Qt::LeftButton)) takers.push_back(item);
  };
  walk(root_->panelWindow()->contentItem());
  return takers;
}

QString AppHarness::describeAt(QPointF scenePoint) const {
  QStringList named;
  for (QQuickItem* item : takersAt(scenePoint, 3)) named.append(describe(item));
  return named.isEmpty() ? QStringLiteral("nothing that takes a press") : named.join(QStringLiteral(", then "));
}

void AppHarness::tapAt(QPointF scenePoint) {
  settle();
  pressAt(scenePoint);
}

void AppHarness::pressAt(QPointF scenePoint) {
  QQuickWindow* w = root_->panelWindow();
  const QPoint at = scenePoint.toPoint();
  lastTap_ = QStringLiteral("at %1,%2 onto %3").arg(at.x()).arg(at.y()).arg(describeAt(scenePoint));
  QTest::mouseMove(w, at);
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at, 40);
  QCoreApplication::processEvents();
}

void AppHarness::wheel(QQuickItem* item, int step) {
  // A wheel's notches, each its own event a frame after the last (a list reads its speed from
  // the events' times).
  settle();
  const QPointF at = sceneRect(item).center();
  const int notch = step < 0 ? -120 : 120;
  for (int left = step; left != 0 && (left > 0) == (notch > 0);) {
    const int delta = std::abs(left) < 120 ? left : notch;
    left -= delta;
    QWheelEvent event(at, window().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    wheelTime_ = std::max<quint64>(wheelTime_ + 16, static_cast<quint64>(sinceStart_.elapsed()));
    event.setTimestamp(wheelTime_);
      QCoreApplication::sendEvent(&window(), &event);
    QCoreApplication::processEvents();
  }
}

void AppHarness::key(int code, Qt::KeyboardModifiers modifiers) {
  settle();
  keyAtOnce(code, modifiers);
  QCoreApplication::processEvents();
}

void AppHarness::tabOn(bool forward) {
  settle();
  const QQuickItem* focused = focusItem();
  const bool field = focused && focused->objectName() == QLatin1String("askEdit");
  keyAtOnce(forward ? Qt::Key_Tab : Qt::Key_Backtab, field ? Qt::ControlModifier : Qt::NoModifier);
  QCoreApplication::processEvents();
}

void AppHarness::keyAtOnce(int code, Qt::KeyboardModifiers modifiers) {
  // Sent straight to the window: a test key click turns the event loop after the press and after
  // the release, where a slow frame may carry a short animation to its end.
  QString text;
  if (code == Qt::Key_Return || code == Qt::Key_Enter) text = QStringLiteral("\r");
  if (code == Qt::Key_Tab) text = QStringLiteral("\t");
  if (code == Qt::Key_Space) text = QStringLiteral(" ");
  QQuickWindow* w = root_->panelWindow();
  QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
  QGuiApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
  QGuiApplication::sendEvent(w, &release);
}

void AppHarness::type(const QString& text) {
  settle();
  for (QChar c : text) QTest::keyClick(root_->panelWindow(), c.toLatin1());
  QCoreApplication::processEvents();
}

bool AppHarness::askFromTheHome(const QString& question) {
  QPointer<QQuickItem> field = waitForItem(QStringLiteral("askEdit"));
  if (!field) return false;
  // A hand types once the caret shows: the words never go to what held the keyboard before
  // (a loop card there takes d and l as Done and Later).
  bool focused = false;
  for (int attempt = 0; attempt < 3 && field && !focused; ++attempt) {
    tap(field);
    focused = waitFor([&] { return field && field->hasActiveFocus(); }, 3s);
  }
  if (!focused) {
    ADD_FAILURE() << "the ask field never took the keyboard after three taps; it rests on "
                  << (focusItem() ? describe(focusItem()).toStdString() : std::string("nothing")) << "; "
                  << lastTap_.toStdString();
    return false;
  }
  type(question);
  key(Qt::Key_Return);
  return true;
}

QPointer<QQuickItem> AppHarness::openCardMenu(const QString& title) {
  QQuickItem* row = waitForText(title);
  if (!row) return nullptr;
  tap(row);
  if (!waitForTop(state::Layer::Kind::itemCard)) return nullptr;
  QPointer<QQuickItem> more = waitForItem(QStringLiteral("more"), topLayerArea());
  if (!more) return nullptr;
  tap(more);
  if (!waitFor([&] { return more && more->property("opened").toBool(); })) return nullptr;
  return more;
}

bool AppHarness::openCard(const QString& title) {
  for (const api::CommitmentRow& row : service().data().loops())
    if (row.title == title.toStdString())
      navigator().show(state::Layer::itemCard(state::ItemRef::loop(row.id), state::CardIntent::view));
  return waitForTop(state::Layer::Kind::itemCard);
}

bool AppHarness::waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  return ui::testing::processEventsUntil(done, timeout * stretch_);
}

void AppHarness::idle(std::chrono::milliseconds span) {
  QElapsedTimer timer;
  timer.start();
  ui::testing::processEventsUntil([&] { return timer.elapsed() >= span.count(); }, span + 1s);
}

std::optional<int> AppHarness::quitBy(const std::function<void()>& quit, std::chrono::milliseconds timeout) {
  // A distinct status for the time-out, so that a quit that never happens is told apart.
  constexpr int timedOut = -4646;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(timedOut); });
  deadline.start(timeout);
  QTimer::singleShot(0, &deadline, quit);
  const int status = QCoreApplication::exec();
  if (status == timedOut) return std::nullopt;
  return status;
}

QStringList AppHarness::unsettled() const {
  QStringList moving;
  // One walk over the tree finds both the fading parts and the layers.
  std::vector<QQuickItem*> found;
  collect(root_->panelWindow()->contentItem(), [](QQuickItem* item) {
    return item->objectName() == QLatin1String("fadingContent") || item->objectName() == QLatin1String("layer") ||
           item->objectName() == QLatin1String("transitionContent");
  }, found);
  std::vector<QQuickItem*> fadings;
  std::vector<QQuickItem*> layers;
  for (QQuickItem* item : found) (item->objectName() == QLatin1String("layer") ? layers : fadings).push_back(item);
  // Every part of the home that fades, and every part the kit's transitions bring and take (the
  // ask bar's pane and the status slot trading places, a field's clear button), has ended its
  // fade: in and drawn whole, or gone.
  for (QQuickItem* fading : fadings) {
    QQuickItem* part = fading->parentItem();
    // A transition hides itself while gone and is present only once it has moved: what holds it
    // is looked at, and its content alone says it is in.
    const bool kit = fading->objectName() == QLatin1String("transitionContent");
    // One inside a part that is hidden shows nothing either way.
    const QQuickItem* around = kit && part ? part->parentItem() : part;
    if (!part || !around || !around->isVisible()) continue;
    const bool shown = part->property("shown").toBool();
    const bool in = shown ? (kit || part->property("present").toBool()) && fading->isVisible() && fading->opacity() >= 0.999
                          : !part->property("present").toBool();
    if (!in) moving << QStringLiteral("%1 fading %2").arg(nameOf(part), shown ? QStringLiteral("in") : QStringLiteral("out"));
  }
  // Every layer has come in (its view at its opacity and full size, its dimming layer's fade
  // run) or gone.
  for (QQuickItem* layer : layers) {
    const auto running = [](const QObject* owner) {
      for (const QObject* child : owner->children())
        if (child->inherits("QQuickAbstractAnimation") && child->property("running").toBool()) return true;
      return false;
    };
    bool in = layer->property("index").toInt() >= 0 && !layer->property("isLeaving").toBool() && !running(layer);
    for (QQuickItem* child : layer->childItems()) {
      if (child->objectName() == QLatin1String("layerArea"))
        in = in && qAbs(child->opacity() - layer->property("layerOpacity").toReal()) < 1e-3 &&
             qAbs(child->scale() - 1.0) < 1e-3 && !running(child);
      if (child->objectName() == QLatin1String("dimmingLayer")) in = in && !running(child);
    }
    if (!in) moving << QStringLiteral("a layer (%1) coming or leaving").arg(layer->property("view").toString());
  }
  // A positioner moving its parts (a Column's move or add transition): its items stand still
  // between two frames while the animation clock, which is not the frame's, waits. (A list's
  // transitions are left out: one cut short by a removal stays counted as running.)
  std::vector<QQuickItem*> moved;
  collect(root_->panelWindow()->contentItem(), [](QQuickItem* item) {
    if (!item->inherits("QQuickBasePositioner")) return false;
    for (const QObject* child : item->children())
      if (child->inherits("QQuickTransition") && child->property("running").toBool()) return true;
    return false;
  }, moved);
  for (QQuickItem* item : moved) moving << QStringLiteral("%1 moving its parts").arg(nameOf(item));
  // Delegates a list makes between frames (its cache beyond the view) change its height.
  if (QQmlEngine* engine = qmlEngine(root_->panelWindow())) {
    if (QQmlIncubationController* making = engine->incubationController(); making && making->incubatingObjectCount() > 0)
      moving << QStringLiteral("%1 object(s) still being made").arg(making->incubatingObjectCount());
  }
  // Work under way that may still change what is shown: functions posted to the main
  // executor, and jobs on the pool, whose results come back through it.
  if (const std::size_t posted = executor_.pendingPosts(); posted > 0)
    moving << QStringLiteral("%1 function(s) posted to the main executor").arg(posted);
  if (const std::size_t jobs = root_->pool().pendingJobs(); jobs > 0)
    moving << QStringLiteral("%1 job(s) on the pool").arg(jobs);
  if (const int asks = ui::FocusRequest::pendingAsks(); asks > 0)
    moving << QStringLiteral("%1 focus request(s) yet to ask").arg(asks);
  if (ui::LayerFocus::deciding()) moving << QStringLiteral("the keyboard's way back yet to be decided");
  return moving;
}

bool AppHarness::dismissLearnedToast() {
  auto& toasts = *model().toasts;
  std::int64_t id = 0;
  const bool said = waitFor([&] {
    const auto& current = toasts.current.get();
    if (current && current->title == "Vorn learned from your corrections") id = current->id;
    return id != 0;
  });
  if (!said) {
    ADD_FAILURE() << "the first show said nothing of what Vorn learned";
    return false;
  }
  toasts.dismiss(id);
  if (!waitFor([&] { return findAll(QStringLiteral("toast")).empty(); })) {
    ADD_FAILURE() << "the learned toast stays";
    return false;
  }
  return true;
}

bool AppHarness::waitForStill(std::chrono::milliseconds timeout) {
  const bool settled = waitFor([&] { return still(); }, timeout);
  if (!settled) std::cerr << "not settled: " << unsettled().join(QStringLiteral("; ")).toStdString() << "\n";
  return settled;
}

void AppHarness::settle() {
  if (atOnce_ || waitForStill()) return;
  ADD_FAILURE() << "the app did not settle before the action: " << unsettled().join(QStringLiteral("; ")).toStdString();
}

std::vector<state::Layer> AppHarness::layers() const { return root_->panel()->model().navigator().layers.get(); }

std::optional<state::Layer::Kind> AppHarness::topKind() const {
  const auto now = layers();
  if (now.empty()) return std::nullopt;
  return now.back().kind;
}

QQuickItem* AppHarness::topLayerArea() const {
  // The host's entry of the top layer: still in the model (a leaving one has index -1).
  QQuickItem* top = nullptr;
  for (QQuickItem* layer : findAll(QStringLiteral("layer"))) {
    if (!layer->property("isTop").toBool() || layer->property("index").toInt() < 0) continue;
    for (QQuickItem* child : layer->childItems()) {
      if (child->objectName() == QLatin1String("layerArea")) top = child;
    }
  }
  return top;
}

bool AppHarness::waitForTop(state::Layer::Kind kind, std::chrono::milliseconds timeout) {
  const auto area = [&] {
    return kind == state::Layer::Kind::conversation ? find(QStringLiteral("conversationPane")) : topLayerArea();
  };
  if (!waitFor([&] { return topKind() == kind && shown(area()); }, timeout)) {
    ADD_FAILURE() << "the layer did not come up; " << layers().size() << " layer(s) open, the last tap: "
                  << lastTap_.toStdString() << "; " << panelState().toStdString();
    return false;
  }
  // Every layer opened is laid out once its transitions are over: nothing overlaps, nothing is cut.
  QStringList broken;
  if (!waitFor([&] { return (broken = layoutProblems(area())).isEmpty(); }, timeout)) {
    ADD_FAILURE() << "the opened layer is not laid out:\n"
                  << broken.join(QLatin1Char('\n')).toStdString() << "\n" << tree(area()).toStdString();
  }
  return true;
}

bool AppHarness::escapeToHome(int most) {
  for (int i = 0; i < most && !layers().empty(); ++i) {
    key(Qt::Key_Escape);
    waitFor([&] { return layers().empty(); }, std::chrono::milliseconds(1500));
  }
  return waitForHome() && waitForStill();
}

bool AppHarness::waitForHome(std::chrono::milliseconds timeout) {
  return waitFor([&] { return layers().empty() && findAll(QStringLiteral("layer")).empty(); }, timeout);
}

std::unique_ptr<ui::OnboardingWindow> AppHarness::makeFirstRun(vorn::testing::ScriptedAPIClient& service) {
  service.on("GET /profile", R"({"onboarded":false,"onboarding_generation":1})");
  service.on("GET /connect/google/status", R"({"connected":false})");
  service.on("GET /connect/gcal/status", R"({"connected":false})");
  service.on("GET /whatsapp/status", R"({"state":"idle"})");
  QQmlEngine* engine = qmlEngine(&window());
  if (!engine) return nullptr;
  ui::OnboardingWindow::Deps deps{.engine = *engine,
                                  .client = service,
                                  .executor = root_->mainExecutor(),
                                  .clock = root_->clock(),
                                  .quit = [] {},
                                  .hide = [] {},
                                  .makeStarter = {}};
  deps.view.fixedNow = root_->clock().wallNow();
  return std::make_unique<ui::OnboardingWindow>(std::move(deps));
}

std::unique_ptr<ui::OnboardingWindow> AppHarness::showFirstRunAtRest(vorn::testing::ScriptedAPIClient& service) {
  auto first = makeFirstRun(service);
  if (!first || !first->window()) {
    ADD_FAILURE() << "no first-run window";
    return nullptr;
  }
  first->show();
  if (!QTest::qWaitForWindowExposed(first->window()) || !waitFor([&] { return first->model().profileAnswered.get(); }, 20s)) {
    ADD_FAILURE() << "the first-run window did not come up";
    return nullptr;
  }
  first->model().stop();
  return first;
}

void AppHarness::listFirstRunPeople(surfaces::OnboardingModel& model, const std::vector<std::string>& names,
                                    std::set<std::string> important) {
  std::vector<api::DontReadPerson> book;
  std::vector<std::string> order;
  for (const std::string& name : names) {
    api::DontReadPerson person;
    person.handle = QString::fromStdString(name).section(QLatin1Char(' '), 0, 0).toLower().toStdString();
    person.name = name;
    person.lastMs = 1;
    order.push_back(person.handle);
    book.push_back(std::move(person));
  }
  model.book.set(std::move(book));
  model.ranked.set(true);
  model.order.set(surfaces::PeopleOrder{std::move(order), true});
  model.important.set(std::move(important));
}

void AppHarness::holdLongHistory(const std::string& title, int count) {
  std::optional<api::CommitmentRow> loop;
  for (const api::CommitmentRow& row : service().data().loops())
    if (row.title == title) loop = row;
  if (!loop) {
    ADD_FAILURE() << "no loop titled " << title;
    return;
  }
  std::vector<api::LoopMessage> earlier;
  for (int i = 0; i < count; ++i) {
    api::LoopMessage m;
    m.id = "held-" + std::to_string(i);
    m.fromMe = i % 3 == 0;
    m.sender = m.fromMe ? "You" : loop->chatName.value_or("Rosa");
    m.text = i % 7 == 0 ? "A longer message that wraps over more than one line, about the frames, the courier and who "
                          "signs for the delivery when it comes."
                        : "Message " + std::to_string(i);
    if (i % 11 == 5) {
      m.reaction = api::LoopReaction{.emoji = "\U0001F44D", .to = earlier.back().id};
      m.text = "[Reaction: \U0001F44D]";
    }
    m.timestamp = loop->createdAt - 86'400'000 - static_cast<std::int64_t>(count - i) * 900'000;
    earlier.push_back(std::move(m));
  }
  service().holdEarlierMessages(loop->id, std::move(earlier));
}

std::size_t AppHarness::requestMark() const { return root_->sampleService()->requestCount(); }

std::vector<client::APIRequest> AppHarness::requestsSince(std::size_t mark, const std::string& path) const {
  const auto log = root_->sampleService()->requestLog();
  const std::size_t count = root_->sampleService()->requestCount();
  // The log holds the newest requests: entry i is request number count - log.size() + i.
  const std::size_t first = count - log.size();
  std::vector<client::APIRequest> out;
  for (std::size_t i = mark > first ? mark - first : 0; i < log.size(); ++i) {
    if (path.empty() || log[i].path.find(path) != std::string::npos) out.push_back(log[i]);
  }
  return out;
}

QStringList AppHarness::problems() const {
  QStringList out = messages_.messages();
  // The sanitized run draws in software without GL (CMakeLists.txt): the platform says so once.
  out.removeIf([](const QString& m) {
    return qEnvironmentVariable("QT_XCB_GL_INTEGRATION") == QLatin1String("none") &&
           m.contains(QLatin1String("Cannot create platform OpenGL context"));
  });
  for (const QString& w : engineWarnings_) {
    // Those that also came through the message handler once.
    bool seen = false;
    for (const QString& m : out) seen = seen || m.contains(w.mid(9));
    if (!seen) out.append(w);
  }
  const auto entries = log_->entries();
  for (std::size_t i = logOffset_; i < entries.size(); ++i) {
    const auto& e = entries[i];
    if (e.level != log::Level::error && e.level != log::Level::fault) continue;
    out.append(QStringLiteral("[log %1 %2] %3")
                   .arg(QString::fromStdString(e.subsystem), QString::fromStdString(e.category),
                        QString::fromStdString(e.message)));
  }
  return out;
}

void AppHarness::clearProblems() {
  messages_.clear();
  engineWarnings_.clear();
  logOffset_ = log_->entries().size();
}

void AppTest::TearDown() {
  if (!app) return;
  const QStringList problems = app->problems();
  EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
  app.reset();
}

}  // namespace vorn::app::testing
