#pragma once
// The panel's home as the composition root builds it, on the sample service: the root model
// with its filled slots, the home model, the entries of the modules the home places and the
// home's entry over them. Everything runs on the design kit's manual executor and clock.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "demo/demo_client.h"
#include "design/calendar_source.h"
#include "design/day_clock_reader.h"
#include "platform/clock_format.h"
#include "platform/user_defaults.h"
#include "runtime/thread_pool.h"
#include "state/conversation/chat_parts.h"
#include "state/home/home_adapters.h"
#include "state/home/home_model.h"
#include "state/home/home_parts.h"
#include "state/items/item_drafts.h"
#include "state/items/item_reads.h"
#include "state/status_parts.h"
#include "state/store_parts.h"
#include "state/whatsnew/notes_at.h"
#include "surfaces/loops/loop_card_rules.h"
#include "surfaces/proposals/proposals_context.h"
#include "surfaces/reminders/reminders_context.h"
#include "ui/ask/ask_entry.h"
#include "ui/calendar/calendar_entry.h"
#include "ui/conversation/conversation_entry.h"
#include "ui/design/design_test_kit.h"
#include "ui/home/home_entry.h"
#include "ui/settings/settings_entry.h"
#include "ui/items/items_entry.h"
#include "ui/loops/loops_entry.h"
#include "ui/proposals/proposals_entry.h"
#include "ui/reminders/reminders_entry.h"

namespace vorn::ui::testing {

// Machine services that count as live; everything else inert.
class LiveServices final : public state::MachineServices {
 public:
  bool isLive() const override { return true; }
  void restartBackend() override {}
  void setMemoryEnabled(bool) override {}
  void panelVisibilityChanged(bool) override {}
  Task<state::NoticeState> noticeState() override { return inert_.noticeState(); }
  Task<state::NoticeState> setNoticeMode(state::AttentionNotificationMode mode) override {
    return inert_.setNoticeMode(mode);
  }
  void openNotificationSettings() override {}
  std::unique_ptr<state::OAuthStarting> makeOAuthStarter(state::OAuthFlowSink& flow,
                                                         std::function<state::OAuthAnchor*()> anchor) override {
    return inert_.makeOAuthStarter(flow, std::move(anchor));
  }
  std::string appVersion() const override { return "2.9.9"; }
  void checkForUpdates() override {}

 private:
  state::InertMachineServices inert_;
};

struct HomeWorld {
  DesignTestKit kit;
  ManualExecutor& executor = kit.executor;
  ManualClock& clock = kit.clock;
  ThreadPool pool{1};
  platform::MemoryUserDefaults defaults;
  state::FeedbackLog feedback{clock};
  design::FixedCalendarSource calendars{design::Calendar("Europe/Berlin"), "en_US"};
  platform::NoClockFormatDefaults clockFormat;
  std::shared_ptr<demo::DemoClient> sample = demo::makeSampleClient(
      clock, executor, std::make_shared<design::FixedCalendarSource>(design::Calendar("Europe/Berlin"), "en_US"));
  std::unique_ptr<state::NativeVorn> model;
  std::unique_ptr<state::HomeModel> home;
  int putAways = 0;
  state::ItemReads reads;
  state::ItemDraftBook drafts;
  LoopsEntry loops{executor, clock, [this] { return home.get(); }};
  ItemsEntry items{executor, clock, [this] { return home.get(); }};
  CalendarEntry calendar{{executor, clock, calendars, clockFormat}};
  std::unique_ptr<RemindersEntry> reminders;
  std::unique_ptr<AskEntry> ask;
  std::unique_ptr<ProposalsEntry> proposals;
  std::unique_ptr<ConversationEntry> conversation;
  std::unique_ptr<SettingsEntry> settings;
  std::unique_ptr<HomeEntry> entry;

