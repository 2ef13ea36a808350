// The panel's home drawn on an X server (run under xvfb-run) on the sample service at 1440 x 900
// into PNGs in the folder named by VORN_RENDER_DIR: with the today side and without, a list
// sheet over the home, a reminder card above that sheet, the tour's first step, the conversation,
// a loop card, the report sheet and the release notes.

#include <QGuiApplication>
#include <QQmlAbstractUrlInterceptor>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "design/type_scale.h"
#include "state/reminders/reminders_store.h"
#include "ui/design/design_context.h"
#include "state/root/toast_queue.h"
#include "state/status/status_store.h"
#include "ui/design/design_environment.h"
#include "ui/home/home_world.h"
#include "ui/support/render_sheet.h"
#include "ui/support/window_rest.h"
#include "vorn_qml_plugins.h"

namespace vorn::ui::testing {
namespace {

QImage shoot(QQuickWindow& window, HomeWorld& world) {
  world.executor.runUntilIdle();
  EXPECT_TRUE(waitForRest(window));
  world.executor.runUntilIdle();
  EXPECT_TRUE(waitForRest(window));
  return window.grabWindow();
}

// Every item under root (the visual tree) with that object name.
void collect(QQuickItem* root, const QString& name, std::vector<QQuickItem*>& out) {
  if (root->objectName() == name) out.push_back(root);
  for (auto* child : root->childItems()) collect(child, name, out);
}

std::vector<QQuickItem*> itemsNamed(QQuickWindow& window, const QString& name) {
  std::vector<QQuickItem*> out;
  collect(window.contentItem(), name, out);
  return out;
}

// The home in a 1440 × 900 window, reduce motion as given, with `extra` QML inside the window
// (`window.entry` and `window.reduce` are in scope there), made with no event run after it;
// null when it does not load.
std::unique_ptr<QQuickWindow> madeHome(QQmlEngine& engine, HomeWorld& world, bool reduce, const QByteArray& extra = {}) {
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  auto& component = *new QQmlComponent(&engine, &engine);  // lives as long as the engine
  component.setData(QByteArray(R"(
      import QtQuick
      import Vorn.Design
      import Vorn.Home
      Window {
        id: window
        required property HomeEntry entry
        required property bool reduce
        width: 1440; height: 900; visible: true; color: "#15161b"
        HomeView { anchors.fill: parent; entry: window.entry; DesignEnvironment.reduceMotionOverride: window.reduce }
      )") + extra + "}",
                    QUrl(QStringLiteral("qrc:/test/MotionHome.qml")));
  EXPECT_EQ(component.status(), QQmlComponent::Ready) << component.errorString().toStdString();
  return std::unique_ptr<QQuickWindow>(qobject_cast<QQuickWindow*>(component.createWithInitialProperties(
      {{QStringLiteral("entry"), QVariant::fromValue(world.entry)}, {QStringLiteral("reduce"), reduce}})));
}

// The same home, once its window is shown.
std::unique_ptr<QQuickWindow> motionHome(QQmlEngine& engine, HomeWorld& world, bool reduce, const QByteArray& extra = {}) {
  std::unique_ptr<QQuickWindow> window = madeHome(engine, world, reduce, extra);
  if (window) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  return window;
}

// Whether the window holds exactly one layer slot of that name, the active one, once the home has
// published its layers and the ones before have left with their transition.
bool onlyOne(QQuickWindow& window, HomeWorld& world, const char* name) {
  return QTest::qWaitFor(
      [&] {
        world.executor.runUntilIdle();
        const auto slots = itemsNamed(window, QString::fromUtf8(name));
        return slots.size() == 1u && slots.front()->property("active").toBool();
      },
      5000);
}

int visibleLayers(QQuickWindow& window) {
  int count = 0;
  for (auto* item : itemsNamed(window, QStringLiteral("layer")))
    if (item->isVisible()) ++count;
  return count;
}

TEST(HomeRenderTest, HomeOnTheSampleServiceWithItsLayers) {
  ASSERT_FALSE(renderPath("home.png").isEmpty()) << "VORN_RENDER_DIR is not set";
  HomeWorld world;
  world.navigator().panelDidShow();
  world.settle();

  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQmlComponent component(&engine);
  component.setData(R"(
    import QtQuick
    import Vorn.Home
    Window {
      id: window
      required property HomeEntry entry
      width: 1440; height: 900; visible: true; color: "#15161b"
      HomeView { anchors.fill: parent; entry: window.entry }
    })",
                    QUrl(QStringLiteral("qrc:/test/HomeRender.qml")));
  ASSERT_EQ(component.status(), QQmlComponent::Ready) << component.errorString().toStdString();
  std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(
      component.createWithInitialProperties({{QStringLiteral("entry"), QVariant::fromValue(world.entry)}})));
  ASSERT_TRUE(window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

  const QImage today = shoot(*window, world);
  ASSERT_TRUE(world.home->showsToday());
  const auto calendarColumn = itemsNamed(*window, QStringLiteral("calendarColumn"));
  ASSERT_EQ(calendarColumn.size(), 1u);
  EXPECT_FALSE(calendarColumn.front()->childItems().isEmpty());
  ASSERT_TRUE(today.save(renderPath("home.png"), "PNG"));

  world.home->toggleToday();
  const QImage hidden = shoot(*window, world);
  EXPECT_FALSE(world.home->showsToday());
  EXPECT_NE(today, hidden);
  ASSERT_TRUE(hidden.save(renderPath("home_today_hidden.png"), "PNG"));
  world.home->toggleToday();

  world.navigator().show(state::Layer::listSheet(state::ListKind::upToYou));
  const QImage sheet = shoot(*window, world);
  EXPECT_EQ(visibleLayers(*window), 1);
  ASSERT_TRUE(sheet.save(renderPath("home_list_sheet.png"), "PNG"));

  const auto groups = world.home->sources().reminders->shown();
  std::string reminder;
  for (const auto* group : {&groups.now, &groups.today, &groups.soon, &groups.later})
    if (reminder.empty() && !group->empty()) reminder = group->front().id;
  ASSERT_FALSE(reminder.empty());
  world.navigator().show(state::Layer::itemCard(state::ItemRef::reminder(reminder), state::CardIntent::view));
  const QImage card = shoot(*window, world);
  EXPECT_EQ(visibleLayers(*window), 2);
  ASSERT_TRUE(card.save(renderPath("home_card_over_sheet.png"), "PNG"));

  // A click on the dimming layer closes the card alone.
  QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 450));
  world.executor.runUntilIdle();
  EXPECT_EQ(world.navigator().layers->size(), 1u);

  // The tour's first step: the parts it points at report their frames in the home's space.
  world.navigator().goHome();
  world.home->guide().start();
  const QImage tour = shoot(*window, world);
  ASSERT_TRUE(tour.save(renderPath("home_tour_first_step.png"), "PNG"));
  ASSERT_EQ(itemsNamed(*window, QStringLiteral("guideShade")).size(), 1u);
  EXPECT_TRUE(itemsNamed(*window, QStringLiteral("guideShade")).front()->isVisible());
  // One board: the marks the home sets report to the tour's entry.
  EXPECT_EQ(world.view().guideBoard(), world.entry->guide()->board());
  const auto wanted = world.view().anchors().wanted.get();
  ASSERT_FALSE(wanted.empty());
  for (auto target : wanted) {
    const auto& frames = world.view().anchors().frames.get();
    const auto found = frames.find(target);
    ASSERT_NE(found, frames.end()) << state::guideTargetName(target);
    EXPECT_GT(found->second.width, 0) << state::guideTargetName(target);
  }
  // Every later step finds what it points at: the first loop's card and controls, the loop's
  // full card and its parts, the corner buttons.
  for (int step = 1; step < 9; ++step) {
    world.home->guide().forward();
    (void)shoot(*window, world);
    for (auto target : world.view().anchors().wanted.get()) {
      const auto& frames = world.view().anchors().frames.get();
      const auto found = frames.find(target);
      EXPECT_NE(found, frames.end()) << "step " << step << ": " << state::guideTargetName(target);
    }
  }
  world.home->guide().escape();
  world.executor.runUntilIdle();
  world.navigator().goHome();

  // The conversation's columns: calendar and agenda beside the pane with its composer.
  // An answer that carries a loop: its row is the item cards' compact row.
  world.navigator().goHome();
  world.home->conversation().ask("What does Maya want?", std::nullopt);
  for (int i = 0; i < 10; ++i) world.settle();
  if (!world.view().conversationOpen()) world.view().toggleConversation();
  const QImage chat = shoot(*window, world);
  std::vector<QQuickItem*> compactRows;
  collect(window->contentItem(), QStringLiteral("compactItemRow"), compactRows);
  EXPECT_FALSE(compactRows.empty());
  EXPECT_TRUE(world.view().conversationOpen());
  ASSERT_EQ(itemsNamed(*window, QStringLiteral("composer")).size(), 1u);
  ASSERT_EQ(itemsNamed(*window, QStringLiteral("conversationView")).size(), 1u);
  EXPECT_FALSE(itemsNamed(*window, QStringLiteral("conversationView")).front()->childItems().isEmpty());
  ASSERT_TRUE(chat.save(renderPath("home_conversation.png"), "PNG"));
  // A toast while the conversation is open stands above its composer, never over it.
  world.home->sources().toasts->show(state::ToastQueue::Tone::done, "Saved");
  world.settle();
  QMetaObject::invokeMethod(itemsNamed(*window, QStringLiteral("toastList")).front(), "forceLayout");
  ASSERT_TRUE(QTest::qWaitFor([&] { return itemsNamed(*window, QStringLiteral("toast")).size() == 1u; }, 5000));
  QQuickItem* shownToast = itemsNamed(*window, QStringLiteral("toast")).front();
  QQuickItem* composer = itemsNamed(*window, QStringLiteral("composer")).front();
  const QRectF toastRect = shownToast->mapRectToScene(QRectF(0, 0, shownToast->width(), shownToast->height()));
  const QRectF composerRect = composer->mapRectToScene(QRectF(0, 0, composer->width(), composer->height()));
  EXPECT_LE(toastRect.bottom(), composerRect.top()) << "the toast covers the composer";
  ASSERT_TRUE(shoot(*window, world).save(renderPath("home_conversation_toast.png"), "PNG"));
  world.home->sources().toasts->dismiss(world.home->sources().toasts->current.get().value().id);
  world.settle();
  world.view().toggleConversation();

  // A loop's card, then its report sheet, each in its layer.
  world.navigator().goHome();
  const auto& loopsNow = world.home->sources().items->all.get();
  ASSERT_FALSE(loopsNow.empty());
  const std::string loop = loopsNow.front().id;
  world.navigator().show(state::Layer::itemCard(state::ItemRef::loop(loop), state::CardIntent::view));
  ASSERT_TRUE(onlyOne(*window, world, "loopCardSlot"));
  const QImage loopCard = shoot(*window, world);
  auto* cardSlot = itemsNamed(*window, QStringLiteral("loopCardSlot")).front();
  EXPECT_FALSE(cardSlot->childItems().isEmpty());
  EXPECT_GT(cardSlot->height(), 100);
  ASSERT_TRUE(loopCard.save(renderPath("home_loop_card.png"), "PNG"));
  world.navigator().goHome();
  world.navigator().show(state::Layer::report(state::ItemRef::loop(loop)));
  ASSERT_TRUE(onlyOne(*window, world, "reportSlot"));
  const QImage report = shoot(*window, world);
  EXPECT_FALSE(itemsNamed(*window, QStringLiteral("reportSlot")).front()->childItems().isEmpty());
  ASSERT_TRUE(report.save(renderPath("home_report.png"), "PNG"));

  // Settings in its layer, 660 high, then the feedback sheet and the add-account dialog.
  world.navigator().goHome();
  world.navigator().show(state::Layer::settings(state::SettingsSection::general));
  ASSERT_TRUE(onlyOne(*window, world, "settingsSlot"));
  const QImage settings = shoot(*window, world);
  auto* settingsSlot = itemsNamed(*window, QStringLiteral("settingsSlot")).front();
  EXPECT_FALSE(settingsSlot->childItems().isEmpty());
  EXPECT_EQ(settingsSlot->height(), 660);
  ASSERT_TRUE(settings.save(renderPath("home_settings.png"), "PNG"));
  world.navigator().goHome();
  world.navigator().show(state::Layer::feedback());
  ASSERT_TRUE(onlyOne(*window, world, "feedbackSlot"));
  const QImage feedbackSheet = shoot(*window, world);
  EXPECT_FALSE(itemsNamed(*window, QStringLiteral("feedbackSlot")).front()->childItems().isEmpty());
  world.navigator().goHome();
  world.navigator().show(state::Layer::addAccount(state::AddAccount::choose));
  ASSERT_TRUE(onlyOne(*window, world, "addAccountSlot"));
  const QImage addAccount = shoot(*window, world);
  EXPECT_FALSE(itemsNamed(*window, QStringLiteral("addAccountSlot")).front()->childItems().isEmpty());
  ASSERT_TRUE(sideBySide({feedbackSheet, addAccount}).save(renderPath("home_feedback_add_account.png"), "PNG"));

  // The confirm-Google sheet over the bare home, above its own dimming layer.
  world.navigator().goHome();
  auto* status = world.home->sources().status;
  ASSERT_TRUE(status);
  api::ObservabilityConsent consent = status->consent.get().value_or(api::ObservabilityConsent{});
  consent.authenticated = true;
  consent.confirmGoogleRequired = true;
  status->consent = consent;
  const QImage confirm = shoot(*window, world);
  EXPECT_TRUE(world.view().confirmSheetUp());
  ASSERT_EQ(itemsNamed(*window, QStringLiteral("confirmGoogleSheet")).size(), 1u);
  EXPECT_TRUE(itemsNamed(*window, QStringLiteral("confirmGoogleSheet")).front()->isVisible());
  ASSERT_TRUE(confirm.save(renderPath("home_confirm_google.png"), "PNG"));

  window.reset();
  world.executor.runUntilIdle();
}

