#pragma once
// One open loop card: which row it shows (the store, the fallback, the draft book's known row,
// else the gone card), its bundle, the card's view state (mode, reply text and quote, the later
// step, free slots and the chosen one, booking, the last send and its failure, focus) and every
// rule the card's views read. Main thread; owned by one view model.
//
// The card's own reads (messages, slots, booking) end with it. Actions (closing, accept, offer,
// reply, reopen, a part's tick) run on the main executor outside it, so the card going away never
// cancels one; they start only while the root model (`ItemCardContext::modelOwner`) lives, and
// their results reach the card only while it lives.
//
//   ItemCardModel card(context, "L1", CardIntent::view);
//   card.shown();
//   card.perform(ItemCardAction::of(ItemCardAction::Kind::done));   // drops the draft, closes

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actions/item_actions.h"
#include "api/wire/loops.h"
#include "design/looks.h"
#include "design/stage.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/followed.h"
#include "runtime/owner_guard.h"
#include "runtime/signal.h"
#include "state/accounts/account_names.h"
#include "state/contacts/contacts_store.h"
#include "state/items/item_drafts.h"
#include "state/items/item_reads.h"
#include "state/items/items_store.h"
#include "state/root/navigator.h"
#include "surfaces/items/item_lines.h"
#include "surfaces/items/item_sections.h"
#include "surfaces/items/item_text.h"
#include "surfaces/items/item_when.h"
#include "surfaces/reminders/later_picker.h"

namespace vorn::state {
class ProposalBook;
}

namespace vorn::surfaces::items {

// What a card reads and acts through; pointers stay valid while `modelOwner` is alive.
struct ItemCardContext {
  client::APIClient* client = nullptr;
  state::ItemsStore* items = nullptr;
  actions::ItemActions* actions = nullptr;
  state::ItemDraftBook* book = nullptr;
  state::ItemReads* reads = nullptr;
  state::Navigator* navigator = nullptr;
  state::ProposalBook* proposals = nullptr;  // none: no booking
  VornClock* clock = nullptr;
  Executor* executor = nullptr;
  WeakOwner modelOwner;  // the root model's weak(): alive while every pointer above is
  std::function<std::string()> timeZone = [] { return std::string("UTC"); };
  // Clock wording at a time (the user's calendar and 24-hour choice).
  std::function<design::WhenFormatter(Instant)> formatter;
  std::optional<Instant> fixedNow;
  // Asks the assistant about a loop; none: no card offers asking.
  std::function<void(const state::AskVornRequest&)> askVorn;
  // The loop's face, read through the card's reads (it follows them).
  std::function<state::LoopFace(const api::CommitmentRow&, const Reads&)> face = [](const api::CommitmentRow& row,
                                                                                    const Reads&) {
    state::LoopFace face;
    face.name = row.chatName.value_or("");
    return face;
  };
  std::function<std::optional<state::LoopFace>(const std::optional<std::string>& handle,
                                               const std::optional<std::string>& name)>
      senderFace = [](const std::optional<std::string>&, const std::optional<std::string>&) {
        return std::optional<state::LoopFace>();
      };
  std::function<std::optional<std::string>(const std::optional<std::string>& handle)> photo =
      [](const std::optional<std::string>&) { return std::optional<std::string>(); };
  // Follows what senderFace and photo read.
  std::function<void(const Reads&)> followFaces = [](const Reads&) {};
  // The linked number a loop belongs to, only while more than one is linked; the owner's name and
  // photo on a number. Read through the card's reads (it follows them).
  std::function<std::optional<state::NumberPlace>(const std::optional<std::string>& accountID, const Reads&)>
      numberPlace = [](const std::optional<std::string>&, const Reads&) { return std::optional<state::NumberPlace>(); };
  std::function<std::string(const Reads&)> ownerName = [](const Reads&) { return std::string(); };
  std::function<std::optional<std::string>(const std::optional<std::string>& accountID, const Reads&)> ownerPhoto =
      [](const std::optional<std::string>&, const Reads&) { return std::optional<std::string>(); };
  // A later picker for the loop whose choice calls `onChoose`; none: no later menu.
  std::function<std::shared_ptr<reminders::LaterPicker>(const std::string& loopID,
                                                        std::function<void(Instant)> onChoose)>
      laterPicker;
  // Opens the contacts layer on a contact.
  std::function<void(const std::string& contactID)> openProfile = [](const std::string&) {};
};

struct ItemCardOpening {
  std::optional<std::string> booking;
  bool showsSource = false;
  bool operator==(const ItemCardOpening&) const = default;
};

struct LoopBundle {
  std::string title;
  std::vector<api::LoopPart> parts;
  bool operator==(const LoopBundle&) const = default;