  // live: the root model as in a live run (the tour may offer itself), on the sample service.
  // version: the running version the release notes compare (none: the project's).
  explicit HomeWorld(bool live = false, std::optional<std::string> version = std::nullopt,
                     std::function<void(platform::UserDefaults&)> stored = {}) {
    if (stored) stored(defaults);
    model = std::make_unique<state::NativeVorn>(
        state::NativeVorn::Context{*sample, clock, executor, pool, defaults, !live,
                                   live ? std::make_unique<LiveServices>() : nullptr, {}, {}},
        state::storeParts({*sample, executor, clock, feedback, design::Calendar("Europe/Berlin"), &calendars, {},
                           &defaults, &pool, "en_US"}));
    model->start();
    settle();
    auto parts = state::homeParts(*model);
    parts.version = version;
    // The release notes' rules run on the notes of 2.9.9, whatever the project's version.
    parts.releases = state::testing::releasesOf299();
    if (parts.sources.items) parts.sources.yoursCards = surfaces::loops::LoopCardRules::yoursCards(*parts.sources.items);
    home = std::make_unique<state::HomeModel>(*model, std::move(parts));
    auto sources = home->sources();
    items.setCardSources({&reads, &drafts, {}, &calendars, &clockFormat, {}});
    state::Navigator& navigator = model->navigator();
    calendar.attach({sources.calendar, &navigator, sources.status, sources.accounts,
                     [&navigator](const api::CalendarEvent& e) { navigator.show(state::Layer::meetingCard(e.id)); }});
    auto context = surfaces::reminders::RemindersContext::from(*model, executor);
    if (context) reminders = std::make_unique<RemindersEntry>(*context, calendar.clockReader(), executor);
    auto& modelAsk = dynamic_cast<state::ModelAsk&>(home->ask());
    auto& chat = dynamic_cast<state::ChatStoreSlot&>(*model->chat).store();
    ask = std::make_unique<AskEntry>(AskBarSources{modelAsk.model(), chat, navigator, executor, clock});
    if (auto book = surfaces::ProposalsContext::from(*model); book.book)
      proposals = std::make_unique<ProposalsEntry>(*book.book, book.accounts, executor, clock);
    if (auto* talk = dynamic_cast<state::ModelConversation*>(&home->conversation())) {
      ConversationContext talkContext{talk->model(), executor, clock};
      if (auto book = surfaces::ProposalsContext::from(*model); book.book) {
        ConversationEntry::readProposals(talkContext, *book.book);
      }
      if (proposals) talkContext.proposalCards = proposals->proposals();
      talkContext.dayClock = &calendar.clockReader();
      talkContext.compactRow = [this](const api::CommitmentRow& row) -> std::unique_ptr<QObject> {
        return items.makeCompactRow(row);
      };
      conversation = std::make_unique<ConversationEntry>(std::move(talkContext));
    }
    settings = std::make_unique<SettingsEntry>(*model, executor, clock, nullptr);
    state::OAuthFlow* oauth = nullptr;
    if (auto* slot = dynamic_cast<state::OAuthFlowSlot*>(model->oauth.get())) oauth = &slot->flow;
    state::ConnectionsStore* connections = nullptr;
    if (auto* slot = dynamic_cast<state::ConnectionsStoreSlot*>(model->connections.get())) connections = &slot->store;
    entry = std::make_unique<HomeEntry>(
        HomeViewModel::Deps{*model, *home, executor, clock, calendar.clockReader(), [this] { ++putAways; }, oauth,
                            connections},
        HomeEntry::Entries{&loops, &items, &calendar, reminders.get(), ask.get(), nullptr, nullptr, nullptr,
                           conversation.get(), proposals.get(), settings.get()},
        HomeEntry::Reminders{context, nullptr, nullptr});
    settle();
  }
  ~HomeWorld() {
    executor.runUntilIdle();
    entry.reset();
    conversation.reset();
    proposals.reset();
    ask.reset();
    reminders.reset();
    calendar.detach();
    home.reset();
    model.reset();
    executor.runUntilIdle();
  }
  HomeViewModel& view() { return *entry->view(); }
  state::Navigator& navigator() { return model->navigator(); }
  void settle() {
    for (int i = 0; i < 4; ++i) {
      clock.advance(std::chrono::milliseconds(500));
      executor.runUntilIdle();
    }
  }
};

}  // namespace vorn::ui::testing
