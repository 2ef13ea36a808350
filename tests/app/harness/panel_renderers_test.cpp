// Every layer the panel opens drawn the same with either renderer. A renderer is chosen once per
// process, so each run pictures every layer into VORN_RENDERERS_DIR/<its renderer>; the run
// given VORN_RENDERERS_COMPARE=<the other renderer> compares each picture with the other run's,
// region by region (render_compare.h). The software picture of the linking code (given by the
// test: the sample service answers none) decodes to the code's payload.

#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QSGRendererInterface>
#include <QStyleHints>
#include <QtTest/QTest>

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "app/harness/app_harness.h"
#include "app/harness/render_compare.h"
#include "app/panel_graph.h"
#include "design/qr_code.h"
#include "design/system_appearance.h"
#include "state/accounts/accounts_store.h"
#include "state/guide/guide_model.h"
#include "state/linking/whatsapp_link_model.h"
#include "state/root/root_stores.h"
#include "surfaces/home/home_model.h"
#include "ui/design/design_context.h"
#include "ui/linking/qr_link_view_model.h"

namespace vorn::app::testing {
namespace {

using Kind = state::Layer::Kind;

// The text of a QR code in the picture, or nothing.
QString decodeQr(const QImage& picture) {
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                        static_cast<int>(grey.bytesPerLine()));
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  const auto result = ZXing::ReadBarcode(view, hints);
  if (!result.isValid()) return {};
  return QString::fromStdWString(result.text());
}

QImage panel(int width, int height, const QColor& ground) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(ground);
  return image;
}

// The comparison itself: a card drawn with one renderer and blank with the other is lost; text
// drawn a little differently stays within the bounds.
TEST(PanelRenderersCompare, ACardBlankInOnePictureIsLostAndSlightDifferencesAreNot) {
  const QColor ground(24, 24, 28);
  QImage drawn = panel(240, 120, ground);
  for (int y = 30; y < 60; ++y)
    for (int x = 40; x < 160; x += 3) drawn.setPixelColor(x, y, QColor(230, 230, 230));
  const QImage blank = panel(240, 120, ground);
  const RenderComparison lost = compareRenders(drawn, blank);
  EXPECT_FALSE(lost.within({}));
  EXPECT_FALSE(lost.lost.empty()) << lost.describe().toStdString();

  // The same strokes a pixel over and a shade lighter (text drawn by another rasteriser): the
  // same picture.
  QImage moved = panel(240, 120, ground);
  for (int y = 30; y < 60; ++y)
    for (int x = 41; x < 161; x += 3) moved.setPixelColor(x, y, QColor(210, 210, 210));
  const RenderComparison close = compareRenders(drawn, moved);
  EXPECT_TRUE(close.within({})) << close.describe().toStdString();

  // A stroke's foot that crosses into the region below in one picture and stops at its edge in
  // the other (glyphs rasterised a pixel apart): nothing is lost.
  QImage low = panel(240, 120, ground);
  QImage high = panel(240, 120, ground);
  for (int x = 48; x < 72; x += 3) {
    for (int y = 30; y < 51; ++y) low.setPixelColor(x, y, QColor(230, 230, 230));
    for (int y = 30; y < 48; ++y) high.setPixelColor(x, y, QColor(230, 230, 230));
  }
  const RenderComparison foot = compareRenders(low, high);
  EXPECT_TRUE(foot.within({})) << foot.describe().toStdString();

  // Text faded out toward a row's end, against the same text cut hard mid-fade (a software form
  // without its fade): drawn apart; the same text a shade heavier and a pixel over is not.
  const auto strokes = [&](int shift, int level, bool fades) {
    QImage image = panel(240, 120, ground);
    for (int x = 20 + shift; x < 220; x += 4) {
      const double share = x < 140 ? 1.0 : (fades ? std::max(0.0, (200.0 - x) / 60.0) : (x < 170 ? 1.0 : 0.0));
      const int grey = ground.red() + static_cast<int>((level - ground.red()) * share);
      for (int y = 40; y < 56; ++y) image.setPixelColor(x, y, QColor(grey, grey, grey));
    }
    return image;
  };
  const RenderComparison cut = compareRenders(strokes(0, 230, true), strokes(0, 230, false));
  EXPECT_FALSE(cut.apart.empty()) << cut.describe().toStdString();
  EXPECT_FALSE(cut.within({}));
  const RenderComparison heavier = compareRenders(strokes(0, 230, true), strokes(1, 200, true));
  EXPECT_TRUE(heavier.within({})) << heavier.describe().toStdString();

  // Pictures of different sizes cannot be compared.
  EXPECT_FALSE(compareRenders(drawn, panel(200, 120, ground)).within({}));
}

