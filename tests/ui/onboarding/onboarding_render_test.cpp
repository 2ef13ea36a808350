// The first-run window on an X server (run under xvfb-run): every step in its states drawn to
// PNG sheets under VORN_RENDER_DIR, the window's show, close and reopen reports, and the people
// list's fading foot.

#include <QAccessible>
#include <QFont>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QScreen>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "support/client_scripted_api.h"
#include "ui/design/design_environment.h"
#include "ui/design/design_test_kit.h"
#include "ui/design/tooltips.h"
#include "ui/onboarding/onboarding_window.h"
#include "ui/onboarding/onboarding_world.h"
#include "ui/support/render_sheet.h"
#include "vorn_qml_plugins.h"
#include "ui/support/qt_messages.h"
#include "ui/support/window_rest.h"

namespace vorn::ui {
namespace {

using vorn::ui::testing::waitForRest;

using Step = surfaces::OnboardingStep;

struct OnboardingWindowTest : ::testing::Test {
  testing::DesignTestKit kit;
  vorn::testing::ScriptedAPIClient client;
  QQmlEngine engine;
  std::vector<std::string> heard;
  std::unique_ptr<OnboardingWindow> window;

  // Every QML warning of a case fails it (a view's warning names its file).
  std::unique_ptr<testing::QtMessageCapture> qmlMessages = std::make_unique<testing::QtMessageCapture>(true);

  void SetUp() override {
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    client.on("GET /profile", R"({"onboarded":false,"onboarding_generation":1})");
    client.on("GET /connect/google/status", R"({"connected":false})");
    client.on("GET /connect/gcal/status", R"({"connected":false})");
    client.on("GET /whatsapp/status", R"({"state":"idle"})");
    OnboardingWindow::Deps deps = windowDeps();
    deps.arm = [this] { heard.push_back("arm"); };
    deps.noteSetUp = [this] { heard.push_back("note"); };
    deps.view.fixedNow = kit.clock.wallNow();
    window = std::make_unique<OnboardingWindow>(std::move(deps));
    ASSERT_TRUE(window->window());
    window->onSetUp = [this] { heard.push_back("setUp"); };
    window->onFinished = [this](bool open) { heard.push_back(open ? "finished true" : "finished false"); };
    window->onClosed = [this] { heard.push_back("closed"); };
  }
  // The window's dependencies; its menu keys are heard.
  OnboardingWindow::Deps windowDeps() {
    return {.engine = engine,
            .client = client,
            .executor = kit.executor,
            .clock = kit.clock,
            .quit = [this] { heard.push_back("quit"); },
            .hide = [this] { heard.push_back("hide"); },
            .makeStarter = {}};
  }
  void TearDown() override {
    window->model().stop();
    window.reset();
    QStringList fromViews = qmlMessages->messages();
    fromViews.removeIf([](const QString& m) { return !m.contains(QLatin1String(".qml")); });
    EXPECT_TRUE(fromViews.isEmpty()) << fromViews.join(QLatin1Char('\n')).toStdString();
  }
  void settle() {
    kit.executor.runUntilIdle();
    EXPECT_TRUE(waitForRest(*window->window()));
    kit.executor.runUntilIdle();
  }
  surfaces::OnboardingModel& model() { return window->model(); }
  void refresh() {
    model().changed.emit();
    EXPECT_TRUE(waitForRest(*window->window()));
  }
  QImage shot() {
    QImage image = window->window()->grabWindow();
    EXPECT_FALSE(image.isNull());
    return image;
  }
  // The shown item named `name`, or null.
  QQuickItem* shown(const QString& name) {
    std::vector<QQuickItem*> pending{window->window()->contentItem()};
    while (!pending.empty()) {
      QQuickItem* item = pending.back();
      pending.pop_back();
      if (!item->isVisible()) continue;
      if (item->objectName() == name) return item;
      for (QQuickItem* child : item->childItems()) pending.push_back(child);
    }
    return nullptr;
  }
  // The window shown at the people step over `book` in its order; the step's list, or null.
  QQuickItem* showPeople(const std::vector<api::DontReadPerson>& book) {
    auto* w = window->window();
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    settle();
    model().stop();
    std::vector<std::string> order;
    for (const auto& person : book) order.push_back(person.handle);
    model().book.set(book);
    model().order.set(surfaces::PeopleOrder{order, true});
    model().step.set(Step::people);
    refresh();
    QQuickItem* list = nullptr;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
      if (QByteArray(item->metaObject()->className()).startsWith("QQuickListView") && item->isVisible()) list = item;
      for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(w->contentItem());
    return list;
  }
  void save(const char* name, const std::vector<QImage>& shots) {
    auto path = renderPath(name);
    if (!path.isEmpty()) {
      ASSERT_TRUE(sideBySide(shots).save(path, "PNG"));
    }
  }
};

TEST_F(OnboardingWindowTest, OpensOnTheFirstLoadsStepAndReopensThere) {
  auto* w = window->window();
  EXPECT_EQ(w->title(), QStringLiteral("Vorn"));
  EXPECT_TRUE(w->flags() & Qt::FramelessWindowHint);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  EXPECT_EQ(w->width(), 500);
  EXPECT_EQ(w->height(), 580);
  EXPECT_EQ(w->minimumSize(), QSize(500, 580));
  EXPECT_EQ(w->maximumSize(), QSize(500, 580));
  settle();
  EXPECT_EQ(model().step.get(), Step::welcome);
  EXPECT_TRUE(window->windowVisible());
  EXPECT_TRUE(window->view().onScreen());

  window->closeWindow();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->windowVisible(); }, 20000));
  EXPECT_FALSE(window->view().onScreen());
  EXPECT_TRUE(model().runningTasks().empty());
  EXPECT_EQ(heard, std::vector<std::string>{"closed"}) << "closed before set-up: no onFinished";
  EXPECT_FALSE(window->shortcutPressed());

  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  EXPECT_EQ(model().step.get(), Step::welcome) << "the same model, the same step";
  model().onSetUp();
  model().onSetUp();
  EXPECT_EQ(heard, (std::vector<std::string>{"closed", "arm", "note", "setUp"}));
  model().onComplete();
  EXPECT_TRUE(QTest::qWaitFor([&] { return heard.size() >= 8; }, 20000));
  EXPECT_EQ(heard, (std::vector<std::string>{"closed", "arm", "note", "setUp", "arm", "note", "closed",
                                             "finished true"}));
  EXPECT_FALSE(window->windowVisible());
}

