// Keys on the assembled panel: a key that does not go through the focus chain acts only in the
// live top view, and Escape closes one thing at a time.

#include <QPointer>

#include "app/harness/app_harness.h"
#include "app/harness/layout_check.h"
#include "app/composition_root.h"
#include "surfaces/shell/panel_controller.h"
#include "state/conversation/chat_store.h"
#include "state/root/native_vorn.h"
#include "state/root/root_stores.h"

namespace vorn::app::testing {
namespace {

using Kind = state::Layer::Kind;

class PanelKeys : public AppTest {
 protected:
  // Asks from the home's ask bar and waits for the conversation to show the answer's draft card.
  void draftInTheConversation(const QString& ask) {
    ASSERT_TRUE(app->askFromTheHome(ask)) << app->tree().toStdString();
    ASSERT_TRUE(app->waitFor([&] { return !app->findType(QStringLiteral("WhatsAppDraftCard")).empty(); }, 20s))
        << app->tree().toStdString();
  }

  static std::string paths(const std::vector<client::APIRequest>& requests) {
    std::string out;
    for (const auto& r : requests) out += r.path + " " + r.body.value_or("") + "\n";
    return out;
  }
};

// A draft waits in the closed conversation; Ctrl+Return in another person's card sends that
// card's reply and leaves the draft alone.
TEST_F(PanelKeys, CtrlReturnInACardSendsTheCardsReplyNotTheConversationsDraft) {
  ASSERT_NO_FATAL_FAILURE(draftInTheConversation(QStringLiteral("Tell Rosa: the new office")));
  app->key(Qt::Key_Escape);
  ASSERT_TRUE(app->waitForHome())
      << "Escape left the conversation open";
  ASSERT_TRUE(app->waitForStill());

  app->tapText(QStringLiteral("Share the launch outline"));
  ASSERT_TRUE(app->waitForTop(Kind::itemCard));
  QQuickItem* editor = app->waitForItem(QStringLiteral("replyEditor"), app->topLayerArea());
  ASSERT_TRUE(editor) << app->tree(app->topLayerArea()).toStdString();
  app->tap(editor);
  ASSERT_TRUE(app->waitFor([&] { return editor->hasActiveFocus(); }));
  if (editor->property("text").toString().isEmpty()) app->type(QStringLiteral("Sending it tonight"));

  const auto mark = app->requestMark();
  app->key(Qt::Key_Return, Qt::ControlModifier);
  // The card's reply is Theo's prepared one: its confirm goes out, and nothing of Rosa's draft.
  ASSERT_TRUE(app->waitFor([&] { return !app->requestsSince(mark, "/proposals/prop-theo/confirm").empty(); }))
      << paths(app->requestsSince(mark));
  app->idle(300ms);
  EXPECT_TRUE(app->requestsSince(mark, "demo-draft").empty()) << paths(app->requestsSince(mark));
}

// Ctrl+Period while the answer streams: the one live ask bar (the conversation's; the home's is
// faded out) stops it.
TEST_F(PanelKeys, CtrlPeriodStopsTheStreamingAnswer) {
  const auto mark = app->requestMark();
  ASSERT_TRUE(app->askFromTheHome(QStringLiteral("What should I do first today")));
  ASSERT_TRUE(app->waitForTop(Kind::conversation));
  // The answer's first words are in.
  ASSERT_TRUE(app->waitFor([&] {
    const auto turns = app->model().stores().chat().turns.get();
    return !turns.empty() && turns.back().isAnswering && !turns.back().text.empty();
  }));
  app->key(Qt::Key_Period, Qt::ControlModifier);
  EXPECT_TRUE(app->waitFor([&] { return !app->requestsSince(mark, "/chat/cancel").empty(); })) << paths(app->requestsSince(mark));
  EXPECT_TRUE(app->waitForText(QStringLiteral("You stopped this answer.")));
}

// Escape closes the open menu first, then its card.
TEST_F(PanelKeys, EscapeClosesTheMenuThenTheCard) {
  QPointer<QQuickItem> more = app->openCardMenu(QStringLiteral("Share the launch outline"));
  ASSERT_TRUE(more);
  app->key(Qt::Key_Escape);
  EXPECT_TRUE(app->waitFor([&] { return more && !more->property("opened").toBool(); }));
  ASSERT_EQ(app->topKind(), Kind::itemCard) << "the first Escape closed the card";
  app->idle(300ms);
  ASSERT_EQ(app->topKind(), Kind::itemCard) << "the first Escape closed the card";
  app->key(Qt::Key_Escape);
  EXPECT_TRUE(app->waitForHome());
}

// The number switch's menu: every entry uncut (the menu as wide as its widest), Escape closes the
// menu and leaves the panel up, and the next Escape puts the panel away.
TEST_F(PanelKeys, EscapeClosesTheNumberMenuOnly) {
  ASSERT_TRUE(app->waitForStill());
  QPointer<QQuickItem> source = app->find(QStringLiteral("sourceSwitch"));
  ASSERT_TRUE(source) << app->tree().toStdString();
  app->tap(source);
  ASSERT_TRUE(app->waitFor([&] { return source && source->property("opened").toBool(); }));
  QQuickItem* add = app->waitForText(QStringLiteral("Add another account\u2026"));
  ASSERT_TRUE(add) << app->tree().toStdString();
  QQuickItem* menu = add->parentItem();
  while (menu && menu->metaObject()->className() != QByteArray("QQuickPopupItem")) menu = menu->parentItem();
  ASSERT_TRUE(menu);
  ASSERT_TRUE(app->waitFor([&] { return AppHarness::shown(add); }));
  int rows = 0;
  std::vector<QQuickItem*> walk{menu};
  for (std::size_t i = 0; i < walk.size(); ++i) {
    QQuickItem* item = walk[i];
    if (!item->isVisible()) continue;
    for (QQuickItem* child : item->childItems()) walk.push_back(child);
    if (item->metaObject()->className() != QByteArray("QQuickText")) continue;
    ++rows;
    EXPECT_FALSE(item->property("truncated").toBool()) << item->property("text").toString().toStdString();
  }
  EXPECT_GT(rows, 1);
  const QStringList broken = layoutProblems(menu);
  EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();

  app->key(Qt::Key_Escape);
  EXPECT_TRUE(app->waitFor([&] { return source && !source->property("opened").toBool(); }));
  app->idle(300ms);
  EXPECT_TRUE(app->root().panel()->isOpen()) << "the first Escape put the panel away";
  app->key(Qt::Key_Escape);
  EXPECT_TRUE(app->waitFor([&] { return !app->root().panel()->isOpen(); })) << "the second Escape left the panel up";
}

// After a send the card is still the thing Escape closes: focus is not left on the removed editor.
TEST_F(PanelKeys, EscapeAfterASendClosesTheCard) {
  app->tapText(QStringLiteral("Share the launch outline"));
  ASSERT_TRUE(app->waitForTop(Kind::itemCard));
  QQuickItem* editor = app->waitForItem(QStringLiteral("replyEditor"), app->topLayerArea());
  ASSERT_TRUE(editor);
  app->tap(editor);
  ASSERT_TRUE(app->waitFor([&] { return editor->hasActiveFocus(); }));
  const auto mark = app->requestMark();
  app->key(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(app->waitFor([&] { return !app->requestsSince(mark, "/confirm").empty(); })) << paths(app->requestsSince(mark));
  ASSERT_TRUE(app->waitFor([&] { return !AppHarness::shown(app->find(QStringLiteral("replyEditor"), app->topLayerArea())); }));
  app->key(Qt::Key_Escape);
  EXPECT_TRUE(app->waitForHome()) << "focus: " << app->describe(app->focusItem()).toStdString();
}

// From a person's page one Escape goes back to the people list and the next closes the list, both
// once the list is shown again and while the person's page is still fading out.
TEST_F(PanelKeys, EscapeGoesBackFromAPersonThenClosesThePeopleList) {
  for (const bool waitForTheList : {true, false}) {
    SCOPED_TRACE(waitForTheList ? "once the list is shown" : "while the person's page fades out");
    ASSERT_TRUE(app->waitForStill());
    app->tap(app->find(QStringLiteral("contactsButton")));
    ASSERT_TRUE(app->waitForTop(Kind::contacts));
    QQuickItem* row = app->waitForText(QStringLiteral("Theo Brandt"), app->topLayerArea());
    ASSERT_TRUE(row) << app->tree(app->topLayerArea()).toStdString();
    app->tap(row);
    ASSERT_TRUE(app->waitFor([&] {
      const auto pages = app->findType(QStringLiteral("ContactProfileView"));
      return pages.size() == 1 && AppHarness::shown(pages.front()) && !AppHarness::shown(app->find(QStringLiteral("listPage")));
    })) << app->tree(app->topLayerArea()).toStdString();

    app->key(Qt::Key_Escape);
    ASSERT_TRUE(app->waitFor([&] {
      QQuickItem* list = app->find(QStringLiteral("listPage"));
      return waitForTheList ? AppHarness::shown(list) && app->findType(QStringLiteral("ContactProfileView")).empty()
                            : list != nullptr;
    })) << "Escape did not go back to the list";
    ASSERT_EQ(app->topKind(), Kind::contacts) << "the first Escape closed the people list";

    app->key(Qt::Key_Escape);
    EXPECT_TRUE(app->waitForHome()) << "the second Escape left " << app->layers().size()
                                    << " layers; focus: " << app->describe(app->focusItem()).toStdString();
    if (!app->layers().empty()) return;
  }
}

// Ctrl+Q after some use ends the application's loop as a clean exit.
TEST_F(PanelKeys, CtrlQAfterUseQuits) {
  for (const char* title : {"Share the launch outline", "Call Nora back"}) {
    app->tapText(QString::fromUtf8(title));
    ASSERT_TRUE(app->waitForTop(Kind::itemCard)) << title;
    app->key(Qt::Key_Escape);
    ASSERT_TRUE(app->waitForHome());
  }
  app->tap(app->find(QStringLiteral("contactsButton")));
  ASSERT_TRUE(app->waitForTop(Kind::contacts));
  app->key(Qt::Key_Escape);
  ASSERT_TRUE(app->waitForHome());
  ASSERT_TRUE(app->waitForStill());
  EXPECT_EQ(app->quitBy([this] { app->key(Qt::Key_Q, Qt::ControlModifier); }), 0);
}

}  // namespace
}  // namespace vorn::app::testing
