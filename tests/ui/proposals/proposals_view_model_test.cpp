// The proposals view model and its card lists over the real book: on a scripted service, and
// end to end on the sample service.
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "client/chat_stream.h"
#include "demo/demo_fixture.h"
#include "design/calendar_source.h"
#include "platform/user_defaults.h"
#include "runtime/thread_pool.h"
#include "state/proposals/proposal_fixture.h"
#include "state/proposals/proposal_rules.h"
#include "state/root/store_parts.h"
#include "state/root/toast_queue.h"
#include "support/sample_root_model.h"
#include "surfaces/proposals/proposals_context.h"
#include "ui/proposals/proposals_entry.h"
#include "ui/proposals/proposals_view_model.h"
#include "ui/support/list_model_check.h"

namespace vorn::ui {
namespace {

using namespace state::testing;
using surfaces::CardOperation;

struct ProposalsViewModelTest : BookFixture {
  // Owned by the derived fixture, so it can be dropped while the book and executor of the base
  // still exist.
  std::unique_ptr<ProposalsViewModel> viewModel;

  // Makes the book only if the test has not done so already, which lets a test fill the book
  // first. Calling it again replaces the view model and leaves earlier references dangling.
  ProposalsViewModel& makeViewModel() {
    if (!book) make();
    viewModel = std::make_unique<ProposalsViewModel>(*book, nullptr, executor, clock);
    return *viewModel;
  }