// Ctrl+Q in the first-run window is the real quit, Ctrl+H hides it, as in every Vorn window.
TEST_F(OnboardingWindowTest, TheMainMenusKeysWorkInTheWindow) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
  settle();
  QTest::keyClick(window->window(), Qt::Key_Q);  // a plain q is typing, not a shortcut
  QTest::keyClick(window->window(), Qt::Key_Q, Qt::ControlModifier);
  QTest::keyClick(window->window(), Qt::Key_H, Qt::ControlModifier);
  EXPECT_EQ(heard, (std::vector<std::string>{"quit", "hide"}));
}

// Run on a screen smaller than the window (its own test command).
TEST_F(OnboardingWindowTest, ClampsToASmallScreenAndOnlyTheLastResizeFixesTheLimits) {
  auto* w = window->window();
  const QRect available = w->screen()->availableGeometry();
  if (available.width() >= 500 && available.height() >= 580) GTEST_SKIP() << "the screen is large enough";
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  window->resizeTo({500, 580});
  window->resizeTo({500, 580});  // overtakes the first
  const QSize fitted(std::min(available.width(), 500), std::min(available.height(), 580));
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->size() == fitted && w->minimumSize() == fitted; }, 20000));
  EXPECT_EQ(w->size(), fitted);
  EXPECT_EQ(w->minimumSize(), fitted);
  EXPECT_EQ(w->maximumSize(), fitted);
  EXPECT_TRUE(available.contains(w->geometry())) << "placed inside the visible area";
  EXPECT_EQ(window->flow().resizeDone(2), true);
  EXPECT_EQ(window->flow().resizeDone(1), false);
  const auto limits = w->minimumSize();
  window->resizeTo({500, 580});  // already at the clamped size: nothing starts
  EXPECT_TRUE(window->flow().resizeDone(2));
  EXPECT_EQ(w->minimumSize(), limits);
}

// Run on a screen smaller than the window: with reduce motion on (read at the resize) the
// window takes its clamped size at once and the limits are fixed.
TEST_F(OnboardingWindowTest, SmallScreenUnderReduceMotionResizesAtOnce) {
  window.reset();
  bool reduce = false;
  OnboardingWindow::Deps deps = windowDeps();
  deps.reduceMotion = [&reduce] { return reduce; };
  window = std::make_unique<OnboardingWindow>(std::move(deps));
  auto* w = window->window();
  ASSERT_TRUE(w);
  const QRect available = w->screen()->availableGeometry();
  if (available.width() >= 500 && available.height() >= 580) GTEST_SKIP() << "the screen is large enough";
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  reduce = true;
  window->resizeTo({500, 580});
  const QSize fitted(std::min(available.width(), 500), std::min(available.height(), 580));
  EXPECT_EQ(w->minimumSize(), fitted) << "fixed within the call: no animation ran";
  EXPECT_EQ(w->maximumSize(), fitted);
  QTRY_COMPARE(w->size(), fitted);
}

