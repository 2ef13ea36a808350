#pragma once
// ConversationModel: the panel's view of the conversation. It is the one entry for asking the
// assistant, reloads the loops, reminders, calendar and desk after an answer changed something,
// attaches the proposals an answer made, puts still-open proposals back once after the history
// loaded, picks the loop cards under a turn, keeps the reminder cards inside answers and the
// transcript's view state, and carries the callbacks the home and the ask bar plug in.
//
//   ConversationModel model({chat, items, reminders, calendar, desk, navigator, client, clock,
//                            executor, proposals});
//   model.ask("What is left for today?");       // shows the conversation at the newest output
//   for (auto& shown : model.itemsFor(turn)) draw(shown.loop, shown.isLive);
//
// Every callback and task holds the model weakly. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "api/wire/assistant.h"
#include "api/wire/loops.h"
#include "api/wire/reminders.h"
#include "client/api_client.h"
#include "client/vorn_client_error.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/signal.h"
#include "runtime/task.h"
#include "state/calendar/calendar_store.h"
#include "state/contacts/contacts_store.h"
#include "state/conversation/chat_store.h"
#include "state/items/items_store.h"
#include "state/reminders/reminders_store.h"
#include "state/root/desk_store.h"
#include "state/root/navigator.h"
#include "state/root/store_slots.h"

namespace vorn::state {

// What the model uses of the proposal book.
class ConversationProposals {
 public:
  virtual ~ConversationProposals() = default;
  // The chat proposals made while the turn was answered, each adopted by the book.
  virtual Task<std::vector<api::AssistantProposal>> proposalsMade(ChatStore::Turn turn) = 0;
  virtual void adopt(const api::AssistantProposal& proposal) = 0;
  // The newest successor of an id (the id itself when nothing replaced it).
  virtual std::string newestID(const std::string& id) const = 0;
  // The user text of a failed action.
  virtual std::string copy(const client::VornClientError& error) const = 0;
};

// The time-picker model of one reminder card (the reminder card model in its later mode).
class LaterMenuModel {
 public:
  virtual ~LaterMenuModel() = default;
};

// A number a drafted message can go from: account id and label.
struct SendingNumber {
  std::string id;
  std::string name;
  bool operator==(const SendingNumber&) const = default;
};

struct ConversationScroll {
  bool following = true;
  bool hasUpdates = false;
  bool holding = false;
  bool operator==(const ConversationScroll&) const = default;
};

class ConversationModel {
 public:
  using Instant = ChatStore::Instant;

  struct ReminderCard {
    bool picking = false;
    bool busy = false;
    bool undone = false;
    std::optional<std::int64_t> movedTo;  // epoch milliseconds
    std::optional<std::string> error;
    bool operator==(const ReminderCard&) const = default;
  };

  struct ShownItem {
    api::CommitmentRow loop;
    bool isLive = false;
    bool operator==(const ShownItem&) const = default;
  };

  // Where a restored proposal goes: under an existing turn, or a turn of its own.
  struct Restored {
    enum class Kind { under, ownTurn };
    Kind kind = Kind::under;
    std::string turnID;  // under only
    api::AssistantProposal proposal;
    bool operator==(const Restored&) const = default;
  };

  // Builds the time picker of a reminder card: the reminder card model in its later mode, on a
  // reminders context of the client, the reminders store, the item actions, the toasts, the
  // navigator and the clock, with the current zone, a 0.25 s preview debounce, never starting
  // up and no profile opening. onFinished runs once a later time was set.
  using LaterMenuMaker =
      std::function<std::shared_ptr<LaterMenuModel>(const std::string& reminderID, std::function<void()> onFinished)>;

  struct Parts {
    ChatStore& chat;
    ItemsStore& items;
    RemindersStore& reminders;
    CalendarStore& calendar;
    DeskStore& desk;
    Navigator& navigator;
    client::APIClient& client;
    VornClock& clock;
    Executor& executor;
    ConversationProposals& proposals;
    PicturesSlot* pictures = nullptr;
    LaterMenuMaker laterMenu = {};  // none: pickers without a model of their own
  };

