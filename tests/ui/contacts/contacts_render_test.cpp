// The people surface on the sample data, drawn on an X server (run under xvfb-run): the list
// with details shown and masked, a person under e-mail review, a person not read and a group
// not read, each saved as a PNG in VORN_RENDER_DIR.

#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "demo/demo_client.h"
#include "design/calendar_source.h"
#include "platform/collation.h"
#include "platform/user_defaults.h"
#include "state/contacts/contacts_store.h"
#include "state/root/feedback_log.h"
#include "ui/contacts/contacts_entry.h"
#include "ui/contacts/people_sample.h"
#include "ui/design/design_test_kit.h"
#include "ui/support/window_rest.h"
#include "vorn_qml_plugins.h"

namespace vorn::ui {
namespace {

using vorn::ui::testing::waitForRest;

using namespace std::chrono_literals;

// Brings up the contacts QML in real windows and saves a picture after each change of state. The
// first test walks one window from the list to a person, the notes page, a group and back, so each
// step starts from the state the step before left; the second opens its own window over one
// scripted answer. Executor work and clock waits move when the test runs them, while painting runs
// in real time. Each picture is therefore taken after waiting for the window and running the
// executor in turn.
TEST(ContactsRenderTest, ListAndProfilesOnTheSampleData) {
  // getenv gives null for an unset variable, so the null test has to come before *dir is read. The
  // folder must already exist, because QImage::save creates none.
  const char* dir = std::getenv("VORN_RENDER_DIR");
  ASSERT_TRUE(dir && *dir) << "VORN_RENDER_DIR is not set";
  testing::DesignTestKit kit;
  auto calendars = std::make_shared<design::FixedCalendarSource>(design::Calendar("Europe/Berlin"), "en_US");
  auto client = demo::makeSampleClient(kit.clock, kit.executor, calendars);
  state::FeedbackLog feedback(kit.clock);
  state::ContactsStore store(*client, kit.executor, kit.clock, feedback,
                             [](std::string_view a, std::string_view b) { return platform::localizedStandardCompare(a, b, "en_US"); });
  state::ToastQueue toasts(kit.executor, kit.clock);
  platform::MemoryUserDefaults defaults;
  // Locals are destroyed in reverse order, so the entry goes before the defaults, toasts and store
  // it was given, and those go before the client and the kit. Keep this order when adding a
  // dependency.
  ContactsEntry entry(ContactsDeps{store, toasts, kit.executor, kit.clock, defaults, [] { return design::Calendar("Europe/Berlin"); }},
                      std::nullopt);
  // The lambda captures nothing and takes the store as a parameter on purpose. Parameters are kept
  // in the coroutine's frame, whereas captures would live in the lambda object, a temporary that
  // is gone after this statement while the coroutine may still be suspended.
  auto loaded = spawn(kit.executor, [](state::ContactsStore* s) -> Task<void> {
    co_await s->refreshIfNeeded();
    co_await s->loadSaved();
  }(&store));
  // Thirty seconds of manual clock time, passed without real waiting, has to cover both loads. If
  // either still waits, isDone() is false and the test stops here rather than drawing a
  // half-filled list.
  kit.clock.advance(30s);
  ASSERT_TRUE(loaded.isDone());
  ASSERT_FALSE(store.contacts->empty());
  // An empty query gives the whole book. The counts belong to the sample data, so a person or
  // group added there changes the numbers below.
  const auto sections = store.sections("");
  EXPECT_EQ(sections.important.size(), 3u);
  EXPECT_EQ(sections.everyone.size(), 7u);
  EXPECT_EQ(sections.low.size(), 1u);
  EXPECT_EQ(sections.notRead.size(), 1u);
  EXPECT_EQ(sections.groups.size(), 3u);
  EXPECT_EQ(sections.onPhone.size(), 2u);

  QQuickView view;
  view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
  view.setColor(QColor(24, 24, 28));
  // The window takes its size from the QML root, so the 520 by 640 checked below is the size the
  // view itself declares.
  view.setResizeMode(QQuickView::SizeViewToRootObject);
  // Initial properties are applied while the root object is being created, so they must be set
  // before setSource().
  view.setInitialProperties({{QStringLiteral("contacts"), QVariant::fromValue(&entry)}});
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Contacts/ContactsView.qml")));
  ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
  EXPECT_EQ(view.rootObject()->width(), 520);
  EXPECT_EQ(view.rootObject()->height(), 640);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

  // An ASSERT inside this lambda returns from the lambda alone: a failed picture is recorded as a
  // fatal failure, but the test goes on to its next step.
  auto shot = [&](const char* name) {
    ASSERT_TRUE(waitForRest(view));
    // Work run here can change what is on screen, hence a second wait before the grab.
    kit.executor.runUntilIdle();
    ASSERT_TRUE(waitForRest(view));
    QImage image = view.grabWindow();
    ASSERT_FALSE(image.isNull());
    ASSERT_TRUE(image.save(QString::fromUtf8(dir) + QStringLiteral("/") + QString::fromUtf8(name), "PNG"));
  };
  auto* list = entry.list();
  shot("contacts_list.png");
  list->toggleDetails();
  shot("contacts_list_masked.png");
  // Takes the masking off again, so the later pictures show details.
  list->toggleDetails();
  auto* rows = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("rows"));
  ASSERT_TRUE(rows);
  QMetaObject::invokeMethod(rows, "positionViewAtEnd");
  shot("contacts_list_end.png");
  list->openPerson(QStringLiteral("contact-2"));
  EXPECT_TRUE(list->showsPerson());
  shot("contacts_person_review.png");
  // The same page at its foot, with the stop-reading confirmation open.
  QQuickItem* profile = nullptr;
  // The class name of a QML type carries a generated suffix, as in ContactProfileView_QMLTYPE_12,
  // so only its beginning is compared. With several matches the last one wins.
  for (auto* item : view.rootObject()->findChildren<QQuickItem*>()) {
    if (QByteArray(item->metaObject()->className()).startsWith("ContactProfileView")) profile = item;
  }
  ASSERT_TRUE(profile);
  auto* person = profile->property("person").value<QObject*>();
  ASSERT_TRUE(person);
  QMetaObject::invokeMethod(person, "toggleAsking");
  // The opened confirmation has to be laid out first; otherwise contentHeight would still be the
  // old height and the scroll would stop short of the foot.
  ASSERT_TRUE(waitForRest(view));
  for (auto* flick : profile->findChildren<QQuickItem*>()) {
    if (QByteArray(flick->metaObject()->className()).startsWith("QQuickFlickable")) {
      // The foot is the content's height less the visible height: content 1000 high in a flickable
      // 640 high gives a contentY of 360.
      flick->setProperty("contentY", flick->property("contentHeight").toReal() - flick->height());
    }
  }
  shot("contacts_person_confirm.png");
  // A person with a note and a suggestion, then the notes page, where "Keep all" keeps it.
  list->openPerson(QStringLiteral("contact-0"));
  ASSERT_TRUE(waitForRest(view));
  kit.executor.runUntilIdle();
  kit.clock.advance(5s);
  shot("contacts_person_notes.png");
  // This is the controller the page works on too: the click on "keepAll" below goes through QML,
  // and its result is read back from here.
  auto notes = store.notes(store.contact("contact-0")->handle.value_or(""));
  EXPECT_EQ(notes->list->notes.size(), 1u);
  EXPECT_EQ(notes->list->suggested.size(), 1u);
  list->openNotes();
  EXPECT_TRUE(list->showsNotes());
  shot("contacts_notes_page.png");
  auto* keepAll = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("keepAll"));
  ASSERT_TRUE(keepAll);
  // Emits the button's signal by name, so no mouse position is involved. One note and one
  // suggestion should then become two notes and no suggestion.
  QMetaObject::invokeMethod(keepAll, "clicked");
  kit.clock.advance(5s);
  shot("contacts_notes_page_kept.png");
  EXPECT_TRUE(notes->list->suggested.empty()) << "Keep all kept the suggestion";
  EXPECT_EQ(notes->list->notes.size(), 2u);
  list->back();

