// The people surface's views under keys and clicks, offscreen: Escape in the search field,
// Return and Escape in a detail field, and the band's confirmation, with the panel's escape
// stack as the panel would install it.

#include <QCoreApplication>
#include <QEasingCurve>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "client/vorn_json.h"
#include "ui/contacts/people_sample.h"
#include "design/motion.h"
#include "ui/design/design_context.h"
#include "ui/design/design_environment.h"
#include "vorn_qml_plugins.h"
#include "ui/support/window_rest.h"

namespace vorn::ui {
namespace {

using vorn::ui::testing::waitForRest;

using namespace std::chrono_literals;

// Drives the people views in a real window over sample data, with canned replies to requests and a
// clock that moves only when told to. A test sets its replies before it opens the page that asks
// for them, acts through clicks, keys, signals or the list, and calls turn() to let motion and
// requests play out. Escape is sent through the window's escape stack, whose result says whether a
// view took it. Items are looked up by type or object name, and are held in a QPointer where a
// test must notice that one was destroyed.
class ContactsQmlTest : public ::testing::Test {
 protected:
  // A fatal assertion here keeps the test body from running, so the tests can use window and stack
  // without checking them again.
  void SetUp() override {
    sample.fill();
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    QQmlComponent component(&engine);
    // The stack and the forced hover are attached to the item around the view. forceHover is
    // repeated on the root so that a test can switch it with window->setProperty().
    component.setData(R"(
      import QtQuick
      import Vorn.Design
      import Vorn.Contacts
      Window {
        id: root
        required property ContactsEntry contacts
        property bool forceHover: false
        width: 520; height: 640; visible: true
        Item {
          anchors.fill: parent
          DesignEnvironment.escapeStack: stack
          DesignEnvironment.forceHover: root.forceHover
          EscapeStack { id: stack; objectName: "stack" }
          ContactsView { objectName: "view"; anchors.fill: parent; contacts: root.contacts }
        }
      })",
                      QUrl(QStringLiteral("file:///contacts_test.qml")));
    // object owns the whole tree; window and stack only point into it and are no longer valid once
    // TearDown() has reset it.
    object.reset(component.createWithInitialProperties({{QStringLiteral("contacts"), QVariant::fromValue(&sample.entry)}}));
    ASSERT_TRUE(object) << component.errorString().toStdString();
    window = qobject_cast<QQuickWindow*>(object.get());
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    stack = window->findChild<EscapeStackHandle*>(QStringLiteral("stack"));
    ASSERT_TRUE(stack);
  }
  // Items the views let go are deleted later; they go now, while the engine that made them lives.
  void TearDown() override {
    object.reset();
    // No event loop runs after this point, so the pending deletions have to be delivered by hand;
    // a null receiver means those of all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The first visible item whose class name starts with the given QML type name.
  QQuickItem* visible(const char* type, const std::function<bool(QQuickItem*)>& also = {}) {
    // Walks depth first and skips everything below a hidden item. The engine appends a suffix to
    // the class name of a type written in QML, hence the prefix comparison. An item faded to
    // opacity 0 still counts as visible, which lets tests find views that are only starting to
    // appear. The result is null when nothing matches.
    std::function<QQuickItem*(QQuickItem*)> walk = [&](QQuickItem* item) -> QQuickItem* {
      if (!item->isVisible()) return nullptr;
      if (QByteArray(item->metaObject()->className()).startsWith(type) && (!also || also(item))) return item;
      for (QQuickItem* child : item->childItems()) {
        if (auto* found = walk(child)) return found;
      }
      return nullptr;
    };
    return walk(window->contentItem());
  }
  // The point is computed from the item's current place, so the item must be non-null, inside the
  // window and no longer moving; otherwise the press lands elsewhere.
  void click(QQuickItem* item) {
    QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
  }
  // Counts over every request since the sample was set up, with an exact match on method and path.
  // Expecting 1 therefore proves that a request went out and was not repeated.
  std::size_t sent(std::string_view method, std::string_view path) const {
    std::size_t n = 0;
    for (const auto& r : sample.client.sent()) n += client::rawValue(r.method) == method && r.path == path;
    return n;
  }
  // The view's motion ends, the clock runs what a second brings, and its motion ends too.
  void turn() {
    EXPECT_TRUE(waitForRest(*window));
    // The clock moves by exactly one second a turn, so longer chains need more turns: tests that
    // wait for a person's notes call it twice or more, and those that also wait for the facts
    // section call it four times.
    sample.kit.clock.advance(1s);
    EXPECT_TRUE(waitForRest(*window));
  }

  // Declared before engine and object so that it is destroyed after them: the views hold a pointer
  // to sample.entry.
  testing::PeopleSample sample;
  QQmlEngine engine;
  std::unique_ptr<QObject> object;
  QQuickWindow* window = nullptr;
  EscapeStackHandle* stack = nullptr;
};

TEST_F(ContactsQmlTest, EscapeTwiceInTheSearchField) {
  auto* list = sample.entry.list();
  auto* search = window->findChild<QQuickItem*>(QStringLiteral("search"));
  ASSERT_TRUE(search);
  click(search);
  turn();
  // The click above gave the field the keyboard. The keys go to the window, which passes them to
  // the focused item, so without that click the query would stay empty.
  for (char c : std::string("ben")) QTest::keyClick(window, c);
  EXPECT_EQ(list->query(), QStringLiteral("ben")) << "the typed search reaches the list";
  EXPECT_EQ(list->rows()->rowCount(), 2);
  // handle() does what the panel does on Escape and returns true when a view took the key. With
  // "ben" typed, the first call clears the query and the second finds nothing left to do.
  EXPECT_TRUE(stack->handle()) << "a query is emptied and the key taken";
  EXPECT_EQ(list->query(), QString());
  EXPECT_FALSE(stack->handle()) << "an empty field lets Escape go on to the panel";
}

TEST_F(ContactsQmlTest, AClickOnARowsStarAsksForTheOtherPriority) {
  turn();
  // The lookup returns the first star in tree order, and the path expected below belongs to that
  // row's person.
  QQuickItem* star = visible("PriorityMarks");
  ASSERT_TRUE(star) << "the first person row's star";
  EXPECT_EQ(star->property("priority").toString(), QStringLiteral("important"));
  // The page has already sent requests of its own, so the count before the click is kept to show
  // that the click added one.
  const std::size_t before = sample.client.sent().size();
  click(star);
  turn();
  const auto sent = sample.client.sent();
  ASSERT_GT(sent.size(), before);
  EXPECT_EQ(sent.back().path, "/people/4915100000001@s.whatsapp.net/tier");
  // A request without a body is read as an empty text, so the search fails the expectation and
  // does not throw.
  EXPECT_NE(sent.back().body.value_or("").find("normal"), std::string::npos) << "an important person's star asks for normal";
}

TEST_F(ContactsQmlTest, ReturnSavesAndEscapeCancelsInADetailField) {
  auto* list = sample.entry.list();
  // A copy of the stored contact with the new name becomes the reply to the save. It has to be
  // registered before Return is pressed, and matches what typing "ray" is meant to make of the
  // name.
  auto saved = sample.store.contact("contact-3").value();
  saved.displayName = "Cleoray";
  sample.client.on("PUT /contacts/contact-3", client::encodeBody(saved));
  list->openPerson(QStringLiteral("contact-3"));
  turn();
  // The profile has several buttons of this type, so the title picks the right one.
  auto* edit = visible("VornButton", [](QQuickItem* b) { return b->property("title").toString() == QStringLiteral("Edit"); });
  ASSERT_TRUE(edit);
  click(edit);
  turn();
  auto* field = visible("VornTextField");
  ASSERT_TRUE(field);
  click(field);
  turn();
  for (char c : std::string("ray")) QTest::keyClick(window, c);
  QTest::keyClick(window, Qt::Key_Return);
  turn();
  // The field is read after its editor has closed, so this check relies on the view hiding the
  // field and not destroying it.
  EXPECT_FALSE(field->isVisible()) << "Return saved and closed the editor";
  EXPECT_EQ(sample.store.contact("contact-3")->displayName, "Cleoray");

  // Button and field are looked up afresh for the second edit, so nothing here depends on the
  // items of the first one.
  edit = visible("VornButton", [](QQuickItem* b) { return b->property("title").toString() == QStringLiteral("Edit"); });
  ASSERT_TRUE(edit);
  click(edit);
  turn();
  field = visible("VornTextField");
  ASSERT_TRUE(field);
  click(field);
  turn();
  // Escape peels off one layer at a time: the first call ends the edit and keeps the profile open,
  // the second leaves the profile for the list. The turn between them lets the editor close before
  // the next key.
  EXPECT_TRUE(stack->handle());
  turn();
  EXPECT_FALSE(field->isVisible()) << "Escape cancelled the edit";
  EXPECT_TRUE(list->showsPerson()) << "and stayed on the profile";
  EXPECT_TRUE(stack->handle());
  EXPECT_TRUE(list->showsList()) << "a second Escape goes back";
}

TEST_F(ContactsQmlTest, TheBandOpensAndCancelsItsConfirmation) {
  auto* list = sample.entry.list();
  list->openGroup(QStringLiteral("120363000000000002@g.us"));
  turn();
  auto* band = visible("BandSwitch");
  ASSERT_TRUE(band);
  click(band);
  turn();
  auto* confirm = visible("InlineConfirm");
  ASSERT_TRUE(confirm) << "the band opened its confirmation";
  EXPECT_EQ(confirm->property("confirmTitle").toString(), QStringLiteral("Stop reading"));
  auto* cancel = visible("VornButton", [](QQuickItem* b) { return b->property("title").toString() == QStringLiteral("Cancel"); });
  ASSERT_TRUE(cancel);
  click(cancel);
  turn();
  // Checked only after a turn, because the confirmation remains visible while its closing
  // transition plays.
  EXPECT_FALSE(visible("InlineConfirm"));
  click(band);
  turn();
  EXPECT_TRUE(visible("InlineConfirm"));
  // Two layers are open at this point, the confirmation above the group's page, so two calls are
  // needed to reach the list and each must report that it took the key.
  EXPECT_TRUE(stack->handle());
  turn();
  EXPECT_FALSE(visible("InlineConfirm")) << "Escape closes the confirmation";
  EXPECT_TRUE(list->showsGroup());
  EXPECT_TRUE(stack->handle());
  EXPECT_TRUE(list->showsList());
}

// The band's confirmation on a person's and a group's page comes in and leaves with its
// transition, and the page closes up behind it once it has left.
TEST_F(ContactsQmlTest, TheBandsConfirmationComesAndLeavesWithItsTransition) {
  // Pairs a name for the failure trace with the call that opens the page, so both pages go through
  // the same checks.
  struct Page {
    const char* name;
    std::function<void()> open;
  };
  auto* list = sample.entry.list();
  const Page pages[] = {
      {"a person", [&] { list->openPerson(QStringLiteral("contact-2")); }},
      {"a group", [&] { list->openGroup(QStringLiteral("120363000000000002@g.us")); }},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.name);
    page.open();
    turn();
    auto* band = visible("BandSwitch");
    ASSERT_TRUE(band);
    // The person's band may lie below the window's fold: its press, as the band reports it.
    QMetaObject::invokeMethod(band, "activated");
    // No turn() comes before this lookup: the invoked signal runs its handlers at once, so the
    // confirmation already exists and is caught at the start of its fade.
    QQuickItem* confirm = visible("InlineConfirm");
    ASSERT_TRUE(confirm) << "the confirmation is on its way in";
    // Two levels are involved: the confirmation's parent carries the fade, and the item around
    // that one carries the height that the page closes up.
    QQuickItem* wrapper = confirm->parentItem()->parentItem();
    ASSERT_TRUE(wrapper);
    EXPECT_LT(confirm->parentItem()->opacity(), 1) << "it fades in";
    turn();
    ASSERT_TRUE(visible("InlineConfirm"));
    EXPECT_GT(wrapper->height(), 0);
    // Emits the signal that the confirmation's Cancel would send, so the check on the next line
    // sees the state before any animation has advanced.
    QMetaObject::invokeMethod(confirm, "cancelled");
    EXPECT_TRUE(visible("InlineConfirm")) << "it leaves with its transition, not at once";
    turn();
    EXPECT_FALSE(visible("InlineConfirm"));
    // The wrapper outlives the confirmation and shrinks to nothing, so its height can still be
    // read here.
    EXPECT_EQ(wrapper->height(), 0) << "the page closes up";
    // Goes back to the list, so the next page in the loop opens from the same starting point.
    EXPECT_TRUE(stack->handle());
    turn();
  }
}

// A suggestion chip's mark has its centre 4 above the text's first baseline, on one line and
// when the text wraps.
TEST_F(ContactsQmlTest, ASuggestionsMarkSitsFourAboveTheFirstBaseline) {
  // The text goes into the chip's width expression. "0" gives 0 > 0 ? 0 : implicitWidth, the
  // natural width on one line; "160" gives a chip 160 wide, in which the sentence wraps.
  for (const char* width : {"0", "160"}) {
    SCOPED_TRACE(width);
    QQmlComponent component(&engine);
    component.setData(QByteArray("import QtQuick\nimport Vorn.Contacts\nNoteChip { text: 'Prefers calls after lunch on weekdays, "
                                 "never before ten'; suggested: true; width: ") +
                          width + " > 0 ? " + width + " : implicitWidth }",
                      QUrl(QStringLiteral("file:///chip.qml")));
    std::unique_ptr<QObject> made(component.create());
    auto* chip = qobject_cast<QQuickItem*>(made.get());
    ASSERT_TRUE(chip) << component.errorString().toStdString();
    // The chip needs a place in the window's item tree to be laid out. This sets the visual parent
    // only; made still owns the chip and deletes it at the end of each round.
    chip->setParentItem(window->contentItem());
    EXPECT_TRUE(waitForRest(*window));
    auto* mark = chip->findChild<QQuickItem*>(QStringLiteral("suggestionMark"));
    auto* text = chip->findChild<QQuickItem*>(QStringLiteral("chipText"));
    ASSERT_TRUE(mark && text);
    // Both heights are mapped into the chip's coordinates, because the mark and the text may sit
    // in different containers.
    const double centre = mark->mapToItem(chip, QPointF(0, mark->height() / 2)).y();
    const double baseline = text->mapToItem(chip, QPointF(0, text->baselineOffset())).y();
    // With the first baseline at 14, say, the mark's centre has to lie between 9.5 and 10.5. Half
    // a pixel is allowed for rounding in the layout.
    EXPECT_NEAR(centre, baseline - 4, 0.5) << "lines " << text->property("lineCount").toInt();
  }
}

TEST_F(ContactsQmlTest, NamesAndAddressesArePlainText) {
  // The store's list is copied, edited and written back whole. Index 2 is the entry for contact-3,
  // the person opened below.
  auto book = sample.store.contacts.get();
  book[2].displayName = "<b>x</b>";
  book[2].email = "<i>a</i>@example.com";
  sample.store.contacts = book;
  sample.entry.list()->openPerson(QStringLiteral("contact-3"));
  turn();
  int seen = 0;
  // Unlike visible(), this walk enters hidden items as well, so a text that is not shown yet is
  // held to the same rule.
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    const QString text = item->property("text").toString();
    if (QByteArray(item->metaObject()->className()).startsWith("QQuickText") && text.contains(QStringLiteral("<"))) {
      ++seen;
      // 0 is Text.PlainText. The default, Text.AutoText, would detect the tags and draw the name
      // in bold.
      EXPECT_EQ(item->property("textFormat").toInt(), 0) << text.toStdString() << " is drawn as written";
    }
    for (QQuickItem* child : item->childItems()) walk(child);
  };
  walk(window->contentItem());
  // The loop passes trivially if it meets no such text, so a minimum count proves that the names
  // and addresses were reached.
  EXPECT_GE(seen, 3) << "the hero's name, the subtitle and the detail rows";
}


