// The panel driven by the keyboard alone: Tab and Shift+Tab go through the front layer in
// reading order (Ctrl+Tab out of the ask field, whose Tab picks its mode), every stop is on
// screen and shows that it has the focus, and Return, Space, the arrows and Escape press, step
// and close what they reach.

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/harness/app_harness.h"
#include "design/color.h"
#include "state/root/native_vorn.h"
#include "state/root/root_stores.h"
#include "state/root/toast_queue.h"
#include "state/status/status_store.h"
#include "ui/design/design_environment.h"
#include "ui/design/tab_chain.h"

namespace vorn::app::testing {
namespace {

using Kind = state::Layer::Kind;

// Calls `look`, if set, before each event of `type` reaches `watched` (or, watching the
// application, any object of the GUI thread).
class BeforeEach : public QObject {
 public:
  BeforeEach(QObject* watched, QEvent::Type type, std::function<void()> look = {}) : look(std::move(look)), type_(type) {
    watched->installEventFilter(this);
  }

  std::function<void()> look;

 protected:
  bool eventFilter(QObject* /*receiver*/, QEvent* event) override {
    if (event->type() == type_ && look) look();
    return false;
  }

 private:
  QEvent::Type type_;
};

// What a stop is, for messages and for matching: its object name, else its QML type.
QString stopName(const QQuickItem* item) {
  if (!item) return QStringLiteral("(none)");
  if (!item->objectName().isEmpty()) return item->objectName();
  QString type = QString::fromUtf8(item->metaObject()->className());
  return type.left(type.indexOf(QLatin1Char('_')));
}

// Pixels inside `area` that differ clearly between the two pictures.
int changedPixels(const QImage& before, const QImage& after, QRect area) {
  area = area.intersected(before.rect()).intersected(after.rect());
  int changed = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor a = before.pixelColor(x, y);
      const QColor b = after.pixelColor(x, y);
      if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 60) ++changed;
    }
  }
  return changed;
}

// Visible with its ancestors, not transparent, its centre in the window.
bool onScreen(const QQuickItem* item, const QQuickWindow& window) {
  qreal opacity = 1;
  for (const QQuickItem* up = item; up; up = up->parentItem()) opacity *= up->opacity();
  const QRectF r = AppHarness::sceneRect(item);
  return item->isVisible() && opacity > 0.05 && r.width() > 0 && QRectF(0, 0, window.width(), window.height()).contains(r.center());
}

class PanelKeyboard : public AppTest {
 protected:
  QImage picture() { return app->window().grabWindow().convertToFormat(QImage::Format_RGB32); }

  // The stop in pixels of the window's picture, with room for a ring around it.
  QRect around(const QQuickItem* item) {
    const qreal ratio = app->window().devicePixelRatio();
    const QRectF r = AppHarness::sceneRect(item).adjusted(-6, -6, 6, 6);
    return QRect(QPointF(r.topLeft() * ratio).toPoint(), QPointF(r.bottomRight() * ratio).toPoint());
  }

  // Whether the focus on `item` shows: around it the picture differs clearly from `unfocused`
  // (a ring, or the lifted look), once its animation has run.
  bool focusShows(QQuickItem* item, const QImage& unfocused) {
    return app->waitFor([&] { return changedPixels(unfocused, picture(), around(item)) >= 40; }, 3s);
  }

  // The keyboard's next stop from the focused item: Tab, or Ctrl+Tab out of the ask field.
  void step(bool forward) { app->tabOn(forward); }

  struct Stop {
    QPointer<QQuickItem> item;
    QString name;
  };

  // Steps from the focused item until the focus comes back to it; every stop must be shown on
  // screen and show its focus.
  std::vector<Stop> walkRound(bool forward, int most = 120) {
    std::vector<Stop> stops;
    QPointer<QQuickItem> start = app->focusItem();
    EXPECT_TRUE(start) << "nothing has the focus";
    if (!start) return stops;
    QImage before = picture();
    for (int i = 0; i < most; ++i) {
      QPointer<QQuickItem> was = app->focusItem();
      step(forward);
      if (!app->waitFor([&] { return app->focusItem() && app->focusItem() != was.data(); }, 3s)) {
        ADD_FAILURE() << "the focus stayed on " << app->describe(was).toStdString() << " after "
                      << (forward ? "Tab" : "Shift+Tab");
        return stops;
      }
      QQuickItem* now = app->focusItem();
      if (std::getenv("KEYS_DEBUG")) std::cerr << "STEP " << app->describe(now).toStdString() << "\n";
      if (now == start.data()) return stops;
      stops.push_back({now, stopName(now)});
      EXPECT_TRUE(onScreen(now, app->window()))
          << "stop " << i << " is not on screen: " << app->describe(now).toStdString();
      // A stop that takes no Tab of its own is a scope the focus fell back to.
      EXPECT_TRUE(now->activeFocusOnTab()) << "stop " << i << " is no Tab stop: " << app->describe(now).toStdString();
      EXPECT_TRUE(focusShows(now, before)) << "no visible focus on stop " << i << ": " << app->describe(now).toStdString();
      if (const char* dir = std::getenv("VORN_RENDER_DIR"); dir && i < 3)
        picture().save(QString::fromUtf8(dir) + QStringLiteral("/app_focus_%1_%2.png").arg(forward ? "next" : "back").arg(i));
      before = picture();
    }
    ADD_FAILURE() << "the focus did not come round in " << most << " steps";
    return stops;
  }

  static std::string names(const std::vector<Stop>& stops) {
    std::string out;
    for (const auto& s : stops) out += s.name.toStdString() + " ";
    return out;
  }
  static int indexOf(const std::vector<Stop>& stops, const QString& name) {
    auto at = std::find_if(stops.begin(), stops.end(), [&](const Stop& s) { return s.name == name; });
    return at == stops.end() ? -1 : static_cast<int>(at - stops.begin());
  }

  QQuickItem* focusTo(const std::function<bool(QQuickItem*)>& wanted, bool forward = true, int most = 120) {
    passed_.clear();
    for (int i = 0; i < most; ++i) {
      if (QQuickItem* f = app->focusItem(); f && wanted(f)) return f;
      passed_ += stopName(app->focusItem()).toStdString() + " ";
      QPointer<QQuickItem> was = app->focusItem();
      step(forward);
      app->waitFor([&] { return app->focusItem() != was.data(); }, 2s);
    }
    return nullptr;
  }
  QQuickItem* focusToNamed(const QString& name, bool forward = true) {
    return focusTo([&](QQuickItem* f) { return stopName(f) == name; }, forward);
  }

  QQuickItem* focusToNamedOrSay(const QString& name, bool forward) {
    QQuickItem* found = focusToNamed(name, forward);
    if (!found) ADD_FAILURE() << name.toStdString() << " not reached; the focus is on " << app->describe(app->focusItem()).toStdString()
                              << " after " << passed_;
    return found;
  }

  std::string passed_;

  // The loops column's pill that turns the today side off and on.
  bool isTodayPill(QQuickItem* f) const {
    return AppHarness::isType(f, QStringLiteral("QuietPill")) && AppHarness::isWithin(f, app->find(QStringLiteral("loopsColumn")));
  }

  // Whether `item` is a tab of the tab bar of that object name.
  static bool inBar(QQuickItem* item, const QString& bar) {
    QQuickItem* tabs = AppHarness::ancestorOfType(item, QStringLiteral("SegmentedTabs"));
    return tabs && tabs->objectName() == bar;
  }

  bool fieldFocused() {
    return app->waitFor([&] { return app->focusItem() && app->focusItem()->objectName() == QLatin1String("askEdit"); });
  }

  // Whether no ask mode is picked: no mode chip is shown.
  bool noModeShown() {
    const auto chips = app->findAll(QStringLiteral("modeChip"));
    return std::none_of(chips.begin(), chips.end(), [](QQuickItem* c) { return c->isVisible(); });
  }
};

