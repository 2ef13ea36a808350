// Clicks on the assembled panel: each reaches the control it is aimed at, and only a click the
// top layer's view does not cover closes that layer.

#include <QImage>
#include <QPointer>
#include <QQmlEngine>

#include "app/composition_root.h"
#include "app/harness/app_harness.h"

namespace vorn::app::testing {
namespace {

using Kind = state::Layer::Kind;

class PanelClicks : public AppTest {};

TEST_F(PanelClicks, TheHomeComesUp) {
  ASSERT_TRUE(app->home());
  if (const char* dir = std::getenv("VORN_RENDER_DIR")) app->window().grabWindow().save(QString::fromUtf8(dir) + "/app_home.png");
  if (std::getenv("VORN_DUMP")) std::fprintf(stderr, "%s", qPrintable(app->tree()));
}

TEST_F(PanelClicks, EachSettingsTabOpensByMouse) {
  app->tap(app->find(QStringLiteral("settingsButton")));
  ASSERT_TRUE(app->waitForTop(Kind::settings));
  for (const char* section : {"notifications", "connections", "general"}) {
    QQuickItem* tabs = app->waitForItem(QStringLiteral("tabs"), app->topLayerArea());
    ASSERT_TRUE(tabs) << app->tree(app->topLayerArea()).toStdString();
    const QString title = QString::fromUtf8(section).left(1).toUpper() + QString::fromUtf8(section).mid(1);
    QQuickItem* tab = app->findText(title, tabs);
    ASSERT_TRUE(tab) << section << "\n" << app->tree(tabs).toStdString();
    app->tap(tab);
    EXPECT_TRUE(app->waitFor([&] { return AppHarness::shown(app->find(QString::fromUtf8(section), app->topLayerArea())); }))
        << section;
    ASSERT_EQ(app->topKind(), Kind::settings) << "the tab " << section << " closed the settings";
    EXPECT_EQ(app->layers().size(), 1u);
  }
}

TEST_F(PanelClicks, APersonRowOpensThePersonsPage) {
  app->tap(app->find(QStringLiteral("contactsButton")));
  ASSERT_TRUE(app->waitForTop(Kind::contacts));
  QQuickItem* row = app->waitForText(QStringLiteral("Theo Brandt"), app->topLayerArea());
  ASSERT_TRUE(row) << app->tree(app->topLayerArea()).toStdString();
  app->tap(row);
  EXPECT_TRUE(app->waitFor([&] { return !app->findType(QStringLiteral("ContactProfileView")).empty(); }));
  EXPECT_EQ(app->topKind(), Kind::contacts) << "the row closed the people list";
}

// The people list opens again after a person was opened from it and the engine has collected
// what the closed list left: the avatars' photo loader the list handed to QML is not taken with it.
TEST_F(PanelClicks, ThePeopleListOpensAgainAfterItsPersonPageAndACollection) {
  app->tap(app->find(QStringLiteral("contactsButton")));
  ASSERT_TRUE(app->waitForTop(Kind::contacts));
  const auto views = app->findType(QStringLiteral("ContactsView"));
  ASSERT_EQ(views.size(), 1u);
  QPointer<QQuickItem> first = views.front();
  QQuickItem* row = app->waitForText(QStringLiteral("Theo Brandt"), app->topLayerArea());
  ASSERT_TRUE(row);
  app->tap(row);
  ASSERT_TRUE(app->waitFor([&] { return !app->findType(QStringLiteral("ContactProfileView")).empty(); }));
  // Back to the list, then closed.
  for (int i = 0; i < 4 && !app->layers().empty(); ++i) {
    app->key(Qt::Key_Escape);
    app->waitFor([&] { return app->layers().empty(); }, 2s);
  }
  ASSERT_TRUE(app->waitForHome());
  ASSERT_TRUE(app->waitFor([&] { return first.isNull(); })) << "the closed list's view was not deleted";
  qmlEngine(&app->window())->collectGarbage();

  app->tap(app->find(QStringLiteral("contactsButton")));
  ASSERT_TRUE(app->waitForTop(Kind::contacts));
  EXPECT_TRUE(app->waitForText(QStringLiteral("Theo Brandt"), app->topLayerArea()));
  const auto shown = app->findType(QStringLiteral("ContactsView"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown.front()->property("outerPhotos").value<QObject*>()) << "the home's photo loader is gone";
}

// "Full conversation" on the card opened from the row titled `title` shows the history in place.
void fullConversationOpensOnTheCard(AppHarness& app, const QString& title) {
  app.tap(app.waitForText(title));
  ASSERT_TRUE(app.waitForTop(Kind::itemCard));
  QQuickItem* toggle = app.waitForText(QStringLiteral("Full conversation"), app.topLayerArea());
  ASSERT_TRUE(toggle) << app.tree(app.topLayerArea()).toStdString();
  app.tap(toggle);
  EXPECT_TRUE(app.waitForText(QStringLiteral("Just the message"), app.topLayerArea()));
  EXPECT_EQ(app.topKind(), Kind::itemCard) << "the toggle closed the card";
}

TEST_F(PanelClicks, FullConversationShowsTheHistoryOnALoopCard) {
  fullConversationOpensOnTheCard(*app, QStringLiteral("Tell Rosa where to ship the frames"));
}

TEST_F(PanelClicks, FullConversationShowsTheHistoryOnAReminderCard) {
  fullConversationOpensOnTheCard(*app, QStringLiteral("Call Nora back"));
}

// "Done" inside a loop card closes the loop and the card; the card's history goes with it without
// a warning, whether its rows were shown or not.
TEST_F(PanelClicks, DoneInsideALoopCardClosesItAndItsHistoryQuietly) {
  struct Case {
    const char* title;
    bool historyShown;
  };
  for (const Case& c : {Case{"Tell Rosa where to ship the frames", true}, Case{"Share the launch outline", false}}) {
    SCOPED_TRACE(c.title);
    app->tap(app->waitForText(QString::fromUtf8(c.title)));
    ASSERT_TRUE(app->waitForTop(Kind::itemCard));
    if (c.historyShown) {
      app->tap(app->waitForText(QStringLiteral("Full conversation"), app->topLayerArea()));
      ASSERT_TRUE(app->waitForText(QStringLiteral("Just the message"), app->topLayerArea()));
      // The history in, which moves the card's actions down as it grows.
      ASSERT_TRUE(app->waitFor([&] { return !app->findType(QStringLiteral("HistoryRow"), app->topLayerArea()).empty(); }))
          << app->tree(app->topLayerArea()).toStdString();
      ASSERT_TRUE(app->waitForStill());
    }
    const auto mark = app->requestMark();
    QQuickItem* done = app->waitForText(QStringLiteral("Done"), app->topLayerArea());
    ASSERT_TRUE(done) << app->tree(app->topLayerArea()).toStdString();
    app->tap(done);
    EXPECT_TRUE(app->waitFor([&] { return !app->requestsSince(mark, "/loops/").empty(); }))
        << "the loop was not closed; the tap: " << app->lastTap().toStdString() << "; "
        << app->panelState().toStdString() << "\n" << app->tree(app->topLayerArea()).toStdString();
    ASSERT_TRUE(app->waitForHome());
    ASSERT_TRUE(app->waitForStill());
    EXPECT_TRUE(app->problems().isEmpty()) << app->problems().join(QLatin1Char('\n')).toStdString();
  }
}

// Beside a sheet is the dimming layer: the click closes the sheet and nothing else.
TEST_F(PanelClicks, AGlassClickWithASheetOpenClosesTheSheetOnly) {
  app->tapText(QStringLiteral("See all"));
  ASSERT_TRUE(app->waitForTop(Kind::listSheet));
  app->tapAt(QPointF(40, 400));
  EXPECT_TRUE(app->waitForHome());
  app->idle(300ms);
  EXPECT_TRUE(app->root().panel()->isOpen()) << "the click also put the panel away";
  EXPECT_TRUE(app->window().isVisible());
}

// A layer fading out takes no click: one aimed at a card coming back into view behind it opens
// that card, as it would a moment later.
TEST_F(PanelClicks, AClickOnTheHomeWhileTheLastLayerFadesOutReachesTheHome) {
  QQuickItem* title = app->waitForText(QStringLiteral("Tell Rosa where to ship the frames"));
  ASSERT_TRUE(title);
  const QPointF card = AppHarness::sceneRect(title).center();
  app->tap(app->find(QStringLiteral("settingsButton")));
  ASSERT_TRUE(app->waitForTop(Kind::settings));
  app->key(Qt::Key_Escape);
  ASSERT_TRUE(app->waitFor([&] { return app->layers().empty(); }));
  ASSERT_FALSE(app->findAll(QStringLiteral("layer")).empty()) << "the settings left before the click";
  app->tapAt(card);
  EXPECT_TRUE(app->waitForTop(Kind::itemCard)) << "the leaving settings took the click";
}

// With nothing open, a click on empty glass reaches the click catcher, which puts the panel away;
// a click on a control does not.
TEST_F(PanelClicks, AGlassClickOnTheHomePutsThePanelAway) {
  app->tap(app->find(QStringLiteral("settingsButton")));
  ASSERT_TRUE(app->waitForTop(Kind::settings));
  app->key(Qt::Key_Escape);
  ASSERT_TRUE(app->waitForHome());
  EXPECT_TRUE(app->root().panel()->isOpen());
  app->tapAt(QPointF(640, 285));
  EXPECT_TRUE(app->waitFor([&] { return !app->root().panel()->isOpen(); }));
}

// Below the calendar's agenda is glass too: a click there puts the panel away.
TEST_F(PanelClicks, AClickBelowTheAgendaIsAClickOnTheGlass) {
  QQuickItem* last = app->waitForText(QStringLiteral("Dinner with Nora"));
  ASSERT_TRUE(last);
  const QRectF row = AppHarness::sceneRect(last);
  app->tapAt(QPointF(row.left() + 10, row.bottom() + 60));
  EXPECT_TRUE(app->waitFor([&] { return !app->root().panel()->isOpen(); })) << "the agenda took the click";
}

}  // namespace
}  // namespace vorn::app::testing