  // The fresh opening row while open, else the first open part's row, else the opening row.
  static api::CommitmentRow shown(const api::CommitmentRow& opening, const std::vector<api::LoopPart>& parts,
                                  const state::ItemsStore& items);
  // The row, then the open parts' rows without it.
  static std::vector<api::CommitmentRow> targets(const api::CommitmentRow& row,
                                                 const std::vector<api::LoopPart>& parts,
                                                 const state::ItemsStore& items);
};

namespace BundleParts {
bool isDone(const api::LoopPart& part, const state::ItemsStore& items);
struct Line {
  std::string id;
  std::string title;
  std::optional<std::string> statusLine;  // open parts only, trimmed, not empty
  bool done = false;
  bool tickable = false;  // open and held by the store
  bool operator==(const Line&) const = default;
};
// Open parts first, then the done ones, each in part order.
std::vector<Line> lines(const std::vector<api::LoopPart>& parts, const state::ItemsStore& items);
// "1 of 3 still to do".
std::string label(const std::vector<Line>& lines);
}  // namespace BundleParts

enum class SlotsPhase { loaded, idle, loading, failed };
enum class LastSend { offer, reply, accept };
enum class CardFocus { card, draft };
enum class CardWeight { primary, secondary, quiet };

struct CardPerson {
  std::string name;
  std::optional<std::string> photo;
  bool operator==(const CardPerson&) const = default;
};

struct CardSubtitle {
  ItemMoment moment;
  bool dueLine = false;
  bool flagged = false;
  std::optional<state::NumberPlace> numberPlace;
  std::string note;
  std::optional<std::string> context;
  std::string flagWords;  // the flag's tooltip and label
};

struct CardDetailLine {
  std::string text;
  std::string symbol;
  bool operator==(const CardDetailLine&) const = default;
};

// One action button or menu entry as drawn.
struct CardButton {
  ItemCardAction action;
  CardWeight weight = CardWeight::quiet;
  std::string title;
  std::string symbol;      // empty: none
  std::string variant;     // "primary" or "quiet"
  std::string tone;        // quiet only: "primary" or "secondary"
  std::string meaning;     // primary only: "done" or "vorn"
  bool disabled = false;
  bool answersCtrlReturn = false;
};

struct CardStatusLine {
  enum class Kind { none, sent, uncertain, failed };
  Kind kind = Kind::none;
  std::optional<SentState> sent;  // Kind::sent
  std::string text;
  bool tryAgain = false;
};

struct CardBookingLine {
  enum class Kind { none, preparing, failed };
  Kind kind = Kind::none;
  std::string text;
};

struct SlotChipLook {
  std::int64_t start = 0;
  std::string words;
  bool chosen = false;
};

// How a free time's capsule is drawn: violet with white semibold words while chosen, else
// white at 14 % under the pointer and 10 % at rest with the primary words.
struct SlotChipColours {
  design::Rgba fill;
  design::Rgba text;
  bool semibold = false;
};
SlotChipColours slotChipColours(bool chosen, bool hovered);

class ItemCardModel {
 public:
  using Outgoing = actions::ItemActions::Outgoing;
  enum class KeyResult { handled, ignored };
  struct KeyModifiers {
    bool control = false;
    bool alt = false;
    bool super = false;
  };

  static constexpr const char* goneTitle = "This one is no longer on your list.";
  static constexpr const char* goneMessage = "Vorn may have closed it while you were away.";