// The home's parts come and go with their fades: a part that leaves stays (and keeps its view)
// until its fade has run. A toast comes in with the appear transition, which under reduce
// motion is a plain fade: its scale stands still.
// What the home does not show is not made when it opens: the conversation's columns until the
// conversation first opens (then kept), the confirmation sheet and the tour's dialogs until they
// come, the tips' shadows until a tip shows.
TEST(HomeRenderTest, TheHomeMakesOnlyWhatItShows) {
  HomeWorld world;
  world.navigator().panelDidShow();
  world.settle();
  QQmlEngine engine;
  auto window = motionHome(engine, world, false);
  ASSERT_TRUE(window);
  (void)shoot(*window, world);

  auto loaded = [&](const char* slot) {
    const auto slots = itemsNamed(*window, QString::fromUtf8(slot));
    return slots.size() == 1u && slots.front()->property("item").value<QObject*>() != nullptr;
  };
  // The home's own ask bar is made; the composer, the same bar's other place, is not.
  EXPECT_TRUE(loaded("homeAskBar"));
  for (const char* slot : {"conversationView", "composer"}) EXPECT_FALSE(loaded(slot)) << slot;
  for (const char* name : {"confirmGoogleSheet", "openingDialog", "closingDialog"})
    EXPECT_TRUE(itemsNamed(*window, QString::fromUtf8(name)).empty()) << name;
  const auto tipSurfaces = itemsNamed(*window, QStringLiteral("tipSurface"));
  ASSERT_EQ(tipSurfaces.size(), 2u);
  for (auto* surface : tipSurfaces) EXPECT_FALSE(surface->property("layer").value<QObject*>()->property("enabled").toBool());

  world.view().toggleConversation();
  (void)shoot(*window, world);
  ASSERT_TRUE(world.view().conversationOpen());
  for (const char* slot : {"conversationView", "composer"}) EXPECT_TRUE(loaded(slot)) << slot;
  world.view().toggleConversation();
  (void)shoot(*window, world);
  ASSERT_FALSE(world.view().conversationOpen());
  EXPECT_TRUE(loaded("conversationView")) << "closing the conversation keeps its view";
}