namespace notes {

// Replies are keyed by method and path in one string, and this one is shared by the tests that
// open contact-1.
const char* anaPerson = "GET /people/4915100000001@s.whatsapp.net";
// The line contains a tag, so the test that reads the chip's text also shows that markup is kept
// as typed.
const char* savedNote =
    R"({"id":"n1","line":"<i>x</i>","status":"active","created_at":1,"updated_at":1,"scope":"person","source":"user","subject":""})";

}  // namespace notes

TEST_F(ContactsQmlTest, ReturnAddsANoteAndSpacesAloneShowNoAddButton) {
  sample.client.on(notes::anaPerson, R"({"handle":"4915100000001@s.whatsapp.net","tier":"important","notes":[],"suggested":[]})");
  // The reply holds "hi", while the field will hold three spaces and "hi". The list is expected to
  // show the line as the reply gives it.
  sample.client.on("POST /notes",
                   R"({"id":"n2","line":"hi","status":"active","created_at":2,"updated_at":2,"scope":"person","source":"user","subject":""})");
  sample.entry.list()->openPerson(QStringLiteral("contact-1"));
  turn();
  // Looked up by object name and not with visible(), because the add button is still hidden at
  // this point.
  auto* input = window->findChild<QQuickItem*>(QStringLiteral("noteInput"));
  auto* add = window->findChild<QQuickItem*>(QStringLiteral("addButton"));
  ASSERT_TRUE(input);
  ASSERT_TRUE(add);
  click(input);
  turn();
  for (char c : std::string("   ")) QTest::keyClick(window, c);
  // No turn is needed: the button's visibility follows the text as each key arrives.
  EXPECT_FALSE(add->isVisible()) << "spaces alone show no add button";
  for (char c : std::string("hi")) QTest::keyClick(window, c);
  EXPECT_TRUE(add->isVisible());
  QTest::keyClick(window, Qt::Key_Return);
  turn();
  turn();
  EXPECT_EQ(input->property("text").toString(), QString()) << "the saved text leaves the field";
  auto notes = sample.store.notes("4915100000001@s.whatsapp.net");
  // The size is asserted before the first entry is read, so an empty list ends the test here and
  // is not indexed.
  ASSERT_EQ(notes->list->notes.size(), 1u);
  EXPECT_EQ(notes->list->notes[0].line, "hi");
}