// The launch's activation token goes with the first show: on X11 it is the window's
// _NET_STARTUP_ID before the window is mapped.
TEST_F(OnboardingWindowTest, TheLaunchTokenGoesWithTheFirstShow) {
  window.reset();
  OnboardingWindow::Deps deps = windowDeps();
  deps.activationToken = "vorn-launch-token_TIME123";
  window = std::make_unique<OnboardingWindow>(std::move(deps));
  ASSERT_TRUE(window->window());
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) GTEST_SKIP() << "not an X11 session";
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
  xcb_connection_t* c = x11->connection();
  const char* name = "_NET_STARTUP_ID";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  ASSERT_TRUE(atom);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, static_cast<xcb_window_t>(window->window()->winId()), atom->atom, XCB_ATOM_ANY, 0, 256),
      nullptr);
  std::free(atom);
  ASSERT_TRUE(reply);
  const std::string value(static_cast<const char*>(xcb_get_property_value(reply)),
                          static_cast<std::size_t>(xcb_get_property_value_length(reply)));
  std::free(reply);
  EXPECT_EQ(value, "vorn-launch-token_TIME123");
}

TEST_F(OnboardingWindowTest, DrawsEveryStep) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
  settle();
  model().stop();
  auto& m = model();
  auto at = [&](Step step) {
    m.step.set(step);
    refresh();  // the leaving step has faded out
  };

  // Splash, welcome (waiting and with an error).
  std::vector<QImage> first;
  at(Step::splash);
  first.push_back(shot());
  at(Step::welcome);
  first.push_back(shot());
  m.googleError.set(std::string("Sign-in didn\u2019t finish. Try again when you\u2019re ready."));
  refresh();
  first.push_back(shot());
  save("onboarding_splash_welcome.png", first);

  // Connect: not connected, checking, connected with a meeting and WhatsApp linked, failed.
  std::vector<QImage> connect;
  m.googleError.set(std::nullopt);
  m.googleConnected.set(true);
  m.accountEmail.set(std::string("Ada@Example.com"));
  m.calendarConnected.set(false);
  at(Step::connect);
  connect.push_back(shot());
  m.calendarChecking.set(true);
  refresh();
  connect.push_back(shot());
  m.calendarChecking.set(false);
  m.connectError.set(std::string("Calendar isn\u2019t available right now. Try again in a moment."));
  refresh();
  connect.push_back(shot());
  m.connectError.set(std::nullopt);
  m.calendarConnected.set(true);
  m.whatsAppState.set(std::string("open"));
  m.meetings.set({{"m1", "Design review", kit.clock.wallNow() + std::chrono::hours(2)}});
  refresh();
  connect.push_back(shot());
  save("onboarding_connect.png", connect);

  // WhatsApp: preparing, a code, linked.
  std::vector<QImage> whatsapp;
  m.whatsAppState.set(std::string("pending"));
  at(Step::whatsapp);
  whatsapp.push_back(shot());
  m.link().state.set(state::WhatsAppLinkState::showing("2@onboarding-sample,QR-payload,0123456789"));
  ASSERT_TRUE(waitForRest(*window->window()));
  whatsapp.push_back(shot());
  m.whatsAppState.set(std::string("connected"));
  refresh();
  whatsapp.push_back(shot());
  save("onboarding_whatsapp.png", whatsapp);

  // People: placeholders, a list, empty.
  std::vector<QImage> people;
  at(Step::people);
  people.push_back(shot());
  m.book.set({testing::samplePerson("ada", "Ada Lovelace"), testing::samplePerson("grace", "Grace Hopper"),
              testing::samplePerson("alan", "Alan Turing"), testing::samplePerson("kat", "Katherine Johnson"),
              testing::samplePerson("linus", "Linus Torvalds")});
  m.order.set(surfaces::PeopleOrder{{"ada", "grace", "alan", "kat", "linus"}, true});
  m.important.set({"grace"});
  m.hidden.set({"alan"});
  refresh();
  people.push_back(shot());
  m.book.set({});
  m.bookWaitOver.set(true);
  m.peopleError.set(std::string("Couldn\u2019t save that. Try again."));
  refresh();
  people.push_back(shot());
  save("onboarding_people.png", people);

  // Notify, done preparing, done ready.
  std::vector<QImage> last;
  at(Step::notify);
  last.push_back(shot());
  // The notify button carries the bell, and the sample notification's title is semibold.
  QQuickItem* bell = shown(QStringLiteral("stepSymbol"));
  ASSERT_TRUE(bell);
  EXPECT_EQ(bell->property("name").toString(), QStringLiteral("bell"));
  QQuickItem* sampleTitle = shown(QStringLiteral("sampleTitle"));
  ASSERT_TRUE(sampleTitle);
  EXPECT_EQ(sampleTitle->property("font").value<QFont>().weight(), QFont::DemiBold);
  m.book.set({testing::samplePerson("ada", "Ada Lovelace"), testing::samplePerson("grace", "Grace Hopper")});
  api::ReadinessProgress progress;
  progress.phase = api::ReadinessProgress::Phase(api::ReadinessProgress::Phase::Case::reading);
  progress.chatsRead = 12;
  progress.chatsTotal = 40;
  progress.minutes = 3;
  progress.needsYou = 6;
  progress.waitingOnOthers = 3;
  m.progress.set(progress);
  at(Step::done);
  last.push_back(shot());
  // The bar itself is the progress bar a screen reader finds, with its label and value.
  QQuickItem* bar = shown(QStringLiteral("preparedBar"));
  ASSERT_TRUE(bar);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->role(), QAccessible::ProgressBar);
  EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("How far Vorn has come"));
  EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("37 percent"));  // 12 of 40 chats read
  progress.phase = api::ReadinessProgress::Phase(api::ReadinessProgress::Phase::Case::ready);
  m.progress.set(progress);
  refresh();
  last.push_back(shot());
  save("onboarding_notify_done.png", last);
  EXPECT_NE(last[1], last[2]);
}