// The decoder reads the kit's own code back, and reads nothing where there is none.
TEST(PanelRenderersCompare, TheDecoderReadsTheKitsCodeBack) {
  const std::string payload = "2@Xk3dPq9+linking/Code==,abcdEFGH";
  const auto code = design::QrCodeCache::shared().image(payload);
  ASSERT_TRUE(code);
  const QImage image(reinterpret_cast<const uchar*>(code->argb.data()), code->width, code->width, code->width * 4,
                     QImage::Format_ARGB32);
  EXPECT_EQ(decodeQr(image).toStdString(), payload);
  EXPECT_TRUE(decodeQr(panel(120, 120, Qt::white)).isEmpty());
}

class PanelRenderers : public AppTest {
 protected:
  void SetUp() override {
    // Text drawn by the same rasteriser with either renderer (GL's default draws glyphs from
    // distance fields), so the pictures differ only where the views draw differently.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
    AppTest::SetUp();
    // Nothing moves without end and the caret does not blink: two runs draw the same frames.
    auto& appearance = static_cast<design::FixedAppearance&>(ui::DesignContext::current().appearance());
    auto settings = appearance.settings();
    settings.reduceMotion = true;
    appearance.set(settings);
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    const char* dir = std::getenv("VORN_RENDERERS_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "VORN_RENDERERS_DIR is not set";
    mine_ = software() ? QStringLiteral("software") : QStringLiteral("gl");
    root_ = QString::fromUtf8(dir);
    QDir(root_ + "/" + mine_).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(root_ + "/" + mine_));
    if (const char* other = std::getenv("VORN_RENDERERS_COMPARE")) other_ = QString::fromUtf8(other);
    QObject::connect(&app->window(), &QQuickWindow::frameSwapped, &app->window(), [this] { ++frames_; });
    ASSERT_TRUE(app->dismissLearnedToast());
    ASSERT_TRUE(app->waitForStill());
  }

  bool software() { return app->window().rendererInterface()->graphicsApi() == QSGRendererInterface::Software; }

