// A loop card's changes through the assembled panel, followed frame by frame: each slides its
// parts on the card's motion, and in no frame lies a part over the message stage or past the
// card's edge; and every layer's zoom as it comes and goes. Every frame moves the animations on by one fixed step of 16 ms, so a loaded machine
// draws the same frames, only more slowly: with GL through Qt Quick's fixed animation steps
// (QSG_FIXED_ANIMATION_STEP, set by the group's test entry), with the software renderer, whose
// loop keeps wall time, through a driver of the case's own.

#include <QAnimationDriver>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "app/harness/app_harness.h"
#include "design/system_appearance.h"
#include "ui/design/design_context.h"

namespace vorn::app::testing {
namespace {

using Kind = state::Layer::Kind;

// The animation time of one frame under fixed steps.
constexpr double kFrameMs = 16;

// One change of the open card: the words pressed (none: the card's booking is prepared, as its
// book action does), the words shown once it is made, and the part followed as it moves.
struct CardChange {
  const char* name;
  const char* card;  // the loop whose card the change is made on; null: the card of the change before
  const char* press;
  const char* comes;
  const char* part;
  int held = 0;  // earlier messages the sample service holds for the card's loop
};

// A loop waiting on the other side has no message of its own: its history (three messages held)
// fills the stage, which the reply then lengthens. "Later…" puts the later menu in the action
// row's place: the detail lines under it move.
const CardChange kChanges[] = {
    {"pickTime", "Confirm the build review", "Offer another time", "Free in your calendar", "actionRow"},
    {"cancelPicking", nullptr, "Back", "Offer another time", "actionRow"},
    {"write", "Approve the September reimbursements", "Reply", "Send", "actionRow"},
    {"cancelCompose", nullptr, "Cancel", "Reply", "actionRow"},
    {"a booking shown", nullptr, nullptr, "Back", "actionRow"},
    {"cancelBooking", nullptr, "Back", "Reply", "actionRow"},
    {"nudge", "Hannah sends the signed NDA", "Nudge", "Send", "actionRow", 3},
    {"cancelCompose after a nudge", nullptr, "Cancel", "Nudge", "actionRow"},
    {"later", nullptr, "Later\u2026", "Pick a time", "detailLines"},
    {"the full conversation", "Look over the pitch deck", "Full conversation", "Just the message", "actionRow"},
    {"just the message", nullptr, "Just the message", "Full conversation", "actionRow"},
};

// The card's parts that lie under its stage, by name.
const char* const kPartsUnderTheStage[] = {"slotPicker", "bookingLine", "sentLine",
                                           "statusLine", "actionRow",   "detailLines"};

// Animation time that moves on by one step a drawn frame, and asks for the next frame while
// anything animates.
class SteppingDriver : public QAnimationDriver {
 public:
  explicit SteppingDriver(QQuickWindow& window) {
    connect(&window, &QQuickWindow::frameSwapped, this, [this, &window] {
      if (!isRunning()) return;
      time_ += qint64(kFrameMs);
      advance();
      window.update();
    });
    connect(this, &QAnimationDriver::started, &window, [&window] { window.update(); });
  }
  // Since the driver started: the unified timer adds it to the time it started at.
  qint64 elapsed() const override { return time_; }

 protected:
  void start() override {
    time_ = 0;
    QAnimationDriver::start();
  }

 private:
  qint64 time_ = 0;
};

class PanelMotion : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Each frame moves the animations on by one step, so a change takes as many frames as on a
    // quiet machine however long each takes to draw: a loaded one needs far more seconds.
    app->stretchBounds(9);
    if (app->window().rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
      driver_ = std::make_unique<SteppingDriver>(app->window());
      driver_->install();
    } else {
      ASSERT_FALSE(qEnvironmentVariableIsEmpty("QSG_FIXED_ANIMATION_STEP")) << "run with fixed animation steps";
    }
  }
  void TearDown() override {
    if (driver_) driver_->uninstall();
    AppTest::TearDown();
    driver_.reset();
  }

  void setReduceMotion(bool reduce) {
    auto& appearance = static_cast<design::FixedAppearance&>(ui::DesignContext::current().appearance());
    auto settings = appearance.settings();
    settings.reduceMotion = reduce;
    appearance.set(settings);
  }

  std::unique_ptr<SteppingDriver> driver_;