// Counts the mouse releases a window receives.
class ReleaseCounter : public QObject {
 public:
  explicit ReleaseCounter(int& count) : count_(count) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) ++count_;
    return false;
  }

 private:
  int& count_;
};

// Run under openbox (its own test command): a real press in the top 44 points, dragged by
// xdotool, moves the window through the window manager; a press below the band does not.
TEST_F(OnboardingWindowTest, DragBandMovesTheWindowUnderAWindowManager) {
  if (qEnvironmentVariableIsEmpty("VORN_WINDOW_MANAGER")) GTEST_SKIP() << "no window manager on this display";
  const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  ASSERT_FALSE(xdotool.isEmpty()) << "xdotool is needed";
  auto* w = window->window();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  settle();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w, 20000));  // the window manager has mapped and focused it
  // Releases the window sees: a press in the band hands the pointer to the window manager.
  int releases = 0;
  ReleaseCounter counter(releases);
  w->installEventFilter(&counter);
  auto drag = [&](QPoint from, QPoint by) {
    QProcess run;
    const QPoint to = from + by;
    run.start(xdotool, {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x()),
                        QString::number(from.y()), QStringLiteral("sleep"), QStringLiteral("0.2"),
                        QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
                        QStringLiteral("0.4"), QStringLiteral("mousemove"), QString::number(from.x() + by.x() / 2),
                        QString::number(from.y() + by.y() / 2), QStringLiteral("sleep"), QStringLiteral("0.2"),
                        QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y()),
                        QStringLiteral("sleep"), QStringLiteral("0.4"), QStringLiteral("mouseup"), QStringLiteral("1")});
    QTRY_VERIFY_WITH_TIMEOUT(run.state() == QProcess::NotRunning, 15000);
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
  };

  const QPoint before = w->position();
  drag(before + QPoint(250, 22), QPoint(60, 40));
  QTRY_VERIFY_WITH_TIMEOUT(w->position() != before, 5000);
  const QPoint moved = w->position() - before;
  EXPECT_NEAR(moved.x(), 60, 4);
  EXPECT_NEAR(moved.y(), 40, 4);

  // Below the band the same drag leaves the window where it is.
  const QPoint placed = w->position();
  const int releasesBefore = releases;
  drag(placed + QPoint(250, 300), QPoint(60, 40));
  // The window handled the whole gesture itself (a move request would have taken the pointer).
  EXPECT_TRUE(QTest::qWaitFor([&] { return releases > releasesBefore; }, 20000));
  EXPECT_EQ(w->position(), placed);
  EXPECT_EQ(w->size(), QSize(500, 580));
}

// The done step's faces: hovering a column shows the person's full name below it after the tip
// delay, drawn by the window's tooltip host.
TEST_F(OnboardingWindowTest, FacesShowTheFullNameOnHover) {
  auto* w = window->window();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  settle();
  model().stop();
  model().book.set({testing::samplePerson("ada", "Ada Lovelace"), testing::samplePerson("grace", "Grace Hopper")});
  model().step.set(Step::done);
  refresh();
  auto* requests = w->findChild<TooltipRequests*>();
  ASSERT_TRUE(requests) << "the window has a tooltip host";
  // Repeater rows have no QObject parent: walk the item tree.
  TooltipTip* full = nullptr;
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    for (auto* tip : item->findChildren<TooltipTip*>(Qt::FindDirectChildrenOnly))
      if (tip->text() == QStringLiteral("Grace Hopper") && item->isVisible()) full = tip;
    for (QQuickItem* child : item->childItems()) walk(child);
  };
  walk(w->contentItem());
  ASSERT_TRUE(full) << "the face column carries the full name";
  EXPECT_FALSE(full->property("edgeTop").toBool()) << "below the face";
  QQuickItem* column = full->item();
  ASSERT_TRUE(column);
  const QPoint centre = column->mapToScene(QPointF(column->width() / 2, column->height() - 4)).toPoint();
  QTest::mouseMove(w, centre);
  QTRY_VERIFY(full->hovering());
  kit.clock.advance(std::chrono::seconds(1));
  kit.executor.runUntilIdle();
  QTRY_VERIFY(full->shows());
  EXPECT_GE(requests->count(), 1);
  ASSERT_TRUE(waitForRest(*w));
  save("onboarding_done_tooltip.png", {shot()});
}