  // The owner's editor in its full form, as the settings card holds it.
  {
    // The test keeps its own share of the controller so it can read the loaded lists below. The
    // card is declared last in this block and so is destroyed before the view model it shows.
    auto owner = std::make_shared<state::NotesController>(state::OwnerNotesClient::Scope::owner(), *client);
    NotesViewModel ownerNotes(owner, kit.executor, {"About you", "Settings", "Add a note, like when you take calls"}, false, {});
    QQuickView card;
    card.engine()->addImportPath(QStringLiteral(":/qt/qml"));
    card.setColor(QColor(24, 24, 28));
    // The other way round from the main view: the window sets the size and the editor is stretched
    // to 480 by 200.
    card.setResizeMode(QQuickView::SizeRootObjectToView);
    card.resize(480, 200);
    card.setInitialProperties({{QStringLiteral("notes"), QVariant::fromValue(&ownerNotes)}});
    card.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Contacts/NotesEditor.qml")));
    ASSERT_EQ(card.status(), QQuickView::Ready) << card.errors().value(0).toString().toStdString();
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    ASSERT_TRUE(waitForRest(card));
    // The first round starts the work the shown editor has queued, the clock then lets delayed
    // answers arrive, and the second round applies and paints them.
    kit.executor.runUntilIdle();
    kit.clock.advance(5s);
    ASSERT_TRUE(waitForRest(card));
    kit.executor.runUntilIdle();
    ASSERT_TRUE(waitForRest(card));
    EXPECT_EQ(owner->list->notes.size(), 2u);
    EXPECT_EQ(owner->list->suggested.size(), 1u);
    // shot() grabs the main view, so the card has to be grabbed and saved on its own.
    QImage image = card.grabWindow();
    ASSERT_FALSE(image.isNull());
    ASSERT_TRUE(image.save(QString::fromUtf8(dir) + QStringLiteral("/contacts_owner_notes.png"), "PNG"));
  }
  list->openPerson(QStringLiteral("contact-7"));
  EXPECT_TRUE(list->showsPerson());
  shot("contacts_person_not_read.png");
  // The handle is looked up in the store instead of being written out. If no group is marked as
  // not read, the test stops before opening a page with an empty handle.
  std::string notRead;
  for (const auto& group : store.groups.get()) {
    if (group.notRead) notRead = group.handle;
  }
  ASSERT_FALSE(notRead.empty());
  list->openGroup(QString::fromStdString(notRead));
  EXPECT_TRUE(list->showsGroup());
  shot("contacts_group.png");
}