  // The view model goes first, then the executor runs what is still queued while the base fixture
  // is alive. Work left over from a test therefore finishes with no view model present.
  ~ProposalsViewModelTest() override {
    viewModel.reset();
    executor.runUntilIdle();
  }
};

// Reads one key of a map-valued role the way a QML delegate would, through the role's name. A
// missing key ends as an empty string, so a comparison with real text fails instead of crashing.
QString roleText(const QAbstractItemModel& model, int row, const char* role, const char* key) {
  const auto roles = model.roleNames();
  const int id = roles.key(role, -1);
  return model.data(model.index(row, 0), id).toMap().value(QString::fromUtf8(key)).toString();
}

TEST_F(ProposalsViewModelTest, TheListShowsTheCurrentIdsAndFollowsTheBook) {
  auto& book = make();
  book.adopt(proposal("p1"));
  book.adopt(proposal("p2"));
  auto& vm = makeViewModel();
  ProposalCardList list(vm);
  // Attached while the list is still empty, so that the check covers the first fill as well as the
  // later changes.
  testing::ListModelCheck check(list.list());
  // Three ids go in and two records come out: an id the book has no card for takes no row.
  list.setIDs({"p1", "p2", "gone"});
  ASSERT_EQ(list.list().size(), 2u);
  EXPECT_EQ(list.list().record(0).id, "p1");

  // p1 replaced by p3: the list shows p3 in its place.
  book.adopt(proposal("p3"));
  // The ids given to the list stay p1, p2 and gone; only the book's successor link changes. Row 0
  // must resolve p1 to p3, which is why p3 is adopted before the link is made.
  book.successors.modify([](auto& links) { links["p1"] = "p3"; });
  ASSERT_EQ(list.list().size(), 2u);
  EXPECT_EQ(list.list().record(0).id, "p3");

  // A change of one card's state redraws it.
  vm.setGuestEmail("p2", "ana@");
  EXPECT_EQ(book.card("p2")->guestEmail, "ana@");
  // Writes the error straight into the book's cards, bypassing the view model, so the new text can
  // reach row 1 only by the list following the book.
  book.cards.modify([](auto& cards) { cards.at("p2").error = "That took too long. Try again."; });
  EXPECT_EQ(roleText(list.list(), 1, "outcome", "text"), "That took too long. Try again.");
  EXPECT_TRUE(check.problems().isEmpty()) << check.report();
}

TEST_F(ProposalsViewModelTest, TheFixedNowDecidesExpiryAndItsChangeRepublishes) {
  auto& book = make();
  auto p = proposal("p1");
  // One second before the clock's now, so the card starts out expired. With the fixed now an hour
  // earlier, the same expiry lies 3,599 seconds ahead.
  p.expiresAt = msOf(clock.wallNow()) - 1000;  // past on the clock
  book.adopt(p);
  auto& vm = makeViewModel();
  ProposalCardList list(vm);
  list.setIDs({"p1"});
  EXPECT_EQ(list.list().record(0).statusLabel, "Needs review");
  // No explicit refresh follows: setting the time must by itself bring the list's record up to
  // date.
  vm.setFixedNow(clock.wallNow() - std::chrono::hours(1));
  EXPECT_EQ(list.list().record(0).statusLabel, "Ready for you");
}

// The running confirmation must not depend on the list. The list is destroyed at the end of the
// inner block with the request still unanswered, and the result is then read from the book.
TEST_F(ProposalsViewModelTest, APressOutlivesTheListThatShowedIt) {
  auto& book = make();
  book.adopt(proposal("p1"));
  auto confirmed = proposal("p1", "verified", 200, {{"operation", "patch"}});
  // The scripted reply arrives after 500 ms of the executor's time, which leaves a window in which
  // the card is busy.
  on("POST /assistant/proposals/p1/confirm", confirmed, 500ms);
  auto& vm = makeViewModel();
  {
    ProposalCardList list(vm);
    list.setIDs({"p1"});
    vm.perform(QStringLiteral("confirm"), QStringLiteral("p1"));
    // Starts the request without moving time forward, so the reply is still pending and the card
    // stays in confirming.
    executor.runUntilIdle();
    EXPECT_EQ(book.card("p1")->busy, state::ProposalBook::Busy::confirming);
  }
  // Only this step makes the reply due; the drain after it lets the book take the verified
  // proposal and clear busy.
  executor.advance(500ms);
  executor.runUntilIdle();
  EXPECT_EQ(book.card("p1")->proposal.status, "verified");
  EXPECT_EQ(book.card("p1")->busy, std::nullopt);
}

TEST_F(ProposalsViewModelTest, NoteEditsAndScopeGoToTheBookByID) {
  auto& book = make();
  book.adopt(proposal("p1", "proposed", 100, {{"recurrence", true}}));
  on("POST /assistant/proposals/p1/scope", proposal("p1", "proposed", 200, {{"recurrence", true}, {"scope", "series"}}));
  auto& vm = makeViewModel();
  book.cards.modify([](auto& cards) { cards.at("p1").note = "Prefers mornings"; });
  // The field reporting the saved note it shows makes no draft; clearing it does.
  vm.editNote(QStringLiteral("p1"), QStringLiteral("Prefers mornings"));
  EXPECT_EQ(book.card("p1")->noteDraft, std::nullopt);
  EXPECT_FALSE(vm.look("p1")->evidence.saveEnabled);
  // An empty draft is a value of its own: nullopt means nothing was edited, while "" means the
  // user cleared the note, and that can be saved.
  vm.editNote(QStringLiteral("p1"), QString());
  EXPECT_EQ(book.card("p1")->noteDraft, std::optional<std::string>(""));
  EXPECT_TRUE(vm.look("p1")->evidence.saveEnabled);
  // Typing the saved text again keeps the draft, because one already exists. The same call made no
  // draft above, when there was none.
  vm.editNote(QStringLiteral("p1"), QStringLiteral("Prefers mornings"));
  EXPECT_EQ(book.card("p1")->noteDraft, std::optional<std::string>("Prefers mornings"));
  // True stands for the whole series, as the "series" in the request body shows.
  vm.setScope(QStringLiteral("p1"), true);
  executor.runUntilIdle();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(routes().back(), "POST /assistant/proposals/p1/scope");
  ASSERT_TRUE(sent.back().body.has_value());
  EXPECT_NE(sent.back().body->find("\"series\""), std::string::npos);
}

// Takes the place of the real browser: it keeps the addresses in call order and reports success
// for each.
struct Recorder final : platform::BrowserOpener {
  std::vector<std::string> opened;
  bool open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
};

TEST_F(ProposalsViewModelTest, OnlyALinkThatPassesTheCardsTestIsOpened) {
  auto& book = make();
  book.adopt(proposal("ok", "proposed", 100, {{"recurrence", true}, {"provider_link", "https://calendar.google.com/e/1"}}));
  book.adopt(proposal("other", "proposed", 100, {{"recurrence", true}, {"provider_link", "https://example.com/e/1"}}));
  auto& vm = makeViewModel();
  Recorder recorder;
  LinkOpenerHandle opener(recorder);
  vm.openProviderLink(QStringLiteral("other"), &opener);
  vm.openProviderLink(QStringLiteral("ok"), &opener);
  // A null opener must be tolerated. Of the three calls only the middle one reaches the recorder:
  // the first fails on its link and this one has nothing to open with.
  vm.openProviderLink(QStringLiteral("ok"), nullptr);
  EXPECT_EQ(recorder.opened, (std::vector<std::string>{"https://calendar.google.com/e/1"}));
}

// ---- On the sample service ----

struct ProposalsOnTheSampleService : demo::testing::DemoFixture {
  platform::MemoryUserDefaults defaults;
  // The declaration order matters from here on: desk uses defaults, book uses desk, and entry uses
  // book. Members are destroyed in reverse, so each user goes before what it refers to.
  state::DeskStore desk{*client, defaults, executor, clock};
  state::ToastQueue toasts{executor, clock};
  state::ProposalBook book{*client, desk, executor, clock, design::Calendar("Europe/Berlin"), 2.0};
  ProposalsEntry entry{book, nullptr, executor, clock};