  ItemCardModel(ItemCardContext context, std::string id, state::CardIntent intent,
                std::optional<api::CommitmentRow> fallback = std::nullopt, ItemCardOpening opening = {},
                std::function<void()> onClose = {});
  ~ItemCardModel();
  ItemCardModel(const ItemCardModel&) = delete;
  ItemCardModel& operator=(const ItemCardModel&) = delete;

  // Fires after any change of the card's state or of what it reads.
  Signal<> changed;

  // The body is on screen: focus, a sent message's draft, the later picker, the reads.
  void shown();

  // Resolution.
  const std::string& id() const { return id_; }
  bool gone() const { return !loop_; }
  const api::CommitmentRow& loop() const { return *loop_; }
  const std::optional<LoopBundle>& bundle() const { return bundle_; }
  state::CardIntent intent() const { return intent_; }
  bool open() const;

  // View state.
  ItemCardMode mode() const { return mode_; }
  const std::string& text() const { return text_; }
  bool quote() const { return quote_; }
  bool recovered() const { return recovered_; }
  bool choosingLater() const { return choosingLater_; }
  bool showsSource() const { return showsSource_; }
  SlotsPhase slotsPhase() const { return slotsPhase_; }
  const std::vector<api::LoopSlot>& slots() const { return slots_; }
  std::optional<std::int64_t> chosenSlot() const { return chosenSlot_; }
  const std::optional<std::string>& bookingID() const { return bookingID_; }
  const std::optional<std::string>& bookingFailure() const { return bookingFailure_; }
  bool preparing() const { return preparing_; }
  const std::optional<std::string>& localFailure() const { return localFailure_; }
  std::optional<LastSend> lastSend() const { return lastSend_; }
  // The draft holds focus only while its editor is there: not while the reply is on its way.
  std::optional<CardFocus> focus() const;
  const std::shared_ptr<reminders::LaterPicker>& laterPicker() const { return laterPicker_; }

  // Derived.
  Instant now() const;
  design::WhenFormatter formatter() const;
  std::optional<Outgoing> outgoing() const;
  bool inFlight() const;
  std::optional<std::string> failure() const;
  bool busy() const;
  std::string title() const;
  std::optional<CardPerson> person() const;
  CardSubtitle subtitle() const;
  std::vector<CardDetailLine> detailLines() const;
  std::string vornsDraft() const;
  bool showsDraft() const;
  std::string replyName() const;                // the short name, or "them"
  std::optional<std::string> whose() const;     // "your" or "their" with a message to answer
  bool showsUseVornsDraft() const;
  std::vector<BundleParts::Line> parts() const;
  bool canAsk() const { return static_cast<bool>(context_.askVorn); }

  // Actions.
  ItemCardPlan plan() const;
  std::string title(const ItemCardAction& action) const;
  bool isDisabled(const ItemCardAction& action) const;
  CardButton button(const ItemCardAction& action, CardWeight weight) const;
  // The lead buttons left to right: the second lead (secondary), then the first (primary).
  std::vector<CardButton> leadButtons() const;
  std::optional<CardButton> quietButton() const;
  std::vector<CardButton> menuButtons() const;
  bool showsActionRow() const { return !gone() && !inFlight() && !choosingLater_; }
  bool showsLater() const { return !gone() && !inFlight() && choosingLater_ && laterPicker_; }
  bool showsReport() const { return !gone() && open() && mode_.kind != ItemCardMode::Kind::composing; }
  bool reportDisabled() const { return busy(); }
  void perform(const ItemCardAction& action);
  void report();
  void later(std::optional<Instant> until);
  void cancelLater();
  KeyResult key(std::string_view characters, KeyModifiers modifiers);
  // Ctrl+Return from anywhere in the card: presses the shown Send while it can be pressed.
  KeyResult ctrlReturn();
  bool canRetry() const { return lastSend_.has_value(); }
  void retry();
  // The first-escape handler: true when consumed (the focus leaves the editor).
  bool escape();
  void close();