// Notes every QML file and module directory file the engine reads.
class ReadFiles : public QQmlAbstractUrlInterceptor {
 public:
  QUrl intercept(const QUrl& url, DataType type) override {
    if (type == QmlFile || type == QmldirFile) files.push_back(url.toString());
    return url;
  }
  bool read(const char* file) const {
    return std::any_of(files.begin(), files.end(), [&](const QString& f) { return f.endsWith(QString::fromUtf8(file)); });
  }
  std::vector<QString> files;
};

// The home's start reads none of the layer views' files (nor the feature views in them) nor the
// conversation's view (each is read when it is first shown), nor a Qt Quick Controls style.
TEST(HomeRenderTest, ALayerOrConversationViewsFileIsReadWhenFirstShown) {
  HomeWorld world;
  world.navigator().panelDidShow();
  world.settle();
  ReadFiles reads;  // outlives the engine
  QQmlEngine engine;
  engine.addUrlInterceptor(&reads);
  auto window = motionHome(engine, world, false);
  ASSERT_TRUE(window);
  (void)shoot(*window, world);
  ASSERT_TRUE(reads.read("/Vorn/Home/HomeView.qml"));
  ASSERT_TRUE(reads.read("/Vorn/Home/LayerHost.qml"));
  const char* layerViews[] = {"/Vorn/Settings/SettingsView.qml", "/Vorn/Settings/FeedbackSheet.qml",
                              "/Vorn/Settings/AddAccountView.qml", "/Vorn/Contacts/ContactsView.qml",
                              "/Vorn/Items/ItemsListSheet.qml", "/Vorn/Items/ItemCardView.qml", "/Vorn/Items/ReportSheet.qml",
                              "/Vorn/Reminders/RemindersListSheet.qml", "/Vorn/Reminders/ReminderCardView.qml",
                              "/Vorn/Calendar/MeetingCardView.qml", "/Vorn/History/PictureViewer.qml",
                              "/Vorn/WhatsNew/WhatsNewDialog.qml", "/Vorn/Conversation/ConversationView.qml"};
  for (const char* file : layerViews) EXPECT_FALSE(reads.read(file)) << file << " read with the home";
  // Nor a Qt Quick Controls style: the views take their scroll bars from the templates.
  for (const auto& file : reads.files) EXPECT_FALSE(file.contains(QStringLiteral("/QtQuick/Controls/"))) << file.toStdString();

  world.navigator().show(state::Layer::settings(state::SettingsSection::general));
  ASSERT_TRUE(onlyOne(*window, world, "settingsSlot"));
  (void)shoot(*window, world);
  EXPECT_TRUE(reads.read("/Vorn/Settings/SettingsView.qml"));
  EXPECT_FALSE(itemsNamed(*window, QStringLiteral("settingsSlot")).front()->childItems().isEmpty());
  EXPECT_FALSE(reads.read("/Vorn/Contacts/ContactsView.qml")) << "opening settings read the people list";

  world.navigator().goHome();
  world.view().toggleConversation();
  (void)shoot(*window, world);
  ASSERT_TRUE(world.view().conversationOpen());
  EXPECT_TRUE(reads.read("/Vorn/Conversation/ConversationView.qml"));
  const auto slots = itemsNamed(*window, QStringLiteral("conversationView"));
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_TRUE(slots.front()->property("item").value<QObject*>());
}

