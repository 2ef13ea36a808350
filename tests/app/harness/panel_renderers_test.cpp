// Every layer the panel opens, and the first run's steps, drawn the same with either renderer. A
// renderer is chosen once per process, so each run pictures them into
// VORN_RENDERERS_DIR/<its renderer>; the run given VORN_RENDERERS_COMPARE=<the other renderer>
// compares each picture with the other run's region by region and pixel by pixel, the home set
// back behind a layer too, the number switch's two faces closely (render_compare.h) and a round
// focus ring line by line. The software picture of the linking code (given by the test: the sample
// service answers none) decodes to the code's payload.

#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSGRendererInterface>
#include <QStyleHints>
#include <QtMath>
#include <QtTest/QTest>

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <vector>

#include "app/composition_root.h"
#include "app/harness/app_harness.h"
#include "app/harness/render_compare.h"
#include "support/client_scripted_api.h"
#include "surfaces/onboarding/onboarding_model.h"
#include "ui/onboarding/onboarding_window.h"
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

  // Two faces of 28 pixels, the second half a face to the right: the first cut round by a clear
  // ring of 1.5 pixels against the first cut straight at the ring's leading edge (the software
  // form without the ring's ground) are drawn apart; the ring drawn a pixel over or a shade
  // lighter is not.
  const auto faces = [&](double shift, bool ring, int lighter) {
    QImage image = panel(240, 120, ground);
    QPainter paint(&image);
    paint.setRenderHint(QPainter::Antialiasing);
    paint.setPen(Qt::NoPen);
    const double size = 28;
    const QPointF first(60 + shift, 60);
    const QPointF second = first + QPointF(size / 2, 0);
    paint.save();
    if (!ring) paint.setClipRect(QRectF(first.x() - size / 2, 0, size / 2 - 1.5, 120));
    paint.setBrush(QColor(200 + lighter, 238, 232));
    paint.drawEllipse(first, size / 2, size / 2);
    paint.restore();
    if (ring) {
      paint.setBrush(ground);
      paint.drawEllipse(second, size / 2 + 1.5, size / 2 + 1.5);
    }
    paint.setBrush(QColor(250, 222 + lighter, 212));
    paint.drawEllipse(second, size / 2, size / 2);
    return image;
  };
  const QRect around(40, 38, 70, 44);
  const RenderBounds tight = closeBounds(around.size());
  const auto part = [&](const QImage& image) { return image.copy(around); };
  const RenderComparison straight = compareRenders(part(faces(0, true, 0)), part(faces(0, false, 0)), tight);
  EXPECT_FALSE(straight.apart.empty()) << straight.describe().toStdString();
  EXPECT_FALSE(straight.within(tight));
  EXPECT_TRUE(compareRenders(faces(0, true, 0), faces(0, false, 0)).within({})) << "the page's bounds let it through";
  const RenderComparison over = compareRenders(part(faces(0, true, 0)), part(faces(1, true, 12)), tight);
  EXPECT_TRUE(over.within(tight)) << over.describe().toStdString();
  const RenderComparison half = compareRenders(part(faces(0, true, 0)), part(faces(0.5, true, 0)), tight);
  EXPECT_TRUE(half.within(tight)) << half.describe().toStdString();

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
    // Once per run: every case of the run adds its pictures to the same folder.
    static bool cleared = false;
    if (!cleared) QDir(root_ + "/" + mine_).removeRecursively();
    cleared = true;
    ASSERT_TRUE(QDir().mkpath(root_ + "/" + mine_));
    if (const char* other = std::getenv("VORN_RENDERERS_COMPARE")) other_ = QString::fromUtf8(other);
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

  // The animations and transitions of the shown items of `window` that run now.
  static int runningAnimations(QQuickWindow& window) {
    int running = 0;
    std::vector<QQuickItem*> items{window.contentItem()};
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

  // The frames `window` has drawn since it was first asked about.
  int& frames(QQuickWindow& window) {
    auto found = frames_.find(&window);
    if (found != frames_.end()) return found->second;
    int& count = frames_[&window];
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&count] { ++count; });
    return count;
  }

  // The next frame's picture: a frame is asked for, so one comes also when nothing moves.
  QImage nextPicture(QQuickWindow& window) {
    int& count = frames(window);
    const int before = count;
    window.update();
    EXPECT_TRUE(app->waitFor([&] { return count > before; }, 20s)) << "no frame came";
    return window.grabWindow();
  }

  // The window once it has settled: no animation of a shown item runs, and then the same
  // picture in `still` frames on end.
  QImage settled(QQuickWindow& window) {
    constexpr int still = 4;
    EXPECT_TRUE(app->waitFor([&] { return runningAnimations(window) == 0; }, 30s))
        << runningAnimations(window) << " animations run on";
    QImage last = nextPicture(window);
    int same = 1;
    for (int frame = 0; frame < 400 && same < still; ++frame) {
      QImage now = nextPicture(window);
      same = now == last ? same + 1 : 1;
      last = std::move(now);
    }
    EXPECT_EQ(same, still) << "the window never settled";
    return last;
  }

  // Pictures the panel (or `window`) as it stands under `name`, and compares it with the other
  // run's; each of `parts` (small parts without text, in the panel's scene) closely too.
  QImage shoot(const QString& name, QQuickWindow* window = nullptr, const std::vector<QRectF>& parts = {}) {
    app->waitForStill();
    QImage picture = settled(window ? *window : app->window());
    EXPECT_TRUE(picture.save(root_ + "/" + mine_ + "/" + name + ".png")) << name.toStdString();
    if (other_.isEmpty()) return picture;
    const QString theirs = root_ + "/" + other_ + "/" + name + ".png";
    QImage reference(theirs);
    EXPECT_FALSE(reference.isNull()) << "the " << other_.toStdString() << " run drew no " << name.toStdString();
    if (reference.isNull()) return picture;
    // The agenda's line of the time now reads the clock, which moves on a minute in one run and
    // not yet in the other: it is left out of both pictures.
    QImage mine = picture;
    if (!window) {
      const qreal scale = picture.width() / app->window().width();
      QPainter blankMine(&mine);
      QPainter blankTheirs(&reference);
      for (QQuickItem* now : app->findType(QStringLiteral("NowLine"))) {
        const QRectF at = AppHarness::sceneRect(now).adjusted(-2, -2, 2, 2);
        const QRect pixels(QPoint(qFloor(at.left() * scale), qFloor(at.top() * scale)),
                           QPoint(qCeil(at.right() * scale), qCeil(at.bottom() * scale)));
        blankMine.fillRect(pixels, Qt::black);
        blankTheirs.fillRect(pixels, Qt::black);
      }
    }
    // Pixel by pixel, the home set back behind a layer or the tour too.
    const RenderBounds bounds;
    const RenderComparison comparison = compareRenders(mine, reference, bounds);
    std::fprintf(stderr, "%s (%s against %s): %s\n", qPrintable(name), qPrintable(mine_), qPrintable(other_),
                 qPrintable(comparison.describe()));
    EXPECT_TRUE(comparison.within(bounds)) << name.toStdString() << " (" << mine_.toStdString() << " against "
                                       << other_.toStdString() << "): " << comparison.describe().toStdString();
    for (const QRectF& part : parts) {
      const qreal scale = picture.width() / app->window().width();
      const QRect at(QPoint(qFloor(part.left() * scale), qFloor(part.top() * scale)),
                     QPoint(qCeil(part.right() * scale), qCeil(part.bottom() * scale)));
      const RenderBounds close = closeBounds(at.size());
      const RenderComparison closely = compareRenders(mine.copy(at), reference.copy(at), close);
      EXPECT_TRUE(closely.within(close)) << name.toStdString() << ", the part at " << at.x() << "," << at.y() << " "
                                         << at.width() << "x" << at.height() << ": " << closely.describe().toStdString();
    }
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
  std::map<QQuickWindow*, int> frames_;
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
    // The pointer off a corner button, where the layer's own button comes with a tip that may
    // show in one run and not yet in the other (a row stays under it, lifted).
    if (!opener.byText) QTest::mouseMove(&app->window(), QPoint(2, 2));
    ASSERT_TRUE(app->waitForTop(opener.kind));
    shoot(QStringLiteral("layer_") + name.toLower().replace(QLatin1Char(' '), QLatin1Char('_')));
    ASSERT_NO_FATAL_FAILURE(backHome());
  }

  // The message history on a loop card, long enough that its first and last lines fade, and on
  // a reminder card (whose conversation the sample service does not give: its failure line).
  ASSERT_NO_FATAL_FAILURE(app->holdLongHistory("Tell Rosa where to ship the frames", 12));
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
    // The faces closely: the ring between them is a pixel and a half wide.
    const std::vector<QRectF> ring{AppHarness::sceneRect(faces).adjusted(-3, -3, 3, 3)};
    shoot(QStringLiteral("home_two_faces"), nullptr, ring);
    QQuickItem* twoNumbers = app->waitForItem(QStringLiteral("sourceSwitch"));
    ASSERT_TRUE(twoNumbers);
    app->tap(twoNumbers);
    QObject* twoMenu = twoNumbers->findChild<QObject*>(QStringLiteral("sourceMenu"));
    ASSERT_TRUE(twoMenu);
    ASSERT_TRUE(app->waitFor([&] { return twoMenu->property("opened").toBool(); }));
    shoot(QStringLiteral("number_menu_two_faces"), nullptr, ring);
    QMetaObject::invokeMethod(twoMenu, "close");
    ASSERT_TRUE(app->waitFor([&] { return !twoMenu->property("opened").toBool(); }));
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