  // Reply.
  void setText(std::string text);
  void setQuote(bool quote);
  void setFocus(std::optional<CardFocus> focus);
  void useVornsDraft();
  void setShowsSource(bool shows);
  void send();
  void saveDraft();

  // Slots and booking.
  std::optional<Instant> chosenStart() const;
  std::vector<SlotChipLook> chips() const;
  bool showsSlotPicker() const { return !gone() && mode_.kind == ItemCardMode::Kind::pickingSlot && !inFlight(); }
  void chooseSlot(std::int64_t start);
  void retrySlots();
  bool offersFindTime() const { return canAsk(); }
  void askToFindTime();
  void prepareBooking();
  // The booking's proposal after its successors (at most 17 links), while the book holds its card.
  std::optional<std::string> bookingCard() const;
  CardBookingLine bookingLine() const;

  // Conversation and status.
  std::optional<QuotedMessage> quoted() const;
  std::optional<design::StageMessage> staged() const;
  bool showsStage() const;
  bool replying() const;
  bool isWhatsApp() const;
  std::optional<std::string> faceContact() const;
  // The chat the message history describes: the group's name and photo, else the loop's face.
  struct HistoryChatLook {
    std::optional<std::string> name;
    std::optional<std::string> photo;
    bool isGroup = false;
  };
  HistoryChatLook historyChat() const;
  MentionPeople mentionPeople() const;  // the stage's face opens this contact
  void openFace();
  CardStatusLine status() const;
  // Tick of a bundle part's done check.
  void tick(const std::string& partID);

 private:
  void resolve();
  void start();
  void recompute();
  void noteDraftOpen();
  void textChanged();
  void outgoingChanged();
  void closing(std::function<Task<actions::ItemActions::Result>(actions::ItemActions&, std::vector<api::CommitmentRow>,
                                                                std::string)>
                   action);
  std::vector<api::CommitmentRow> targets() const;
  std::string closingName() const;
  void setMode(ItemCardMode mode);
  void startAccept();
  void startOffer(Instant start);
  void loadSlots();
  void makeLaterPicker();
  std::function<void(Instant)> guardedChoice();
  // Runs `body` on the main executor outside the card once the root model lives; `then` gets the
  // result only while the card lives.
  void act(std::function<Task<actions::ItemActions::Result>(actions::ItemActions&)> body,
           std::function<void(const actions::ItemActions::Result&)> then = {});

  ItemCardContext context_;
  std::string id_;
  state::CardIntent intent_;
  std::optional<api::CommitmentRow> fallback_;
  ItemCardOpening opening_;
  std::function<void()> onClose_;

  std::optional<api::CommitmentRow> loop_;
  std::optional<LoopBundle> bundle_;
  std::string shownID_;
  bool started_ = false;
  bool isShown_ = false;
  bool dropped_ = false;  // a closing action removed the draft: going away saves nothing

  ItemCardMode mode_;
  std::string text_;
  bool quote_ = true;
  bool recovered_ = false;
  bool choosingLater_ = false;
  std::shared_ptr<reminders::LaterPicker> laterPicker_;
  bool showsSource_ = false;
  SlotsPhase slotsPhase_ = SlotsPhase::idle;
  std::vector<api::LoopSlot> slots_;
  std::optional<std::int64_t> chosenSlot_;
  std::optional<std::string> bookingID_;
  std::optional<std::string> bookingFailure_;
  bool preparing_ = false;
  std::optional<std::string> localFailure_;
  std::optional<LastSend> lastSend_;
  std::optional<CardFocus> focus_;
  std::optional<Outgoing::Phase> lastPhase_;
  bool slotsPicking_ = false;

  Instant lastSendOffer_{};
  std::vector<Connection> connections_;
  // What the getters read (faces), followed: a change fires `changed`; renewed with the loop.
  Follows reads_{[this] { changed.emit(); }};
  // The card's own reads and the results it takes; renewed when the shown loop changes.
  std::unique_ptr<OwnerGuard> scope_ = std::make_unique<OwnerGuard>();
};

}  // namespace vorn::surfaces::items
