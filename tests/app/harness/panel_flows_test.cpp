// Flows through the assembled panel that leave views behind them: a dialog closed on its code
// page, the message history opened, scrolled and closed. A leaving view reads only what still
// lives, and nothing warns.

#include <QEasingCurve>
#include <QPointer>

#include <optional>
#include <utility>

#include "app/harness/app_harness.h"
#include "state/conversation/chat_store.h"
#include "state/root/native_vorn.h"
#include "state/root/root_stores.h"
#include "ui/design/key_command.h"
#include "ui/linking/qr_link_view_model.h"

namespace vorn::app::testing {
namespace {

using Kind = state::Layer::Kind;

class PanelFlows : public AppTest {
 protected:
  // Settings, Connections, "Add a number": the dialog makes a slot and shows its code page.
  QPointer<ui::QRLinkViewModel> openTheCodePage() {
    app->tap(app->find(QStringLiteral("settingsButton")));
    if (!app->waitForTop(Kind::settings)) return {};
    QQuickItem* tabs = app->waitForItem(QStringLiteral("tabs"), app->topLayerArea());
    if (!tabs) return {};
    app->tap(app->findText(QStringLiteral("Connections"), tabs));
    QQuickItem* add = app->waitForItem(QStringLiteral("addNumber"), app->topLayerArea());
    if (!add) {
      ADD_FAILURE() << app->tree(app->topLayerArea()).toStdString();
      return {};
    }
    app->tap(add);
    if (!app->waitForTop(Kind::addAccount)) return {};
    QPointer<ui::QRLinkViewModel> code;
    app->waitFor([&] {
      for (QQuickItem* view : app->findType(QStringLiteral("QRLinkView"), app->topLayerArea()))
        code = qobject_cast<ui::QRLinkViewModel*>(view->property("link").value<QObject*>());
      return code && code->following();
    });
    return code;
  }

  // The row is tapped at once after a close that did not wait for the card's leave, while the
  // card still leaves.
  void tapWhileTheCardLeaves(const QString& title) {
    std::optional<AppHarness::AtOnce> atOnce;
    if (std::exchange(leaving_, false)) atOnce.emplace(*app);
    app->tapText(title);
  }
  bool leaving_ = false;

  // Escape closes the card with its history at once; when `waitsForTheLeave`, the card's leave
  // ends at a still home with nothing warned.
  void closeTheCard(bool waitsForTheLeave) {
    app->key(Qt::Key_Escape);
    ASSERT_TRUE(app->waitFor([&] { return app->layers().empty(); })) << "Escape left " << app->layers().size() << " layers";
    leaving_ = !waitsForTheLeave;
    if (!waitsForTheLeave) return;
    ASSERT_TRUE(app->waitForHome());
    ASSERT_TRUE(app->waitForStill());
    EXPECT_TRUE(app->problems().isEmpty()) << app->problems().join(QLatin1Char('\n')).toStdString();
    app->clearProblems();
  }