  // Makes the change on the open card and follows `part` frame by frame until the card rests;
  // the part's top in the card (which stays centred as it grows or shrinks) in the frame before
  // the press and in each frame after, and what any frame drew wrong.
  void follow(const CardChange& change, std::vector<double>& tops, QStringList& faults) {
    ASSERT_TRUE(app->waitForStill());
    QPointer<QQuickItem> area = app->topLayerArea();
    QPointer<QQuickItem> card = app->find(QStringLiteral("card"), area);
    QPointer<QQuickItem> stage = app->find(QStringLiteral("stage"), area);
    QPointer<QQuickItem> part = app->find(QString::fromUtf8(change.part), area);
    ASSERT_TRUE(card && part) << app->tree(area).toStdString();
    const auto watch = QObject::connect(&app->window(), &QQuickWindow::afterAnimating, [&] {
      if (!card || !part) return;
      tops.push_back(part->mapToItem(card, QPointF(0, 0)).y());
      const QRectF edge = AppHarness::sceneRect(card);
      // The open card stays at its full size: its layer's zoom ran as it came in.
      const double scale = card->width() > 0 ? edge.width() / card->width() : 1;
      if (std::abs(scale - 1) > 1e-4) faults << QStringLiteral("the card drawn at scale %1").arg(scale, 0, 'f', 4);
      const double foot = stage && AppHarness::shown(stage) ? AppHarness::sceneRect(stage).bottom() : 0;
      for (const char* name : kPartsUnderTheStage) {
        QQuickItem* under = app->find(QString::fromUtf8(name), area);
        if (!AppHarness::shown(under)) continue;
        const QRectF r = AppHarness::sceneRect(under);
        if (r.top() < foot - 0.5) faults << QStringLiteral("%1 at %2 over the stage ending at %3").arg(name).arg(r.top()).arg(foot);
        // Past the card's edge a press reaches the dimming layer behind it and closes the card.
        if (r.bottom() > edge.bottom() + 0.5)
          faults << QStringLiteral("%1 ending at %2 past the card ending at %3").arg(name).arg(r.bottom()).arg(edge.bottom());
      }
    });
    // Still: the app settled and the part in one place over the last three frames (frames are
    // asked for, so they go on when nothing moves; the settled look can come before a move's
    // first frame or its last).
    const auto still = [&] {
      app->window().update();
      const std::size_t n = tops.size();
      return app->still() && n >= 3 && tops[n - 1] == tops[n - 2] && tops[n - 2] == tops[n - 3];
    };
    const bool before = app->waitFor(still);
    tops = {tops.empty() ? 0 : tops.back()};
    if (before && change.press) {
      app->tapText(QString::fromUtf8(change.press), area);
    } else if (before) {
      std::vector<QQuickItem*> views = app->findType(QStringLiteral("LoopCardLayer"), area);
      QObject* model = views.size() == 1 ? views.front()->property("card").value<QObject*>() : nullptr;
      EXPECT_TRUE(model && QMetaObject::invokeMethod(model, "prepareBooking")) << "no card to book from";
    }
    const bool rested = before && app->waitFor([&] {
      const bool moved = std::any_of(tops.begin(), tops.end(), [&](double top) { return top != tops.front(); });
      return still() && moved && app->findText(QString::fromUtf8(change.comes), area);
    });
    QObject::disconnect(watch);
    ASSERT_TRUE(before) << "the card was not at rest before the change";
    ASSERT_TRUE(rested) << "the change did not come to rest in " << tops.size() << " frames (the part last at "
                        << (tops.empty() ? 0 : tops.back()) << ", \"" << change.comes << "\" "
                        << (app->findText(QString::fromUtf8(change.comes), area) ? "shown" : "not shown") << "); "
                        << app->unsettled().join(QStringLiteral(", ")).toStdString()
                        << "\n" << app->tree(area).toStdString();
  }
};

