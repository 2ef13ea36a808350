// The panel's views as the graph builder makes them, on the sample service: what each view's
// seams are handed, seen through the entries a run places.

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/live_machine_services.h"
#include "state/accounts/accounts_store.h"
#include "state/contacts/contacts_store.h"
#include "state/items/items_store.h"
#include "state/root/toast_queue.h"
#include "state/settings/settings_store.h"
#include "state/status/status_store.h"
#include "ui/items/compact_item_row_model.h"
#include "ui/settings/connections_view_model.h"
#include "ui/settings/settings_view_model.h"
#include "ui/support/panel_world.h"

namespace vorn::app {
namespace {

struct RecordingAgent final : services::ServiceAgent {
  int restarts = 0;
  bool handsOff = true;
  bool restart() override {
    ++restarts;
    return handsOff;
  }
  void setMemoryEnabled(bool) override {}
};

// A second number on the sample service, loaded into the accounts store; its id.
std::string addSecondNumber(ui::testing::PanelWorld& world) {
  auto added = spawn(world.executor, world.stores().accounts().addNumber());
  world.settle();
  EXPECT_TRUE(added.isDone());
  auto reload = spawn(world.executor, world.stores().accounts().reloader().run());
  world.settle();
  EXPECT_EQ(world.stores().accounts().numbers.get().size(), 2u);
  return added.result();
}

// The loop card names the number a loop came from while several are linked, also while the user
// shows one number only, and shows the owner's own WhatsApp photo on it.
TEST(PanelGraphTest, TheLoopCardNamesItsNumberAndShowsTheOwnersPhoto) {
  ui::testing::PanelWorld world;
  auto context = world.graph->items().cardContext();
  ASSERT_TRUE(context);
  const PlainReads reads;
  state::AccountsStore& accounts = world.stores().accounts();
  const std::string first = accounts.firstNumberID();
  EXPECT_EQ(context->numberPlace(first, reads), std::nullopt) << "one number: no place";
  EXPECT_EQ(context->ownerName(reads), world.stores().settings().ownerName());
  EXPECT_EQ(context->ownerPhoto(first, reads), world.stores().settings().whatsAppPhoto());

  const std::string second = addSecondNumber(world);
  accounts.pick(first);
  ASSERT_TRUE(context->numberPlace(first, reads));
  EXPECT_EQ(context->numberPlace(first, reads)->name, "Personal");
  ASSERT_TRUE(context->numberPlace(second, reads));
  EXPECT_EQ(context->numberPlace(second, reads)->name, "Work");
  EXPECT_EQ(context->numberPlace(second, reads)->tint, 1);
}

// A loop row under an answer carries its person's or group's face: a group loop reads
// "<sender> in <group>".
TEST(PanelGraphTest, LoopRowsUnderAnswersCarryTheirFaces) {
  ui::testing::PanelWorld world;
  // A loop an answer names: Nora (a sample contact) in the family group.
  api::CommitmentRow loop;
  loop.id = "answered-1";
  loop.title = "Bring the cake";
  loop.status = "open";
  loop.threadId = "120363000000000001@g.us";
  loop.personHandle = "4915112340109@s.whatsapp.net";
  loop.groupName = "Family";
  const auto who = world.stores().contacts().face(loop).who();
  ASSERT_EQ(who, "Nora in Family");
  ASSERT_TRUE(world.graph->conversation().context().compactRow);
  std::unique_ptr<QObject> row = world.graph->conversation().context().compactRow(loop);
  auto* compact = qobject_cast<ui::CompactItemRowModel*>(row.get());
  ASSERT_NE(compact, nullptr);
  EXPECT_TRUE(compact->detail().startsWith(QStringLiteral("Nora in Family"))) << compact->detail().toStdString();
}

// The settings' "Restart Vorn" says the service is restarting, and clears the status line, only
// when the restart was handed off; otherwise it says it could not.
TEST(PanelGraphTest, TheSettingsRestartSaysRestartingOnlyWhenItWasHandedOff) {
  auto agent = std::make_shared<RecordingAgent>();
  agent->handsOff = false;
  ui::testing::PanelWorld world({.live = true, .agent = agent});
  QObject page;
  auto* connections = world.graph->settings().settingsFor(&page, QStringLiteral("connections"))->connectionsFor(&page);
  ASSERT_NE(connections, nullptr);
  state::StatusStore& status = world.stores().status();
  status.startupOver() = true;
  status.serviceDown() = true;
  ASSERT_TRUE(connections->showsBanner());

  connections->restartService();
  EXPECT_EQ(agent->restarts, 1);
  EXPECT_TRUE(connections->showsBanner()) << "nothing restarted, so the service still isn't answering";
  ASSERT_TRUE(world.stores().toasts().current.get());
  EXPECT_EQ(world.stores().toasts().current.get()->title, "Vorn couldn't restart its service.");

  agent->handsOff = true;
  connections->restartService();
  EXPECT_EQ(agent->restarts, 2);
  EXPECT_FALSE(connections->showsBanner());
  EXPECT_EQ(world.stores().toasts().current.get()->title, "Restarting Vorn's service.");
}

}  // namespace
}  // namespace vorn::app
