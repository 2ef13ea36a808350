// Views that follow what they show, on the panel as the graph builder makes it, with the sample
// data arriving after the views are made (as in the app): the ask bar's mode reaches the home at
// once, the agenda leaves out the loops that load later, asking about a loop while an answer
// streams brings the conversation forward, a settings section change keeps its sheet, and the
// move answer's proposal shows under its turn, confirms, and settles its booking line.

#include <gtest/gtest.h>

#include <QObject>
#include <QSignalSpy>

#include "state/conversation/chat_store.h"
#include "state/items/items_store.h"
#include "state/reminders/reminders_store.h"
#include "ui/home/home_entry.h"
#include "ui/items/item_card_view_model.h"
#include "ui/items/items_entry.h"
#include "state/proposals/proposal_book.h"
#include "ui/conversation/conversation_entry.h"
#include "ui/conversation/conversation_view_model.h"
#include "ui/proposals/proposals_view_model.h"
#include "ui/reminders/reminders_agenda_view_model.h"
#include "ui/support/panel_world.h"

namespace vorn::ui::testing {
namespace {

using state::HomeAsk;
using state::Layer;

TEST(FollowingTheData, TheMessageChipSetsTheHomeBackAtOnce) {
  PanelWorld w;
  HomeViewModel& view = *w.graph->homeEntry().view();
  w.navigator().panelDidShow();
  w.executor.runUntilIdle();
  ASSERT_FALSE(view.accessoryShows());
  QSignalSpy changed(&view, &HomeViewModel::stateChanged);

  w.homeModel().ask().choose(HomeAsk::Mode::message);
  w.executor.runUntilIdle();  // no clock tick: the next minute never comes
  EXPECT_GE(changed.count(), 1);
  EXPECT_TRUE(view.accessoryShows());

  changed.clear();
  w.homeModel().ask().choose(std::nullopt);
  w.executor.runUntilIdle();
  EXPECT_GE(changed.count(), 1);
  EXPECT_FALSE(view.accessoryShows());
}

// The headline and the columns' height are the home model's answers over the items: hiding the
// loop the headline names changes the headline with no clock tick.
TEST(FollowingTheData, HidingTheHeadlinesLoopChangesTheHeadlineAtOnce) {
  PanelWorld w;
  HomeViewModel& view = *w.graph->homeEntry().view();
  w.navigator().panelDidShow();
  w.executor.runUntilIdle();
  const QString before = view.headline();
  const auto cards = w.homeModel().sources().cards(w.clock.wallNow());
  ASSERT_FALSE(cards.empty());
  const api::CommitmentRow first = *cards.front();  // the store's row changes below
  ASSERT_TRUE(before.contains(QString::fromStdString(first.title))) << before.toStdString();
  QSignalSpy changed(&view, &HomeViewModel::stateChanged);

  w.stores().items().hide(first.id);
  w.executor.runUntilIdle();
  EXPECT_GE(changed.count(), 1);
  EXPECT_NE(view.headline(), before);
  EXPECT_FALSE(view.headline().contains(QString::fromStdString(first.title)));
}

TEST(FollowingTheData, TheAgendaLeavesOutLoopsThatLoadAfterItIsMade) {
  PanelWorld w({.start = false});
  QObject early;
  auto* agenda = w.graph->homeEntry().agendaFor(&early);
  ASSERT_TRUE(agenda);
  w.model->start();
  w.settle();
  w.settle();
  ASSERT_FALSE(w.stores().items().yours->empty());
  // A check-back reminder of the loop the column shows first: the home lists it as that card.
  const auto listed = w.graph->homeEntry().view()->listedLoops();
  ASSERT_FALSE(listed.empty());
  auto& reminders = w.stores().reminders();
  const auto& groups = reminders.groups.get();
  ASSERT_FALSE(groups.today.empty() && groups.later.empty());
  auto check = groups.today.empty() ? groups.later.front() : groups.today.front();
  check.id = *listed.begin();
  check.check = true;
  check.title = "Check back on the listed loop";
  reminders.place(check);
  w.executor.runUntilIdle();

  QObject late;
  QObject full;
  const QVariantList made = w.graph->homeEntry().agendaFor(&late)->order();
  const QVariantList everything = w.graph->homeEntry().fullAgendaFor(&full)->order();
  ASSERT_LT(made.size(), everything.size()) << "the listed loop's check-back reminder is left out";
  EXPECT_EQ(agenda->order(), made);
}

TEST(FollowingTheData, AskingAboutALoopWhileAnAnswerStreamsBringsTheConversationForward) {
  PanelWorld w;
  auto& nav = w.navigator();
  const auto loop = w.stores().items().yours->front();
  ASSERT_EQ(w.homeModel().conversation().ask("What is on today?", std::nullopt),
            state::HomeConversation::AskOutcome::asked);
  nav.close(Layer::conversation());
  nav.show(Layer::itemCard(state::ItemRef::loop(loop.id), state::CardIntent::view));
  QObject page;
  auto* card = w.graph->items().cardFor(&page, QString::fromStdString(loop.id), QStringLiteral("view"));
  ASSERT_TRUE(card);
  QString ask;
  for (const auto& entry : card->menu()) {
    const auto map = entry.toMap();
    if (map.value(QStringLiteral("title")).toString() == QStringLiteral("Ask Vorn about this"))
      ask = map.value(QStringLiteral("id")).toString();
  }
  ASSERT_FALSE(ask.isEmpty());

  card->more(ask);
  w.executor.runUntilIdle();
  ASSERT_FALSE(nav.layers->empty());
  EXPECT_EQ(nav.layers->back().kind, Layer::Kind::conversation);
  w.settle();
}

TEST(FollowingTheData, ASettingsSectionChangeKeepsTheLayerAndChangesItsSection) {
  PanelWorld w;
  HomeViewModel& view = *w.graph->homeEntry().view();
  w.navigator().show(Layer::settings(state::SettingsSection::general));
  w.executor.runUntilIdle();
  auto* layers = view.layers();
  ASSERT_EQ(layers->rowCount(), 1);
  const int section = layers->roleNames().key("section");
  QSignalSpy removed(layers, &QAbstractItemModel::rowsRemoved);

  w.navigator().show(Layer::settings(state::SettingsSection::connections));
  w.executor.runUntilIdle();
  ASSERT_EQ(layers->rowCount(), 1);
  EXPECT_EQ(removed.count(), 0) << "the sheet is not rebuilt";
  EXPECT_EQ(layers->data(layers->index(0, 0), section).toString(), QStringLiteral("connections"));
}

// The newest turn's view model in the transcript.
TurnViewModel* newestTurn(PanelWorld& w) {
  auto* rows = w.graph->conversation().transcript()->turns();
  if (rows->rowCount() == 0) return nullptr;
  const auto index = rows->index(rows->rowCount() - 1, 0);
  return rows->data(index, Qt::UserRole + 1).value<TurnViewModel*>();
}

// Asks the sample service to move the design review and lets the answer land; the id of the
// proposal shown under it, or nothing.
std::string askForTheMove(PanelWorld& w) {
  if (w.homeModel().conversation().ask("Can you move the design review?", std::nullopt) !=
      state::HomeConversation::AskOutcome::asked)
    return {};
  for (int i = 0; i < 20 && !(newestTurn(w) && newestTurn(w)->showsProposals()); ++i) w.settle();
  TurnViewModel* turn = newestTurn(w);
  if (!turn || !turn->proposalCards() || turn->proposalCards()->ids().size() != 1) return {};
  return turn->proposalCards()->ids().front();
}

TEST(FollowingTheData, TheMoveAnswersProposalShowsUnderItsTurnAndAConfirmGoesThrough) {
  PanelWorld w;
  auto& book = w.stores().proposals();
  const std::string id = askForTheMove(w);
  ASSERT_FALSE(id.empty()) << "one proposal card under the answer";
  TurnViewModel* turn = newestTurn(w);
  ASSERT_TRUE(book.card(id));
  EXPECT_EQ(turn->proposalCards()->cards()->rowCount(), 1);

  turn->proposalCards()->proposals()->confirm(QString::fromStdString(id));
  for (int i = 0; i < 20 && book.card(id) && book.card(id)->proposal.status == "proposed"; ++i) w.settle();
  ASSERT_TRUE(book.card(book.newestID(id)));
  EXPECT_NE(book.card(book.newestID(id))->proposal.status, "proposed");
}

TEST(FollowingTheData, ABookingTurnsLineFollowsItsProposalAsItSettles) {
  PanelWorld w;
  auto& book = w.stores().proposals();
  const std::string id = askForTheMove(w);
  ASSERT_FALSE(id.empty());
  ASSERT_TRUE(book.card(id));
  auto proposal = book.card(id)->proposal;
  ASSERT_EQ(proposal.status, "proposed");
  w.graph->homeConversation().model().chat.addLocal("Book it", id);
  w.executor.runUntilIdle();
  TurnViewModel* turn = newestTurn(w);
  ASSERT_TRUE(turn);
  EXPECT_EQ(turn->answerLine(), QStringLiteral("Ready to book. Nothing is on your calendar until you confirm."));

  proposal.status = "verified";
  book.adopt(proposal);
  w.executor.runUntilIdle();
  EXPECT_EQ(turn->answerLine(), QStringLiteral("Booked. It's on your calendar."));
}

}  // namespace
}  // namespace vorn::ui::testing