// Each change of the table slides the part under it from its old place to its new one: at least
// five places between the two, one way only (but the spring's overshoot, 0.5 % of the way), at
// rest within 0.6 s of animation time; under reduce motion on the reduced ease (0.18 s, no
// overshoot). No frame draws a part over the stage or past the card's edge, nor the card
// smaller than it is.
TEST_F(PanelMotion, TheCardsChangesSlideItsPartsAndNoneLiesOverItsStageNorPastItsEdge) {
  for (const bool reduce : {false, true}) {
    SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
    setReduceMotion(reduce);
    // A move's last step is drawn in the frame that reaches its end.
    const double mostMs = reduce ? 180 + kFrameMs : 600;
    for (const CardChange& change : kChanges) {
      SCOPED_TRACE(change.name);
      if (change.card) {
        ASSERT_TRUE(app->escapeToHome());
        if (change.held > 0) {
          ASSERT_NO_FATAL_FAILURE(app->holdLongHistory(change.card, change.held));
        }
        ASSERT_TRUE(app->openCard(QString::fromUtf8(change.card)));
      }
      std::vector<double> tops;
      QStringList faults;
      ASSERT_NO_FATAL_FAILURE(follow(change, tops, faults));
      EXPECT_TRUE(faults.isEmpty()) << faults.size() << " fault(s), the first: " << faults.value(0).toStdString();
      ASSERT_GE(tops.size(), 2u);
      const double from = tops.front();
      const double to = tops.back();
      const double way = to - from;
      ASSERT_GT(std::abs(way), 10) << "the part stayed at " << from;
      const double direction = way > 0 ? 1 : -1;
      std::vector<double> between;
      std::size_t first = 0;
      std::size_t last = 0;
      double back = 0;
      double past = 0;
      for (std::size_t i = 1; i < tops.size(); ++i) {
        if (tops[i] != tops[i - 1]) {
          first = first ? first : i;
          last = i;
        }
        back = std::max(back, (tops[i - 1] - tops[i]) * direction);
        past = std::max(past, (tops[i] - to) * direction);
        const bool inside = (tops[i] - from) * direction > 0.5 && (to - tops[i]) * direction > 0.5;
        if (inside && std::find(between.begin(), between.end(), tops[i]) == between.end()) between.push_back(tops[i]);
      }
      QStringList path;
      for (double top : tops) path << QString::number(top, 'f', 1);
      const std::string frames = " frames: " + path.join(QLatin1Char(' ')).toStdString();
      EXPECT_GE(between.size(), 5u) << "from " << from << " to " << to << " over" << frames;
      EXPECT_LE(back, std::abs(way) * 0.01 + 0.5) << "it went back by " << back << " over" << frames;
      if (reduce) {
        EXPECT_LE(past, 0.5) << "the reduced ease overshot by " << past << " over" << frames;
      }
      // From the last frame before the move to its last step.
      EXPECT_LE(double(last - first + 1) * kFrameMs, mostMs) << "moving over" << frames;
    }
    ASSERT_TRUE(app->escapeToHome());
  }
}