// What Vorn knows about a person, on scripted facts: one row open with its source card and its
// correction editor, the next a guess without a source.
TEST(ContactsRenderTest, KnowledgeOnScriptedFacts) {
  const char* dir = std::getenv("VORN_RENDER_DIR");
  ASSERT_TRUE(dir && *dir) << "VORN_RENDER_DIR is not set";
  testing::PeopleSample sample;
  sample.fill();
  const std::string handle = "4915100000001@s.whatsapp.net";
  // Only the knowledge path is answered; any other request fails with 404, so what the section
  // shows comes from this text. f1 is known and has a source, f2 is neither. The tag inside the
  // quote lets the picture show how the card draws markup.
  sample.client.onSend = [handle](client::APIRequest request) -> Task<std::string> {
    if (request.path == "/people/" + handle + "/knowledge") {
      co_return std::string(
          R"({"zone":"Berlin, an hour ahead of you","notes":[],"facts":[)"
          R"({"id":"f1","fact":"Takes calls after six","kind":"habit","known":true,"said_by":"them","seen":2,)"
          R"("source":{"text":"Call me after six, I'm in the studio until then <b>really</b>","sent_by":"Ana","at":1700000000000}},)"
          R"({"id":"f2","fact":"Has a sister called Lena","kind":"family","known":false,"said_by":"them","seen":1}]})");
    }
    throw client::VornClientError::http(404);
  };
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
  view.setColor(QColor(24, 24, 28));
  view.setResizeMode(QQuickView::SizeViewToRootObject);
  view.setInitialProperties({{QStringLiteral("contacts"), QVariant::fromValue(&sample.entry)}});
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Contacts/ContactsView.qml")));
  ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // contact-1 has to be the person with the handle above, or the scripted answer would not be the
  // one requested.
  sample.entry.list()->openPerson(QStringLiteral("contact-1"));
  ASSERT_TRUE(waitForRest(view));
  sample.kit.executor.runUntilIdle();
  sample.kit.clock.advance(5s);
  KnowledgeViewModel* knowledge = nullptr;
  // The model is taken from the section on the page, so the calls below change the very instance
  // being drawn.
  for (auto* item : view.rootObject()->findChildren<QQuickItem*>()) {
    if (QByteArray(item->metaObject()->className()).startsWith("PersonKnowledgeSection")) {
      knowledge = item->property("knowledge").value<KnowledgeViewModel*>();
    }
  }
  ASSERT_TRUE(knowledge);
  ASSERT_TRUE(knowledge->shows());
  ASSERT_EQ(knowledge->facts().size(), 2);
  knowledge->toggle(QStringLiteral("f1"));
  knowledge->beginCorrect(QStringLiteral("f1"));
  knowledge->setWords(QStringLiteral("f1"), QStringLiteral("Takes calls after seven"));
  QQuickItem* profile = nullptr;
  for (auto* item : view.rootObject()->findChildren<QQuickItem*>()) {
    if (QByteArray(item->metaObject()->className()).startsWith("ContactProfileView")) profile = item;
  }
  ASSERT_TRUE(profile);
  ASSERT_TRUE(waitForRest(view));
  for (auto* flick : profile->findChildren<QQuickItem*>()) {
    // The height limit leaves small flickables inside the page where they are and scrolls the ones
    // taller than 300.
    if (QByteArray(flick->metaObject()->className()).startsWith("QQuickFlickable") && flick->height() > 300) {
      flick->setProperty("contentY", flick->property("contentHeight").toReal() - flick->height());
    }
  }
  ASSERT_TRUE(waitForRest(view));
  sample.kit.executor.runUntilIdle();
  ASSERT_TRUE(waitForRest(view));
  QImage image = view.grabWindow();
  ASSERT_FALSE(image.isNull());
  ASSERT_TRUE(image.save(QString::fromUtf8(dir) + QStringLiteral("/contacts_knowledge.png"), "PNG"));
}

}  // namespace
}  // namespace vorn::ui