// "Privacy policy" promises the browser and opens the page only for a configured https address;
// unset (as shipped) or anything else, it is disabled, says nothing of a browser and opens nothing.
TEST(OnboardingPrivacyTest, OpensOnlyAConfiguredHttpsPage) {
  struct Case {
    const char* configured;
    bool opens;
  };
  const Case cases[] = {{"", false}, {"http://example.com/privacy", false}, {"javascript:alert(1)", false},
                        {"https://user@example.com/privacy", false}, {"https://example.com/privacy", true}};
  for (const auto& c : cases) {
    testing::OnboardingWorld world;
    std::vector<std::string> opened;
    OnboardingViewModel::Options options;
    options.privacyPolicy = c.configured;
    options.openLink = [&](const std::string& url) { opened.push_back(url); };
    OnboardingViewModel view(world.model, world.kit.executor, world.kit.clock, options);
    const auto s = view.s();
    EXPECT_EQ(s[QStringLiteral("privacyTitle")].toString(), QStringLiteral("Privacy policy")) << c.configured;
    EXPECT_EQ(s[QStringLiteral("privacyOpens")].toBool(), c.opens) << c.configured;
    EXPECT_EQ(s[QStringLiteral("privacyHint")].toString(), c.opens ? QStringLiteral("Opens in your browser") : QString())
        << c.configured;
    view.openPrivacyPolicy();
    view.openPrivacyPolicy();
    EXPECT_EQ(opened.size(), c.opens ? 2u : 0u) << c.configured;
  }
}

// A mark on the people step changes that row only: the list keeps its scroll position and the
// row its delegate, so the row's own animation plays.
TEST_F(OnboardingWindowTest, AMarkKeepsThePeopleListWhereItIs) {
  auto* w = window->window();
  std::vector<api::DontReadPerson> book;
  for (int i = 0; i < 14; ++i) book.push_back(testing::samplePerson("p" + std::to_string(i), "Person " + std::to_string(i)));
  QQuickItem* list = showPeople(book);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->property("count").toInt(), 14);
  const double end = list->property("contentHeight").toDouble() - list->height() + 21;
  list->setProperty("contentY", end);
  ASSERT_TRUE(waitForRest(*w));
  const double scrolled = list->property("contentY").toDouble();
  ASSERT_GT(scrolled, 100);
  model().toggleDontRead("p13");
  refresh();
  EXPECT_TRUE(model().hidden.get().count("p13"));
  EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), scrolled) << "the list stays where the user put it";
  EXPECT_EQ(list->property("count").toInt(), 14);
}

// A row's marks reach the model for that person, and handing the person over warns of nothing.
TEST_F(OnboardingWindowTest, APeopleRowsMarksNameTheirPersonQuietly) {
  auto* w = window->window();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  settle();
  model().stop();
  model().book.set({testing::samplePerson("p1", "Person 1"), testing::samplePerson("p2", "Person 2")});
  model().order.set(surfaces::PeopleOrder{{"p1", "p2"}, true});
  model().step.set(Step::people);
  refresh();
  QQuickItem* row = nullptr;
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    if (QByteArray(item->metaObject()->className()).startsWith("PersonRow") && item->isVisible() &&
        item->property("person").toMap().value(QStringLiteral("id")) == QStringLiteral("p2"))
      row = item;
    for (QQuickItem* child : item->childItems()) walk(child);
  };
  walk(w->contentItem());
  ASSERT_TRUE(row);
  testing::QtMessageCapture messages(true);
  QMetaObject::invokeMethod(row, "important", Q_ARG(QString, QStringLiteral("p2")));
  QMetaObject::invokeMethod(row, "dontRead", Q_ARG(QString, QStringLiteral("p2")));
  refresh();
  EXPECT_TRUE(model().important.get().count("p2"));
  EXPECT_TRUE(model().hidden.get().count("p2"));
  EXPECT_TRUE(messages.messages().isEmpty()) << messages.messages().join(QLatin1Char('\n')).toStdString();
}