  // Whether `object` is a QML animation or transition that runs now and ends by itself.
  static bool animating(const QObject* object) {
    for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass()) {
      const QByteArray name(meta->className());
      if (name == "QQuickTransition") return object->property("running").toBool();
      if (name == "QQuickAbstractAnimation")
        return object->property("running").toBool() && !object->property("paused").toBool() &&
               object->property("loops").toInt() > 0;
    }
    return false;
  }

  // The animations and transitions of the shown items that run now.
  int runningAnimations() {
    int running = 0;
    std::vector<QQuickItem*> items{app->window().contentItem()};
    while (!items.empty()) {
      QQuickItem* item = items.back();
      items.pop_back();
      for (const QObject* child : item->children())
        if (!qobject_cast<const QQuickItem*>(child) && animating(child)) ++running;
      for (QQuickItem* child : item->childItems())
        if (child->isVisible()) items.push_back(child);
    }
    return running;
  }

  // The next frame's picture: a frame is asked for, so one comes also when nothing moves.
  QImage nextPicture() {
    const int before = frames_;
    app->window().update();
    EXPECT_TRUE(app->waitFor([&] { return frames_ > before; }, 20s)) << "no frame came";
    return app->window().grabWindow();
  }

  // The window once it has settled: no animation of a shown item runs, and then the same
  // picture in `still` frames on end.
  QImage settled() {
    constexpr int still = 4;
    EXPECT_TRUE(app->waitFor([&] { return runningAnimations() == 0; }, 30s)) << runningAnimations() << " animations run on";
    QImage last = nextPicture();
    int same = 1;
    for (int frame = 0; frame < 400 && same < still; ++frame) {
      QImage now = nextPicture();
      same = now == last ? same + 1 : 1;
      last = std::move(now);
    }
    EXPECT_EQ(same, still) << "the window never settled";
    return last;
  }

  // Pictures the window as it stands under `name`, and compares it with the other run's.
  QImage shoot(const QString& name) {
    app->waitForStill();
    QImage picture = settled();
    EXPECT_TRUE(picture.save(root_ + "/" + mine_ + "/" + name + ".png")) << name.toStdString();
    if (other_.isEmpty()) return picture;
    const QString theirs = root_ + "/" + other_ + "/" + name + ".png";
    QImage reference(theirs);
    EXPECT_FALSE(reference.isNull()) << "the " << other_.toStdString() << " run drew no " << name.toStdString();
    if (reference.isNull()) return picture;
    // Pixel by pixel over the home and its menus; where a layer or the tour sets the home back,
    // by the bounds of regions alone (the covers of its columns fade apart from it, see below).
    RenderBounds bounds;
    if (!app->layers().empty() || name.startsWith(QLatin1String("tour_"))) bounds.apartPixels = std::numeric_limits<int>::max();
    const RenderComparison comparison = compareRenders(picture, reference, bounds);
    std::fprintf(stderr, "%s (%s against %s): %s\n", qPrintable(name), qPrintable(mine_), qPrintable(other_),
                 qPrintable(comparison.describe()));
    EXPECT_TRUE(comparison.within(bounds)) << name.toStdString() << " (" << mine_.toStdString() << " against "
                                       << other_.toStdString() << "): " << comparison.describe().toStdString();
    return picture;
  }

  void backHome() {
    for (int turn = 0; turn < 4 && !app->layers().empty(); ++turn) {
      app->key(Qt::Key_Escape);
      app->waitFor([&] { return app->layers().empty(); }, 2s);
    }
    ASSERT_TRUE(app->waitForHome());
    ASSERT_TRUE(app->waitForStill());
  }

  QString root_;
  QString mine_;
  QString other_;
  int frames_ = 0;
};