  ProposalsOnTheSampleService() { book.toasts = &toasts; }
  // Runs before any member is destroyed, so queued work still finds the book, the toasts and the
  // entry.
  ~ProposalsOnTheSampleService() override { executor.runUntilIdle(); }
};

// Follows one change from the chat question to the verified calendar: the answer creates a
// proposal, the list shows its card, the card's own primary operation is performed, and the
// outcome and toast are compared.
TEST_F(ProposalsOnTheSampleService, MovingTheDesignReviewIsConfirmedAndVerified) {
  // Taken before the question is asked, since proposalsMade uses it as the starting point for
  // finding what the answer created.
  const auto askedAt = clock.wallNow();
  demo::testing::LineReader answer(
      executor, client->lines(client::ChatStream::askRequest("move the design review", std::nullopt, std::nullopt,
                                                             std::nullopt, "s1")));
  settle();
  answer.stop();
  settle();
  const auto made = run(book.proposalsMade(askedAt));
  ASSERT_EQ(made.size(), 1u);

  QObject page;
  ProposalCardList* list = entry.cardsFor(&page, {QString::fromStdString(made[0].id)});
  ASSERT_NE(list, nullptr);
  testing::ListModelCheck check(*list->cards());
  ASSERT_EQ(list->list().size(), 1u);
  auto look = list->list().record(0);
  EXPECT_EQ(look.title, "Move the design review");
  ASSERT_TRUE(look.primary.has_value());
  EXPECT_EQ(look.primary->title, "Confirm calendar change");
  EXPECT_FALSE(look.primary->disabled);

  // What the list shows while the book confirms.
  std::optional<surfaces::ProposalCardLook> whileConfirming;
  // The confirming look is gone again by the time settle returns, so it has to be caught from the
  // signal. The optional stays empty if no such moment occurs, and the assertion below reports
  // that.
  QObject::connect(entry.proposals(), &ProposalsViewModel::looksChanged, &page, [&] {
    const auto* card = book.card(look.id);
    if (card && card->busy == state::ProposalBook::Busy::confirming) whileConfirming = list->list().record(0);
  });
  // Passes the operation the card itself offers, by its raw name, so the press matches the button
  // shown.
  entry.proposals()->perform(QString::fromStdString(std::string(surfaces::rawValue(look.primary->operation))),
                             QString::fromStdString(look.id));
  settle();
  ASSERT_TRUE(whileConfirming && whileConfirming->primary);
  EXPECT_EQ(whileConfirming->primary->title, "Checking\u2026");
  EXPECT_EQ(whileConfirming->primary->symbol, "");
  EXPECT_TRUE(whileConfirming->primary->disabled);

  // Read again because look is a copy from before the press.
  look = list->list().record(0);
  ASSERT_TRUE(look.outcome.has_value());
  EXPECT_EQ(look.outcome->text, "Calendar updated. Verified in Calendar.");
  EXPECT_TRUE(look.outcome->check);
  EXPECT_FALSE(look.primary.has_value());
  ASSERT_TRUE(toasts.current.get().has_value());
  EXPECT_EQ(toasts.current.get()->title, "Calendar updated");
  EXPECT_TRUE(check.problems().isEmpty()) << check.report();
}

TEST_F(ProposalsOnTheSampleService, TheAddressOfANeedsEmailMeetingIsHandedOnAsTyped) {
  // The sample service knows its guests' addresses; this copy of a prepared booking does not.
  const auto loops = client->data().loops();
  ASSERT_FALSE(loops.empty());
  auto prepared = run(book.prepareBooking(loops.front().id));
  ASSERT_TRUE(state::ProposalRules::hasAgreedMeeting(prepared));
  // Replaces the agreed meeting with one that has a recipient but no address, which makes the card
  // ask for one and keeps its primary button disabled.
  prepared.payload["agreed_meeting"] = api::JSONValue(api::JSONValue::Object{{"recipient", "Ana"}, {"needs_email", true}});
  // Gives the altered copy a later time than the prepared proposal it came from.
  prepared.updatedAt += 1;
  book.adopt(prepared);
  const std::optional<std::string> id = prepared.id;
  auto look = entry.proposals()->look(*id);
  ASSERT_TRUE(look && look->email);
  EXPECT_TRUE(look->primary->disabled);
  entry.proposals()->setGuestEmail(QString::fromStdString(*id), QStringLiteral(" ana@example.com "));
  // A look is a snapshot, so the effect of the typed address shows only in a new one. The
  // surrounding spaces remain in both the field and the book, and still the button becomes
  // enabled.
  look = entry.proposals()->look(*id);
  EXPECT_EQ(look->email->text, " ana@example.com ");
  EXPECT_EQ(book.card(*id)->guestEmail, " ana@example.com ");
  EXPECT_FALSE(look->primary->disabled);
}

struct ProposalsFromTheRootModel : ::testing::Test, vorn::testing::SampleRootModel {};

TEST_F(ProposalsFromTheRootModel, TheEntryOverTheSlotsShowsTheSampleProposals) {
  const auto context = surfaces::ProposalsContext::from(*model);
  ASSERT_NE(context.book, nullptr);
  ASSERT_NE(context.accounts, nullptr);
  auto entry = std::make_unique<ProposalsEntry>(*context.book, context.accounts, executor, clock);
  // Listens before the booking is prepared, so the count proves that a change in the root model's
  // book reaches this entry's view model.
  QSignalSpy changes(entry->proposals(), &ProposalsViewModel::looksChanged);
  const auto loops = sample->data().loops();
  ASSERT_FALSE(loops.empty());
  auto prepared = spawn(executor, context.book->prepareBooking(loops.front().id));
  executor.runUntilIdle();
  // The result may be read only once the task is done, hence the fatal assertion before it.
  ASSERT_TRUE(prepared.isDone());
  const std::string id = prepared.result().id;
  EXPECT_GT(changes.count(), 0);
  ProposalCardList list(*entry->proposals());
  list.setIDs({id});
  ASSERT_EQ(list.list().size(), 1u);
  EXPECT_EQ(list.list().record(0).statusLabel, "Ready to book");
  EXPECT_EQ(list.list().record(0).body, surfaces::ProposalCardLook::Body::agreedMeeting);
  entry.reset();
}

}  // namespace
}  // namespace vorn::ui