TEST_F(ContactsQmlTest, AChipsBadgeShowsOnlyWhileHoveredAndNotesArePlainText) {
  sample.client.on(notes::anaPerson, std::string(R"({"handle":"4915100000001@s.whatsapp.net","tier":"important","notes":[)") +
                                         notes::savedNote + R"(],"suggested":[]})");
  sample.entry.list()->openPerson(QStringLiteral("contact-1"));
  turn();
  turn();
  auto* chip = visible("NoteChip");
  ASSERT_TRUE(chip);
  EXPECT_EQ(chip->property("text").toString(), QStringLiteral("<i>x</i>"));
  auto* badge = chip->findChild<QQuickItem*>(QStringLiteral("badge"));
  ASSERT_TRUE(badge);
  EXPECT_FALSE(badge->isVisible()) << "hidden, so never clickable";
  // Hover needs a real pointer position, and the chip's centre keeps the pointer on the chip
  // itself.
  QTest::mouseMove(window, chip->mapToScene(QPointF(chip->width() / 2, chip->height() / 2)).toPoint());
  turn();
  EXPECT_TRUE(badge->isVisible()) << "hover shows the badge";
  // The press lands on the middle of the chip, on its text. For a saved note that must change
  // nothing, so the list still has one entry.
  click(chip);
  turn();
  EXPECT_EQ(sample.store.notes("4915100000001@s.whatsapp.net")->list->notes.size(), 1u) << "a saved chip's click does nothing";
}