TEST(HomeRenderTest, ThePartsOfTheHomeFadeAndToastsComeInWithTheirTransition) {
  for (const bool reduce : {false, true}) {
    SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
    HomeWorld world;
    world.navigator().panelDidShow();
    world.settle();
    QQmlEngine engine;
    auto window = motionHome(engine, world, reduce);
    ASSERT_TRUE(window);
    (void)shoot(*window, world);

    // The today side: hidden, the calendar stays while it fades, then goes with its view.
    auto named = [&](const char* name) {
      const auto items = itemsNamed(*window, QString::fromUtf8(name));
      return items.size() == 1 ? items.front() : nullptr;
    };
    auto* calendar = named("calendarFade");
    ASSERT_TRUE(calendar);
    auto* calendarContent = calendar->findChild<QQuickItem*>(QStringLiteral("fadingContent"));
    ASSERT_TRUE(calendarContent);
    ASSERT_TRUE(calendar->property("present").toBool());
    world.home->toggleToday();
    world.executor.runUntilIdle();
    ASSERT_FALSE(world.home->showsToday());
    EXPECT_TRUE(calendar->property("present").toBool()) << "still there while it fades";
    EXPECT_TRUE(calendarContent->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !calendar->property("present").toBool(); }, 5000));
    EXPECT_FALSE(calendarContent->isVisible());
    EXPECT_EQ(calendarContent->opacity(), 0);
    world.home->toggleToday();
    world.executor.runUntilIdle();
    EXPECT_TRUE(calendar->property("present").toBool()) << "back at once, fading in";
    EXPECT_TRUE(QTest::qWaitFor([&] { return calendarContent->opacity() == 1; }, 5000));

    // The conversation: the star field and the home's columns fade out, the chat columns in.
    auto* stars = named("starFieldFade");
    auto* chat = named("chatColumnsFade");
    ASSERT_TRUE(stars && chat);
    world.view().toggleConversation();
    world.executor.runUntilIdle();
    ASSERT_TRUE(world.view().conversationOpen());
    EXPECT_TRUE(stars->property("present").toBool()) << "the star field fades out";
    EXPECT_TRUE(chat->property("present").toBool());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !stars->property("present").toBool(); }, 5000));
    world.view().toggleConversation();
    world.executor.runUntilIdle();
    EXPECT_TRUE(stars->property("present").toBool());
    EXPECT_TRUE(chat->property("present").toBool()) << "the chat columns fade out";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chat->property("present").toBool(); }, 5000));

    // A toast: it grows from 98 % as it fades in, or only fades under reduce motion. A toast
    // with another id replaces it; the old one leaves with its transition.
    auto* toasts = world.home->sources().toasts;
    ASSERT_TRUE(toasts);
    toasts->show(state::ToastQueue::Tone::done, "Saved");
    world.executor.runUntilIdle();
    auto* list = named("toastList");
    ASSERT_TRUE(list);
    QMetaObject::invokeMethod(list, "forceLayout");  // the toast's view is made now, its transition starts
    QQuickItem* toast = named("toast");
    ASSERT_TRUE(toast);
    EXPECT_LT(toast->opacity(), 1) << "it fades in";
    if (reduce) {
      EXPECT_EQ(toast->scale(), 1) << "the scale stands still";
    } else {
      EXPECT_NE(toast->scale(), 1) << "it grows in";
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return toast->opacity() == 1 && toast->scale() == 1; }, 5000));
    EXPECT_FALSE(toast->property("holdsSend").toBool());
    EXPECT_EQ(toast->property("holdDuration").toDouble(), 3.0);

    toasts->show(state::ToastQueue::Tone::info, "Another");
    world.executor.runUntilIdle();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          const auto shown = itemsNamed(*window, QStringLiteral("toast"));
          return shown.size() == 1u && shown.front()->property("message").toString() == QStringLiteral("Another");
        },
        5000))
        << "the old toast leaves and the new one stays";
    window.reset();
    world.executor.runUntilIdle();
  }
}