// Every layer zooms in from 0.985 once as it comes, its dimming fading in, and zooms out as it
// leaves, one way each time; under reduce motion it keeps its size (its content fades); the
// people list comes and goes at once. A layer under the top one keeps its size as a layer comes
// over it and goes again.
TEST_F(PanelMotion, EveryLayerZoomsInOnceAsItComesAndOutAsItLeaves) {
  const auto loopID = [&](const char* title) {
    for (const api::CommitmentRow& row : app->service().data().loops())
      if (row.title == title) return row.id;
    return std::string();
  };
  const std::string loop = loopID("Share the launch outline");
  ASSERT_FALSE(loop.empty());
  const auto show = [&](state::Layer layer) { return [&, layer] { app->navigator().show(layer); }; };
  const auto tap = [&](const char* name) { return [&, name] { app->tap(app->find(QString::fromUtf8(name))); }; };
  const auto tapWords = [&](const char* words) { return [&, words] { app->tapText(QString::fromUtf8(words)); }; };
  struct LayerCase {
    const char* name;
    std::function<void()> open;
    Kind kind;
    bool atOnce = false;
  };
  const LayerCase cases[] = {
      {"the settings", tap("settingsButton"), Kind::settings},
      {"feedback", tap("feedbackButton"), Kind::feedback},
      {"the people list", tap("contactsButton"), Kind::contacts, true},
      {"the reminders sheet", tapWords("See all"), Kind::listSheet},
      {"a loops sheet", show(state::Layer::listSheet(state::ListKind::waiting)), Kind::listSheet},
      {"a loop card", show(state::Layer::itemCard(state::ItemRef::loop(loop), state::CardIntent::view)), Kind::itemCard},
      {"a reminder card", tapWords("Call Nora back"), Kind::itemCard},
      {"a meeting card", tapWords("Call with Northwind"), Kind::meetingCard},
      {"the report sheet", show(state::Layer::report(state::ItemRef::loop(loop))), Kind::report},
      {"adding an account", show(state::Layer::addAccount(state::AddAccount::choose)), Kind::addAccount},
      {"the release notes", show(state::Layer::whatsNew()), Kind::whatsNew},
  };
  constexpr double kZoomFrom = 0.985;
  constexpr double kDim = 0.45;
  // The area of the layer followed (the first top layer to show, unless given) and its dimming,
  // sampled every frame.
  QPointer<QQuickItem> area;
  QPointer<QQuickItem> dim;
  std::vector<double> scales;
  std::vector<double> dims;
  const auto watch = QObject::connect(&app->window(), &QQuickWindow::afterAnimating, [&] {
    if (!area && (area = app->topLayerArea())) {
      for (QQuickItem* sibling : area->parentItem()->childItems())
        if (sibling->objectName() == QLatin1String("dimmingLayer")) dim = sibling;
    }
    if (!area) return;
    scales.push_back(area->scale());
    dims.push_back(dim ? dim->opacity() : -1);
  });
  // Until the app has settled and the scale and the dimming stayed over the last three frames,
  // or the area went.
  const auto rests = [&] {
    return app->waitFor([&] {
      app->window().update();
      const auto stays = [](const std::vector<double>& v) {
        const std::size_t n = v.size();
        return n >= 3 && v[n - 1] == v[n - 2] && v[n - 2] == v[n - 3];
      };
      return !area || (app->still() && stays(scales) && stays(dims));
    });
  };
  const auto frames = [&] {
    QStringList path;
    for (double scale : scales) path << QString::number(scale, 'f', 4);
    return " frames: " + path.join(QLatin1Char(' ')).toStdString();
  };
  // The scales moved one way only, from `from` to `to` (to within `end`: a layer that leaves
  // goes before the frame of its last step), through at least three places between.
  const auto zooms = [&](double from, double to, double end) {
    ASSERT_GE(scales.size(), 2u) << frames();
    EXPECT_NEAR(scales.front(), from, std::abs(to - from) * 0.4) << frames();
    EXPECT_NEAR(scales.back(), to, end) << frames();
    std::vector<double> between;
    std::size_t back = 0;
    for (std::size_t i = 1; i < scales.size(); ++i) {
      if (!back && (scales[i] - scales[i - 1]) * (to - from) < -1e-9) back = i;
      const bool inside = std::min(from, to) + 1e-4 < scales[i] && scales[i] < std::max(from, to) - 1e-4;
      if (inside && std::find(between.begin(), between.end(), scales[i]) == between.end()) between.push_back(scales[i]);
    }
    EXPECT_EQ(back, 0u) << "it turned back at frame " << back << " over" << frames();
    EXPECT_GE(between.size(), 3u) << frames();
  };
  const auto keepsItsSize = [&] {
    EXPECT_TRUE(std::all_of(scales.begin(), scales.end(), [](double scale) { return std::abs(scale - 1) <= 1e-4; }))
        << "its size changed over" << frames();
  };
  for (const bool reduce : {false, true}) {
    SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
    setReduceMotion(reduce);
    for (const LayerCase& c : cases) {
      SCOPED_TRACE(c.name);
      ASSERT_TRUE(app->escapeToHome());
      ASSERT_TRUE(app->waitForStill());
      area = nullptr;
      dim = nullptr;
      scales.clear();
      dims.clear();
      c.open();
      ASSERT_TRUE(app->waitForTop(c.kind));
      ASSERT_TRUE(rests()) << app->unsettled().join(QStringLiteral(", ")).toStdString();
      ASSERT_TRUE(area);
      if (c.atOnce || reduce) {
        keepsItsSize();
      } else {
        zooms(kZoomFrom, 1, 1e-4);
      }
      // The dimming fades in, but with the people list, which comes at once.
      ASSERT_FALSE(dims.empty());
      EXPECT_NEAR(dims.back(), kDim, 1e-4);
      if (c.atOnce) {
        EXPECT_NEAR(dims.front(), kDim, 1e-4);
      } else {
        EXPECT_LT(dims.front(), kDim * 0.5);
      }
      // As it leaves: out to 0.985, once.
      scales.clear();
      ASSERT_TRUE(app->escapeToHome());
      ASSERT_TRUE(rests());
      if (c.atOnce || reduce) {
        keepsItsSize();
      } else {
        zooms(1, kZoomFrom, 0.0005);
      }
    }
    // The reminders sheet under a reminder card keeps its size while the card comes and goes.
    SCOPED_TRACE("a sheet under a card");
    ASSERT_TRUE(app->escapeToHome());
    app->tapText(QStringLiteral("See all"));
    ASSERT_TRUE(app->waitForTop(Kind::listSheet));
    area = app->topLayerArea();
    ASSERT_TRUE(area && rests());
    scales.clear();
    app->tapText(QStringLiteral("Pay the studio rent"), app->topLayerArea());
    ASSERT_TRUE(app->waitForTop(Kind::itemCard));
    ASSERT_TRUE(rests());
    app->key(Qt::Key_Escape);
    ASSERT_TRUE(app->waitForTop(Kind::listSheet));
    ASSERT_TRUE(rests());
    ASSERT_TRUE(area && area == app->topLayerArea());
    keepsItsSize();
  }
  QObject::disconnect(watch);
  ASSERT_TRUE(app->escapeToHome());
}

}  // namespace
}  // namespace vorn::app::testing