TEST_F(ContactsQmlTest, ForcedHoverShowsEveryBadgeAndAClickOnASuggestionKeepsIt) {
  const char* suggestion =
      R"({"id":"s1","line":"takes calls after six","status":"suggested","created_at":2,"updated_at":2,"scope":"person","source":"vorn","subject":""})";
  sample.client.on(notes::anaPerson, std::string(R"({"handle":"4915100000001@s.whatsapp.net","tier":"important","notes":[)") +
                                         notes::savedNote + R"(],"suggested":[)" + suggestion + "]}");
  // The reply returns the same id with status "active", which is what moves the note from the
  // suggestions to the saved ones.
  sample.client.on("PATCH /notes/s1",
                   R"({"id":"s1","line":"takes calls after six","status":"active","created_at":2,"updated_at":3,"scope":"person","source":"vorn","subject":""})");
  // Set before the page opens, so its rows are created with the hover already forced.
  window->setProperty("forceHover", true);
  sample.entry.list()->openPerson(QStringLiteral("contact-1"));
  turn();
  turn();
  // This object follows the person's notes, so the checks at the end read the new state through
  // the same variable.
  auto notes = sample.store.notes("4915100000001@s.whatsapp.net");
  ASSERT_EQ(notes->list->suggested.size(), 1u);
  // The profile's summary form shows the suggestions line; the notes page shows the rows.
  sample.entry.list()->openNotes();
  turn();
  turn();
  auto* suggested = visible("NoteRow", [](QQuickItem* r) { return r->property("suggested").toBool(); });
  ASSERT_TRUE(suggested);
  auto* actions = suggested->findChild<QQuickItem*>(QStringLiteral("actions"));
  ASSERT_TRUE(actions);
  EXPECT_TRUE(actions->isVisible()) << "forced hover shows a row's actions without the pointer";
  // Switching the hover off while the pointer rests elsewhere shows that the actions were visible
  // through forceHover alone. It is switched on again because a hidden keep button could not be
  // clicked.
  window->setProperty("forceHover", false);
  turn();
  EXPECT_FALSE(actions->isVisible()) << "hidden again, so never clickable";
  window->setProperty("forceHover", true);
  turn();
  auto* keep = suggested->findChild<QQuickItem*>(QStringLiteral("keep"));
  ASSERT_TRUE(keep);
  click(keep);
  turn();
  turn();
  EXPECT_EQ(sent("PATCH", "/notes/s1"), 1u);
  // One saved note plus the kept suggestion makes two, and the suggestions are left empty: the
  // note was moved, not copied.
  EXPECT_EQ(notes->list->notes.size(), 2u);
  EXPECT_TRUE(notes->list->suggested.empty());
}