// A part of the home that starts hidden is not drawn from the start: the chat columns of a closed
// conversation (an empty tinted pane) do not fade out over the panel's first frames. Checked
// before any event runs, so a fade the start set going is still under way. Opened later, they
// still fade in.
TEST(HomeRenderTest, APartThatStartsHiddenIsNotDrawnFromTheStart) {
  for (const bool reduce : {false, true}) {
    SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
    HomeWorld world;
    world.navigator().panelDidShow();
    world.settle();
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window = madeHome(engine, world, reduce);
    ASSERT_TRUE(window);
    const auto chats = itemsNamed(*window, QStringLiteral("chatColumnsFade"));
    ASSERT_EQ(chats.size(), 1u);
    QQuickItem* chat = chats.front();
    auto* content = chat->findChild<QQuickItem*>(QStringLiteral("fadingContent"));
    ASSERT_TRUE(content);
    ASSERT_FALSE(world.view().conversationOpen());
    EXPECT_FALSE(chat->property("present").toBool()) << "the closed conversation's columns are drawn at the start";
    EXPECT_FALSE(content->isVisible());
    EXPECT_EQ(content->opacity(), 0);
    // The parts that start shown are drawn whole at once.
    const auto columns = itemsNamed(*window, QStringLiteral("homeColumnsFade"));
    ASSERT_EQ(columns.size(), 1u);
    auto* shown = columns.front()->findChild<QQuickItem*>(QStringLiteral("fadingContent"));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->opacity(), 1);

    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    world.view().toggleConversation();
    world.executor.runUntilIdle();
    ASSERT_TRUE(world.view().conversationOpen());
    EXPECT_TRUE(chat->property("present").toBool());
    EXPECT_LT(content->opacity(), 1) << "opened, the chat columns fade in";
    EXPECT_TRUE(QTest::qWaitFor([&] { return content->opacity() == 1; }, 5000));
    window.reset();
    world.executor.runUntilIdle();
  }
}