// The people list's foot fades over the pane's last 26 points, opaque at 200 and clear at 226,
// wherever the list is scrolled: at its top, 10 points before its end and at its end, where the last
// row rests whole above the band with its toggles' ring. Twelve people of one name draw twelve
// like rows, so each line of a row is measured against the same line of the row above (46 points
// up, above the band). Run with either renderer (its own test entry for the software renderer).
TEST_F(OnboardingWindowTest, ThePeopleListsFootFadesTheSameAtEveryScroll) {
  auto* w = window->window();
  std::vector<api::DontReadPerson> book;
  for (int i = 0; i < 12; ++i) {
    api::DontReadPerson person;
    person.handle = "p" + std::to_string(i);
    person.name = "Ada Lovelace";
    person.lastMs = 1;
    book.push_back(std::move(person));
  }
  QQuickItem* list = showPeople(book);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->height(), 226);
  // No row lifted under the pointer, and a press on the window's corner hides the ring of the
  // first toggle, which holds the keyboard as the step opens.
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 2, w->height() - 2));
  constexpr int kRow = 46;
  constexpr double kOpaque = 200;
  // How much is drawn on each line of the list: the distance of its pixels from the line's median,
  // between the pane's rounded corners.
  const auto inkOf = [&](const QImage& image) {
    const qreal scale = image.width() / qreal(w->width());
    const qreal corner = 20;
    const QRect area = list->mapRectToScene(QRectF(corner, 0, list->width() - 2 * corner, list->height())).toAlignedRect();
    std::vector<double> ink;
    for (int line = 0; line < area.height(); ++line) {
      std::vector<int> greys;
      for (int x = area.left(); x < area.right(); ++x)
        greys.push_back(qGray(image.pixel(int(x * scale), int((area.top() + line + 0.5) * scale))));
      std::vector<int> sorted = greys;
      std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
      double sum = 0;
      for (int g : greys) sum += std::abs(g - sorted[sorted.size() / 2]);
      ink.push_back(sum);
    }
    return ink;
  };
  const double top = list->property("originY").toDouble() - list->property("topMargin").toDouble();
  const double end = list->property("originY").toDouble() + list->property("contentHeight").toDouble() +
                     list->property("bottomMargin").toDouble() - list->height();
  struct Scroll {
    const char* name;
    double contentY;
  };
  for (const Scroll& scroll : {Scroll{"the top", top}, Scroll{"10 points before the end", end - 10}, Scroll{"the end", end}}) {
    SCOPED_TRACE(scroll.name);
    list->setProperty("contentY", scroll.contentY);
    ASSERT_TRUE(waitForRest(*w));
    ASSERT_DOUBLE_EQ(list->property("contentY").toDouble(), scroll.contentY);
    const std::vector<double> ink = inkOf(shot());
    // Each line of a row against the same line of the row above: its share drawn, falling from 1
    // at 200 to 0 at 226, and whole above the band.
    const double origin = list->property("originY").toDouble();
    const double rows = origin + list->property("contentHeight").toDouble();
    int measured = 0;
    for (int line = kRow; line < int(ink.size()); ++line) {
      const double full = ink[static_cast<std::size_t>(line - kRow)];
      const double at = scroll.contentY + line;
      if (at - kRow < origin || at >= rows || full < 150) continue;  // a margin, or too little drawn to weigh
      const double expected = std::clamp((226 - (line + 0.5)) / (226 - kOpaque), 0.0, 1.0);
      EXPECT_NEAR(ink[static_cast<std::size_t>(line)] / full, expected, 0.1) << "line " << line;
      if (line >= kOpaque) ++measured;
    }
    if (scroll.contentY < end) {
      EXPECT_GE(measured, 6) << "too few lines under the band to weigh";
    }
  }
  // At the end the last row's toggle holds its ring whole above the band: its foot as strong as
  // its head.
  std::vector<QQuickItem*> under;
  std::function<void(QQuickItem*)> gather = [&](QQuickItem* item) {
    if (item->isVisible()) under.push_back(item);
    for (QQuickItem* child : item->childItems()) gather(child);
  };
  gather(list);
  QQuickItem* toggle = nullptr;
  for (QQuickItem* item : under)
    if (QByteArray(item->metaObject()->className()).startsWith("MarkToggle") &&
        (!toggle || item->mapToItem(list, QPointF(0, 0)).y() > toggle->mapToItem(list, QPointF(0, 0)).y()))
      toggle = item;
  ASSERT_TRUE(toggle);
  toggle->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(w, Qt::Key_Shift);
  QQuickItem* ring = nullptr;
  for (QQuickItem* item : toggle->childItems())
    if (QByteArray(item->metaObject()->className()).startsWith("FocusRing")) ring = item;
  ASSERT_TRUE(ring);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ring->isVisible(); }));
  ASSERT_TRUE(waitForRest(*w));
  ASSERT_DOUBLE_EQ(list->property("contentY").toDouble(), end) << "the focus scrolled the list";
  const QRectF around = ring->mapRectToItem(list, QRectF(0, 0, ring->width(), ring->height()));
  EXPECT_LE(around.bottom(), kOpaque) << "the ring reaches under the band";
  const QImage image = shot();
  const qreal scale = image.width() / qreal(w->width());
  const QRectF r = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()));
  const QRgb head = image.pixel(int(r.center().x() * scale), int((r.top() + 1) * scale));
  const QRgb foot = image.pixel(int(r.center().x() * scale), int((r.bottom() - 1) * scale));
  EXPECT_LE(std::abs(qGray(head) - qGray(foot)), 12) << "the ring's foot is dimmed";
}

}  // namespace
}  // namespace vorn::ui