// From the shown home: Tab in the ask field picks its mode and Shift+Tab goes back, the focus
// staying; Ctrl+Tab and Ctrl+Shift+Tab leave it; Tab then goes round every control of the home
// in reading order and Shift+Tab goes round the same stops backwards.
TEST_F(PanelKeyboard, TabGoesRoundEveryHomeControlInReadingOrder) {
  ASSERT_TRUE(app->dismissLearnedToast());
  ASSERT_TRUE(app->waitForStill());
  ASSERT_TRUE(fieldFocused()) << app->describe(app->focusItem()).toStdString();
  app->key(Qt::Key_Tab);
  EXPECT_TRUE(app->waitForItem(QStringLiteral("modeChip"))) << "Tab in the field did not pick a mode";
  EXPECT_TRUE(fieldFocused()) << "Tab left the ask field";
  app->key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(app->waitFor([&] { return noModeShown(); })) << "Shift+Tab kept the mode";
  EXPECT_TRUE(fieldFocused()) << "Shift+Tab left the ask field";

  app->key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(app->waitFor([&] { return stopName(app->focusItem()) == QLatin1String("settingsButton"); }))
      << "Ctrl+Shift+Tab went to " << app->describe(app->focusItem()).toStdString();
  app->key(Qt::Key_Tab);
  ASSERT_TRUE(fieldFocused()) << "Tab from Settings went to " << app->describe(app->focusItem()).toStdString();

  const auto forward = walkRound(true);
  SCOPED_TRACE("forward: " + names(forward));
  // Reading order: the top row, then the columns from the left.
  const QString inOrder[] = {QStringLiteral("conversationButton"), QStringLiteral("sourceSwitch"),
                             QStringLiteral("feedbackButton"),     QStringLiteral("contactsButton"),
                             QStringLiteral("settingsButton")};
  int last = -1;
  for (const QString& name : inOrder) {
    const int at = indexOf(forward, name);
    EXPECT_GT(at, last) << name.toStdString() << " is not reached in reading order";
    last = std::max(last, at);
  }
  const int calendar = indexOf(forward, QStringLiteral("AgendaEventRow"));
  // The loops tabs' stop is their chosen tab.
  const int tabs = indexOf(forward, QStringLiteral("tab"));
  const int cards = indexOf(forward, QStringLiteral("LoopCard"));
  EXPECT_GE(calendar, 0) << "no calendar row reached";
  EXPECT_GT(tabs, calendar) << "the loops tabs are not reached after the calendar";
  EXPECT_GT(cards, tabs) << "no loop card reached after the tabs";
  EXPECT_GE(indexOf(forward, QStringLiteral("agendaRow")), 0) << "no reminder reached";
  // Every loop card's quick actions are reached, so no card is left half walked.
  EXPECT_EQ(std::count_if(forward.begin(), forward.end(), [](const Stop& s) { return s.name == QLatin1String("LoopCard"); }),
            std::count_if(forward.begin(), forward.end(), [](const Stop& s) { return s.name == QLatin1String("doneCheck") && s.item && AppHarness::ancestorOfType(s.item, QStringLiteral("LoopCard")); }));

  ASSERT_TRUE(fieldFocused());
  const auto backward = walkRound(false);
  SCOPED_TRACE("backward: " + names(backward));
  // The same stops either way (a scope that holds the focus for a moment is no stop).
  std::set<QString> there, back;
  for (const auto& s : forward)
    if (s.item && s.item->activeFocusOnTab()) there.insert(s.name);
  for (const auto& s : backward)
    if (s.item && s.item->activeFocusOnTab()) back.insert(s.name);
  std::string onlyOne;
  for (const auto& n : there)
    if (!back.count(n)) onlyOne += " forward only: " + n.toStdString();
  for (const auto& n : back)
    if (!there.count(n)) onlyOne += " backward only: " + n.toStdString();
  EXPECT_TRUE(onlyOne.empty()) << "Shift+Tab does not go round the stops Tab goes round:" << onlyOne;
}

// Each control of the home, reached by the keyboard, does what it says when pressed, and Escape
// closes what it opened.
TEST_F(PanelKeyboard, ReturnAndSpacePressWhatTabReaches) {
  struct Case {
    const char* stop;
    int key;
    Kind opens;
    bool forward;  // the way that reaches it soonest from the ask field
  };
  const Case cases[] = {
      {"LoopCard", Qt::Key_Return, Kind::itemCard, true},
      {"settingsButton", Qt::Key_Return, Kind::settings, false},
      {"contactsButton", Qt::Key_Space, Kind::contacts, false},
      {"feedbackButton", Qt::Key_Return, Kind::feedback, false},
  };
  ASSERT_TRUE(app->waitForStill());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stop);
    ASSERT_TRUE(fieldFocused()) << app->describe(app->focusItem()).toStdString();
    const QPointer<QQuickItem> stop = focusToNamedOrSay(QString::fromUtf8(c.stop), c.forward);
    ASSERT_TRUE(stop);
    app->key(c.key);
    EXPECT_TRUE(app->waitForTop(c.opens)) << "top: " << (app->topKind() ? static_cast<int>(*app->topKind()) : -1);
    app->key(Qt::Key_Escape);
    ASSERT_TRUE(app->waitForHome()) << "Escape left " << app->layers().size() << " layers";
    ASSERT_TRUE(app->waitForStill());
    // The keyboard is back on what opened it; the next case starts from the ask field.
    EXPECT_EQ(app->focusItem(), stop.data()) << "the focus is on " << app->describe(app->focusItem()).toStdString();
    ASSERT_TRUE(focusTo([](QQuickItem* f) { return f->objectName() == QLatin1String("askEdit"); }));
  }

  // The loops tabs: the arrows step the chosen tab.
  QQuickItem* tab = focusTo([](QQuickItem* f) { return AppHarness::ancestorOfType(f, QStringLiteral("SegmentedTabs")) != nullptr; }, true);
  ASSERT_TRUE(tab) << "the loops tabs not reached after " << passed_;
  QQuickItem* tabs = AppHarness::ancestorOfType(tab, QStringLiteral("SegmentedTabs"));
  ASSERT_TRUE(tabs);
  const QVariant first = tabs->property("selection");
  app->key(Qt::Key_Right);
  EXPECT_TRUE(app->waitFor([&] { return tabs->property("selection") != first; })) << "Right did not step the tab";
  app->key(Qt::Key_Left);
  EXPECT_TRUE(app->waitFor([&] { return tabs->property("selection") == first; })) << "Left did not step back";

  // The conversation button opens the conversation on Space; Escape closes it.
  ASSERT_TRUE(focusToNamedOrSay(QStringLiteral("conversationButton"), false));
  app->key(Qt::Key_Space);
  EXPECT_TRUE(app->waitForTop(Kind::conversation));
  app->key(Qt::Key_Escape);
  ASSERT_TRUE(app->waitForHome());
  ASSERT_TRUE(app->waitForStill());

  // The number switch opens its menu on Space.
  QPointer<QQuickItem> source = focusToNamedOrSay(QStringLiteral("sourceSwitch"), false);
  ASSERT_TRUE(source);
  app->key(Qt::Key_Space);
  EXPECT_TRUE(app->waitFor([&] { return source && source->property("opened").toBool(); })) << "Space did not open the menu";
}

// With the service down the status line's Restart is the stop after the ask field, and Return
// on it runs the restart: the line goes, or a toast says it could not be done.
TEST_F(PanelKeyboard, TheStatusLinesRestartIsReachedAndPressedWithTheServiceDown) {
  ASSERT_TRUE(app->waitForStill());
  app->service().setDown(true);
  app->model().stores().status().resync();
  QQuickItem* line = app->waitForItem(QStringLiteral("statusLine"));
  ASSERT_TRUE(line) << app->tree().toStdString();
  ASSERT_TRUE(app->waitForText(QStringLiteral("Restart")));
  ASSERT_TRUE(app->waitForStill());
  ASSERT_TRUE(fieldFocused());
  const QImage before = picture();
  app->key(Qt::Key_Tab, Qt::ControlModifier);
  ASSERT_TRUE(app->waitFor([&] { return app->focusItem() && app->focusItem()->property("text").toString() == QLatin1String("Restart"); }))
      << "Ctrl+Tab went to " << app->describe(app->focusItem()).toStdString();
  EXPECT_TRUE(focusShows(app->focusItem(), before));
  app->key(Qt::Key_Return);
  EXPECT_TRUE(app->waitFor([&] {
    return !AppHarness::shown(app->find(QStringLiteral("statusLine"))) || app->findText(QStringLiteral("Vorn couldn't restart its service."));
  })) << "Return on Restart did nothing";
}

