// Long use of the assembled panel: seeded random rounds of opening and closing its layers by
// mouse and key, each back at the home, with no warning and nothing freed still in use (the
// sanitized build runs it too).

#include <QElapsedTimer>
#include <QPointer>

#include <cstdlib>
#include <random>

#include "app/harness/app_harness.h"
#include "surfaces/shell/menu_bar.h"

namespace vorn::app::testing {
namespace {

using Kind = state::Layer::Kind;

class PanelSoak : public AppTest {
 protected:
  // Escape until the home is back, one thing at a time (an Escape that leaves the layers as they
  // were closed a page or a menu in the top one).
  void backHome() {
    for (int i = 0; i < 8 && !app->layers().empty(); ++i) {
      const auto before = app->layers().size();
      app->key(Qt::Key_Escape);
      app->waitFor([&] { return app->layers().size() < before; }, 2s);
    }
    ASSERT_TRUE(app->waitForHome()) << "layers left open";
    ASSERT_TRUE(app->waitForStill());
  }

  void openCard(const QString& title, std::mt19937& random) {
    app->tap(app->waitForText(title));
    ASSERT_TRUE(app->waitForTop(Kind::itemCard)) << title.toStdString();
    QPointer<QQuickItem> area = app->topLayerArea();
    switch (random() % 3) {
      case 0:
        if (QQuickItem* more = app->find(QStringLiteral("more"), area)) {
          app->tap(more);
          app->waitFor([&] { return more->property("opened").toBool(); });
          app->key(Qt::Key_Escape);
          ASSERT_TRUE(app->waitFor([&] { return !more->property("opened").toBool(); }));
          ASSERT_EQ(app->topKind(), Kind::itemCard);
        }
        break;
      case 1:
        if (QQuickItem* toggle = app->findText(QStringLiteral("Full conversation"), area)) {
          app->tap(toggle);
          app->waitForText(QStringLiteral("Just the message"), area);
          ASSERT_EQ(app->topKind(), Kind::itemCard);
        }
        break;
      default: break;
    }
  }
};

// VORN_SOAK_SEED and VORN_SOAK_ROUNDS choose another run; VORN_SOAK_TRACE prints each round.
TEST_F(PanelSoak, RandomRoundsOfEveryLayerEndAtTheHome) {
  const char* seedText = std::getenv("VORN_SOAK_SEED");
  const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 46u;
  const char* roundsText = std::getenv("VORN_SOAK_ROUNDS");
  const int rounds = roundsText ? std::atoi(roundsText) : 200;
  std::mt19937 random(seed);
  QElapsedTimer clock;
  clock.start();
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed << ", round " << round);
    const unsigned action = random() % 6;
    if (std::getenv("VORN_SOAK_TRACE")) std::fprintf(stderr, "round %d: %u at %lld ms\n", round, action, static_cast<long long>(clock.elapsed()));
    switch (action) {
      case 0: ASSERT_NO_FATAL_FAILURE(openCard(QStringLiteral("Share the launch outline"), random)); break;
      case 1: ASSERT_NO_FATAL_FAILURE(openCard(QStringLiteral("Tell Rosa where to ship the frames"), random)); break;
      case 2: ASSERT_NO_FATAL_FAILURE(openCard(QStringLiteral("Call Nora back"), random)); break;
      case 3: {
        app->tap(app->find(QStringLiteral("settingsButton")));
        ASSERT_TRUE(app->waitForTop(Kind::settings));
        static const char* sections[] = {"general", "notifications", "connections"};
        const QString section = QString::fromUtf8(sections[random() % 3]);
        QQuickItem* tabs = app->waitForItem(QStringLiteral("tabs"), app->topLayerArea());
        ASSERT_TRUE(tabs);
        app->tap(app->findText(section.left(1).toUpper() + section.mid(1), tabs));
        ASSERT_TRUE(app->waitFor([&] { return AppHarness::shown(app->find(section, app->topLayerArea())); })) << section.toStdString();
        ASSERT_EQ(app->topKind(), Kind::settings);
        break;
      }
      case 4: {
        app->tap(app->find(QStringLiteral("contactsButton")));
        ASSERT_TRUE(app->waitForTop(Kind::contacts));
        if (random() % 2) {
          QQuickItem* row = app->waitForText(QStringLiteral("Theo Brandt"), app->topLayerArea());
          ASSERT_TRUE(row);
          app->tap(row);
          ASSERT_TRUE(app->waitFor([&] { return !app->findType(QStringLiteral("ContactProfileView")).empty(); }));
        }
        break;
      }
      default: {
        app->tap(app->waitForText(QStringLiteral("See all")));
        ASSERT_TRUE(app->waitForTop(Kind::listSheet));
        if (random() % 2) {
          app->tapAt(QPointF(40, 400));
          ASSERT_TRUE(app->waitForHome());
        }
        break;
      }
    }
    ASSERT_NO_FATAL_FAILURE(backHome());
    ASSERT_TRUE(app->problems().isEmpty()) << app->problems().join(QLatin1Char('\n')).toStdString();
  }
  // Then "Quit Vorn" from the tray ends the application's loop as a clean exit.
  EXPECT_EQ(app->quitBy([this] { app->root().menu().activate(surfaces::MenuRow::Id::quit); }), 0);
}

}  // namespace
}  // namespace vorn::app::testing