  // The card opened from the row titled `title` shows its full conversation; it scrolls back
  // through the history and down again.
  void openAndScrollTheHistory(const QString& title) {
    tapWhileTheCardLeaves(title);
    ASSERT_TRUE(app->waitForTop(Kind::itemCard));
    QQuickItem* toggle = app->waitForText(QStringLiteral("Full conversation"), app->topLayerArea());
    ASSERT_TRUE(toggle) << app->tree(app->topLayerArea()).toStdString();
    app->tap(toggle);
    ASSERT_TRUE(app->waitForText(QStringLiteral("Just the message"), app->topLayerArea()));
    // The transcript, or the line saying it could not be read (the sample service keeps no
    // messages for a reminder's own id).
    std::vector<QQuickItem*> lists;
    bool unread = false;
    ASSERT_TRUE(app->waitFor([&] {
      const auto histories = app->findType(QStringLiteral("ItemHistoryView"), app->topLayerArea());
      if (histories.size() != 1 || !AppHarness::shown(histories.front())) return false;
      lists = app->findType(QStringLiteral("QQuickListView"), histories.front());
      unread = app->findText(QStringLiteral("Couldn't read the conversation."), histories.front()) != nullptr;
      return unread || (lists.size() == 1 && lists.front()->property("count").toInt() > 0);
    })) << app->tree(app->topLayerArea()).toStdString();
    if (unread) return;
    QQuickItem* list = lists.front();
    const qreal end = list->property("contentY").toReal();
    for (int turn = 0; turn < 6; ++turn) app->wheel(list, 120);
    if (list->property("contentHeight").toReal() > list->height()) {
      EXPECT_TRUE(app->waitFor([&] { return list->property("contentY").toReal() < end; })) << "the history does not scroll";
    }
    for (int turn = 0; turn < 6; ++turn) app->wheel(list, -120);
    app->waitFor([&] { return !list->property("moving").toBool(); });
    ASSERT_EQ(app->topKind(), Kind::itemCard);
  }
};

// The dialog closed on its code page gives its number's slot back; the code view, drawn on
// through the dialog's leave, stops reading the slot's link before the slot goes, and its
// one-second tick finds nothing freed.
TEST_F(PanelFlows, TheAddAccountCodePageLeavesBeforeItsSlotGoes) {
  struct Way {
    const char* name;
    std::function<void(AppHarness&)> close;
  };
  const Way ways[] = {
      {"the close button", [](AppHarness& a) { a.tap(a.findText(QStringLiteral("Close"), a.topLayerArea())); }},
      {"Escape", [](AppHarness& a) { a.key(Qt::Key_Escape); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const auto mark = app->requestMark();
    QPointer<ui::QRLinkViewModel> code = openTheCodePage();
    ASSERT_TRUE(code) << "no code page";
    ASSERT_FALSE(app->requestsSince(mark, "/whatsapp/accounts").empty());
    way.close(*app);
    ASSERT_TRUE(app->waitFor([&] {
      for (const auto& r : app->requestsSince(mark, "/whatsapp/accounts/"))
        if (r.method == client::HTTPMethod::del) return true;
      return false;
    })) << "the slot was not given back";
    EXPECT_TRUE(!code || !code->following()) << "the code view still reads the slot's freed link";
    // Past a few of the code view's ticks, in the dialog's leave and after.
    app->idle(2500ms);
    EXPECT_TRUE(app->problems().isEmpty()) << app->problems().join(QLatin1Char('\n')).toStdString();
    app->key(Qt::Key_Escape);
    ASSERT_TRUE(app->waitForHome());
  }
}

// The history opened on a loop card and on a reminder card, scrolled, closed with Escape and
// opened again, once after the card has gone and once while it still leaves: each close lands
// at the home and nothing warns.
TEST_F(PanelFlows, TheFullConversationOpensScrollsClosesAndReopensQuietly) {
  for (const char* title : {"Tell Rosa where to ship the frames", "Call Nora back"}) {
    SCOPED_TRACE(title);
    for (const bool waitsForTheLeave : {true, false, true}) {
      ASSERT_NO_FATAL_FAILURE(openAndScrollTheHistory(QString::fromUtf8(title)));
      ASSERT_NO_FATAL_FAILURE(closeTheCard(waitsForTheLeave));
    }
  }
}

// A chat whose history runs back over days, held by the sample service for one loop: the
// history opens, scrolls far back to its first message and down again, closes and reopens, and
// nothing warns as its rows come and go.
TEST_F(PanelFlows, ALongHistoryScrollsToItsStartClosesAndReopensQuietly) {
  const QString title = QStringLiteral("Tell Rosa where to ship the frames");
  std::optional<api::CommitmentRow> loop;
  for (const api::CommitmentRow& row : app->service().data().loops())
    if (row.title == title.toStdString()) loop = row;
  ASSERT_TRUE(loop);
  constexpr int count = 250;
  ASSERT_NO_FATAL_FAILURE(app->holdLongHistory(title.toStdString(), count));
  const QString newest = QString::fromStdString(app->service().data().messages(*loop).messages.back().text);

  for (const bool waitsForTheLeave : {true, false, true}) {
    SCOPED_TRACE(waitsForTheLeave ? "after the leave" : "during the leave");
    tapWhileTheCardLeaves(title);
    ASSERT_TRUE(app->waitForTop(Kind::itemCard));
    app->tapText(QStringLiteral("Full conversation"), app->topLayerArea());
    QQuickItem* list = nullptr;
    ASSERT_TRUE(app->waitFor([&] {
      const auto histories = app->findType(QStringLiteral("ItemHistoryView"), app->topLayerArea());
      if (histories.size() != 1 || !AppHarness::shown(histories.front())) return false;
      const auto lists = app->findType(QStringLiteral("QQuickListView"), histories.front());
      list = lists.size() == 1 ? lists.front() : nullptr;
      return list && list->property("count").toInt() >= count * 3 / 4;
    })) << app->tree(app->topLayerArea()).toStdString();
    ASSERT_GT(list->property("contentHeight").toReal(), 10 * list->height());
    // Far back, to the first message, and down again to the newest.
    const auto onScreen = [&](const QString& text) {
      QQuickItem* row = app->findText(text, list);
      return row && AppHarness::sceneRect(list).intersects(AppHarness::sceneRect(row));
    };
    ASSERT_TRUE(app->waitFor([&] {
      app->wheel(list, 1200);
      return onScreen(QStringLiteral("Message 1"));
    }, 60s)) << "the history never reached its start: at " << list->property("contentY").toReal() << " from "
             << list->property("originY").toReal() << ", " << list->property("contentHeight").toReal() << " high, "
             << list->property("count").toInt() << " rows";
    ASSERT_TRUE(app->waitFor([&] {
      app->wheel(list, -1200);
      return onScreen(newest);
    }, 60s)) << "the history never came back to its end";
    ASSERT_NO_FATAL_FAILURE(closeTheCard(waitsForTheLeave));
  }
}

// Under its last message the transcript keeps the room of the toggle floating over it and 8 more
// (38), else its own 24: beside a drafted reply the toggle rests below the history, and a loop
// without a message (its chat held by the sample service) shows its history alone, with no
// toggle. The floating capsule lies over no bubble.
TEST_F(PanelFlows, TheTranscriptKeepsTheFloatingTogglesRoomUnderItsLastMessage) {
  struct Case {
    const char* title;
    bool toggles;
    double inset;
    int held = 0;
  };
  const Case cases[] = {
      {"Look over the pitch deck", true, 38},
      {"Tell Rosa where to ship the frames", true, 24},
      {"Answer Felix about the second quote", false, 24, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    if (c.held > 0) {
      ASSERT_NO_FATAL_FAILURE(app->holdLongHistory(c.title, c.held));
    }
    ASSERT_TRUE(app->openCard(QString::fromUtf8(c.title)));
    QPointer<QQuickItem> area = app->topLayerArea();
    if (c.toggles) {
      app->tapText(QStringLiteral("Full conversation"), area);
      ASSERT_TRUE(app->waitForText(QStringLiteral("Just the message"), area));
    }
    QQuickItem* list = nullptr;
    std::vector<QQuickItem*> rows;
    ASSERT_TRUE(app->waitFor([&] {
      const auto histories = app->findType(QStringLiteral("ItemHistoryView"), area);
      const auto lists = histories.size() == 1 ? app->findType(QStringLiteral("QQuickListView"), histories.front())
                                               : std::vector<QQuickItem*>{};
      list = lists.size() == 1 ? lists.front() : nullptr;
      rows = list ? app->findType(QStringLiteral("HistoryRow"), list) : std::vector<QQuickItem*>{};
      return !rows.empty() && app->still() && !list->property("moving").toBool();
    })) << app->tree(area).toStdString();
    // Scrolled to its end: the lowest row ends the inset above the transcript's foot.
    double last = 0;
    for (QQuickItem* row : rows) last = std::max(last, AppHarness::sceneRect(row).bottom());
    EXPECT_NEAR(AppHarness::sceneRect(list).bottom() - last, c.inset, 0.5);
    QQuickItem* toggle = app->find(QStringLiteral("stageToggle"), area);
    if (c.toggles) {
      ASSERT_TRUE(toggle);
      const QRectF capsule = AppHarness::sceneRect(toggle);
      const QRectF shown = AppHarness::sceneRect(list);
      for (QQuickItem* bubble : app->findType(QStringLiteral("QQuickShape"), list)) {
        const QRectF drawn = AppHarness::sceneRect(bubble).intersected(shown);
        EXPECT_FALSE(drawn.intersects(capsule)) << "the toggle at " << capsule.top() << " over a bubble ending at "
                                                << drawn.bottom();
      }
    } else {
      EXPECT_FALSE(toggle) << "a toggle without a message to toggle to";
    }
    ASSERT_NO_FATAL_FAILURE(closeTheCard(true));
  }
}

// The panel's fades in and out ease in and out: slow at both ends, not linear.
TEST_F(PanelFlows, ThePanelsFadesEaseInAndOut) {
  QObject* fade = app->window().findChild<QObject*>(QStringLiteral("panelFade"));
  ASSERT_TRUE(fade) << "the window has no fade";
  const auto curve = fade->property("easing").value<QEasingCurve>();
  for (const double at : {0.15, 0.3}) {
    EXPECT_LT(curve.valueForProgress(at), at * 0.8) << "starts slowly at " << at;
    EXPECT_GT(curve.valueForProgress(1 - at), 1 - at * 0.8) << "ends slowly at " << 1 - at;
  }
}

// Every key command of the window, shown or not.
void keyCommandsUnder(QQuickItem* item, std::vector<ui::KeyCommand*>& out) {
  if (auto* command = qobject_cast<ui::KeyCommand*>(item)) out.push_back(command);
  for (QQuickItem* child : item->childItems()) keyCommandsUnder(child, out);
}

// Under a layer that covers it, the home (set back and dimmed behind the layer) holds no live
// key: the ask bar's Ctrl+Period and the rest act only in the top layer's view, and pressing
// them there never reaches the home.
TEST_F(PanelFlows, TheHomeUnderACoveringLayerHoldsNoLiveKey) {
  struct Layer {
    const char* name;
    Kind kind;
    std::function<void(AppHarness&)> open;
  };
  const Layer layers[] = {
      {"a loop card", Kind::itemCard, [](AppHarness& a) { a.tap(a.waitForText(QStringLiteral("Share the launch outline"))); }},
      {"a reminder card", Kind::itemCard, [](AppHarness& a) { a.tap(a.waitForText(QStringLiteral("Call Nora back"))); }},
      {"a list sheet", Kind::listSheet, [](AppHarness& a) { a.tap(a.waitForText(QStringLiteral("See all"))); }},
      {"the settings", Kind::settings, [](AppHarness& a) { a.tap(a.find(QStringLiteral("settingsButton"))); }},
      {"the people list", Kind::contacts, [](AppHarness& a) { a.tap(a.find(QStringLiteral("contactsButton"))); }},
  };
  std::vector<ui::KeyCommand*> commands;
  for (const Layer& layer : layers) {
    SCOPED_TRACE(layer.name);
    layer.open(*app);
    ASSERT_TRUE(app->waitForTop(layer.kind));
    QQuickItem* area = app->topLayerArea();
    ASSERT_TRUE(area);
    commands.clear();
    keyCommandsUnder(app->window().contentItem(), commands);
    for (ui::KeyCommand* command : commands)
      EXPECT_FALSE(command->live() && !AppHarness::isWithin(command, area)) << "live under the layer: " << app->describe(command).toStdString();
    const auto mark = app->requestMark();
    app->key(Qt::Key_Period, Qt::ControlModifier);
    app->idle(200ms);
    EXPECT_TRUE(app->requestsSince(mark, "/chat/cancel").empty());
    EXPECT_EQ(app->topKind(), layer.kind);
    app->key(Qt::Key_Escape);
    ASSERT_TRUE(app->waitForHome());
    ASSERT_TRUE(app->waitForStill());
  }
}

// A card opened from the side column over the conversation while its answer streams: the
// conversation's ask bar, covered, holds no Ctrl+Period; back on top, it stops the answer.
TEST_F(PanelFlows, CtrlPeriodUnderACardLeavesTheAnswerStreaming) {
  const auto mark = app->requestMark();
  ASSERT_TRUE(app->askFromTheHome(QStringLiteral("What should I do first today")));
  ASSERT_TRUE(app->waitForTop(Kind::conversation));
  const auto answering = [&] {
    const auto turns = app->model().stores().chat().turns.get();
    return !turns.empty() && turns.back().isAnswering;
  };
  app->tapText(QStringLiteral("Call Nora back"));
  ASSERT_TRUE(app->waitForTop(Kind::itemCard));
  std::vector<ui::KeyCommand*> commands;
  keyCommandsUnder(app->window().contentItem(), commands);
  for (ui::KeyCommand* command : commands)
    EXPECT_FALSE(command->live() && !AppHarness::isWithin(command, app->topLayerArea()))
        << "live under the card: " << app->describe(command).toStdString();
  if (!answering()) GTEST_SKIP() << "the answer ended before the card was up";
  app->key(Qt::Key_Period, Qt::ControlModifier);
  app->idle(200ms);
  EXPECT_TRUE(app->requestsSince(mark, "/chat/cancel").empty()) << "the covered ask bar stopped the answer";
  app->key(Qt::Key_Escape);
  ASSERT_TRUE(app->waitForTop(Kind::conversation));
  if (!answering()) return;
  app->key(Qt::Key_Period, Qt::ControlModifier);
  EXPECT_TRUE(app->waitFor([&] { return !app->requestsSince(mark, "/chat/cancel").empty(); }));
}

// Notes added on a person's page through the panel, short and long, one after another with the
// page scrolled to its foot as a user types there: once the chips have moved into place the
// page closes up (each block follows the one before at the stack's spacing, the chips lie apart,
// the scroll ends just below the last block) and, scrolled to its end, the last row is drawn
// whole inside the page's visible area.
TEST_F(PanelFlows, NotesAddedOnAPersonsPageLeaveNoGapAndItsLastRowInView) {
  app->tap(app->find(QStringLiteral("contactsButton")));
  ASSERT_TRUE(app->waitForTop(Kind::contacts));
  app->tap(app->waitForText(QStringLiteral("Theo Brandt"), app->topLayerArea()));
  QQuickItem* page = nullptr;
  ASSERT_TRUE(app->waitFor([&] {
    const auto pages = app->findType(QStringLiteral("ContactProfileView"));
    page = pages.size() == 1 ? pages.front() : nullptr;
    return AppHarness::shown(page);
  }));
  QQuickItem* scroller = nullptr;
  for (QQuickItem* f : app->findType(QStringLiteral("QQuickFlickable"), page))
    if (f->property("interactive").toBool()) scroller = f;
  ASSERT_TRUE(scroller);
  QQuickItem* notesBlock = app->waitForItem(QStringLiteral("notesBlock"), page);
  ASSERT_TRUE(notesBlock);
  QQuickItem* stack = notesBlock->parentItem();
  auto* content = scroller->property("contentItem").value<QQuickItem*>();
  ASSERT_TRUE(stack && content);
  // The blocks drawn, top to bottom, and what is wrong with their layout now (empty: none).
  const auto blocks = [&] {
    std::vector<QQuickItem*> out;
    for (QQuickItem* block : stack->childItems())
      if (block->isVisible() && block->width() > 0 && block->height() > 0) out.push_back(block);
    return out;
  };
  const auto layoutFault = [&]() -> std::string {
    const double spacing = stack->property("spacing").toDouble();
    const auto shown = blocks();
    for (std::size_t i = 1; i < shown.size(); ++i)
      if (std::abs(shown[i]->y() - (shown[i - 1]->y() + shown[i - 1]->height() + spacing)) > 0.5)
        return "a block at " + std::to_string(shown[i]->y()) + " after one ending at " +
               std::to_string(shown[i - 1]->y() + shown[i - 1]->height());
    if (QQuickItem* chips = app->find(QStringLiteral("chips"), page)) {
      const auto all = chips->childItems();
      for (int a = 0; a < all.size(); ++a)
        for (int b = a + 1; b < all.size(); ++b)
          if (all[a]->isVisible() && all[b]->isVisible() &&
              QRectF(all[a]->position(), all[a]->size()).intersects(QRectF(all[b]->position(), all[b]->size())))
            return "two chips overlap";
    }
    const double foot = shown.back()->mapToItem(content, QPointF(0, shown.back()->height())).y();
    const double contentHeight = scroller->property("contentHeight").toDouble();
    if (contentHeight < foot) return "the scroll ends above the last block";
    if (contentHeight > foot + 30) return "a gap of " + std::to_string(contentHeight - foot) + " below the last block";
    return {};
  };
  const QString notes[] = {QStringLiteral("Prefers calls after six"),
                           QStringLiteral("Likes long walks, old films and strong coffee, and talks about the sea for hours "
                                          "on end whenever the weather turns"),
                           QStringLiteral("Short"),
                           QStringLiteral("Always answers within a day, so a second message is never needed and only annoys him")};
  std::size_t made = 0;
  for (const QString& note : notes) {
    SCOPED_TRACE(note.toStdString());
    // To the page's foot, where the note field is.
    for (int turn = 0; turn < 8; ++turn) app->wheel(scroller, -120);
    ASSERT_TRUE(app->waitFor([&] { return !scroller->property("moving").toBool(); }));
    QQuickItem* input = app->waitForItem(QStringLiteral("noteInput"), page);
    ASSERT_TRUE(input);
    app->tap(input);
    ASSERT_TRUE(app->waitFor([&] { return input->hasActiveFocus(); })) << "the note field takes the keyboard";
    app->type(note);
    app->key(Qt::Key_Return);
    ++made;
    ASSERT_TRUE(app->waitFor([&] {
      QQuickItem* chips = app->find(QStringLiteral("chips"), page);
      return chips && input->property("text").toString().isEmpty() && app->findType(QStringLiteral("NoteChip"), chips).size() == made;
    })) << "the note's chip is not there";
    std::string fault;
    EXPECT_TRUE(app->waitFor([&] { return (fault = layoutFault()).empty(); })) << fault;
  }
  // Scrolled to its end, the last row is drawn whole inside the page's visible area.
  for (int turn = 0; turn < 8; ++turn) app->wheel(scroller, -120);
  ASSERT_TRUE(app->waitFor([&] { return !scroller->property("moving").toBool(); }));
  QQuickItem* last = blocks().back();
  const QRectF area = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
  const QRectF row = last->mapRectToScene(QRectF(0, 0, last->width(), last->height()));
  EXPECT_GE(row.top(), area.top());
  EXPECT_LE(row.bottom(), area.bottom() + 0.5) << "the last row is cut at " << area.bottom() << ", its foot at " << row.bottom();
  EXPECT_TRUE(app->problems().isEmpty()) << app->problems().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace vorn::app::testing