// One minute clock at the home's root: every view under it reads the same published minute,
// which moves on the minute while the panel is shown and stands still while it is not.
TEST(HomeRenderTest, EveryRelativeTimeOfTheHomeReadsOneMinuteThatPausesOffScreen) {
  HomeWorld world;
  world.navigator().panelDidShow();
  world.settle();
  QQmlEngine engine;
  auto window = motionHome(engine, world, true);
  ASSERT_TRUE(window);
  (void)shoot(*window, world);
  const auto columns = itemsNamed(*window, QStringLiteral("loopsColumn"));
  ASSERT_EQ(columns.size(), 1u);
  auto* home = itemsNamed(*window, QStringLiteral("homeView")).front();
  auto minuteOf = [](QQuickItem* item) { return ui::DesignEnvironmentAttached::of(item)->minute(); };
  const QVariant first = minuteOf(columns.front());
  ASSERT_TRUE(first.isValid()) << "the column reads the home's minute";
  EXPECT_EQ(first, minuteOf(home));

  world.clock.advance(std::chrono::seconds(60));
  world.executor.runUntilIdle();
  const QVariant next = minuteOf(columns.front());
  EXPECT_EQ(next.toDateTime().toSecsSinceEpoch() - first.toDateTime().toSecsSinceEpoch(), 60);

  world.navigator().panelDidHide();
  world.executor.runUntilIdle();
  const QVariant hidden = minuteOf(columns.front());
  world.clock.advance(std::chrono::seconds(180));
  world.executor.runUntilIdle();
  EXPECT_EQ(minuteOf(columns.front()), hidden) << "off screen the minute stands still";
}

