// The people surface's view models over a real contacts store on the manual executor and clock,
// with a scripted client whose answers may take clock time.

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>

#include "client/vorn_json.h"
#include "ui/contacts/contact_profile_view_model.h"
#include "ui/contacts/group_profile_view_model.h"
#include "ui/contacts/people_sample.h"
#include "ui/support/list_model_check.h"

namespace vorn::ui {
namespace {

using namespace std::chrono_literals;
using client::VornClientError;
using Tone = state::ToastQueue::Tone;
using testing::PeopleSample;

// Checks the contacts list, person and group view models against a real store whose server is a
// table of scripted replies. A request goes from the client to answer(), which looks up method and
// path, waits on the manual clock and then throws or returns. A test scripts its replies, acts on
// a view model, runs the executor to see the state while a write is under way, and calls settle()
// to see how it ends. The fixture keeps the last toast, so it can still be checked after it has
// left the queue.
struct Reply {
  std::string body = "{}";
  // An error wins over the body, because answer() throws before it gets to return one.
  std::optional<VornClientError> error;
  // Measured on the manual clock. Zero skips the sleep, so such an answer needs no clock movement.
  std::chrono::milliseconds delay{0};
};

// GoogleTest builds a new fixture for each test, so replies, store and toasts do not carry over
// from one to the next.
struct PeopleViewModels : ::testing::Test {
  PeopleSample sample;
  std::map<std::string, Reply> replies;
  // Passed to personFor() and groupFor() in the place of a QML page. It is declared after the
  // sample and so is destroyed before it.
  QObject page;
  // The last toast shown, and the time it was shown.
  std::optional<state::ToastQueue::Toast> shown;
  std::chrono::system_clock::time_point shownAt;
  // Declared last and therefore destroyed first, while the toast queue and the fields its callback
  // writes still exist.
  Connection watch;

  PeopleViewModels() {
    // Scripted before fill(), so that any request from then on ends up in answer().
    sample.client.onSend = [this](client::APIRequest request) { return answer(std::move(request)); };
    sample.fill();
    watch = sample.toasts.current.observe([this](const std::optional<state::ToastQueue::Toast>& toast) {
      // An empty value means the toast has gone. Skipping it keeps the last one: settle() moves
      // the clock 30 s, well past the 2.6 s and 7 s that the toasts checked below live.
      if (!toast) return;
      shown = toast;
      shownAt = sample.kit.clock.wallNow();
    });
  }

  Task<std::string> answer(client::APIRequest request) {
    // The key is the method, a space and the path, for example "PUT /contacts/contact-1". A script
    // with a different spelling is not found.
    const std::string route = std::string(client::rawValue(request.method)) + " " + request.path;
    auto found = replies.find(route);
    // The reply is copied, so a test may change the table while this answer sleeps. A route
    // without a script fails with 404 instead of hanging.
    Reply reply = found == replies.end() ? Reply{"", VornClientError::http(404), 0ms} : found->second;
    // The wait comes before the throw, so a scripted failure takes its time as well.
    if (reply.delay > 0ms) co_await sample.kit.clock.sleep(reply.delay);
    if (reply.error) throw *reply.error;
    co_return reply.body;
  }

  // Encodes what the store holds at this moment. A test that empties the store has to call this
  // first, or a reload would bring back an empty book.
  void serveBook() {
    api::ContactBookResponse book;
    book.contacts = sample.store.contacts.get();
    replies["GET /contacts"] = {client::encodeBody(book), std::nullopt, 0ms};
    api::DontReadGroupsResponse groups;
    groups.groups = sample.store.groups.get();
    replies["GET /dont-read/groups"] = {client::encodeBody(groups), std::nullopt, 0ms};
  }

  // Longer than any delay scripted in these tests, the longest being 3 s, so an answer under way
  // has arrived when this returns.
  void settle() { sample.kit.clock.advance(30s); }
  ContactsListViewModel& list() { return *sample.entry.list(); }
  ContactProfileViewModel* person(const char* id) { return sample.entry.personFor(&page, QString::fromUtf8(id)); }
  GroupProfileViewModel* group(const char* handle) { return sample.entry.groupFor(&page, QString::fromUtf8(handle)); }

  // Reads one role from top to bottom as text, so booleans come out as "true" and "false". Section
  // titles are rows too, and an index means the same row in every column: row 1 is
  // "person:contact-1" in "key" and that person's details in "detail".
  std::vector<std::string> column(const char* role) {
    auto* rows = list().rows();
    const int r = rows->roleNames().key(role);
    std::vector<std::string> out;
    for (int i = 0; i < rows->rowCount(); ++i) out.push_back(rows->data(rows->index(i), r).toString().toStdString());
    return out;
  }