namespace vorn::ui {
namespace {

// Items of the shown window by class name (QML types are "<Type>_QMLTYPE_<n>") or object name.
std::vector<QQuickItem*> itemsOf(QQuickItem* root, const QByteArray& type, const QString& name = {}) {
  std::vector<QQuickItem*> found;
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    const bool typed = type.isEmpty() || QByteArray(item->metaObject()->className()).startsWith(type);
    if (typed && (name.isEmpty() || item->objectName() == name)) found.push_back(item);
    for (QQuickItem* child : item->childItems()) walk(child);
  };
  walk(root);
  return found;
}

QQuickItem* calendarRow(QQuickWindow* w) {
  for (QQuickItem* row : itemsOf(w->contentItem(), "ServiceRow")) {
    if (row->isVisible() && row->property("service").toMap().value("title") == "Calendar") return row;
  }
  return nullptr;
}

QQuickItem* childNamed(QQuickItem* root, const char* name) {
  auto found = itemsOf(root, {}, QString::fromLatin1(name));
  return found.empty() ? nullptr : found.front();
}

struct OnboardingMotionTest : OnboardingWindowTest {
  void onConnect(bool reduceMotion) {
    auto* w = window->window();
    DesignEnvironmentAttached::of(w->contentItem())->setReduceMotionOverride(reduceMotion);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    settle();
    model().stop();
    model().googleConnected.set(true);
    model().calendarConnected.set(false);
    model().step.set(Step::connect);
    refresh();
  }
};

// A change of the calendar row changes that row in place: once connected, the same row
// cross-fades its line from the old text and fades the check mark in as "Connect" fades out.
TEST_F(OnboardingMotionTest, AConnectRowLivesOnAndAnimatesItsChange) {
  for (bool reduce : {false, true}) {
    SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
    onConnect(reduce);
    auto* w = window->window();
    QQuickItem* row = calendarRow(w);
    ASSERT_TRUE(row);
    QQuickItem* before = childNamed(row, "lineBefore");
    QQuickItem* line = childNamed(row, "line");
    QQuickItem* act = childNamed(row, "actionControl");
    QQuickItem* check = childNamed(row, "okControl");
    ASSERT_TRUE(before && line && act && check);
    const QString oldText = line->property("text").toString();
    EXPECT_TRUE(act->isVisible());
    EXPECT_FALSE(check->isVisible());

    model().calendarConnected.set(true);
    model().changed.emit();
    EXPECT_EQ(calendarRow(w), row) << "the row lives on";
    EXPECT_EQ(before->property("text").toString(), oldText);
    EXPECT_NE(line->property("text").toString(), oldText);
    EXPECT_DOUBLE_EQ(before->opacity(), 1.0) << "the old line fades out";
    EXPECT_DOUBLE_EQ(line->opacity(), 0.0) << "the new line fades in";
    EXPECT_TRUE(act->isVisible()) << "the old control fades out";
    EXPECT_TRUE(check->isVisible());
    QTRY_COMPARE(line->opacity(), 1.0);
    QTRY_VERIFY(!act->isVisible());
    EXPECT_DOUBLE_EQ(before->opacity(), 0.0);
    EXPECT_DOUBLE_EQ(check->opacity(), 1.0);
    EXPECT_EQ(calendarRow(w), row);

    // Both fades run on the snappy preset, or the reduced fade under reduce motion.
    auto* fade = row->findChild<QObject*>("lineFadeIn");
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->property("duration").toInt(),
              kit.tokens.motionDuration(QStringLiteral("snappy"), reduce));
    model().calendarConnected.set(false);
    window->closeWindow();
    settle();
  }
}

// Pressing a connect row's action reaches the model and logs no QML warning.
std::vector<std::string>* qmlWarnings = nullptr;
void recordQmlWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (qmlWarnings && type != QtDebugMsg && type != QtInfoMsg) qmlWarnings->push_back(message.toStdString());
}

TEST_F(OnboardingMotionTest, AConnectRowsActionLogsNoWarning) {
  onConnect(true);
  QQuickItem* row = calendarRow(window->window());
  ASSERT_TRUE(row);
  QQuickItem* act = childNamed(row, "actionControl");
  ASSERT_TRUE(act && act->isVisible());
  std::vector<std::string> warnings;
  qmlWarnings = &warnings;
  const QtMessageHandler previous = qInstallMessageHandler(recordQmlWarning);
  const bool pressed = QMetaObject::invokeMethod(act, "clicked");
  settle();
  qInstallMessageHandler(previous);
  qmlWarnings = nullptr;
  ASSERT_TRUE(pressed);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  window->closeWindow();
  settle();
}