// A change of the status line brings the new line in on the snappy preset: it grows from 98 %
// as it fades in, or only fades under reduce motion. The corner bar's conversation button
// takes its new face on the quick preset, or the reduced one. An inactive toast host keeps
// its toast on screen with its buttons off.
TEST(HomeRenderTest, TheStatusLineAndTheCornerBarAnimateTheirChanges) {
  for (const bool reduce : {false, true}) {
    SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
    HomeWorld world;
    world.navigator().panelDidShow();
    world.settle();
    QQmlEngine engine;
    auto window = motionHome(engine, world, reduce, R"(
        ToastHost {
          objectName: "quietHost"
          width: 400; height: 200
          view: window.entry.view
          isActive: false
          DesignEnvironment.reduceMotionOverride: window.reduce
        }
      )");
    ASSERT_TRUE(window);
    auto named = [&](const char* name) {
      const auto items = itemsNamed(*window, QString::fromUtf8(name));
      return items.empty() ? nullptr : items.front();
    };

    auto* status = world.home->sources().status;
    ASSERT_TRUE(status);
    status->everAnswered() = true;
    status->serviceDown() = true;
    world.executor.runUntilIdle();
    ASSERT_TRUE(world.view().statusShown());
    QQuickItem* line = named("statusLine");
    ASSERT_TRUE(line);
    EXPECT_TRUE(QTest::qWaitFor([&] { return line->opacity() == 1 && line->scale() == 1; }, 5000));
    const QString down = world.view().statusText();

    // The pointer on the mascot while the assistant works: its activity takes the line's place.
    status->startThinking("Reading your chats");
    world.home->isHoveringZuduvi = true;
    world.executor.runUntilIdle();
    ASSERT_NE(world.view().statusText(), down);
    EXPECT_LT(line->opacity(), 1) << "the new line fades in";
    if (reduce) {
      EXPECT_EQ(line->scale(), 1) << "the scale stands still";
    } else {
      EXPECT_LT(line->scale(), 1) << "it grows in";
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return line->opacity() == 1 && line->scale() == 1; }, 5000));
    (void)shoot(*window, world).save(renderPath(reduce ? "home_status_thinking_reduced.png" : "home_status_thinking.png"),
                                     "PNG");
    // The pointer leaves: the service's line comes back, animated the same way.
    world.home->isHoveringZuduvi = false;
    world.executor.runUntilIdle();
    EXPECT_EQ(world.view().statusText(), down);
    EXPECT_LT(line->opacity(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return line->opacity() == 1 && line->scale() == 1; }, 5000));

    // The conversation opens: the corner bar's first button takes its new face.
    QQuickItem* button = named("conversationButton");
    auto* turn = window->findChild<QObject*>(QStringLiteral("cornerBarTurn"));
    ASSERT_TRUE(button && turn);
    EXPECT_EQ(button->opacity(), 1);
    EXPECT_FALSE(turn->property("running").toBool()) << "the face it starts with does not come in again";
    world.view().toggleConversation();
    world.executor.runUntilIdle();
    ASSERT_TRUE(world.view().conversationOpen());
    EXPECT_TRUE(turn->property("running").toBool());
    EXPECT_EQ(turn->property("duration").toInt(), reduce ? 180 : 160);
    EXPECT_LT(button->opacity(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->opacity() == 1; }, 5000));
    world.view().toggleConversation();
    world.executor.runUntilIdle();
    EXPECT_TRUE(turn->property("running").toBool()) << "closing animates too";
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->opacity() == 1; }, 5000));

    // A toast on both hosts: the home's is live, the inactive one shows it with its buttons off.
    world.home->sources().toasts->show(state::ToastQueue::Tone::done, "Saved");
    world.executor.runUntilIdle();
    for (auto* list : itemsNamed(*window, QStringLiteral("toastList"))) QMetaObject::invokeMethod(list, "forceLayout");
    auto* quiet = named("quietHost");
    ASSERT_TRUE(quiet);
    const auto toasts = itemsNamed(*window, QStringLiteral("toast"));
    ASSERT_EQ(toasts.size(), 2u);
    for (auto* toast : toasts) {
      const bool inQuiet = quiet->isAncestorOf(toast);
      EXPECT_TRUE(toast->isVisible());
      EXPECT_EQ(toast->isEnabled(), !inQuiet) << (inQuiet ? "inactive host" : "the home's host");
    }
    window.reset();
    world.executor.runUntilIdle();
  }
}