TEST_F(ContactsQmlTest, AClickOnASuggestedChipKeepsIt) {
  const char* suggestion =
      R"({"id":"s1","line":"prefers voice notes","status":"suggested","created_at":2,"updated_at":2,"scope":"person","source":"vorn","subject":""})";
  sample.client.on(notes::anaPerson, std::string(R"({"handle":"4915100000001@s.whatsapp.net","tier":"important","notes":[],"suggested":[)") +
                                         suggestion + "]}");
  sample.client.on("PATCH /notes/s1",
                   R"({"id":"s1","line":"prefers voice notes","status":"active","created_at":2,"updated_at":3,"scope":"person","source":"vorn","subject":""})");
  auto* list = sample.entry.list();
  list->openPerson(QStringLiteral("contact-1"));
  turn();
  list->openNotes();
  turn();
  turn();
  // The page's editor lists the suggestion as a chip only in its full form; on the page the
  // suggestion is a row: its keep action is the click that keeps it.
  auto* row = visible("NoteRow", [](QQuickItem* r) { return r->property("suggested").toBool(); });
  ASSERT_TRUE(row);
  // Hover is not forced in this test, so the pointer has to rest on the row before its keep action
  // shows.
  QTest::mouseMove(window, row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
  turn();
  auto* keep = row->findChild<QQuickItem*>(QStringLiteral("keep"));
  ASSERT_TRUE(keep);
  ASSERT_TRUE(keep->isVisible());
  click(keep);
  turn();
  turn();
  EXPECT_EQ(sent("PATCH", "/notes/s1"), 1u);
}

TEST_F(ContactsQmlTest, EscapeInTheCorrectionFieldClosesOnlyTheEditor) {
  sample.client.on(notes::anaPerson, R"({"handle":"4915100000001@s.whatsapp.net","tier":"important","notes":[],"suggested":[]})");
  // The fact is marked as not known, which is why its line is expected to read "Maybe: likes tea"
  // and not just the fact.
  sample.client.on("GET /people/4915100000001@s.whatsapp.net/knowledge",
                   R"({"facts":[{"id":"f1","fact":"likes tea","kind":"x","known":false,"said_by":"them","seen":0,)"
                   R"("source":{"text":"I love tea","sent_by":"you","at":1700000000000}}],"notes":[]})");
  window->setHeight(1000);  // the section below the profile's other blocks, unscrolled
  auto* list = sample.entry.list();
  list->openPerson(QStringLiteral("contact-1"));
  turn();
  turn();
  turn();  // the section appears with the profile, then loads
  turn();
  auto* row = visible("FactRow");
  ASSERT_TRUE(row);
  auto* line = row->findChild<QQuickItem*>(QStringLiteral("factLine"));
  ASSERT_TRUE(line);
  auto* words = line->findChild<QQuickItem*>(QStringLiteral("factWords"));
  ASSERT_TRUE(words);
  EXPECT_EQ(words->property("text").toString(), QStringLiteral("Maybe: likes tea"));
  click(line);
  turn();
  // Compares addresses: opening the fact must keep the same row object, because every lookup below
  // goes through this pointer.
  ASSERT_EQ(visible("FactRow"), row) << "the row lives on while its fact opens";
  ASSERT_TRUE(waitForRest(*window));  // the opening settles
  auto* correct = row->findChild<QQuickItem*>(QStringLiteral("correct"));
  ASSERT_TRUE(correct);
  ASSERT_TRUE(correct->isVisible());
  click(correct);
  turn();
  // Closing the editor may destroy the field or only hide it. The QPointer turns null in the first
  // case, so the check after Escape covers both.
  QPointer<QQuickItem> field = row->findChild<QQuickItem*>(QStringLiteral("correction"));
  ASSERT_TRUE(field);
  ASSERT_TRUE(field->isVisible());
  EXPECT_TRUE(field->property("focused").toBool()) << "the field takes the keyboard as it appears";
  EXPECT_TRUE(stack->handle()) << "the panel's Escape is taken by the field";
  turn();
  EXPECT_TRUE(!field || !field->isVisible()) << "Escape closes the correction editor";
  EXPECT_TRUE(correct->isVisible()) << "the row stays open on its actions";
  EXPECT_TRUE(list->showsPerson()) << "and the profile stays";
}

TEST_F(ContactsQmlTest, EscapeOnTheNotesPageGoesBack) {
  auto* list = sample.entry.list();
  list->openPerson(QStringLiteral("contact-1"));
  turn();
  list->openNotes();
  turn();
  ASSERT_TRUE(list->showsNotes());
  // The notes page is a layer above the person, so one Escape must stop at the profile and not go
  // through to the list.
  EXPECT_TRUE(stack->handle());
  EXPECT_TRUE(list->showsPerson()) << "back to the person";
}

// After a note is added, the person's page closes up: its blocks follow one another at the
// stack's spacing, every block is as tall as what it draws, and the scroll ends below the band.
TEST_F(ContactsQmlTest, AfterANoteIsAddedThePageLeavesNoGapAndScrollsToItsLastRow) {
  sample.client.on(notes::anaPerson, std::string(R"({"handle":"4915100000001@s.whatsapp.net","tier":"important","notes":[)") +
                                         notes::savedNote + R"(],"suggested":[]})");
  sample.client.on("GET /people/4915100000001@s.whatsapp.net/knowledge",
                   R"({"facts":[{"id":"f1","fact":"likes tea","kind":"x","known":true,"said_by":"them","seen":0}],"notes":[]})");
  // The saved line is long enough to wrap in its chip, so the page has to grow by more than one
  // line of text and lay out its blocks again.
  sample.client.on("POST /notes",
                   R"({"id":"n2","line":"Likes long walks by the river on Sunday mornings, and prefers a voice note to a call","status":"active","created_at":2,"updated_at":2,"scope":"person","source":"user","subject":""})");
  sample.entry.list()->openPerson(QStringLiteral("contact-1"));
  for (int i = 0; i < 4; ++i) turn();
  // The chips already there live on through the save: only the new note's chip is made, so the
  // page is laid out once for it rather than for every chip again at each step of the save.
  QPointer<QQuickItem> chip = visible("NoteChip");
  ASSERT_TRUE(chip);
  auto* input = window->findChild<QQuickItem*>(QStringLiteral("noteInput"));
  ASSERT_TRUE(input);
  click(input);
  turn();
  for (char c : std::string("Likes long walks by the river on Sunday mornings, and prefers a voice note to a call")) QTest::keyClick(window, c);
  QTest::keyClick(window, Qt::Key_Return);
  for (int i = 0; i < 4; ++i) turn();
  ASSERT_EQ(sample.store.notes("4915100000001@s.whatsapp.net")->list->notes.size(), 2u);
  EXPECT_TRUE(chip && chip->isVisible()) << "the saved note's chip was made again";

  // Other flickable items can be on the page, so the height limit selects the one that scrolls the
  // page itself.
  auto* scroller = visible("QQuickFlickable", [](QQuickItem* f) { return f->height() > 300; });
  ASSERT_TRUE(scroller);
  // Relies on the page's structure: the first child of the scrolled content is the body, and the
  // body's first child is the column of blocks.
  auto* body = scroller->property("contentItem").value<QQuickItem*>()->childItems().value(0);
  ASSERT_TRUE(body);
  auto* stack = body->childItems().value(0);
  ASSERT_TRUE(stack);
  // The extent of what an item draws: its visible descendants, mapped into it.
  std::function<double(QQuickItem*, QQuickItem*)> drawnBottom = [&](QQuickItem* item, QQuickItem* in) {
    // The measure starts at 0, the item's own top, so an item that draws nothing has an extent of
    // 0.
    double bottom = 0;
    for (QQuickItem* child : item->childItems()) {
      if (!child->isVisible() || child->opacity() == 0) continue;
      const bool leaf = child->childItems().isEmpty();
      // A leaf counts with its full height, a container only as far as its contents reach. If a
      // container is 100 tall but its one text ends at 50, the result is 50, and the difference
      // shows up as a gap.
      double own = leaf ? child->mapToItem(in, QPointF(0, child->height())).y() : drawnBottom(child, in);
      // Panes and rectangles paint their own surface, so their full height counts even where their
      // contents end sooner.
      if (QByteArray(child->metaObject()->className()).contains("Pane") || QByteArray(child->metaObject()->className()).contains("Rectangle"))
        own = std::max(own, child->mapToItem(in, QPointF(0, child->height())).y());
      bottom = std::max(bottom, own);
    }
    return bottom;
  };
  const double spacing = stack->property("spacing").toDouble();
  QQuickItem* previous = nullptr;
  int blocks = 0;
  for (QQuickItem* block : stack->childItems()) {
    // Hidden and empty blocks are left out, so the next visible block is measured against the last
    // one that takes up room.
    if (!block->isVisible() || block->height() == 0 || block->width() == 0) continue;
    ++blocks;
    SCOPED_TRACE(block->objectName().toStdString());
    EXPECT_NEAR(drawnBottom(block, block), block->height(), 0.5) << "the block is as tall as what it draws";
    if (previous) {
      // With the previous block at 0, 120 tall, and a spacing of 16, this block has to start at
      // 136, give or take half a pixel.
      EXPECT_NEAR(block->y(), previous->y() + previous->height() + spacing, 0.5) << "after " << previous->objectName().toStdString();
    }
    previous = block;
  }
  EXPECT_GE(blocks, 6) << "hero, priority, details, notes, knowledge and band";
  ASSERT_TRUE(previous);
  // After the loop, previous is the lowest block, and its foot is mapped into the scrolled content
  // to compare it with the height that can be scrolled.
  const double last = previous->mapToItem(scroller->property("contentItem").value<QQuickItem*>(), QPointF(0, previous->height())).y();
  const double contentHeight = scroller->property("contentHeight").toDouble();
  // Together the two limits keep the content's end between the last block's foot and 30 below it:
  // a smaller value would cut the page off, a larger one would leave empty room.
  EXPECT_GE(contentHeight, last) << "the band's foot can be scrolled into view";
  EXPECT_LE(contentHeight, last + 30) << "nothing but the padding below the band";
}

// The notes page's rows are keyed by their note: removing one drops that row alone, and the
// row that stays keeps its delegate (no list reset that would make every row come in again).
TEST_F(ContactsQmlTest, ARemovedNotesRowGoesAloneAndTheOthersKeepTheirRows) {
  sample.client.on(notes::anaPerson,
                   R"({"handle":"4915100000001@s.whatsapp.net","tier":"important","notes":[)"
                   R"({"id":"n1","line":"first","status":"active","created_at":1,"updated_at":1,"scope":"person","source":"user","subject":""},)"
                   R"({"id":"n2","line":"second","status":"active","created_at":2,"updated_at":2,"scope":"person","source":"user","subject":""}],"suggested":[]})");
  // The deletion's reply is set up front, since the request goes out as soon as the executor runs.
  sample.client.on("DELETE /notes/n1", "{}");
  auto* list = sample.entry.list();
  list->openPerson(QStringLiteral("contact-1"));
  turn();
  list->openNotes();
  turn();
  turn();
  // Builds a test for visible() that matches a row by its text, so the two rows can be told apart
  // whatever their order.
  auto text = [](const char* t) { return [t](QQuickItem* r) { return r->property("text").toString() == QString::fromUtf8(t); }; };
  QPointer<QQuickItem> row = visible("NoteRow", text("first"));
  QPointer<QQuickItem> other = visible("NoteRow", text("second"));
  ASSERT_TRUE(row && other);
  QMetaObject::invokeMethod(row, "removeRequested");
  // Runs the removal and its request before the turn, so the list has let the note go by the time
  // the motion is waited for.
  sample.kit.executor.runUntilIdle();
  turn();
  EXPECT_EQ(sent("DELETE", "/notes/n1"), 1u);
  EXPECT_FALSE(visible("NoteRow", text("first")));
  EXPECT_TRUE(other && other->isVisible()) << "the row that stays was made again";
  // Finding a row with the same text is not enough; it must be the very object found before the
  // removal.
  EXPECT_EQ(visible("NoteRow", text("second")), other.data());
}

// A saved note's row and a declined suggestion's row leave the notes page with their
// transition: still there, drawn part-way faded where they stood after the list let them go,
// and out of reach of the pointer; then they go and the rows below close up.
TEST_F(ContactsQmlTest, RemovedNotesPageRowsLeaveWithTheirTransition) {
  sample.client.on(notes::anaPerson,
                   R"({"handle":"4915100000001@s.whatsapp.net","tier":"important","notes":[)"
                   R"({"id":"n1","line":"first","status":"active","created_at":1,"updated_at":2,"scope":"person","source":"user","subject":""},)"
                   R"({"id":"n2","line":"second","status":"active","created_at":2,"updated_at":1,"scope":"person","source":"user","subject":""}],)"
                   R"("suggested":[{"id":"s1","line":"likes mornings","status":"suggested","created_at":3,"updated_at":3,"scope":"person","source":"vorn","subject":""},)"
                   R"({"id":"s2","line":"prefers voice notes","status":"suggested","created_at":4,"updated_at":4,"scope":"person","source":"vorn","subject":""}]})");
  sample.client.on("DELETE /notes/n1", "{}");
  sample.client.on("DELETE /notes/s1", "{}");
  auto* list = sample.entry.list();
  list->openPerson(QStringLiteral("contact-1"));
  turn();
  list->openNotes();
  turn();
  turn();
  auto text = [](const QString& t) { return [t](QQuickItem* r) { return r->property("text").toString() == t; }; };
  // What the row draws with: its own opacity and that of every item around it.
  auto drawn = [this](QQuickItem* item) {
    double opacity = 1;
    for (; item && item != window->contentItem(); item = item->parentItem()) opacity *= item->opacity();
    return opacity;
  };
  struct Case {
    const char* text;
    const char* stays;
    const char* path;
  };
  // One saved note and one suggestion are removed in turn. In both cases the removed row has to
  // stand above the one that stays, because that one is expected to move up.
  for (const Case& c : {Case{"first", "second", "/notes/n1"}, Case{"likes mornings", "prefers voice notes", "/notes/s1"}}) {
    SCOPED_TRACE(c.text);
    QPointer<QQuickItem> row = visible("NoteRow", text(QString::fromUtf8(c.text)));
    QPointer<QQuickItem> other = visible("NoteRow", text(QString::fromUtf8(c.stays)));
    ASSERT_TRUE(row && other);
    // Both places are taken before the removal, since the row is already shrinking and its
    // neighbour may be moving when they are compared.
    const QPointF place = row->mapToItem(window->contentItem(), QPointF(0, 0));
    const QPointF otherPlace = other->mapToItem(window->contentItem(), QPointF(0, 0));
    QMetaObject::invokeMethod(row, "removeRequested");
    sample.kit.executor.runUntilIdle();
    EXPECT_EQ(sent("DELETE", c.path), 1u);
    // Polls in real time while the animation runs. The wait also ends if the row disappears, so
    // the assertion after it can tell a fade from an immediate removal.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !row || drawn(row) < 0.95; })) << "it fades";
    ASSERT_TRUE(row) << "the row went at once";
    EXPECT_TRUE(row->isVisible()) << "it is drawn while it fades";
    EXPECT_GT(drawn(row), 0);
    // Shrinking about the centre lowers the top edge. For a row 40 tall, scaled to 0.94, that is
    // 1.2, within the allowed 40 × 0.03 + 0.5 = 1.7.
    EXPECT_NEAR(row->mapToItem(window->contentItem(), QPointF(0, 0)).y(), place.y(), row->height() * 0.03 + 0.5)
        << "where it stood, shrinking about its centre";
    // A disabled item receives no mouse events, so a second click cannot remove the same note
    // again while the row fades.
    EXPECT_FALSE(row->isEnabled());
    turn();
    turn();
    EXPECT_TRUE(!row || !row->isVisible()) << "gone once its leave played";
    ASSERT_TRUE(other && other->isVisible()) << "the row that stays keeps its delegate";
    EXPECT_LT(other->mapToItem(window->contentItem(), QPointF(0, 0)).y(), otherPlace.y()) << "the rows below close up";
    // The fade must not touch the wrapper of the row that stays, so its combined opacity is still
    // exactly 1.
    EXPECT_DOUBLE_EQ(drawn(other), 1);
  }
}

// The details switch flips the rows' sublines on the snappy preset: the detail's fade and
// rise that run after the flip have the preset's length and curve.
TEST_F(ContactsQmlTest, TheDetailsFlipRunsOnTheSnappyPreset) {
  turn();
  // Only a row that already has a subline can show the flip, so rows with an empty detail are
  // passed over.
  auto* row = visible("PersonRow", [](QQuickItem* r) { return !r->property("detail").toString().isEmpty(); });
  ASSERT_TRUE(row);
  const QString before = row->property("detail").toString();
  sample.entry.list()->toggleDetails();
  // Lets the change reach the row without waiting for rest; a turn() would play the animations to
  // their end, and none would be found running below.
  QCoreApplication::processEvents();
  ASSERT_NE(row->property("detail").toString(), before) << "the subline flipped";
  const auto snappy = design::animation(design::VornMotion::snappy, false);
  int running = 0;
  for (QObject* animation : row->findChildren<QObject*>()) {
    // The animations of a running group run with it.
    if (!QByteArray(animation->metaObject()->className()).startsWith("QQuickNumberAnimation")) continue;
    // An animation inside a group is started by the group, so its parent's running state decides
    // whether it belongs to this flip.
    if (!animation->parent() || !animation->parent()->property("running").toBool()) continue;
    ++running;
    EXPECT_EQ(animation->property("duration").toInt(), toMilliseconds(snappy));
    EXPECT_EQ(animation->property("easing").value<QEasingCurve>(), toEasing(snappy));
  }
  EXPECT_EQ(running, 2) << "the fade and the rise";
  // Lets the flip finish before the window is torn down.
  turn();
}

// A removed note's chip leaves with its transition: still drawn and fading where it stood
// after the list let it go, while the other chips keep theirs; then it goes.
TEST_F(ContactsQmlTest, ARemovedNotesChipLeavesWithItsTransition) {
  sample.client.on(notes::anaPerson,
                   R"({"handle":"4915100000001@s.whatsapp.net","tier":"important","notes":[)"
                   R"({"id":"n1","line":"first","status":"active","created_at":1,"updated_at":1,"scope":"person","source":"user","subject":""},)"
                   R"({"id":"n2","line":"second","status":"active","created_at":2,"updated_at":2,"scope":"person","source":"user","subject":""}],"suggested":[]})");
  sample.client.on("DELETE /notes/n1", "{}");
  sample.entry.list()->openPerson(QStringLiteral("contact-1"));
  turn();
  turn();
  auto text = [](const char* t) { return [t](QQuickItem* r) { return r->property("text").toString() == QString::fromUtf8(t); }; };
  QPointer<QQuickItem> chip = visible("NoteChip", text("first"));
  QPointer<QQuickItem> other = visible("NoteChip", text("second"));
  ASSERT_TRUE(chip && other);
  // Relative to the chip's parent, which is enough here, since the chip is expected to keep its
  // exact place among its siblings while it fades.
  const QPointF place = chip->position();
  QMetaObject::invokeMethod(chip, "removeRequested");
  sample.kit.executor.runUntilIdle();
  // The store has dropped the note before the chip is gone, so what is still drawn afterwards is
  // the leave transition alone.
  ASSERT_EQ(sample.store.notes("4915100000001@s.whatsapp.net")->list->notes.size(), 1u) << "the list let it go";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !chip || chip->opacity() < 1; }));
  ASSERT_TRUE(chip) << "the chip went at once";
  EXPECT_TRUE(chip->isVisible()) << "it is drawn while it fades";
  EXPECT_GT(chip->opacity(), 0);
  EXPECT_EQ(chip->position(), place) << "where it stood";
  EXPECT_FALSE(chip->isEnabled());
  turn();
  turn();
  EXPECT_TRUE(!chip || !chip->isVisible()) << "gone once its leave played";
  EXPECT_TRUE(other && other->isVisible()) << "the chip that stays keeps its delegate";
  EXPECT_EQ(sent("DELETE", "/notes/n1"), 1u);
}