// The error line comes in with the appear transition: a fade from a 0.98 scale, or a fade
// alone under reduce motion; gone, it takes no room and keeps its sentence while it fades.
TEST_F(OnboardingMotionTest, TheErrorLineAppearsAndLeaves) {
  for (bool reduce : {false, true}) {
    SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
    onConnect(reduce);
    auto* w = window->window();
    auto steps = itemsOf(w->contentItem(), "ConnectStep");
    ASSERT_EQ(steps.size(), 1u);
    auto lines = itemsOf(steps.front(), "StepErrorLine");
    ASSERT_EQ(lines.size(), 1u);
    QQuickItem* errorLine = lines.front();
    QQuickItem* content = childNamed(errorLine, "transitionContent");
    QQuickItem* sentence = childNamed(errorLine, "errorSentence");
    ASSERT_TRUE(content && sentence);
    EXPECT_DOUBLE_EQ(errorLine->height(), 0.0) << "no room while absent";
    EXPECT_FALSE(content->isVisible());

    const std::string text = "Calendar isn\u2019t available right now. Try again in a moment.";
    model().connectError.set(text);
    model().changed.emit();
    EXPECT_GT(errorLine->height(), 10.0);
    EXPECT_TRUE(content->isVisible());
    double scale = 0;
    for (QObject* t : content->findChildren<QObject*>()) {
      if (QByteArray(t->metaObject()->className()) == "QQuickScale") scale = t->property("xScale").toDouble();
    }
    EXPECT_LT(content->opacity(), 1.0) << "it fades in";
    if (reduce) {
      EXPECT_DOUBLE_EQ(scale, 1.0) << "no scale under reduce motion";
    } else {
      EXPECT_LT(scale, 1.0) << "it grows from 0.98";
      EXPECT_GE(scale, 0.98);
    }
    QTRY_COMPARE(content->opacity(), 1.0);

    model().connectError.set(std::nullopt);
    model().changed.emit();
    EXPECT_DOUBLE_EQ(errorLine->height(), 0.0) << "the room closes at once";
    EXPECT_TRUE(content->isVisible()) << "it fades out";
    EXPECT_EQ(sentence->property("text").toString().toStdString(), text);
    QTRY_VERIFY(!content->isVisible());
    window->closeWindow();
    settle();
  }
}

// A step leaving the window is the view that was shown, inert while it fades out: none of its
// controls is enabled, shows to the tree or is reached by Tab; come back, it takes keys again.
TEST_F(OnboardingMotionTest, ALeavingStepIsInertWhileItFades) {
  auto* w = window->window();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  settle();
  model().stop();
  model().step.set(Step::welcome);
  refresh();
  const auto stepContent = [&](const QByteArray& type) -> QQuickItem* {
    auto steps = itemsOf(w->contentItem(), type);
    if (steps.size() != 1) return nullptr;
    for (QQuickItem* up = steps.front(); up; up = up->parentItem())
      if (up->objectName() == QLatin1String("stepContent")) return up;
    return nullptr;
  };
  // The first control of the step that Tab can reach.
  const auto firstStop = [](QQuickItem* content) -> QQuickItem* {
    for (QQuickItem* item : itemsOf(content, {}))
      if (item->activeFocusOnTab() && item->isVisible() && item->isEnabled()) return item;
    return nullptr;
  };
  const auto within = [](const QQuickItem* item, const QQuickItem* area) {
    for (const QQuickItem* up = item; up; up = up->parentItem())
      if (up == area) return true;
    return false;
  };
  const QPointer<QQuickItem> content = stepContent("WelcomeStep");
  ASSERT_TRUE(content);
  const QPointer<QQuickItem> view = itemsOf(content, "WelcomeStep").front();
  const QPointer<QQuickItem> button = firstStop(content);
  ASSERT_TRUE(button) << "the welcome step has no stop";
  button->forceActiveFocus(Qt::TabFocusReason);

  model().step.set(Step::connect);
  model().changed.emit();
  ASSERT_TRUE(content && content->isVisible()) << "the welcome step left without a fade";
  EXPECT_TRUE(view && within(view, content)) << "the leaving step is not the view that was shown";
  EXPECT_FALSE(content->isEnabled()) << "the leaving step is enabled";
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->isEnabled()) << "the leaving step's button is enabled";
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button.data());
  ASSERT_TRUE(face);
  EXPECT_TRUE(face->state().invisible) << "the leaving step's button is shown to the tree";
  for (int i = 0; i < 3 && content && content->isVisible(); ++i) {
    QTest::keyClick(w, Qt::Key_Tab);
    EXPECT_FALSE(within(w->activeFocusItem(), content)) << "Tab went into the leaving step";
  }
  QTRY_VERIFY(!content || !content->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !view; }, 5000)) << "the step's view stays once it has left";

  model().step.set(Step::welcome);
  model().changed.emit();
  ASSERT_TRUE(content && content->isVisible());
  EXPECT_TRUE(content->isEnabled()) << "the step shown again is inert";
  EXPECT_TRUE(firstStop(content)) << "the step shown again has no stop";
  window->closeWindow();
  settle();
}

}  // namespace
}  // namespace vorn::ui