// A part that goes for good while its control holds the keyboard (a toast dismissed, the status
// line's fix gone as the service comes back) gives the keyboard to the ask field, never leaving
// it on nothing.
TEST_F(PanelKeyboard, APartThatGoesWithTheKeyboardGivesItToTheAskField) {
  struct Case {
    const char* part;
    std::function<QQuickItem*()> show;  // shows the part, gives its control
    std::function<void()> take;         // takes the part away
  };
  std::int64_t toastId = 0;
  const Case cases[] = {
      {"a toast",
       [&]() -> QQuickItem* {
         toastId = app->model().stores().toasts().show(state::ToastQueue::Tone::info, "Kept for the keyboard");
         QQuickItem* toast = app->waitFor([&] {
           QQuickItem* t = app->find(QStringLiteral("toast"));
           return t && t->property("message").toString() == QLatin1String("Kept for the keyboard") && AppHarness::shown(t);
         }) ? app->find(QStringLiteral("toast")) : nullptr;
         if (!toast) return nullptr;
         return focusTo([&](QQuickItem* f) { return AppHarness::isWithin(f, toast); });
       },
       [&] { app->model().stores().toasts().dismiss(toastId); }},
      {"the status line",
       [&]() -> QQuickItem* {
         app->service().setDown(true);
         app->model().stores().status().resync();
         if (!app->waitForText(QStringLiteral("Restart"))) return nullptr;
         return focusTo([](QQuickItem* f) { return f->property("text").toString() == QLatin1String("Restart"); });
       },
       [&] {
         app->service().setDown(false);
         app->model().stores().status().resync();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    ASSERT_TRUE(app->waitForStill());
    ASSERT_TRUE(fieldFocused());
    QPointer<QQuickItem> control = c.show();
    ASSERT_TRUE(control) << "its control was not reached; the focus is on " << app->describe(app->focusItem()).toStdString()
                         << " after " << passed_;
    c.take();
    EXPECT_TRUE(app->waitFor([&] { return !control || !AppHarness::shown(control); })) << "the part did not go";
    EXPECT_TRUE(fieldFocused()) << "the keyboard was left on " << app->describe(app->focusItem()).toStdString();
  }
}

// A walk's Tab pressed as the toast that holds the keyboard goes is chosen where the keyboard
// lands once the app settles: from the ask field it goes on (Ctrl+Tab) and picks no ask mode.
TEST_F(PanelKeyboard, AWalksTabAsItsToastGoesStepsOnFromWhereTheKeyboardLands) {
  ASSERT_TRUE(app->dismissLearnedToast());
  ASSERT_TRUE(app->waitForStill());
  ASSERT_TRUE(fieldFocused());
  auto& toasts = app->model().stores().toasts();
  const std::int64_t id = toasts.show(state::ToastQueue::Tone::info, "Kept for the keyboard");
  ASSERT_TRUE(app->waitFor([&] {
    QQuickItem* t = app->find(QStringLiteral("toast"));
    return t && AppHarness::shown(t);
  }));
  QQuickItem* toast = app->find(QStringLiteral("toast"));
  const QPointer<QQuickItem> control = focusTo([&](QQuickItem* f) { return AppHarness::isWithin(f, toast); });
  ASSERT_TRUE(control) << "the toast's control was not reached after " << passed_;
  toasts.dismiss(id);
  step(true);
  EXPECT_TRUE(app->waitForStill());
  EXPECT_TRUE(noModeShown()) << "the Tab picked an ask mode; the focus is on " << app->describe(app->focusItem()).toStdString();
}

// A part of the home coming into view takes Tab from the moment its fade-in starts, at opacity
// 0: the status line's fix as the line comes in, the status slot as the ask bar's pane gives way
// to it, the conversation button as the conversation opens and closes. Each time the part stands
// at 0, visible, with its control shown and enabled, the control must be a Tab stop.
TEST_F(PanelKeyboard, APartComingIntoViewTakesTabFromTheStartOfItsFadeIn) {
  QQuickItem* root = app->window().contentItem();
  const auto firstStop = [](QQuickItem* area) {
    std::function<QQuickItem*(QQuickItem*)> in = [&](QQuickItem* item) -> QQuickItem* {
      for (QQuickItem* child : item->childItems()) {
        if (child->activeFocusOnTab()) return child;
        if (QQuickItem* found = in(child)) return found;
      }
      return nullptr;
    };
    return area ? in(area) : nullptr;
  };
  // The line is made once and hidden while all is well.
  const auto line = [&]() -> QQuickItem* {
    const auto all = app->findAll(QStringLiteral("statusLine"));
    return all.size() == 1 ? all.front() : nullptr;
  };
  const auto serviceDown = [&] {
    app->service().setDown(true);
    app->model().stores().status().resync();
    return app->waitForText(QStringLiteral("Restart")) != nullptr;
  };
  const auto conversationButton = [&]() -> QQuickItem* {
    const auto all = app->findAll(QStringLiteral("conversationButton"));
    return all.size() == 1 ? all.front() : nullptr;
  };
  const auto statusSlot = [&]() -> QQuickItem* {
    for (QQuickItem* up = line(); up; up = up->parentItem())
      if (up->objectName() == QLatin1String("transitionContent")) return up;
    return nullptr;
  };
  struct Case {
    const char* name;
    std::function<bool()> before;            // puts the home in place
    std::function<QQuickItem*()> part;       // the item that fades in
    std::function<QQuickItem*()> control;    // its control
    std::function<void()> come;              // makes the part come in
  };
  const Case cases[] = {
      {"the status line's fix", [] { return true; }, line, [&] { return firstStop(line()); }, [&] { serviceDown(); }},
      {"the status slot after the ask bar's pane", [&] {
         if (!serviceDown() || !app->waitForStill() || !fieldFocused()) return false;
         app->key(Qt::Key_Tab);
         return app->waitFor([&] { return !AppHarness::shown(line()); }) && app->waitForStill();
       },
       statusSlot, [&] { return firstStop(line()); },
       [&] { app->key(Qt::Key_Backtab, Qt::ShiftModifier); }},
      {"the conversation button as the conversation opens", [] { return true; }, conversationButton, conversationButton,
       [&] { app->tap(conversationButton()); }},
      {"the conversation button as the conversation closes", [&] { return app->waitForTop(Kind::conversation); },
       conversationButton, conversationButton,
       [&] { app->key(Qt::Key_Escape); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(app->waitForStill());
    ASSERT_TRUE(c.before());
    const QPointer<QQuickItem> part = c.part();
    ASSERT_TRUE(part) << app->tree().toStdString();
    int seen = 0;
    std::string missed;
    // Looked at as its opacity changes, on each frame (a control made with the part is in place
    // by then) and before each timer, the animations' step among them: under load the first
    // frame after the change may come after the fade's first step.
    const auto look = [&] {
      if (!part || part->opacity() > 0.01 || !part->isVisible()) return;
      QQuickItem* control = c.control();
      if (!control || !control->isVisible() || !control->isEnabled() || control->width() <= 0) return;
      ++seen;
      const auto stops = ui::tabStops(root);
      if (std::find(stops.begin(), stops.end(), control) == stops.end()) missed = app->describe(control).toStdString();
    };
    QObject watching;
    QObject::connect(part, &QQuickItem::opacityChanged, &watching, look);
    QObject::connect(&app->window(), &QQuickWindow::afterAnimating, &watching, look, Qt::DirectConnection);
    const BeforeEach beforeTimers(qApp, QEvent::Timer, look);
    c.come();
    EXPECT_TRUE(app->waitFor([&] { return part && part->isVisible() && part->opacity() >= 0.999; })) << "it did not come in";
    EXPECT_GT(seen, 0) << "it was never seen at the start of its fade-in";
    EXPECT_EQ(missed, "") << "no Tab stop at the start of its fade-in";
  }
}

// A card's reply field: Tab moves on and Shift+Tab comes back without typing a tab, Send is
// reached by Tab and sends the words as typed.
TEST_F(PanelKeyboard, TabLeavesTheReplyFieldAndNeverTypesATab) {
  ASSERT_TRUE(app->waitForStill());
  app->tapText(QStringLiteral("Share the launch outline"));
  ASSERT_TRUE(app->waitForTop(Kind::itemCard));
  QQuickItem* editor = app->waitForItem(QStringLiteral("replyEditor"), app->topLayerArea());
  ASSERT_TRUE(editor) << app->tree(app->topLayerArea()).toStdString();
  ASSERT_TRUE(focusTo([&](QQuickItem* f) { return f == editor; })) << "the reply field is not reached by Tab";
  QMetaObject::invokeMethod(editor, "selectAll");
  app->type(QStringLiteral("Sending it tonight"));
  const QString typed = editor->property("text").toString();
  for (const auto modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
    app->key(Qt::Key_Tab, modifiers);
    EXPECT_TRUE(app->waitFor([&] { return app->focusItem() != editor; })) << "Tab stayed in the reply field";
    const std::string went = app->describe(app->focusItem()).toStdString();
    EXPECT_EQ(editor->property("text").toString(), typed);
    app->key(Qt::Key_Backtab, modifiers | Qt::ShiftModifier);
    EXPECT_TRUE(app->waitFor([&] { return app->focusItem() == editor; }))
        << "Shift+Tab did not come back from " << went << ": it went to " << app->describe(app->focusItem()).toStdString();
    EXPECT_EQ(editor->property("text").toString(), typed);
  }
  ASSERT_FALSE(typed.contains(QLatin1Char('\t')));
  QQuickItem* send = focusTo([](QQuickItem* f) { return f->property("text").toString() == QLatin1String("Send"); });
  ASSERT_TRUE(send) << "Send is not reached by Tab";
  const auto mark = app->requestMark();
  app->key(Qt::Key_Space);
  ASSERT_TRUE(app->waitFor([&] { return !app->requestsSince(mark, "/confirm").empty(); }));
  for (const auto& r : app->requestsSince(mark)) EXPECT_EQ(r.body.value_or("").find('\t'), std::string::npos) << r.path;
}

// A page swapped out in its place (General's sign-out row for its confirmation strip, Add
// account's choice for the code page, the people list for a person's page) takes no Tab while
// it fades out and shows none of its controls to the tree; the swap is made from the keyboard,
// a Tab at once.
TEST_F(PanelKeyboard, APageFadingOutTakesNoTabAndDoesNotShow) {
  struct Swap {
    const char* name;
    std::function<void(AppHarness&)> open;
    const char* trigger;  // the stop whose Return makes the swap, by name or type
    const char* page;     // the page that leaves
    const char* holder;   // what fades in it, if not the page itself
    const char* probe;    // a control on it, by name or type
  };
  const Swap swaps[] = {
      {"General's sign-out",
       [](AppHarness& a) {
         a.tap(a.waitForItem(QStringLiteral("settingsButton")));
         ASSERT_TRUE(a.waitForTop(Kind::settings));
       },
       "signOut", "signOutRow", "pageContent", "checkButton"},
      {"Add account's choice",
       [](AppHarness& a) {
         a.tap(a.waitForItem(QStringLiteral("sourceSwitch")));
         QQuickItem* add = a.waitForText(QStringLiteral("Add another account\u2026"));
         ASSERT_TRUE(add) << a.tree().toStdString();
         a.tap(add);
         ASSERT_TRUE(a.waitForTop(Kind::addAccount));
       },
       "whatsAppRow", "choosePage", "pageContent", "whatsAppRow"},
      {"the people list",
       [](AppHarness& a) {
         a.tap(a.waitForItem(QStringLiteral("contactsButton")));
         ASSERT_TRUE(a.waitForTop(Kind::contacts));
       },
       "RowItem", "listPage", nullptr, "RowItem"},
  };
  const auto named = [&](const char* name, QQuickItem* within) -> QQuickItem* {
    if (QQuickItem* found = app->find(QString::fromUtf8(name), within)) return found;
    const auto typed = app->findType(QString::fromUtf8(name), within);
    return typed.empty() ? nullptr : typed.front();
  };
  ASSERT_TRUE(app->dismissLearnedToast());
  for (const Swap& swap : swaps) {
    SCOPED_TRACE(swap.name);
    // Should the fade still end before the first Tab, the swap is made again.
    bool seenLeaving = false;
    std::string missed;
    for (int attempt = 0; attempt < 3 && !seenLeaving; ++attempt) {
      SCOPED_TRACE("attempt " + std::to_string(attempt));
      ASSERT_TRUE(app->waitForStill());
      ASSERT_NO_FATAL_FAILURE(swap.open(*app));
      ASSERT_TRUE(app->waitForStill());
      QQuickItem* layer = app->topLayerArea();
      ASSERT_TRUE(layer);
      const QPointer<QQuickItem> page = app->waitForItem(QString::fromUtf8(swap.page), layer);
      ASSERT_TRUE(page) << app->tree(layer).toStdString();
      const QPointer<QQuickItem> holder = swap.holder ? app->find(QString::fromUtf8(swap.holder), page) : page.data();
      QPointer<QQuickItem> probe;
      ASSERT_TRUE(app->waitFor([&] { return (probe = named(swap.probe, page)) && AppHarness::shown(probe); }))
          << app->tree(page).toStdString();
      ASSERT_TRUE(holder) << app->tree(page).toStdString();
      const QString trigger = QString::fromUtf8(swap.trigger);
      ASSERT_TRUE(focusTo([&](QQuickItem* f) { return stopName(f) == trigger || AppHarness::isType(f, trigger); }))
          << swap.trigger << " not reached; the focus is on " << app->describe(app->focusItem()).toStdString();
      // Return and the Tabs after it come with no frame between them, so a loaded machine does
      // not end the fade before the first Tab.
      app->keyAtOnce(Qt::Key_Return);
      // The swap is made at once: a dialog page's `shown`, else what the page tells the views in it.
      ASSERT_TRUE(page);
      const QVariant pageShown = page->property("shown");
      const ui::DesignEnvironmentAttached* environment = ui::DesignEnvironmentAttached::of(holder);
      EXPECT_FALSE(pageShown.isValid() ? pageShown.toBool() : environment && environment->shown()) << "Return did not make the swap";
      const auto leaving = [&] { return holder && probe && holder->isVisible(); };
      if (!leaving()) {
        missed += std::string("; after Return ") + (!holder ? "the page was gone" : !probe ? "its control was gone" : "the page was hidden") +
                  (holder ? " (opacity " + std::to_string(holder->opacity()) + ")" : std::string());
      }
      if (leaving()) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(probe.data());
        ASSERT_TRUE(face);
        EXPECT_TRUE(face->state().invisible) << "the leaving page's " << swap.probe << " is shown to the tree";
      }
      for (int i = 0; i < 4 && leaving(); ++i) {
        seenLeaving = true;
        // The key is taken at once; with no other stop in the layer the focus stays put.
        app->keyAtOnce(Qt::Key_Tab);
        ASSERT_TRUE(app->focusItem()) << "Tab left nothing focused";
        EXPECT_TRUE(AppHarness::isWithin(app->focusItem(), layer)) << "Tab left the layer: " << app->describe(app->focusItem()).toStdString();
        EXPECT_FALSE(AppHarness::isWithin(app->focusItem(), page)) << "Tab went into the leaving page: " << app->describe(app->focusItem()).toStdString();
      }
      ASSERT_TRUE(app->waitFor([&] { return !holder || !holder->isVisible(); }));
      for (int i = 0; i < 4 && !app->layers().empty(); ++i) {
        const size_t open = app->layers().size();
        app->key(Qt::Key_Escape);
        // A layer closed, or the page back (Escape steps back from a person's page).
        app->waitFor([&] { return app->layers().size() != open || (page && AppHarness::shown(page)); });
      }
      ASSERT_TRUE(app->waitForHome()) << "Escape left " << app->layers().size() << " layers";
    }
    EXPECT_TRUE(seenLeaving) << "the fade ended before each first Tab" << missed;
  }
}

}  // namespace
}  // namespace vorn::app::testing

namespace vorn::app::testing {
namespace {

// Settings and a person page by the keyboard alone: Tab goes round each, every stop on screen
// with its focus shown; the tab bar is reached and its arrows step the tabs; a switch row flips on
// Space and Return; a person's priority choice and note field are reached.
TEST_F(PanelKeyboard, SettingsTabsAndSwitchesAndAPersonPageAreWalkedByTheKeyboard) {
  ASSERT_TRUE(app->waitForStill());
  // Settings: Tab reaches the tab bar; Right and Left step the tabs.
  ASSERT_TRUE(focusToNamedOrSay(QStringLiteral("settingsButton"), false));
  app->key(Qt::Key_Return);
  ASSERT_TRUE(app->waitForTop(Kind::settings));
  ASSERT_TRUE(app->waitForStill());
  // The sheet opens with the keyboard on a stop of its own.
  ASSERT_TRUE(app->waitFor([&] { return app->focusItem() && app->focusItem()->activeFocusOnTab() && AppHarness::isWithin(app->focusItem(), app->topLayerArea()); }))
      << "the opening focus is on " << app->describe(app->focusItem()).toStdString();
  {
    SCOPED_TRACE("the settings");
    const auto stops = walkRound(true);
    SCOPED_TRACE("stops: " + names(stops));
    EXPECT_TRUE(std::any_of(stops.begin(), stops.end(), [&](const Stop& s) { return s.item && inBar(s.item, QStringLiteral("tabs")); }))
        << "the tab bar is not reached";
  }
  // The bar's stop is its chosen tab; Right steps the choice and the focus goes with it.
  QPointer<QQuickItem> tab = focusTo([&](QQuickItem* f) { return inBar(f, QStringLiteral("tabs")); }, true);
  ASSERT_TRUE(tab) << "the tab bar not reached after " << passed_;
  QPointer<QQuickItem> tabs = AppHarness::ancestorOfType(tab, QStringLiteral("SegmentedTabs"));
  ASSERT_TRUE(tabs);
  const QVariant first = tabs->property("selection");
  app->key(Qt::Key_Right);
  ASSERT_TRUE(app->waitFor([&] { return tabs && tabs->property("selection") != first; })) << "Right did not step the tab";
  EXPECT_TRUE(app->waitFor([&] { return app->focusItem() && app->focusItem() != tab.data() && inBar(app->focusItem(), QStringLiteral("tabs")) &&
                                        app->focusItem()->property("chosen").toBool(); }))
      << "the focus did not go with the choice: " << app->describe(app->focusItem()).toStdString();
  ASSERT_TRUE(app->waitForText(QStringLiteral("Only when it's urgent"), app->topLayerArea()));
  // Once the general tab has faded out.
  ASSERT_TRUE(app->waitFor([&] { return app->findAll(QStringLiteral("editName"), app->topLayerArea()).empty() || !AppHarness::shown(app->findAll(QStringLiteral("editName"), app->topLayerArea()).front()); }));
  ASSERT_TRUE(app->waitFor([&] { return app->findAll(QStringLiteral("editName"), app->topLayerArea()).empty(); }, 3s));
  {
    SCOPED_TRACE("the notifications tab");
    const auto stops = walkRound(true);
    SCOPED_TRACE("stops: " + names(stops));
    EXPECT_GE(indexOf(stops, QStringLiteral("urgentSwitch")), 0) << "no switch row reached";
  }
  // A switch row: Space and Return flip it.
  QPointer<QQuickItem> row = focusToNamedOrSay(QStringLiteral("firstSwitch"), true);
  ASSERT_TRUE(row);
  for (const int key : {Qt::Key_Space, Qt::Key_Return}) {
    const bool was = row->property("isOn").toBool();
    app->key(key);
    EXPECT_TRUE(app->waitFor([&] { return row && row->property("isOn").toBool() != was; }))
        << (key == Qt::Key_Space ? "Space" : "Return") << " did not flip " << app->describe(row).toStdString();
  }
  app->key(Qt::Key_Escape);
  ASSERT_TRUE(app->waitForHome());
  ASSERT_TRUE(app->waitForStill());

  // A person page: the priority choice and the note field are reached, every stop on screen.
  ASSERT_TRUE(focusToNamedOrSay(QStringLiteral("contactsButton"), false));
  app->key(Qt::Key_Return);
  ASSERT_TRUE(app->waitForTop(Kind::contacts));
  app->tapText(QStringLiteral("Rosa Okafor"), app->topLayerArea());
  ASSERT_TRUE(app->waitForText(QStringLiteral("About Rosa Okafor"), app->topLayerArea()));
  ASSERT_TRUE(app->waitForStill());
  // Once the list has gone behind the page.
  ASSERT_TRUE(app->waitFor([&] { return app->findAll(QStringLiteral("listPage"), app->topLayerArea()).empty() || !app->findAll(QStringLiteral("listPage"), app->topLayerArea()).front()->isVisible(); }, 3s));
  step(true);
  ASSERT_TRUE(app->waitFor([&] { return app->focusItem() && app->focusItem()->activeFocusOnTab() && AppHarness::isWithin(app->focusItem(), app->topLayerArea()); }))
      << "Tab went to " << app->describe(app->focusItem()).toStdString();
  {
    SCOPED_TRACE("a person page");
    const auto stops = walkRound(true);
    SCOPED_TRACE("stops: " + names(stops));
    EXPECT_TRUE(std::any_of(stops.begin(), stops.end(), [&](const Stop& s) {
      return s.item && AppHarness::ancestorOfType(s.item, QStringLiteral("SegmentedTabs"));
    })) << "the priority choice is not reached";
    EXPECT_GE(indexOf(stops, QStringLiteral("noteInput")), 0) << "the note field is not reached";
  }
}

}  // namespace
}  // namespace vorn::app::testing

namespace vorn::app::testing {
namespace {

// A loop marked done from the keyboard: its toast's Undo is still in reach, by Tab before the
// toast leaves and by Ctrl+Z from the ask field. The toast leaves 5 s after it shows, on the real
// clock: a try whose toast left before its Undo was reached (a loaded machine walks slowly) does
// not count, and the next loop is tried.
TEST_F(PanelKeyboard, AToastsUndoIsReachedAfterAKeyboardDone) {
  ASSERT_TRUE(app->waitForStill());
  ASSERT_TRUE(fieldFocused());
  QPointer<QQuickItem> shownToast;
  auto toastShowing = [&] {
    QQuickItem* toast = app->find(QStringLiteral("toast"));
    return toast && toast == shownToast.data() && toast->isVisible() &&
           toast->property("message").toString().startsWith(QLatin1String("Marked done"));
  };
  // Marks the next loop done from the keyboard and gives its toast's Undo.
  auto markDone = [&]() -> QQuickItem* {
    if (!app->waitFor([&] { return !toastShowing(); }, 15s)) return nullptr;
    QQuickItem* done = focusTo([](QQuickItem* f) {
      return stopName(f) == QLatin1String("doneCheck") && AppHarness::ancestorOfType(f, QStringLiteral("LoopCard"));
    });
    if (!done) {
      ADD_FAILURE() << "no loop card's Done reached; passed " << passed_;
      return nullptr;
    }
    const QString title = app->describe(AppHarness::ancestorOfType(done, QStringLiteral("LoopCard")));
    app->key(Qt::Key_Space);
    if (!app->waitFor([&] {
          QQuickItem* toast = app->find(QStringLiteral("toast"));
          return toast && toast->property("message").toString().startsWith(QLatin1String("Marked done"));
        })) {
      ADD_FAILURE() << "no toast after Done on " << title.toStdString() << ": "
                    << app->describe(app->find(QStringLiteral("toast"))).toStdString();
      return nullptr;
    }
    shownToast = app->find(QStringLiteral("toast"));
    QQuickItem* undo = app->waitForText(QStringLiteral("Undo"), shownToast);
    if (!undo) ADD_FAILURE() << app->tree().toStdString();
    return undo;
  };
  constexpr int kTries = 3;
  bool tabbed = false;
  for (int i = 0; i < kTries && !tabbed && !HasFailure(); ++i) {
    QQuickItem* undo = markDone();
    ASSERT_TRUE(undo);
    QPointer<QQuickItem> target = undo;
    tabbed = focusTo([&](QQuickItem* f) { return f == target.data(); }) != nullptr;
    EXPECT_TRUE(tabbed || !toastShowing()) << "Tab did not reach the toast's Undo; passed " << passed_;
  }
  EXPECT_TRUE(tabbed) << "the toast left before Tab reached its Undo in each of " << kTries << " tries";
  bool undone = false;
  for (int i = 0; i < kTries && !undone && !HasFailure(); ++i) {
    ASSERT_TRUE(markDone());
    app->tap(app->find(QStringLiteral("askEdit")));
    ASSERT_TRUE(fieldFocused()) << "the focus is on " << app->describe(app->focusItem()).toStdString();
    const auto mark = app->requestMark();
    const bool inReach = toastShowing();
    app->key(Qt::Key_Z, Qt::ControlModifier);
    undone = app->waitFor([&] { return !app->requestsSince(mark, "/loops/").empty(); }, inReach ? 10s : 1s);
    EXPECT_TRUE(undone || !inReach) << "Ctrl+Z in the ask field did not undo";
  }
  EXPECT_TRUE(undone) << "the toast left before Ctrl+Z in each of " << kTries << " tries";
}

}  // namespace
}  // namespace vorn::app::testing

namespace vorn::app::testing {
namespace {

// After the conversation closes the keyboard goes on through the home as before it opened (the
// keyboard having been round the home): the stop after the ask field is the same, never a part
// of the conversation's closed columns.
TEST_F(PanelKeyboard, TabAfterTheConversationClosesGoesOnThroughTheHome) {
  ASSERT_TRUE(app->waitForStill());
  ASSERT_TRUE(app->dismissLearnedToast());
  ASSERT_TRUE(fieldFocused());
  step(true);
  ASSERT_TRUE(app->waitFor([&] { return app->focusItem() && app->focusItem()->objectName() != QLatin1String("askEdit"); }));
  const QPointer<QQuickItem> first = app->focusItem();
  // The keyboard has been round the home once.
  ASSERT_TRUE(focusToNamedOrSay(QStringLiteral("askEdit"), true));
  walkRound(true);
  ASSERT_TRUE(focusToNamedOrSay(QStringLiteral("conversationButton"), false));
  app->key(Qt::Key_Space);
  ASSERT_TRUE(app->waitForTop(Kind::conversation));
  ASSERT_TRUE(app->waitForStill());
  app->key(Qt::Key_Escape);
  ASSERT_TRUE(app->waitForHome());
  ASSERT_TRUE(app->waitForStill());
  ASSERT_TRUE(fieldFocused());
  step(true);
  EXPECT_TRUE(app->waitFor([&] { return app->focusItem() == first.data(); }))
      << "Ctrl+Tab went to " << app->describe(app->focusItem()).toStdString() << ", not "
      << app->describe(first).toStdString();
  EXPECT_TRUE(onScreen(app->focusItem(), app->window())) << app->describe(app->focusItem()).toStdString();
}

}  // namespace
}  // namespace vorn::app::testing

namespace vorn::app::testing {
namespace {

// The harness acts only on a settled app: whatever part of the home an action makes fade in or
// out, the next key reaches the app once that fade is over.
TEST_F(PanelKeyboard, TheNextKeyWaitsForEveryFadeTheLastOneStarted) {
  using Parts = std::vector<std::pair<const char*, bool>>;  // each part and whether it comes or goes
  struct Case {
    const char* name;
    std::function<void()> trigger;
    Parts parts;
  };
  const auto homeGoes = [](bool goes) {
    Parts out{{"chatColumnsFade", goes}};
    for (const char* name : {"homeColumnsFade", "askBarFade", "headlineFade", "underBarFade", "starFieldFade"})
      out.emplace_back(name, !goes);
    return out;
  };
  const auto turnToday = [&] {
    ASSERT_TRUE(focusTo([this](QQuickItem* f) { return isTodayPill(f); })) << "the today pill is not reached after " << passed_;
    app->key(Qt::Key_Space);
  };
  const Case cases[] = {
      {"the conversation opens", [&] {
         ASSERT_TRUE(focusToNamedOrSay(QStringLiteral("conversationButton"), false));
         app->key(Qt::Key_Space);
       }, homeGoes(true)},
      {"the conversation closes", [&] { app->key(Qt::Key_Escape); }, homeGoes(false)},
      {"the today side goes", turnToday, {{"calendarFade", false}, {"agendaFade", false}}},
      {"the today side comes back", turnToday, {{"calendarFade", true}, {"agendaFade", true}}},
  };
  ASSERT_TRUE(app->dismissLearnedToast());
  // What the parts were doing when a key reached the window.
  BeforeEach filter(&app->window(), QEvent::KeyPress);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(c.trigger());
    std::vector<std::pair<QPointer<QQuickItem>, bool>> parts;
    for (const auto& [name, shown] : c.parts) {
      const auto found = app->findAll(QString::fromUtf8(name));
      ASSERT_EQ(found.size(), 1u) << name;
      EXPECT_EQ(found.front()->property("shown").toBool(), shown) << name << " did not turn";
      parts.emplace_back(found.front(), shown);
    }
    QStringList moving;
    filter.look = [&] {
      for (const auto& [part, shown] : parts) {
        QQuickItem* content = nullptr;
        for (QQuickItem* child : part ? part->childItems() : QList<QQuickItem*>())
          if (child->objectName() == QLatin1String("fadingContent")) content = child;
        const bool over = content && part->property("present").toBool() == shown && (!shown || content->opacity() >= 0.999);
        if (!over) moving << (part ? part->objectName() : QStringLiteral("(gone)"));
      }
    };
    app->key(Qt::Key_Shift);
    filter.look = nullptr;
    EXPECT_TRUE(moving.isEmpty()) << "the key came during the fade of " << moving.join(QStringLiteral(", ")).toStdString();
  }
  app->window().removeEventFilter(&filter);
}

// Each layer opened from the home by the keyboard holds the keyboard itself: its opening focus
// is its own (Settings' on its first stop, Close), and a Tab pressed at once goes on to a stop of
// the layer and stays there.
TEST_F(PanelKeyboard, EachLayerOpensWithTheKeyboardInItAndATabAtOnceStays) {
  struct Case {
    const char* opener;
    bool forward;  // the way that reaches it soonest from the ask field
    Kind opens;
    const char* openingFocus;
  };
  const Case cases[] = {
      {"settingsButton", false, Kind::settings, "close"},
      {"contactsButton", false, Kind::contacts, "textInput"},
      {"feedbackButton", false, Kind::feedback, "textArea"},
      {"LoopCard", true, Kind::itemCard, "card"},
  };
  ASSERT_TRUE(app->dismissLearnedToast());
  ASSERT_TRUE(app->waitForStill());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    ASSERT_TRUE(fieldFocused()) << app->describe(app->focusItem()).toStdString();
    ASSERT_TRUE(focusToNamedOrSay(QString::fromUtf8(c.opener), c.forward));
    app->key(Qt::Key_Return);
    ASSERT_TRUE(app->waitForTop(c.opens));
    QQuickItem* layer = app->topLayerArea();
    ASSERT_TRUE(layer);
    EXPECT_TRUE(app->waitFor([&] { return stopName(app->focusItem()) == QLatin1String(c.openingFocus) && AppHarness::isWithin(app->focusItem(), layer); }))
        << "the opening focus is on " << app->describe(app->focusItem()).toStdString();
    const QPointer<QQuickItem> opening = app->focusItem();
    {
      AppHarness::AtOnce atOnce(*app);
      app->key(Qt::Key_Tab);
    }
    ASSERT_TRUE(app->waitFor([&] { return app->focusItem() != opening.data(); })) << "Tab did not move on";
    const QPointer<QQuickItem> next = app->focusItem();
    EXPECT_TRUE(next && next->activeFocusOnTab() && AppHarness::isWithin(next, layer)) << "Tab went to " << app->describe(next).toStdString();
    // Long enough for a late focus request of the opening to take the keyboard back.
    app->idle(600ms);
    EXPECT_EQ(app->focusItem(), next.data()) << "the focus went back to " << app->describe(app->focusItem()).toStdString();
    app->key(Qt::Key_Escape);
    ASSERT_TRUE(app->waitForHome()) << "Escape left " << app->layers().size() << " layers";
    ASSERT_TRUE(app->waitForStill());
    ASSERT_TRUE(focusTo([](QQuickItem* f) { return f->objectName() == QLatin1String("askEdit"); }));
  }
}

// A part of the home fading out (its columns as the conversation opens, the calendar as the
// today side is turned off) is inert while it fades: none of its controls is a Tab stop, is
// enabled or shows to the tree, and a Tab at once does not go into it; shown again, its
// controls are Tab stops once more.
TEST_F(PanelKeyboard, APartOfTheHomeFadingOutIsInertUntilItShowsAgain) {
  struct Part {
    const char* name;
    const char* fade;  // the part that leaves
    std::function<bool(QQuickItem*)> trigger;  // the stop whose Space makes it leave
    bool forward;      // the way that reaches the trigger from the ask field
    std::function<void(AppHarness&)> back;     // brings it back
  };
  const auto todayPill = [this](QQuickItem* f) { return isTodayPill(f); };
  const Part parts[] = {
      {"the home's columns as the conversation opens", "homeColumnsFade",
       [](QQuickItem* f) { return stopName(f) == QLatin1String("conversationButton"); }, false,
       [](AppHarness& a) {
         a.key(Qt::Key_Escape);
         ASSERT_TRUE(a.waitForHome());
       }},
      {"the calendar as the today side is turned off", "calendarFade",
       todayPill, true,
       [&](AppHarness& a) {
         ASSERT_TRUE(focusTo(todayPill)) << "the today pill is not reached after " << passed_;
         a.key(Qt::Key_Space);
       }},
  };
  ASSERT_TRUE(app->dismissLearnedToast());
  QQuickItem* root = app->window().contentItem();
  const auto stopsWithin = [&](const QQuickItem* area) {
    const auto stops = ui::tabStops(root);
    return std::count_if(stops.begin(), stops.end(), [&](const QQuickItem* s) { return AppHarness::isWithin(s, area); });
  };
  for (const Part& part : parts) {
    SCOPED_TRACE(part.name);
    // A busy machine may end the fade before it is looked at: then it is made to leave again.
    bool seenLeaving = false;
    for (int attempt = 0; attempt < 3 && !seenLeaving; ++attempt) {
      SCOPED_TRACE("attempt " + std::to_string(attempt));
      ASSERT_TRUE(app->waitForStill());
      ASSERT_TRUE(fieldFocused()) << app->describe(app->focusItem()).toStdString();
      const QPointer<QQuickItem> fade = app->find(QString::fromUtf8(part.fade));
      ASSERT_TRUE(fade);
      // Its own content, not that of a fading part inside it.
      QPointer<QQuickItem> content;
      for (QQuickItem* child : fade->childItems())
        if (child->objectName() == QLatin1String("fadingContent")) content = child;
      ASSERT_TRUE(content);
      QPointer<QQuickItem> probe;
      for (QQuickItem* stop : ui::tabStops(root))
        if (!probe && AppHarness::isWithin(stop, content)) probe = stop;
      ASSERT_TRUE(probe) << "no stop in " << part.fade << ": " << app->tree(fade).toStdString();
      ASSERT_TRUE(focusTo(part.trigger, part.forward)) << "the trigger is not reached; the focus is on "
                                                       << app->describe(app->focusItem()).toStdString() << " after " << passed_;
      app->key(Qt::Key_Space);
      ASSERT_TRUE(fade && !fade->property("shown").toBool()) << "Space did not make " << part.fade << " leave";
      const auto leaving = [&] { return fade && fade->property("present").toBool() && content && content->isVisible(); };
      if (leaving()) {
        seenLeaving = true;
        EXPECT_EQ(stopsWithin(content), 0) << "a Tab stop in the leaving part";
        ASSERT_TRUE(probe);
        EXPECT_FALSE(probe->isEnabled()) << "the leaving part's " << app->describe(probe).toStdString() << " is enabled";
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(probe.data());
        ASSERT_TRUE(face);
        EXPECT_TRUE(face->state().invisible) << "the leaving part's " << app->describe(probe).toStdString() << " is shown to the tree";
        {
          AppHarness::AtOnce atOnce(*app);
          app->key(Qt::Key_Tab);
        }
        EXPECT_FALSE(AppHarness::isWithin(app->focusItem(), content)) << "Tab went into the leaving part: " << app->describe(app->focusItem()).toStdString();
      }
      ASSERT_TRUE(app->waitFor([&] { return fade && !fade->property("present").toBool(); }));
      ASSERT_NO_FATAL_FAILURE(part.back(*app));
      ASSERT_TRUE(app->waitFor([&] { return fade && fade->property("shown").toBool(); })) << part.fade << " did not come back";
      ASSERT_TRUE(app->waitForStill());
      EXPECT_TRUE(content && content->isEnabled()) << "the part shown again is inert";
      EXPECT_TRUE(app->waitFor([&] { return content && stopsWithin(content) > 0; })) << "no Tab stop in the part shown again";
      // Back in the ask field for the next part.
      if (!fieldFocused()) {
        ASSERT_TRUE(focusToNamedOrSay(QStringLiteral("askEdit"), true));
      }
    }
    EXPECT_TRUE(seenLeaving) << "the fade ended before it was looked at";
  }
}

// While the General tab fades out after a switch, none of its controls takes Tab (a Tab pressed
// at once goes past it) or shows to a screen reader.
TEST_F(PanelKeyboard, ASettingsTabFadingOutTakesNoTabAndDoesNotShow) {
  ASSERT_TRUE(app->waitForStill());
  app->tap(app->waitForItem(QStringLiteral("settingsButton")));
  ASSERT_TRUE(app->waitForTop(Kind::settings));
  ASSERT_TRUE(app->waitForStill());
  QQuickItem* layer = app->topLayerArea();
  ASSERT_TRUE(layer);
  // A busy machine may end the fade before the first Tab: then the switch is tried again.
  bool seenLeaving = false;
  for (int attempt = 0; attempt < 3 && !seenLeaving; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    // The bar's stop is its chosen tab.
    QPointer<QQuickItem> tab = focusTo([&](QQuickItem* f) { return inBar(f, QStringLiteral("tabs")); }, true);
    ASSERT_TRUE(tab) << "the tab bar not reached after " << passed_;
    QPointer<QQuickItem> tabs = AppHarness::ancestorOfType(tab, QStringLiteral("SegmentedTabs"));
    ASSERT_TRUE(tabs);
    const auto generals = app->findAll(QStringLiteral("general"), layer);
    ASSERT_EQ(generals.size(), 1u);
    const QPointer<QQuickItem> general = generals.front();
    QPointer<QQuickItem> edit = app->waitForItem(QStringLiteral("editName"), layer);
    ASSERT_TRUE(edit) << app->tree(layer).toStdString();
    ASSERT_TRUE(app->waitFor([&] { return edit && AppHarness::shown(edit); }));
    const QVariant first = tabs->property("selection");
    app->key(Qt::Key_Right);
    ASSERT_TRUE(tabs && tabs->property("selection") != first) << "Right did not step the tab";
    const auto leaving = [&] { return general && general->property("present").toBool() && edit; };
    if (leaving()) {
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(edit.data());
      ASSERT_TRUE(face);
      EXPECT_TRUE(face->state().invisible) << "the leaving tab's Edit is shown to the tree";
    }
    for (int i = 0; i < 4 && leaving(); ++i) {
      seenLeaving = true;
      const QPointer<QQuickItem> was = app->focusItem();
      {
        AppHarness::AtOnce atOnce(*app);
        app->key(Qt::Key_Tab);
      }
      ASSERT_TRUE(app->waitFor([&] { return app->focusItem() != was.data(); })) << "Tab did not move on";
      EXPECT_FALSE(AppHarness::isWithin(app->focusItem(), general)) << "Tab went into the leaving tab: " << app->describe(app->focusItem()).toStdString();
    }
    ASSERT_TRUE(app->waitFor([&] { return app->findAll(QStringLiteral("editName"), layer).empty(); }));
    // Back to General for another try.
    if (!seenLeaving) {
      ASSERT_TRUE(focusTo([&](QQuickItem* f) { return inBar(f, QStringLiteral("tabs")); }, true)) << "the tab bar not reached after " << passed_;
      app->key(Qt::Key_Left);
      ASSERT_TRUE(app->waitFor([&] { return tabs && tabs->property("selection") == first; }));
    }
  }
  EXPECT_TRUE(seenLeaving) << "the fade ended before each first Tab";
}

}  // namespace
}  // namespace vorn::app::testing