// The number switch is its capsule as drawn: 44 pt tall on glass of the same capsule, its faces
// (28 pt), title (at most 170 pt, in the body's emphasis) and 10 pt semibold chevron 8 pt apart,
// inset 8 pt on the leading side and 14 on the trailing; lifted it grows to 102 %, and under
// reduce motion it keeps its size.
TEST(HomeRenderTest, TheNumberSwitchIsItsCapsuleAsDrawn) {
  for (const bool reduce : {false, true}) {
    SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
    HomeWorld world;
    world.navigator().panelDidShow();
    world.settle();
    QQmlEngine engine;
    auto window = motionHome(engine, world, reduce);
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitForRest(*window));
    const auto switches = itemsNamed(*window, QStringLiteral("sourceSwitch"));
    ASSERT_EQ(switches.size(), 1u);
    QQuickItem* capsule = switches.front();
    QQuickItem* glass = nullptr;
    QQuickItem* row = nullptr;
    for (QQuickItem* c : capsule->childItems()) {
      if (QByteArray(c->metaObject()->className()).startsWith("GlassSurface")) glass = c;
      if (c->property("spacing").isValid() && c->childItems().size() >= 3) row = c;
    }
    ASSERT_TRUE(glass && row);
    EXPECT_DOUBLE_EQ(capsule->height(), 44);
    EXPECT_DOUBLE_EQ(glass->width(), capsule->width());
    EXPECT_DOUBLE_EQ(glass->height(), 44);
    EXPECT_DOUBLE_EQ(glass->property("radius").toDouble(), 22) << "a capsule";
    EXPECT_DOUBLE_EQ(row->x(), 8);
    EXPECT_DOUBLE_EQ(capsule->width(), row->width() + 8 + 14);
    EXPECT_NEAR(row->y() + row->height() / 2, 22, 0.5) << "centred";
    const auto parts = row->childItems();
    ASSERT_EQ(parts.size(), 3u);
    QQuickItem* faces = parts[0];
    QQuickItem* title = parts[1];
    QQuickItem* chevron = parts[2];
    EXPECT_DOUBLE_EQ(faces->property("size").toDouble(), 28);
    EXPECT_LE(title->width(), 170);
    EXPECT_EQ(title->property("font").value<QFont>(), toQFont(design::VornFont::bodyEmphasis));
    EXPECT_DOUBLE_EQ(chevron->property("size").toDouble(), 10);
    EXPECT_EQ(chevron->property("weight").toString(), QStringLiteral("semibold"));
    EXPECT_NEAR(title->x() - (faces->x() + faces->width()), 8, 0.5);
    EXPECT_NEAR(chevron->x() - (title->x() + title->width()), 8, 0.5);

    EXPECT_DOUBLE_EQ(capsule->scale(), 1);
    DesignEnvironmentAttached::of(capsule)->setForceHover(true);
    ASSERT_TRUE(capsule->property("lifted").toBool());
    ASSERT_TRUE(waitForRest(*window));
    EXPECT_DOUBLE_EQ(capsule->scale(), reduce ? 1 : 1.02);
    DesignEnvironmentAttached::of(capsule)->setForceHover(false);
    ASSERT_TRUE(waitForRest(*window));
    EXPECT_DOUBLE_EQ(capsule->scale(), 1);
    window.reset();
    world.executor.runUntilIdle();
  }
}

TEST(HomeRenderTest, TheReleaseNotesOfAnUpdateOverTheHome) {
  auto stored = [](platform::UserDefaults& defaults) {
    defaults.set(state::WhatsNewModel::seenKey, std::string("2.8.7"));
    defaults.set(state::GuideModel::answerKey, std::string("declined"));
  };
  HomeWorld world(/*live=*/true, std::string("2.9.9"), stored);
  world.navigator().panelDidShow();
  world.settle();
  ASSERT_EQ(world.navigator().top(), state::Layer::whatsNew());

  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQmlComponent component(&engine);
  component.setData(R"(
    import QtQuick
    import Vorn.Home
    Window {
      id: window
      required property HomeEntry entry
      width: 1440; height: 900; visible: true; color: "#15161b"
      HomeView { anchors.fill: parent; entry: window.entry }
    })",
                    QUrl(QStringLiteral("qrc:/test/HomeWhatsNew.qml")));
  ASSERT_EQ(component.status(), QQmlComponent::Ready) << component.errorString().toStdString();
  std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(
      component.createWithInitialProperties({{QStringLiteral("entry"), QVariant::fromValue(world.entry)}})));
  ASSERT_TRUE(window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const QImage notes = shoot(*window, world);
  const auto slot = itemsNamed(*window, QStringLiteral("whatsNewSlot"));
  ASSERT_EQ(slot.size(), 1u);
  EXPECT_EQ(slot.front()->width(), 520);
  EXPECT_GT(slot.front()->height(), 200);
  ASSERT_TRUE(notes.save(renderPath("home_whatsnew.png"), "PNG"));

  window.reset();
  world.executor.runUntilIdle();
}

}  // namespace
}  // namespace vorn::ui::testing