TEST_F(PanelRenderers, EveryLayerLooksTheSameWithEitherRenderer) {
  shoot(QStringLiteral("home"));

  // A loop card and an agenda reminder under the pointer.
  for (const char* title : {"Share the launch outline", "Pay the studio rent"}) {
    QQuickItem* row = app->waitForText(QString::fromUtf8(title));
    ASSERT_TRUE(row) << title;
    QTest::mouseMove(&app->window(), AppHarness::sceneRect(row).center().toPoint());
    shoot(QStringLiteral("hover_") + QString::fromUtf8(title).section(QLatin1Char(' '), 0, 0).toLower());
  }
  QTest::mouseMove(&app->window(), QPoint(2, 2));

  struct Opener {
    const char* name;  // the control's object name, or its shown words
    bool byText;
    Kind kind;
  };
  const Opener openers[] = {
      {"feedbackButton", false, Kind::feedback},
      {"conversationButton", false, Kind::conversation},
      {"See all", true, Kind::listSheet},
      {"Share the launch outline", true, Kind::itemCard},
      {"Call Nora back", true, Kind::itemCard},
      {"Call with Northwind", true, Kind::meetingCard},
      {"Pay the studio rent", true, Kind::itemCard},
  };
  for (const Opener& opener : openers) {
    SCOPED_TRACE(opener.name);
    const QString name = QString::fromUtf8(opener.name);
    QQuickItem* control = opener.byText ? app->waitForText(name) : app->waitForItem(name);
    ASSERT_TRUE(control) << app->tree().toStdString();
    app->tap(control);
    ASSERT_TRUE(app->waitForTop(opener.kind));
    shoot(QStringLiteral("layer_") + name.toLower().replace(QLatin1Char(' '), QLatin1Char('_')));
    ASSERT_NO_FATAL_FAILURE(backHome());
  }

  // The message history on a loop card, its first and last lines fading, and on a reminder card
  // (whose conversation the sample service does not give: its failure line).
  for (const char* title : {"Tell Rosa where to ship the frames", "Call Nora back"}) {
    SCOPED_TRACE(title);
    app->tap(app->waitForText(QString::fromUtf8(title)));
    ASSERT_TRUE(app->waitForTop(Kind::itemCard));
    QQuickItem* toggle = app->waitForText(QStringLiteral("Full conversation"), app->topLayerArea());
    ASSERT_TRUE(toggle) << app->tree(app->topLayerArea()).toStdString();
    app->tap(toggle);
    ASSERT_TRUE(app->waitForText(QStringLiteral("Just the message"), app->topLayerArea()));
    ASSERT_TRUE(app->waitFor([&] {
      return !app->findType(QStringLiteral("HistoryRow"), app->topLayerArea()).empty() ||
             app->findText(QStringLiteral("Couldn't read the conversation."), app->topLayerArea());
    })) << app->tree(app->topLayerArea()).toStdString();
    shoot(QStringLiteral("history_") + QString::fromUtf8(title).section(QLatin1Char(' '), 0, 0).toLower());
    ASSERT_NO_FATAL_FAILURE(backHome());
  }

  // The number menu.
  QQuickItem* numbers = app->waitForItem(QStringLiteral("sourceSwitch"));
  ASSERT_TRUE(numbers);
  app->tap(numbers);
  QObject* menu = numbers->findChild<QObject*>(QStringLiteral("sourceMenu"));
  ASSERT_TRUE(menu);
  ASSERT_TRUE(app->waitFor([&] { return menu->property("opened").toBool(); })) << app->tree().toStdString();
  shoot(QStringLiteral("number_menu"));
  QMetaObject::invokeMethod(menu, "close");
  ASSERT_TRUE(app->waitFor([&] { return !menu->property("opened").toBool(); }));

  // Settings and each of its tabs.
  app->tap(app->find(QStringLiteral("settingsButton")));
  ASSERT_TRUE(app->waitForTop(Kind::settings));
  for (const char* tabTitle : {"Notifications", "Connections", "General"}) {
    QQuickItem* tabs = app->waitForItem(QStringLiteral("tabs"), app->topLayerArea());
    ASSERT_TRUE(tabs);
    QQuickItem* tab = app->findText(QString::fromUtf8(tabTitle), tabs);
    ASSERT_TRUE(tab) << tabTitle;
    app->tap(tab);
    const QString section = QString::fromUtf8(tabTitle).toLower();
    ASSERT_TRUE(app->waitFor([&] { return AppHarness::shown(app->find(section, app->topLayerArea())); })) << tabTitle;
    shoot(QStringLiteral("settings_") + section);
  }

  // Adding a number, at its code: the code drawn decodes to its payload.
  {
    QQuickItem* tabs = app->waitForItem(QStringLiteral("tabs"), app->topLayerArea());
    ASSERT_TRUE(tabs);
    app->tap(app->findText(QStringLiteral("Connections"), tabs));
    QQuickItem* add = app->waitForItem(QStringLiteral("addNumber"), app->topLayerArea());
    ASSERT_TRUE(add) << app->tree(app->topLayerArea()).toStdString();
    const std::size_t mark = app->requestMark();
    app->tap(add);
    ASSERT_TRUE(app->waitForTop(Kind::addAccount));
    // The sample service answers no code for a number being added: the screen prepares one and
    // goes on preparing it over two rounds of asking.
    ASSERT_TRUE(app->waitFor([&] { return app->requestsSince(mark, "/whatsapp/qr").size() >= 2; }, 20s));
    ASSERT_TRUE(app->waitForText(QStringLiteral("Preparing a code"), app->topLayerArea()))
        << app->tree(app->topLayerArea()).toStdString();
    for (QQuickItem* drawn : app->findType(QStringLiteral("QrCodeItem"), app->topLayerArea()))
      EXPECT_FALSE(drawn->property("hasCode").toBool()) << "a code the sample service never gave";
    // The code comes from the test: the added number's link model shows one.
    state::AccountsStore& accounts = app->model().stores().accounts();
    const auto flows = accounts.flowIDs.get();
    ASSERT_EQ(flows.size(), 1U);
    state::WhatsAppLinkModel& link = accounts.flow(*flows.begin(), app->model().stores().whatsAppLink());
    ASSERT_EQ(link.state->kind, state::WhatsAppLinkState::Kind::preparing);
    link.state = state::WhatsAppLinkState::showing("2@Xk3dPq9+renderers/Code==," + *flows.begin());
    QQuickItem* code = nullptr;
    ASSERT_TRUE(app->waitFor([&] {
      const auto codes = app->findType(QStringLiteral("QrCodeItem"), app->topLayerArea());
      code = codes.empty() ? nullptr : codes.front();
      return code && AppHarness::shown(code) && code->property("hasCode").toBool();
    }, 20s)) << app->tree(app->topLayerArea()).toStdString();
    QQuickItem* image = code->parentItem() ? code->parentItem()->parentItem() : nullptr;
    ASSERT_TRUE(image);
    // Unveiled: the code is readable.
    ASSERT_TRUE(app->waitFor([&] { return !image->property("veiled").toBool(); })) << "the code stays veiled";
    const QImage picture = shoot(QStringLiteral("add_account_code"));
    const QRect at = AppHarness::sceneRect(image).adjusted(-8, -8, 8, 8).toAlignedRect();
    const qreal scale = picture.width() / app->window().width();
    const QImage cut = picture.copy(QRect(at.topLeft() * scale, at.size() * scale));
    EXPECT_EQ(decodeQr(cut).toStdString(), code->property("payload").toString().toStdString())
        << "the " << mine_.toStdString() << " picture of the code does not read back";
    // The number links: it joins the accounts, and the number switch shows both numbers' faces.
    link.state = state::WhatsAppLinkState::of(state::WhatsAppLinkState::Kind::linked);
    ASSERT_TRUE(app->waitFor([&] { return app->model().stores().accounts().numbers.get().size() >= 2; }, 20s));
    ASSERT_NO_FATAL_FAILURE(backHome());
    QQuickItem* faces = nullptr;
    ASSERT_TRUE(app->waitFor([&] {
      for (QQuickItem* f : app->findType(QStringLiteral("SourceFaces")))
        if (f->property("two").toBool()) faces = f;
      return faces != nullptr;
    }, 20s)) << app->tree(app->waitForItem(QStringLiteral("sourceSwitch"))).toStdString();
    shoot(QStringLiteral("home_two_faces"));
    QQuickItem* numbers = app->waitForItem(QStringLiteral("sourceSwitch"));
    ASSERT_TRUE(numbers);
    app->tap(numbers);
    QObject* menu = numbers->findChild<QObject*>(QStringLiteral("sourceMenu"));
    ASSERT_TRUE(menu);
    ASSERT_TRUE(app->waitFor([&] { return menu->property("opened").toBool(); }));
    shoot(QStringLiteral("number_menu_two_faces"));
    QMetaObject::invokeMethod(menu, "close");
    ASSERT_TRUE(app->waitFor([&] { return !menu->property("opened").toBool(); }));
  }

  // The tour at each of its steps.
  {
    app->tap(app->find(QStringLiteral("settingsButton")));
    ASSERT_TRUE(app->waitForTop(Kind::settings));
    QQuickItem* tabs = app->waitForItem(QStringLiteral("tabs"), app->topLayerArea());
    ASSERT_TRUE(tabs);
    app->tap(app->findText(QStringLiteral("General"), tabs));
    QQuickItem* take = app->waitForText(QStringLiteral("Take the tour"), app->topLayerArea());
    ASSERT_TRUE(take);
    app->tap(take);
    state::GuideModel& guide = app->root().panelGraph()->home().guide();
    const auto steps = guide.steps.get();
    for (std::size_t i = 0; i < steps.size(); ++i) {
      ASSERT_TRUE(app->waitFor([&] { return guide.phase.get() == state::GuideModel::Phase::step(static_cast<int>(i)); }));
      shoot(QStringLiteral("tour_%1").arg(i));
      guide.forward();
    }
    ASSERT_TRUE(app->waitFor([&] { return guide.phase.get() != state::GuideModel::Phase::step(static_cast<int>(steps.size() - 1)); }));
    shoot(QStringLiteral("tour_end"));
    backHome();
  }

  // The conversation with a proposal card under its answer.
  ASSERT_TRUE(app->askFromTheHome(QStringLiteral("Move the design review")));
  ASSERT_TRUE(app->waitForTop(Kind::conversation));
  ASSERT_TRUE(app->waitFor([&] { return !app->findType(QStringLiteral("ProposalCard")).empty(); }, 20s))
      << app->tree(app->find(QStringLiteral("conversationView"))).toStdString();
  ASSERT_TRUE(app->waitForText(QStringLiteral("Confirm calendar change")));
  shoot(QStringLiteral("conversation_proposal"));
}

}  // namespace
}  // namespace vorn::app::testing