namespace vorn::app::testing {
namespace {

// The kit's ring that marks the focus on `focus`: the shown ring of the item or of a control a
// few items around it (a choice's segment is marked by the choice).
QQuickItem* shownRingOf(QQuickItem* focus) {
  int levels = 0;
  for (QQuickItem* up = focus; up && levels < 4; up = up->parentItem(), ++levels) {
    for (QQuickItem* child : up->childItems()) {
      if (AppHarness::isType(child, QStringLiteral("FocusRing")) && child->isVisible()) return child;
    }
  }
  return nullptr;
}

// The opacity the ring is drawn at: its own and every item's around it.
qreal drawnOpacity(const QQuickItem* item) {
  qreal opacity = 1;
  for (const QQuickItem* up = item; up; up = up->parentItem()) opacity *= up->opacity();
  return opacity;
}

class PanelKeyboardRing : public PanelKeyboard {
 protected:
  // The focused item shows the kit's ring, drawn whole; `after` says when.
  void expectRing(const std::string& after) {
    QPointer<QQuickItem> focus = app->focusItem();
    ASSERT_TRUE(focus) << after << ": nothing has the focus";
    QQuickItem* ring = nullptr;
    EXPECT_TRUE(app->waitFor([&] { return focus && (ring = shownRingOf(focus)) != nullptr; }))
        << after << ": no ring on " << app->describe(focus).toStdString();
    if (ring) {
      // Once whatever fades in around it has come in.
      QPointer<QQuickItem> held = ring;
      const bool whole = app->waitFor([&] { return held && drawnOpacity(held) >= 0.99; }, 3s);
      std::string chain;
      for (const QQuickItem* up = held.data(); up; up = up->parentItem()) {
        if (up->opacity() < 0.999) chain += app->describe(const_cast<QQuickItem*>(up)).toStdString() + " at " + std::to_string(up->opacity()) + "; ";
      }
      EXPECT_TRUE(whole) << after << ": the ring of " << app->describe(focus).toStdString() << " is dimmed by " << chain;
    }
  }
  // In the window's picture, the focused item's ring is drawn on all four sides at full strength:
  // along the middle of each side its pixels stand out at least 3:1 against the ground just
  // outside it (a ring cut by a list's edge shows the ground; one dimmed with its row, less).
  void expectRingDrawnWhole(const std::string& after) {
    QPointer<QQuickItem> focus = app->focusItem();
    QQuickItem* ring = focus ? shownRingOf(focus) : nullptr;
    ASSERT_TRUE(ring) << after << ": no ring";
    ASSERT_EQ(app->window().devicePixelRatio(), 1.0);
    const QRectF r = AppHarness::sceneRect(ring);
    const qreal width = ring->property("border").value<QObject*>()->property("width").toReal();
    const auto rgba = [](QRgb c) { return design::Rgba{qRed(c) / 255.0, qGreen(c) / 255.0, qBlue(c) / 255.0, 1}; };
    struct Side {
      const char* name;
      bool across;     // runs from left to right
      int line;        // the ring's whole pixels: the column or row
      int ground;      // the ground just outside it
      qreal from, to;  // the side's length, its rounded corners left out
    };
    const qreal corner = ring->property("radius").toReal();
    const Side sides[] = {
        {"left", false, int(std::ceil(r.left())), int(std::floor(r.left())) - 2, r.top() + corner, r.bottom() - corner},
        {"right", false, int(std::ceil(r.right() - width)), int(std::ceil(r.right())) + 1, r.top() + corner, r.bottom() - corner},
        {"top", true, int(std::ceil(r.top())), int(std::floor(r.top())) - 2, r.left() + corner, r.right() - corner},
        {"bottom", true, int(std::ceil(r.bottom() - width)), int(std::ceil(r.bottom())) + 1, r.left() + corner, r.right() - corner},
    };
    const QImage shot = picture();
    for (const Side& side : sides) {
      double weakest = 100;
      for (int i = 1; i <= 5; ++i) {
        const int along = int(side.from + (side.to - side.from) * i / 6);
        const QPoint on = side.across ? QPoint(along, side.line) : QPoint(side.line, along);
        const QPoint out = side.across ? QPoint(along, side.ground) : QPoint(side.ground, along);
        ASSERT_TRUE(shot.rect().contains(on) && shot.rect().contains(out)) << after << ": the " << side.name << " side is off the window";
        weakest = std::min(weakest, design::contrastRatio(rgba(shot.pixel(on)), rgba(shot.pixel(out))));
      }
      EXPECT_GE(weakest, 3.0) << after << ": the ring's " << side.name << " side stands out only " << weakest
                              << ":1 against the ground around it (" << app->describe(focus).toStdString() << ")";
    }
  }
  void save(const QString& name) {
    if (const char* dir = std::getenv("VORN_RENDER_DIR")) picture().save(QString::fromUtf8(dir) + QStringLiteral("/app_ring_%1.png").arg(name));
  }
  void toSettingsTab(const char* tab) {
    app->tap(app->find(QStringLiteral("settingsButton")));
    ASSERT_TRUE(app->waitForTop(Kind::settings));
    QQuickItem* tabs = app->waitForItem(QStringLiteral("tabs"), app->topLayerArea());
    ASSERT_TRUE(tabs);
    app->tap(app->findText(QString::fromUtf8(tab), tabs));
    ASSERT_TRUE(app->waitForStill());
  }
  void home() { ASSERT_TRUE(app->escapeToHome()); }
};

// A switch row and the sound choice keep their ring after Space, Return and the arrows; a pointer
// press on the row takes it away and the next key brings it back.
TEST_F(PanelKeyboardRing, TheRingStaysAfterEveryKeyOnTheFocusedControl) {
  ASSERT_TRUE(app->waitForStill());
  ASSERT_NO_FATAL_FAILURE(toSettingsTab("Notifications"));
  ASSERT_TRUE(app->waitForText(QStringLiteral("Only when it's urgent"), app->topLayerArea()));
  QPointer<QQuickItem> row = focusToNamedOrSay(QStringLiteral("firstSwitch"), true);
  ASSERT_TRUE(row);
  ASSERT_NO_FATAL_FAILURE(expectRing("Tab to the switch row"));
  for (const int key : {Qt::Key_Space, Qt::Key_Return}) {
    const char* name = key == Qt::Key_Space ? "Space" : "Return";
    const bool was = row->property("isOn").toBool();
    app->key(key);
    ASSERT_TRUE(app->waitFor([&] { return row && row->property("isOn").toBool() != was; })) << name;
    ASSERT_TRUE(app->waitForStill());
    EXPECT_EQ(app->focusItem(), row.data()) << name << " moved the focus to " << app->describe(app->focusItem()).toStdString();
    ASSERT_NO_FATAL_FAILURE(expectRing(std::string(name) + " on the switch row"));
  }
  save(QStringLiteral("switch_row_after_space"));
  // A pointer press hides the ring; a key shows it again.
  const bool was = row->property("isOn").toBool();
  app->tap(row);
  ASSERT_TRUE(app->waitFor([&] { return row && row->property("isOn").toBool() != was; }));
  ASSERT_TRUE(app->waitForStill());
  if (app->focusItem() == row.data()) {
    EXPECT_TRUE(app->waitFor([&] { return !shownRingOf(row); })) << "a click left the ring";
    app->key(Qt::Key_Space);
    ASSERT_NO_FATAL_FAILURE(expectRing("Space after a click"));
  }

  QPointer<QQuickItem> choice = focusTo([](QQuickItem* f) { return AppHarness::ancestorOfType(f, QStringLiteral("IconChoice")) || AppHarness::isType(f, QStringLiteral("IconChoice")); });
  ASSERT_TRUE(choice) << "the sound choice not reached after " << passed_;
  ASSERT_NO_FATAL_FAILURE(expectRing("Tab to the sound choice"));
  QQuickItem* group = AppHarness::isType(choice, QStringLiteral("IconChoice")) ? choice.data() : AppHarness::ancestorOfType(choice, QStringLiteral("IconChoice"));
  for (const int key : {Qt::Key_Right, Qt::Key_Left}) {
    const QVariant before = group->property("selection");
    app->key(key);
    ASSERT_TRUE(app->waitFor([&] { return group->property("selection") != before; }));
    ASSERT_TRUE(app->waitForStill());
    const std::string name = key == Qt::Key_Right ? "Right on the sound choice" : "Left on the sound choice";
    // The focus goes with the choice: its chosen segment, a named and checked radio button inside
    // a named element.
    QQuickItem* focus = app->focusItem();
    ASSERT_TRUE(focus && group->isAncestorOf(focus)) << name << " moved the focus to " << app->describe(focus).toStdString();
    QAccessibleInterface* segment = QAccessible::queryAccessibleInterface(focus);
    ASSERT_TRUE(segment) << name;
    EXPECT_EQ(segment->role(), QAccessible::RadioButton) << name;
    EXPECT_FALSE(segment->text(QAccessible::Name).isEmpty()) << name;
    EXPECT_TRUE(segment->state().checked && segment->state().focused) << name;
    QAccessibleInterface* around = segment->parent();
    EXPECT_TRUE(around && !around->text(QAccessible::Name).isEmpty())
        << name << ": in " << (around ? QStringLiteral("%1 \"%2\"").arg(around->role()).arg(around->text(QAccessible::Name)).toStdString() : "nothing");
    ASSERT_NO_FATAL_FAILURE(expectRing(name));
  }
  save(QStringLiteral("sound_choice_after_arrow"));
  ASSERT_NO_FATAL_FAILURE(home());
}

// The marks that were a faint lift or tint are the kit's ring: a person's star (also after Space),
// the "Stop Vorn from reading" band, a calendar's bare switch; a past or cancelled calendar row and
// a list sheet's dimmed row draw it undimmed and whole, uncut by the list's edges.
TEST_F(PanelKeyboardRing, EveryFocusMarkIsTheKitsRingDrawnWhole) {
  ASSERT_TRUE(app->waitForStill());
  // The calendar's dimmed rows.
  {
    QQuickItem* calendar = app->find(QStringLiteral("calendarColumn"));
    ASSERT_TRUE(calendar);
    // The past standup and the cancelled check-in.
    std::vector<QQuickItem*> dimmed;
    for (QQuickItem* r : app->findType(QStringLiteral("AgendaEventRow"), calendar)) {
      if (r->isVisible() && r->property("rowOpacity").toDouble() < 0.99) dimmed.push_back(r);
    }
    ASSERT_GE(dimmed.size(), 2u) << app->tree(calendar).toStdString();
    for (QQuickItem* r : dimmed) {
      SCOPED_TRACE(r->property("label").toString().toStdString());
      r->forceActiveFocus(Qt::TabFocusReason);
      ASSERT_TRUE(app->waitFor([&] { return app->focusItem() == r; }));
      ASSERT_NO_FATAL_FAILURE(expectRing("a dimmed calendar row"));
      ASSERT_NO_FATAL_FAILURE(expectRingDrawnWhole("a dimmed calendar row"));
    }
    save(QStringLiteral("past_calendar_row"));
  }
  // A row of the reminders column, at the list's edges as the calendar's are.
  {
    QQuickItem* row = nullptr;
    for (QQuickItem* r : app->findType(QStringLiteral("ReminderAgendaRow"))) {
      if (!row && AppHarness::shown(r)) row = r;
    }
    ASSERT_TRUE(row) << app->tree().toStdString();
    row->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(app->waitFor([&] { return app->focusItem() == row; }));
    ASSERT_TRUE(app->waitForStill());
    ASSERT_NO_FATAL_FAILURE(expectRing("a reminder row"));
    ASSERT_NO_FATAL_FAILURE(expectRingDrawnWhole("a reminder row"));
    save(QStringLiteral("reminder_row"));
  }
  // A dimmed row of a list sheet: a loop done today.
  {
    const auto buttons = app->findType(QStringLiteral("DoneTodayButton"));
    ASSERT_EQ(buttons.size(), 1u);
    app->tap(buttons.front());
    ASSERT_TRUE(app->waitForTop(Kind::listSheet));
    ASSERT_TRUE(app->waitForStill());
    QQuickItem* done = nullptr;
    for (QQuickItem* r : app->findType(QStringLiteral("ItemListRow"), app->topLayerArea())) {
      if (!done && r->property("dimmed").toBool()) done = r;
    }
    ASSERT_TRUE(done) << app->tree(app->topLayerArea()).toStdString();
    done->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(app->waitFor([&] { return app->focusItem() == done; }));
    ASSERT_TRUE(app->waitForStill());
    ASSERT_NO_FATAL_FAILURE(expectRing("a dimmed list row"));
    ASSERT_NO_FATAL_FAILURE(expectRingDrawnWhole("a dimmed list row"));
    save(QStringLiteral("done_list_row"));
    ASSERT_NO_FATAL_FAILURE(home());
  }
  // A person's star in the people list, before and after Space.
  {
    app->tap(app->find(QStringLiteral("contactsButton")));
    ASSERT_TRUE(app->waitForTop(Kind::contacts));
    ASSERT_TRUE(app->waitForStill());
    QPointer<QQuickItem> star = focusTo([](QQuickItem* f) { return AppHarness::isType(f, QStringLiteral("ImportantStar")); });
    ASSERT_TRUE(star) << "no star reached after " << passed_;
    ASSERT_NO_FATAL_FAILURE(expectRing("Tab to a star"));
    save(QStringLiteral("star"));
    const bool was = star->property("isOn").toBool();
    app->key(Qt::Key_Space);
    ASSERT_TRUE(app->waitFor([&] { return !star || star->property("isOn").toBool() != was; }));
    ASSERT_TRUE(app->waitForStill());
    ASSERT_NO_FATAL_FAILURE(expectRing("Space on a star"));
    // As it was.
    app->key(Qt::Key_Space);
    ASSERT_TRUE(app->waitForStill());
  }
  // The band on a person's page.
  {
    app->tapText(QStringLiteral("Rosa Okafor"), app->topLayerArea());
    ASSERT_TRUE(app->waitForText(QStringLiteral("About Rosa Okafor"), app->topLayerArea()));
    ASSERT_TRUE(app->waitForStill());
    QPointer<QQuickItem> band = focusTo([](QQuickItem* f) { return AppHarness::isType(f, QStringLiteral("BandSwitch")); });
    ASSERT_TRUE(band) << "the band not reached after " << passed_;
    ASSERT_NO_FATAL_FAILURE(expectRing("Tab to the band"));
    save(QStringLiteral("band"));
    ASSERT_NO_FATAL_FAILURE(home());
  }
  // A calendar's bare switch.
  {
    ASSERT_NO_FATAL_FAILURE(toSettingsTab("Connections"));
    ASSERT_TRUE(focusTo([](QQuickItem* f) { return AppHarness::isType(f, QStringLiteral("QuietDisclosure")); }))
        << "no Calendars button reached after " << passed_;
    app->key(Qt::Key_Return);
    ASSERT_TRUE(app->waitFor([&] {
      QQuickItem* page = app->find(QStringLiteral("calendarsPage"), app->topLayerArea());
      return page && AppHarness::shown(page);
    })) << app->tree(app->topLayerArea()).toStdString();
    ASSERT_TRUE(app->waitForStill());
    QPointer<QQuickItem> bare = focusTo([](QQuickItem* f) { return AppHarness::isType(f, QStringLiteral("VornSwitch")); });
    ASSERT_TRUE(bare) << "no calendar switch reached after " << passed_;
    ASSERT_NO_FATAL_FAILURE(expectRing("Tab to a calendar's switch"));
    save(QStringLiteral("calendar_switch"));
    ASSERT_NO_FATAL_FAILURE(home());
  }
}

}  // namespace
}  // namespace vorn::app::testing