// Settings' Close holding the keyboard: the round ring of an icon button that grew as it took
// the focus, with motion allowed, closely the same with either renderer and drawn whole (the ring's
// colour on every line out from its centre, and as wide on the diagonals as across).
TEST_F(PanelRenderers, TheRoundFocusRingIsDrawnWholeWithEitherRenderer) {
  auto& appearance = static_cast<design::FixedAppearance&>(ui::DesignContext::current().appearance());
  auto settings = appearance.settings();
  settings.reduceMotion = false;
  appearance.set(settings);
  app->tap(app->find(QStringLiteral("settingsButton")));
  ASSERT_TRUE(app->waitForTop(Kind::settings));
  QQuickItem* close = app->waitForItem(QStringLiteral("close"), app->topLayerArea());
  ASSERT_TRUE(close);
  // A key shows the ring the tap hid: on to the next stop and back.
  app->tabOn();
  app->tabOn(false);
  ASSERT_TRUE(app->waitFor([&] { return close->hasActiveFocus(); })) << app->describe(app->focusItem()).toStdString();
  QQuickItem* ring = nullptr;
  for (QQuickItem* child : close->childItems())
    if (AppHarness::isType(child, QStringLiteral("FocusRing"))) ring = child;
  ASSERT_TRUE(ring);
  QObject* look = nullptr;
  for (QObject* child : close->children())
    if (child->inherits("vorn::ui::ButtonLook")) look = child;
  ASSERT_TRUE(look);
  ASSERT_GT(look->property("scale").toDouble(), 1) << "the button does not grow";
  ASSERT_TRUE(app->waitFor([&] { return ring->isVisible() && close->scale() == look->property("scale").toDouble(); }));
  const QRectF around = AppHarness::sceneRect(ring);
  const QImage picture = shoot(QStringLiteral("settings_close_ring"), nullptr, {around.adjusted(-2, -2, 2, 2)});
  const QColor colour = ring->property("look").value<QObject*>()->property("color").value<QColor>();
  // On each line out from the ring's centre, every 5°: how near the ring's colour its nearest
  // pixel comes (1 the colour, 0 as far as the ground beside the ring), and how wide the ring is
  // across it, in pixels of its colour.
  struct Line {
    double strongest = 0;
    double width = 0;
  };
  const auto profile = [&](const QImage& image) {
    const qreal scale = image.width() / app->window().width();
    const QPointF centre = around.center() * scale;
    const double outer = around.width() / 2 * scale;
    const QColor ground = image.pixelColor((centre - QPointF(0, outer + 3)).toPoint());
    const auto distance = [](const QColor& a, const QColor& b) {
      return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    const double full = distance(colour, ground);
    std::vector<Line> lines;
    for (int degrees = 0; degrees < 360; degrees += 5) {
      const double a = degrees * M_PI / 180;
      Line line;
      constexpr double step = 0.25;
      for (double r = outer - 3.5; r <= outer + 1.5; r += step) {
        const QPoint at(static_cast<int>(std::floor(centre.x() + r * std::cos(a))),
                        static_cast<int>(std::floor(centre.y() - r * std::sin(a))));
        const double near = full > 0 ? 1 - distance(image.pixelColor(at), colour) / full : 0;
        line.strongest = std::max(line.strongest, near);
        line.width += std::clamp(near, 0.0, 1.0) * step;
      }
      lines.push_back(line);
    }
    return lines;
  };
  // Drawn whole and even: the ring on every line, as wide on the diagonals as straight across.
  const std::vector<Line> mine = profile(picture);
  for (std::size_t i = 0; i < mine.size(); ++i) {
    EXPECT_GE(mine[i].strongest, 0.8) << "no ring at " << i * 5 << "° (" << mine_.toStdString() << ")";
    EXPECT_NEAR(mine[i].width, mine[0].width, 0.5) << "the ring at " << i * 5 << "° against 0° (" << mine_.toStdString() << ")";
  }
  // And line by line as wide as the other renderer draws it.
  if (other_.isEmpty()) return;
  const QImage theirs(root_ + "/" + other_ + "/settings_close_ring.png");
  ASSERT_FALSE(theirs.isNull());
  const std::vector<Line> reference = profile(theirs);
  for (std::size_t i = 0; i < mine.size(); ++i)
    EXPECT_NEAR(mine[i].width, reference[i].width, 0.5)
        << "the ring at " << i * 5 << "° (" << mine_.toStdString() << " against " << other_.toStdString() << ")";
}

// The first run at its steps: the welcome, the connections, the people pane waiting (its
// placeholders' light over their round marks) and with a list long enough to fade at its foot,
// and the notifications step. The window is the app's own first-run window over a service that
// answers as for a new user.
TEST_F(PanelRenderers, TheFirstRunLooksTheSameWithEitherRenderer) {
  vorn::testing::ScriptedAPIClient service;
  auto first = app->showFirstRunAtRest(service);
  ASSERT_TRUE(first);
  surfaces::OnboardingModel& model = first->model();
  const auto at = [&](surfaces::OnboardingStep step, const char* name) {
    model.step.set(step);
    model.changed.emit();
    shoot(QStringLiteral("first_run_") + QString::fromUtf8(name), first->window());
  };
  at(surfaces::OnboardingStep::welcome, "welcome");
  model.googleConnected.set(true);
  model.accountEmail.set(std::string("ada@example.com"));
  model.calendarConnected.set(false);
  at(surfaces::OnboardingStep::connect, "connect");
  at(surfaces::OnboardingStep::people, "people_waiting");
  AppHarness::listFirstRunPeople(model,
                                 {"Ada Lovelace", "Grace Hopper", "Alan Turing", "Katherine Johnson", "Linus Brandt", "Rosa Okafor",
                                  "Theo Brandt", "Nora Lindqvist", "Maya Castellanos", "Sam Whitfield", "Iris Calloway", "Jonah Mercer"},
                                 {"grace"});
  model.changed.emit();
  shoot(QStringLiteral("first_run_people"), first->window());
  at(surfaces::OnboardingStep::notify, "notify");
  frames_.erase(first->window());
  first.reset();
}

}  // namespace
}  // namespace vorn::app::testing