  static constexpr int shownTurnsAtLatest = 20;

  // Wires the store's callbacks, then starts the history load.
  explicit ConversationModel(Parts parts);
  ~ConversationModel();
  ConversationModel(const ConversationModel&) = delete;
  ConversationModel& operator=(const ConversationModel&) = delete;

  ChatStore& chat;
  ItemsStore& items;
  RemindersStore& reminders;
  CalendarStore& calendar;
  DeskStore& desk;
  Navigator& navigator;
  client::APIClient& client;
  VornClock& clock;
  ConversationProposals& proposals;
  PicturesSlot* const pictures;

  Observable<std::map<std::string, ReminderCard>> reminderCards;
  Observable<std::set<std::string>> openSources;
  Observable<std::set<std::string>> openChanges;
  Observable<std::set<std::string>> allItemCites;
  Observable<ConversationScroll> scroll;
  Observable<int> shownTurnCount{shownTurnsAtLatest};
  // The open pickers by reminder id; laterMenusChanged follows every write.
  const std::map<std::string, std::shared_ptr<LaterMenuModel>>& laterMenus() const { return laterMenus_; }
  Signal<> laterMenusChanged;

  std::function<void(const std::string&)> onEditRequest = [](const std::string&) {};
  std::function<void(const std::string&)> onOpenMeeting = [](const std::string&) {};
  std::function<void(const api::CommitmentRow&)> onOpenItem;  // default: the loop's card
  std::function<std::optional<std::string>(const std::optional<std::string>& handle,
                                           const std::optional<std::string>& name)>
      facePhoto = [](const std::optional<std::string>&, const std::optional<std::string>&) {
        return std::optional<std::string>();
      };
  std::function<std::pair<std::string, std::optional<std::string>>()> ownerFace = [] {
    return std::pair<std::string, std::optional<std::string>>();
  };
  std::function<std::optional<LoopFace>(const api::CommitmentRow&)> loopFace = [](const api::CommitmentRow&) {
    return std::optional<LoopFace>();
  };
  std::function<std::vector<SendingNumber>()> sendingNumbers = [] { return std::vector<SendingNumber>(); };

  bool restoredProposals() const { return restoredProposals_; }

  bool canGoBack() const;
  ChatStore::AskOutcome ask(std::string_view question, std::optional<std::string> loopID = std::nullopt,
                            std::optional<std::string> person = std::nullopt);
  void startAtLatest();

  std::vector<ShownItem> itemsFor(const ChatStore::Turn& turn) const;
  // The loops an answer returned (live copies that are still open; carried copies without
  // actions while the store has not loaded), then the loops it cited, once each.
  using LiveRow = std::function<std::optional<api::CommitmentRow>(const std::string&)>;
  static std::vector<ShownItem> turnItems(const std::vector<api::CommitmentRow>& carried,
                                          const std::vector<client::ChatCite>& cites, const LiveRow& live,
                                          bool loaded);

  ReminderCard reminderCard(const api::ReminderItem& reminder) const;
  void toggleChangeTime(const api::ReminderItem& reminder);
  Task<void> undoReminder(api::ReminderItem reminder);

  Task<void> restoreProposals();
  static std::vector<Restored> restored(const std::vector<api::AssistantProposal>& proposals,
                                        const std::vector<ChatStore::Turn>& turns,
                                        const std::set<std::string>& shown, Instant now);

 private:
  void wire();
  void storesMayHaveChanged();
  void moved(const std::string& reminderID);
  ReminderCard stored(const std::string& reminderID) const;
  void store(const std::string& reminderID, ReminderCard card);
  void setLaterMenu(const std::string& reminderID, std::shared_ptr<LaterMenuModel> menu);
  Task<void> attachMade(ChatStore::Turn turn);
  Task<void> restorePass();
  Task<void> undoPass(api::ReminderItem reminder);

  Executor& executor_;
  LaterMenuMaker laterMenu_;
  std::map<std::string, std::shared_ptr<LaterMenuModel>> laterMenus_;
  bool restoredProposals_ = false;
  OwnerGuard guard_;
};

}  // namespace vorn::state