namespace vorn::app::testing {
namespace {

// What a screen reader calls the item.
QString spokenName(QQuickItem* item) {
  QAccessibleInterface* face = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
  return face ? face->text(QAccessible::Name) : QString();
}

// Escape gives the keyboard back to what opened the layer or the page: the very control, shown
// and enabled again, over every kind of opener (a button of the corner bar, a card of the column,
// a row of the calendar or the reminders, a row of a list inside a layer, a control of a card).
TEST_F(PanelKeyboard, EscapeGivesTheKeyboardBackToWhatOpenedTheLayer) {
  struct Case {
    const char* name;
    std::function<void()> before;               // the layer the opener is in, if not the home
    std::function<bool(QQuickItem*)> opener;    // the stop that opens it
    bool forward;                               // the way that reaches it soonest
    int key;
    std::function<bool()> opened;               // the layer or page is up
  };
  const auto top = [this](Kind kind) { return [this, kind] { return app->topKind() == kind && app->still(); }; };
  const auto openCard = [this] {
    ASSERT_TRUE(focusToNamedOrSay(QStringLiteral("LoopCard"), true));
    app->key(Qt::Key_Return);
    ASSERT_TRUE(app->waitForTop(Kind::itemCard));
    ASSERT_TRUE(app->waitForStill());
  };
  const auto openContacts = [this] {
    ASSERT_TRUE(focusToNamedOrSay(QStringLiteral("contactsButton"), false));
    app->key(Qt::Key_Return);
    ASSERT_TRUE(app->waitForTop(Kind::contacts));
    ASSERT_TRUE(app->waitForStill());
  };
  const auto named = [](const char* name) {
    return [name](QQuickItem* f) { return stopName(f) == QLatin1String(name); };
  };
  const auto spoken = [](const char* words) {
    return [words](QQuickItem* f) { return spokenName(f) == QString::fromUtf8(words); };
  };
  const auto personPage = [this] {
    QQuickItem* page = app->find(QStringLiteral("personPage"));
    return page && AppHarness::shown(page) && app->still();
  };
  const Case cases[] = {
      {"a loop card from its card", {}, named("LoopCard"), true, Qt::Key_Return, top(Kind::itemCard)},
      {"settings from the corner", {}, named("settingsButton"), false, Qt::Key_Return, top(Kind::settings)},
      {"the people list from the corner", {}, named("contactsButton"), false, Qt::Key_Space, top(Kind::contacts)},
      {"feedback from the corner", {}, named("feedbackButton"), false, Qt::Key_Return, top(Kind::feedback)},
      {"a meeting card from its calendar row", {}, [](QQuickItem* f) { return AppHarness::isType(f, QStringLiteral("AgendaEventRow")); },
       true, Qt::Key_Return, top(Kind::meetingCard)},
      {"the reminders from See all", {}, spoken("See all"), true, Qt::Key_Return, top(Kind::listSheet)},
      {"the report sheet from its card's Report", openCard, named("report"), true, Qt::Key_Return, top(Kind::report)},
      {"a person page from its row in the people list", openContacts, spoken("Open Rosa Okafor"), true, Qt::Key_Return, personPage},
  };
  ASSERT_TRUE(app->dismissLearnedToast());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(app->waitForStill());
    ASSERT_TRUE(fieldFocused()) << app->describe(app->focusItem()).toStdString();
    if (c.before) {
      ASSERT_NO_FATAL_FAILURE(c.before());
    }
    const size_t layersBefore = app->layers().size();
    const QPointer<QQuickItem> opener = focusTo(c.opener, c.forward);
    ASSERT_TRUE(opener) << "the opener is not reached after " << passed_;
    app->key(c.key);
    ASSERT_TRUE(app->waitFor(c.opened)) << "it did not open; the focus is on " << app->describe(app->focusItem()).toStdString();
    app->key(Qt::Key_Escape);
    ASSERT_TRUE(app->waitFor([&] { return app->layers().size() == layersBefore && app->still(); }))
        << "Escape left " << app->layers().size() << " layers";
    EXPECT_TRUE(app->waitFor([&] { return opener && app->focusItem() == opener.data(); }))
        << "the focus is on " << app->describe(app->focusItem()).toStdString() << ", not on "
        << app->describe(opener).toStdString();
    // It stays there once every late request has had its say.
    app->idle(600ms);
    EXPECT_EQ(app->focusItem(), opener.data()) << "the focus went on to " << app->describe(app->focusItem()).toStdString();
    for (int i = 0; i < 3 && !app->layers().empty(); ++i) {
      app->key(Qt::Key_Escape);
      app->waitFor([&] { return app->layers().empty(); }, 1500ms);
    }
    ASSERT_TRUE(app->waitForHome());
    ASSERT_TRUE(app->waitForStill());
    // Back to the ask field for the next case.
    ASSERT_TRUE(focusTo([](QQuickItem* f) { return f->objectName() == QLatin1String("askEdit"); }));
  }
}

}  // namespace
}  // namespace vorn::app::testing