  std::optional<state::ToastQueue::Toast> toast() const { return shown; }

  // The lifetime is measured from the moment the toast was shown, so this also works long after it
  // expired. The ASSERTs leave this helper alone; the calling test goes on.
  void expectToast(Tone tone, const std::string& title, std::optional<std::string> detail, std::chrono::duration<double> life) {
    ASSERT_TRUE(shown.has_value()) << title;
    EXPECT_EQ(shown->tone, tone);
    EXPECT_EQ(shown->title, title);
    EXPECT_EQ(shown->detail, detail);
    EXPECT_EQ(shown->prompt, std::optional<std::string>("Why?"));
    EXPECT_FALSE(shown->hasUndo());
    EXPECT_TRUE(shown->choices.empty());
    ASSERT_TRUE(shown->expiresAt.has_value());
    EXPECT_EQ(*shown->expiresAt - shownAt, std::chrono::duration_cast<std::chrono::system_clock::duration>(life));
  }
};

TEST_F(PeopleViewModels, TheListShowsSectionsAndAStarMovesARow) {
  // Made before the first change, so that it watches every later one; its findings are read at the
  // end of the test.
  testing::ListModelCheck check(*list().rows());
  EXPECT_EQ(column("key"), (std::vector<std::string>{"title:Important", "person:contact-1", "title:Everyone else",
                                                 "person:contact-2", "person:contact-3", "title:Low priority",
                                                 "person:contact-4", "title:Not read", "person:contact-5", "title:Groups",
                                                 "group:120363000000000002@g.us", "group:120363000000000001@g.us",
                                                 "title:On your phone", "person:saved-1"}));
  EXPECT_EQ(column("detail")[1], std::string("+49 151 0000 0001 \u00b7 ana@example.com"));
  // Counting the titles, row 4 is contact-3, row 6 is contact-4 and row 8 is contact-5.
  EXPECT_EQ(column("hasStar")[4], std::string("false")) << "no handle, no star";
  EXPECT_EQ(column("isImportant")[8], std::string("false")) << "not read: no important badge";
  EXPECT_EQ(column("starOn")[8], std::string("true")) << "but the real star";
  EXPECT_EQ(column("priority")[1], std::string("important")) << "the priority marks' star";
  EXPECT_EQ(column("priority")[6], std::string("low"));

  // Ana's star asks for normal: her row moves to "Everyone else" at once and is busy.
  replies["PUT /people/4915100000001@s.whatsapp.net/tier"] = {
      R"({"handle":"4915100000001@s.whatsapp.net","notes":[],"suggested":[],"tier":"normal"})", std::nullopt, 2s};
  list().tapStar(QStringLiteral("contact-1"));
  // Starts the write without moving the clock. The reply is 2 s away, so what follows is the state
  // before the server has answered.
  sample.kit.executor.runUntilIdle();
  // Ana was the only one under "Important", so that title goes with her and "Everyone else"
  // becomes the first row.
  EXPECT_EQ(column("key")[0], std::string("title:Everyone else"));
  const auto keys = column("key");
  const auto at = std::find(keys.begin(), keys.end(), std::string("person:contact-1")) - keys.begin();
  EXPECT_EQ(column("busy")[static_cast<std::size_t>(at)], std::string("true"));
  settle();
  // The same index is used after the answer, so this also relies on the row not moving again when
  // the server confirms.
  EXPECT_EQ(column("busy")[static_cast<std::size_t>(at)], std::string("false"));
  EXPECT_FALSE(toast().has_value());

  // The details switch changes only the detail role, and the flag outlives the view model.
  list().toggleDetails();
  EXPECT_FALSE(list().showsDetails());
  EXPECT_EQ(sample.defaults.boolean("contacts.masksDetails"), true);
  EXPECT_NE(column("detail")[static_cast<std::size_t>(at)], std::string("+49 151 0000 0001 \u00b7 ana@example.com"));
  // A second view model over the same defaults has to start out masked, which shows that the flag
  // is read from there and not held by the first one.
  ContactsListViewModel again(ContactsDeps{sample.store, sample.toasts, sample.kit.executor, sample.kit.clock,
                                           sample.defaults, [] { return design::Calendar("UTC"); }});
  EXPECT_FALSE(again.showsDetails());
  EXPECT_EQ(again.detailsSymbol(), QStringLiteral("eye.slash"));
  EXPECT_TRUE(check.problems().isEmpty()) << check.report();
}

TEST_F(PeopleViewModels, SearchStatePagesAndEscapeInTheField) {
  testing::ListModelCheck check(*list().rows());
  // With no match the titles go as well, which is why the row count is zero.
  list().setQuery(QStringLiteral("zzz"));
  EXPECT_TRUE(list().showsStatePage());
  EXPECT_EQ(list().stateTitle(), QStringLiteral("No one matches that"));
  EXPECT_EQ(list().rows()->rowCount(), 0);
  EXPECT_TRUE(list().cancelSearch()) << "a query is emptied and the key taken";
  // searchCancelTakes() repeats the answer of the last cancelSearch(): it is still true here,
  // although the query is already empty.
  EXPECT_TRUE(list().searchCancelTakes());
  EXPECT_FALSE(list().showsStatePage());
  EXPECT_FALSE(list().cancelSearch()) << "an empty field lets Escape go on";
  EXPECT_FALSE(list().searchCancelTakes());
  list().setQuery(QStringLiteral("ben"));
  EXPECT_EQ(column("key"), (std::vector<std::string>{"title:Everyone else", "person:contact-2"})) << "no groups for a query";

  // A failed first load with nothing in the store: the failure page, and "Try again" reloads.
  sample.store.contacts = std::vector<api::ContactBookEntry>{};
  sample.store.groups = std::vector<api::DontReadGroup>{};
  sample.store.phase = state::LoadPhase::failed(VornClientError::unreachable());
  EXPECT_EQ(list().stateTitle(), QStringLiteral("Couldn't load contacts."));
  EXPECT_EQ(list().stateAction(), QStringLiteral("Try again"));
  EXPECT_TRUE(list().offersStateAction());
  // The sample is put back just long enough for serveBook() to encode it. The store is then
  // emptied again, so the five contacts found below must come from the reload.
  sample.fill();
  serveBook();
  sample.store.contacts = std::vector<api::ContactBookEntry>{};
  sample.store.groups = std::vector<api::DontReadGroup>{};
  list().tryAgain();
  settle();
  EXPECT_FALSE(list().showsStatePage());
  EXPECT_EQ(sample.store.contacts->size(), 5u);
  // The query is still "ben" from above, so closed() has something to clear.
  list().closed();
  EXPECT_EQ(list().query(), QString()) << "a closed surface starts afresh";
  EXPECT_TRUE(check.problems().isEmpty()) << check.report();
}

TEST_F(PeopleViewModels, PagesFollowRequestsAndFallBackToTheList) {
  serveBook();
  // Asked for before the store knows the person: the list shows until it does.
  sample.store.profileToOpen = std::string("contact-9");
  EXPECT_EQ(sample.store.profileToOpen.get(), std::nullopt) << "the request is taken at once";
  EXPECT_EQ(list().openedID(), QStringLiteral("contact-9"));
  EXPECT_TRUE(list().showsList());
  // The book is changed in a copy and assigned back as a whole; the assignment is what the list
  // reacts to.
  auto book = sample.store.contacts.get();
  book.push_back(testing::samplePerson("contact-9", "Gus", "4915100000010@s.whatsapp.net"));
  sample.store.contacts = book;
  EXPECT_TRUE(list().showsPerson());
  EXPECT_EQ(list().pageKey(), QStringLiteral("person:contact-9"));

  // Notes and back: back from the notes page returns to the person, then to the list.
  person("contact-9")->showAllNotes();
  EXPECT_TRUE(list().showsNotes()) << "the notes editor's show-all opens the notes page";
  list().back();
  EXPECT_TRUE(list().showsPerson());
  list().back();
  EXPECT_TRUE(list().showsList());

  // A group page falls back when the group goes; a request on show opens the person.
  list().openGroup(QStringLiteral("120363000000000002@g.us"));
  EXPECT_TRUE(list().showsGroup());
  // The group is removed from under its open page, and the list has to come back without a call to
  // back().
  sample.store.groups = std::vector<api::DontReadGroup>{};
  EXPECT_TRUE(list().showsList());
  list().closed();
  // Requested between closed() and appeared(); once appeared() has run, the person must be open.
  sample.store.profileToOpen = std::string("contact-2");
  list().appeared();
  EXPECT_TRUE(list().showsPerson());
  auto* ben = person("contact-2");
  EXPECT_TRUE(ben->exists());
  // The view model is kept while its entry disappears, so it has to cope with an ID that is no
  // longer in the store.
  sample.store.contacts = std::vector<api::ContactBookEntry>{};
  EXPECT_FALSE(ben->exists()) << "a page whose entry went shows nothing";
  EXPECT_TRUE(list().showsList());
  list().closed();
}

TEST_F(PeopleViewModels, ProfileBlocksReviewAndItsToasts) {
  auto* ben = person("contact-2");
  EXPECT_TRUE(ben->showsReview());
  EXPECT_EQ(ben->reviewExplanation(),
            QStringLiteral("Vorn saw ben@example.com in your chat with Ben Okafor. They did not sound sure it is theirs."));
  // The answer is the stored entry with its e-mail settled, so what the store takes over differs
  // from the sample in these fields alone.
  auto answered = sample.store.contact("contact-2").value();
  answered.emailState = api::ContactBookEntry::EmailState("verified");
  answered.email = "ben@example.com";
  replies["POST /contacts/contact-2/email"] = {client::encodeBody(answered), std::nullopt, 1s};
  ben->review(true);
  // The answer is 1 s away, so the review is still being sent when busy() is checked.
  sample.kit.executor.runUntilIdle();
  EXPECT_TRUE(ben->busy());
  settle();
  EXPECT_FALSE(ben->showsReview()) << "the answered entry leaves review";
  expectToast(Tone::done, "Vorn will use ben@example.com for Ben Okafor.", std::nullopt, 2.6s);

  auto* ana = person("contact-1");
  EXPECT_TRUE(ana->showsCalled());
  EXPECT_EQ(ana->relations(), (QStringList{"Ana", "Annie"}));
  EXPECT_EQ(ana->dontCallLabel(QStringLiteral("Annie")), QStringLiteral("Don't call Ana Ruiz Annie"));
  // The request fails, so the chip must still be there afterwards and the toast must carry the
  // error's own words.
  replies["DELETE /people/4915100000001@s.whatsapp.net/relations/Annie"] = {"", VornClientError::unreachable()};
  ana->forget(QStringLiteral("Annie"));
  settle();
  EXPECT_EQ(ana->relations(), (QStringList{"Ana", "Annie"})) << "the chip stays";
  expectToast(Tone::error, "Couldn't change what you call Ana Ruiz.", VornClientError::unreachable().friendlyMessage(), 7s);

  // For someone Vorn does not read, the band takes the place of the middle blocks and the
  // priority; contact-3 below shows the opposite case.
  auto* eli = person("contact-5");
  EXPECT_TRUE(eli->showsBand());
  EXPECT_FALSE(eli->showsMiddle());
  EXPECT_FALSE(eli->showsPriority());
  EXPECT_EQ(eli->voice(), QStringLiteral("Vorn doesn't read Eli Quiet."));
  auto* cleo = person("contact-3");
  EXPECT_TRUE(cleo->showsMiddle());
  EXPECT_FALSE(cleo->showsBand());
  EXPECT_TRUE(cleo->showsAddEmail());
}

TEST_F(PeopleViewModels, DetailsEditorSavesAndReportsRefusals) {
  auto* ana = person("contact-1");
  // 88 letters and the 12 characters of "@example.com" make an address of 100 characters, which
  // has to arrive uncut.
  const std::string longAddress = std::string(88, 'a') + "@example.com";
  replies["PUT /contacts/contact-1"] = {client::encodeBody(sample.store.contact("contact-1").value()), std::nullopt, 0ms};
  ana->editEmail();
  EXPECT_TRUE(ana->editingEmail());
  // Spaces are put on both sides. The search in the body includes the quotation marks, so an
  // address sent untrimmed would not match.
  ana->setEmailDraft(QString::fromStdString("  " + longAddress + " "));
  ana->save();
  EXPECT_FALSE(ana->editingEmail()) << "the row closes before anything is sent";
  settle();
  const auto sent = sample.client.sent();
  ASSERT_FALSE(sent.empty());
  ASSERT_TRUE(sent.back().body.has_value());
  const std::string body(sent.back().body->begin(), sent.back().body->end());
  EXPECT_NE(body.find("\"email\":\"" + longAddress + "\""), std::string::npos) << body;

  // A blank name saved by Return reaches the store's refusal.
  ana->editName();
  ana->setNameDraft(QStringLiteral("   "));
  // canSaveName() does not stop save(): the blank name still goes through and comes back as an
  // error toast.
  EXPECT_FALSE(ana->canSaveName());
  ana->save();
  settle();
  expectToast(Tone::error, "Couldn't save Ana Ruiz's details.", std::string("Enter a name."), 7s);

  // No change: nothing sent.
  const auto before = sample.client.sent().size();
  ana->editName();
  // Differs from the stored name by the outer spaces alone. The toasts use the shorter "Ana Ruiz",
  // but the draft is compared with the full name.
  ana->setNameDraft(QStringLiteral(" Ana Ruiz (work) "));
  ana->save();
  settle();
  EXPECT_EQ(sample.client.sent().size(), before);

  // Contacts saved on the phone: the priority and the details are refused with 404 before any request.
  auto* fay = person("saved-1");
  EXPECT_TRUE(fay->showsPriority());
  fay->choosePriority(QStringLiteral("important"));
  settle();
  expectToast(Tone::error, "Couldn't change Fay Phone's priority.", std::string("Vorn couldn't find that any more."), 7s);
  fay->editName();
  fay->setNameDraft(QStringLiteral("Fay"));
  fay->save();
  settle();
  expectToast(Tone::error, "Couldn't save Fay Phone's details.", std::string("Vorn couldn't find that any more."), 7s);
  EXPECT_EQ(sample.client.sent().size(), before);
}

TEST_F(PeopleViewModels, EscapeOnAPersonAndAGroup) {
  QSignalSpy backs(&list(), &ContactsListViewModel::pageChanged);
  list().openPerson(QStringLiteral("contact-1"));
  auto* ana = person("contact-1");
  // The confirmation is opened first and the name editor second. Each Escape then undoes one
  // layer: the editor, the confirmation and finally the page.
  ana->toggleAsking();
  ana->editName();
  EXPECT_TRUE(ana->escape());
  EXPECT_FALSE(ana->editingName());
  EXPECT_TRUE(ana->asking());
  EXPECT_TRUE(ana->escape());
  EXPECT_FALSE(ana->asking());
  EXPECT_TRUE(list().showsPerson());
  EXPECT_TRUE(ana->escape());
  EXPECT_TRUE(list().showsList()) << "the third Escape goes back";

  list().openGroup(QStringLiteral("120363000000000001@g.us"));
  auto* family = group("120363000000000001@g.us");
  // With no editor open there is one layer less, so the second Escape already goes back.
  family->toggleAsking();
  EXPECT_TRUE(family->escape());
  EXPECT_FALSE(family->asking());
  EXPECT_TRUE(list().showsGroup());
  EXPECT_TRUE(family->escape());
  EXPECT_TRUE(list().showsList());
}

TEST_F(PeopleViewModels, AWriteOutlivesItsPageAndTouchesNoLaterPage) {
  serveBook();
  // The 3 s delay keeps the write open while its view model is deleted and another one is made.
  replies["POST /dont-read"] = {"{}", std::nullopt, 3s};
  auto* ana = person("contact-1");
  ana->toggleAsking();
  ana->confirm();
  sample.kit.executor.runUntilIdle();
  EXPECT_TRUE(ana->stopsReading()) << "the store changes first";
  EXPECT_TRUE(ana->asking()) << "the confirmation stays open, working";
  EXPECT_TRUE(ana->busy());
  // The write is now asleep in answer() with its view model gone. It must still finish and show
  // its toast without reaching for the deleted object.
  delete ana;
  // Same person, new view model. Its confirmation is opened before the old write ends, so a stray
  // close from that write would show up below.
  auto* later = person("contact-1");
  later->toggleAsking();
  settle();
  expectToast(Tone::done, "Vorn stopped reading Ana Ruiz.", std::nullopt, 2.6s);
  EXPECT_TRUE(later->asking()) << "the old page's write leaves the new page alone";

  // A group's failed flip closes its confirmation and shows the failure; the store puts it back.
  replies["DELETE /dont-read/120363000000000001@g.us"] = {"", VornClientError::http(500)};
  // This group starts out as not read, hence the title "Read again". Confirming flips it to read,
  // and the failed request must flip it back, so stopsReading() ends up true.
  auto* family = group("120363000000000001@g.us");
  EXPECT_EQ(family->confirmTitle(), QStringLiteral("Read again"));
  family->toggleAsking();
  family->confirm();
  settle();
  EXPECT_FALSE(family->asking());
  EXPECT_TRUE(family->stopsReading());
  expectToast(Tone::error, "Couldn't save that.", VornClientError::http(500).friendlyMessage(), 7s);
}

}  // namespace
}  // namespace vorn::ui