// The notes move on the gentle preset: a chip comes and goes with it, and on the notes page the
// suggestions card comes and goes with it; a suggestion that arrives fades in and grows, as the
// saved rows do.
TEST_F(ContactsQmlTest, TheNotesChipsCardAndRowsComeAndGoOnTheGentlePreset) {
  sample.client.on(notes::anaPerson,
                   R"({"handle":"4915100000001@s.whatsapp.net","tier":"important","notes":[)"
                   R"({"id":"n1","line":"first","status":"active","created_at":1,"updated_at":1,"scope":"person","source":"user","subject":""}],)"
                   R"("suggested":[{"id":"s1","line":"likes mornings","status":"suggested","created_at":3,"updated_at":3,"scope":"person","source":"vorn","subject":""}]})");
  const auto gentle = design::animation(design::VornMotion::gentle, false);
  auto* list = sample.entry.list();
  list->openPerson(QStringLiteral("contact-1"));
  turn();
  turn();
  QQuickItem* chip = visible("NoteChip");
  ASSERT_TRUE(chip);
  // The chip's own animations (a part's hover animates its part).
  int own = 0;
  for (QObject* animation : chip->findChildren<QObject*>()) {
    if (!QByteArray(animation->metaObject()->className()).startsWith("QQuickNumberAnimation")) continue;
    // The search also returns animations that belong to the chip's parts, so only those whose
    // target is the chip itself are compared with the preset.
    if (animation->property("target").value<QObject*>() != chip) continue;
    ++own;
    EXPECT_EQ(animation->property("duration").toInt(), toMilliseconds(gentle)) << animation->property("property").toString().toStdString();
    EXPECT_EQ(animation->property("easing").value<QEasingCurve>(), toEasing(gentle));
  }
  EXPECT_GE(own, 2) << "the chip's leave";

  list->openNotes();
  turn();
  turn();
  // The card is a plain rectangle, a type the page uses widely, so the object name has to identify
  // it.
  QQuickItem* card = visible("QQuickRectangle", [](QQuickItem* r) { return r->objectName() == QLatin1String("suggestionsCard"); });
  ASSERT_TRUE(card);
  QQuickItem* wrapper = card->parentItem();
  while (wrapper && !QByteArray(wrapper->metaObject()->className()).startsWith("VornTransition")) wrapper = wrapper->parentItem();
  ASSERT_TRUE(wrapper);
  // The search above climbs from the card to the nearest transition around it, so items may be
  // added between the two without breaking this check.
  EXPECT_EQ(wrapper->property("motion").toString(), QStringLiteral("gentle")) << "the card's coming and going";

  // A suggestion that arrives has its entry transition in the card, as a saved row has in the group.
  QQuickItem* suggestion = visible("NoteRow", [](QQuickItem* r) { return r->property("suggested").toBool(); });
  ASSERT_TRUE(suggestion);
  // The item holding the rows supplies the transitions for rows that are added or moved; a null
  // value means that none is set and the row would just appear.
  EXPECT_TRUE(suggestion->parentItem()->property("add").value<QObject*>()) << "the suggestions' entry transition";
  EXPECT_TRUE(suggestion->parentItem()->property("move").value<QObject*>()) << "the suggestions' slide";
  // Every row's leave plays the page's leave on the gentle preset.
  QQuickItem* savedRow = visible("NoteRow", [](QQuickItem* r) { return !r->property("suggested").toBool(); });
  ASSERT_TRUE(savedRow);
  int leaves = 0;
  // The two kinds keep their leave in different places: a suggestion holds its own, a saved row's
  // belongs to the item around it. Only direct children are searched, so a leave deeper down is
  // not counted.
  for (QObject* holder : {static_cast<QObject*>(suggestion), static_cast<QObject*>(savedRow->parentItem())}) {
    for (QObject* leave : holder->findChildren<QObject*>(Qt::FindDirectChildrenOnly)) {
      if (!QByteArray(leave->metaObject()->className()).startsWith("RowLeave")) continue;
      ++leaves;
      EXPECT_EQ(leave->property("kind").toString(), QStringLiteral("leave"));
      EXPECT_EQ(leave->property("motion").toString(), QStringLiteral("gentle"));
    }
  }
  EXPECT_EQ(leaves, 2) << "the saved row's and the suggestion's";

  // A suggestion and a note that arrive while the page is open fade in from clear and grow.
  auto controller = sample.store.notes("4915100000001@s.whatsapp.net");
  auto arrived = controller->list.get();
  // Copies of existing notes are used, so all the other fields are valid; the new id is what makes
  // each of them a new row.
  auto tea = arrived.suggested.front();
  tea.id = "s2";
  tea.line = "likes tea";
  arrived.suggested.push_back(tea);
  auto second = arrived.notes.front();
  second.id = "n2";
  second.line = "second";
  arrived.notes.insert(arrived.notes.begin(), second);
  controller->list.set(arrived);
  // Only the executor runs here: a turn() would wait until the entry motion was over, and there
  // would be nothing left to observe.
  sample.kit.executor.runUntilIdle();
  auto row = [&](const char* text) {
    return visible("NoteRow", [&](QQuickItem* r) { return r->property("text").toString() == QLatin1String(text); });
  };
  // Each flag stays true once set, because the two rows need not be part-way through their entry
  // at the same poll.
  bool teaArrives = false, secondArrives = false;
  EXPECT_TRUE(QTest::qWaitFor([&] {
    // A suggestion fades and grows on the row itself, whereas the saved note's fade is read from
    // the item around it.
    if (auto* r = row("likes tea")) teaArrives = teaArrives || (r->opacity() < 1 && r->scale() < 1);
    if (auto* r = row("second")) secondArrives = secondArrives || r->parentItem()->opacity() < 1;
    return teaArrives && secondArrives;
  })) << "the suggestion " << teaArrives << ", the note " << secondArrives;
  EXPECT_TRUE(waitForRest(*window));
  ASSERT_TRUE(row("likes tea"));
  // The entry must end at exactly full opacity and size, so a row that stops part-way is caught.
  EXPECT_EQ(row("likes tea")->opacity(), 1);
  EXPECT_EQ(row("likes tea")->scale(), 1);
}

}  // namespace
}  // namespace vorn::ui

