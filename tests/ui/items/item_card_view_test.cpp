// The loop card's view model and view over the sample service: the entry's card for the layer,
// its words and buttons, d on the card's key element closing the loop through the real item
// actions (and Ctrl+d passing on), the reply editor's focus and Escape, the compact row opening
// the card on the answer's copy; the tidied line leaving on the snappy motion (a plain fade under
// reduce motion); a slot pick keeping the chips and easing the chosen capsule.

#include <QAccessible>
#include <QFont>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

#include "api/wire/whatsapp.h"
#include "design/color.h"
#include "state/accounts/accounts_store.h"
#include "state/contacts/contacts_store.h"
#include "state/items/item_rules.h"
#include "state/items/items_store.h"
#include "state/items/tidied_store.h"
#include "state/root/navigator.h"
#include "support/client_scripted_api.h"
#include "ui/design/component_looks.h"
#include "ui/design/design_context.h"
#include "ui/design/design_environment.h"
#include "ui/design/design_test_kit.h"
#include "ui/items/items_entry.h"
#include "ui/items/tidied_line_model.h"
#include "ui/loops/loops_sample_home.h"
#include "ui/support/kit_press.h"
#include "ui/support/window_rest.h"

namespace vorn::ui {
namespace {

using vorn::ui::testing::waitForRest;

// Member order matters here, because members are destroyed in reverse. The page goes first, then
// the entry, and only then the drafts, the reads and the sample home that the entry points into.
// Moving the entry above them would leave it holding pointers to destroyed objects while it is
// torn down.
struct CardViewTest : ::testing::Test {
  testing::DesignTestKit kit;
  testing::SampleHome sample;
  state::ItemReads reads;
  state::ItemDraftBook drafts;
  // The home is passed as a function and not as a pointer, so the entry asks for it at the time of
  // use.
  ItemsEntry entry{sample.executor, sample.clock, [this] { return sample.home.get(); }};
  QObject page;

  // The sources are addresses of the fixture's own members, so an entry set up this way must not
  // outlive the fixture.
  CardViewTest() { entry.setCardSources({&reads, &drafts, {}, &sample.calendars, nullptr, {}}); }
  state::ItemsStore& items() { return *sample.home->sources().items; }
  state::Navigator& navigator() { return sample.model->navigator(); }
  // Looks through the whole stack and not just its top, so a card that lies beneath another layer,
  // such as the report sheet, still counts as open.
  bool cardOpen(const std::string& id) {
    for (const auto& layer : navigator().layers.get()) {
      if (layer.kind == state::Layer::Kind::itemCard && layer.item.id == id) return true;
    }
    return false;
  }
};

TEST_F(CardViewTest, TheEntryMakesTheCardOfTheLayerAndNoneWithoutSources) {
  // The same executor, clock and home as the fixture's entry, but setCardSources is never called
  // on it. That call is the one difference the null result can come from.
  ItemsEntry bare{sample.executor, sample.clock, [this] { return sample.home.get(); }};
  EXPECT_EQ(bare.cardFor(&page, QStringLiteral("x"), QStringLiteral("view")), nullptr) << "no reads or drafts";
  const auto row = items().yours.get().front();
  auto* card = entry.cardFor(&page, QString::fromStdString(row.id), QStringLiteral("view"));
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->gone());
  EXPECT_EQ(card->title().toStdString(), row.title);
  EXPECT_TRUE(card->showsActionRow());
  EXPECT_FALSE(card->leads().isEmpty());
  // The More menu's last group is parted by a divider.
  bool divider = false;
  for (const auto& item : card->menu()) divider = divider || item.toMap().value(QStringLiteral("divider")).toBool();
  EXPECT_TRUE(divider);
  // An unknown id is a different case from missing sources: a card is still made, and it says of
  // itself that it is gone. A caller therefore has to check for null and for gone() separately.
  auto* gone = entry.cardFor(&page, QStringLiteral("no-such-loop"), QStringLiteral("view"));
  ASSERT_NE(gone, nullptr);
  EXPECT_TRUE(gone->gone());
}

TEST_F(CardViewTest, AnOpenCardFollowsItsPersonsFace) {
  auto* contacts = sample.home->sources().contacts;
  ASSERT_NE(contacts, nullptr);
  ItemCardViewModel* card = nullptr;
  std::string handle;
  // Searches for a loop with a named person outside a group. The sample's order is not relied on,
  // and the assert after the loop reports when no row fits.
  for (const auto& row : items().yours.get()) {
    auto* shown = entry.cardFor(&page, QString::fromStdString(row.id), QStringLiteral("view"));
    if (shown && !shown->personName().isEmpty() && !api::whatsapp::isGroupHandle(row.threadId)) {
      card = shown;
      // The photo map's key: the person's own handle where the row has one, else the thread's id.
      // A photo stored under another key would never reach this card.
      handle = row.personHandle.value_or(row.threadId);
      break;
    }
  }
  ASSERT_NE(card, nullptr) << "a sample loop with a person";
  // Created after the card, so signals from its construction are not counted.
  QSignalSpy changed(card, &ItemCardViewModel::changed);
  const QString before = card->personPhoto();
  // The executor is not run afterwards, so the change has to reach the open card within this call.
  contacts->photos.modify([&](state::ContactsStore::Map& photos) { photos[handle] = "file:///faces/new.png"; });
  EXPECT_GE(changed.count(), 1) << "a photo that arrives under an open card redraws it";
  EXPECT_EQ(card->personPhoto(), QStringLiteral("file:///faces/new.png")) << before.toStdString();
}

// The first sample loop, put on the sample's own number.
api::CommitmentRow onFirstNumber(CardViewTest& t) {
  const std::string first = t.sample.model->stores().accounts().numbers.get().front().id;
  // A copy taken before the change below. The returned row therefore still has its old accountId;
  // the callers use only its id.
  const auto row = t.items().yours.get().front();
  t.items().all.modify([&](auto& rows) {
    for (auto& each : rows) {
      if (each.id == row.id) each.accountId = first;
    }
  });
  return row;
}

void linkWorkNumber(CardViewTest& t) {
  state::AccountsStore& accounts = t.sample.model->stores().accounts();
  api::WhatsAppAccount work;
  work.id = "vorn_2";
  work.label = "Work";
  work.status = "connected";
  // Takes a copy of the list, adds to it and assigns it back, so that observers get one finished
  // list. The executor run that follows lets work posted by the change complete before the caller
  // goes on.
  auto numbers = accounts.numbers.get();
  numbers.push_back(work);
  accounts.numbers = numbers;
  t.sample.executor.runUntilIdle();
}

TEST_F(CardViewTest, AnOpenCardFollowsTheNumbersLinkedAfterIt) {
  // The test hangs on starting with a single number, since the place appears only once there is a
  // choice of numbers to tell apart.
  ASSERT_EQ(sample.model->stores().accounts().numbers.get().size(), 1u) << "the sample service links one number";
  // Ties the loop to the first number before the card is made, so that the place named later is
  // known.
  const auto row = onFirstNumber(*this);
  auto* card = entry.cardFor(&page, QString::fromStdString(row.id), QStringLiteral("view"));
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->subtitle().value(QStringLiteral("placeOnNote")).toBool()) << "one number: no place";
  QSignalSpy changed(card, &ItemCardViewModel::changed);

  linkWorkNumber(*this);
  EXPECT_GE(changed.count(), 1) << "a second number linked under an open card redraws it";
  const QVariantMap subtitle = card->subtitle();
  // Which line carries the place depends on the loop: it may stand with the due date or with the
  // note, and either will do.
  EXPECT_TRUE(subtitle.value(QStringLiteral("placeOnDue")).toBool() || subtitle.value(QStringLiteral("placeOnNote")).toBool());
  // The loop's own number is named, not the one just linked, which is labelled "Work". A card that
  // merely showed the newest number would fail here.
  EXPECT_EQ(subtitle.value(QStringLiteral("placeName")).toString(), QStringLiteral("Personal"));
  EXPECT_EQ(subtitle.value(QStringLiteral("placeNumber")).toString(), QStringLiteral("+91 98765 43210"));
}

// The number place speaks the phone number at all times and shows "· <number>" while hovered.
TEST_F(CardViewTest, TheNumberPlaceSpeaksTheNumberAndShowsItOnHover) {
  const auto row = onFirstNumber(*this);
  // Linked before the card is made, unlike in the test above, so the place is there from the first
  // drawing.
  linkWorkNumber(*this);
  auto* card = entry.cardFor(&page, QString::fromStdString(row.id), QStringLiteral("view"));
  ASSERT_NE(card, nullptr);
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
  // Initial properties are applied while the root object is created, so they have to be set before
  // setSource. Set later, they would not reach this object.
  view.setInitialProperties({{QStringLiteral("card"), QVariant::fromValue(card)}});
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Items/ItemCardView.qml")));
  ASSERT_EQ(view.status(), QQuickView::Ready);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

  QQuickItem* place = nullptr;
  QQuickItem* revealed = nullptr;
  for (QQuickItem* item : view.rootObject()->findChildren<QQuickItem*>()) {
    // The class name of a type defined in QML gets a generated suffix, so only its beginning can
    // be compared. The visibility check passes over a place line that the card holds but does not
    // show.
    if (item->isVisible() && QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("NumberPlaceLine")))
      place = item;
  }
  ASSERT_NE(place, nullptr) << "a shown number place";
  for (QQuickItem* item : place->findChildren<QQuickItem*>()) {
    // Visibility is not asked for here, because the text is expected to exist while hidden. The
    // match on the exact string, dot included, tells it apart from the place's other texts.
    if (item->property("text").toString() == QStringLiteral("\u00B7 +91 98765 43210")) revealed = item;
  }
  ASSERT_NE(revealed, nullptr) << "the number's own text";
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(place);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("On Personal, +91 98765 43210"));
  EXPECT_FALSE(revealed->isVisible()) << "not shown before the pointer comes";

  // The middle of the place in scene coordinates, which are also the window's, so the point can go
  // to mouseMove as it is.
  const QPointF middle = place->mapToScene(QPointF(place->width() / 2, place->height() / 2));
  QTest::mouseMove(&view, middle.toPoint());
  // Waits only for the reveal to begin: visible with an opacity above 0. Asking for full opacity
  // would tie the test to the length of the fade.
  EXPECT_TRUE(QTest::qWaitFor([&] { return revealed->isVisible() && revealed->opacity() > 0; }));
  EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("On Personal, +91 98765 43210")) << "alike under hover";
}

TEST_F(CardViewTest, DOnTheCardClosesTheLoopAndCtrlDPassesOn) {
  const auto row = items().yours.get().front();
  // The layer is put on the navigator by hand, because the card is drawn in a window of its own
  // here. Without the layer, cardOpen would be false from the start and the later check would
  // prove nothing.
  navigator().show(state::Layer::itemCard(state::ItemRef::loop(row.id), state::CardIntent::view));
  // makeCard hands over ownership, while cardFor gives a plain pointer. The card is declared
  // before the view, so the view and its bindings are destroyed first and never see a dead card.
  auto card = entry.makeCard(*entry.cardContext(), row.id, state::CardIntent::view);
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
  view.setInitialProperties({{QStringLiteral("card"), QVariant::fromValue(card.get())}});
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Items/ItemCardView.qml")));
  ASSERT_EQ(view.status(), QQuickView::Ready);
  view.show();
  view.requestActivate();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // Keys go to the item with active focus, so the card's root has to take it before the first key
  // is sent.
  view.rootObject()->forceActiveFocus();
  QTest::keyClick(&view, Qt::Key_D, Qt::ControlModifier);
  // Ctrl+d is tried first and given time to take effect. A close that merely came late would
  // otherwise slip past the next check.
  sample.settle();
  EXPECT_TRUE(cardOpen(row.id)) << "Ctrl+d is not the card's";
  QTest::keyClick(&view, Qt::Key_D);
  // Checked before settle: the card goes at once and does not wait for the answer.
  EXPECT_FALSE(cardOpen(row.id)) << "closed before the service answers";
  sample.settle();
  auto after = items().item(row.id);
  // Three end states count as closed: the row is gone from the store, it is there but no longer
  // open, or it is among the hidden ones. The test does not fix which of them the store uses.
  EXPECT_TRUE(!after || !state::ItemRules::isOpen(*after) || items().hidden->contains(row.id));
}

// Ctrl+Return on the card's own key element, away from the reply editor, presses the shown Send.
TEST_F(CardViewTest, CtrlReturnOnTheCardSendsTheReply) {
  const auto row = items().yours.get().front();
  navigator().show(state::Layer::itemCard(state::ItemRef::loop(row.id), state::CardIntent::compose));
  auto card = entry.makeCard(*entry.cardContext(), row.id, state::CardIntent::compose);
  // The words go in through the view model and not by key presses, so the test does not depend on
  // the editor's own typing.
  card->setText(QStringLiteral("On my way"));
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
  view.setInitialProperties({{QStringLiteral("card"), QVariant::fromValue(card.get())}});
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Items/ItemCardView.qml")));
  ASSERT_EQ(view.status(), QQuickView::Ready);
  view.show();
  view.requestActivate();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // A card made to compose starts with the focus in the editor. This has to be undone first, or
  // the editor could take Ctrl+Return and the card's own key element would go untested.
  ASSERT_TRUE(card->escape()) << "the editor gives the focus back to the card";
  view.rootObject()->forceActiveFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.activeFocusItem() == view.rootObject(); }));
  // The state before the key, so the bubble below can only come from the press.
  EXPECT_FALSE(card->showsSentBubble());
  QTest::keyClick(&view, Qt::Key_Return, Qt::ControlModifier);
  sample.settle();
  EXPECT_TRUE(card->showsSentBubble()) << "the reply went from the card's key element";
  EXPECT_EQ(card->sentText(), QStringLiteral("On my way"));
}

TEST_F(CardViewTest, TheEditorTakesTheFocusWhenComposingAndEscapeGivesItBack) {
  const auto row = items().yours.get().front();
  auto card = entry.makeCard(*entry.cardContext(), row.id, state::CardIntent::compose);
  ASSERT_TRUE(card->draftFocused());
  // The card's focus shows in the navigator as well: it counts as writing while the editor has it.
  // The last line of the test checks that this does not stay set after the card is gone.
  EXPECT_TRUE(navigator().isWriting());
  EXPECT_TRUE(card->escape());
  EXPECT_FALSE(card->draftFocused());
  // The return value says whether the card used the key. False lets the Escape travel on, so the
  // first press leaves the editor and the second is free for the panel.
  EXPECT_FALSE(card->escape()) << "a second Escape is the panel's";
  card->setText(QStringLiteral("Typed words"));
  // Destroys the card with unsent words in it. They have to be found in the draft book, which
  // outlives the card, so that reopening the loop can bring them back.
  card.reset();
  ASSERT_TRUE(drafts.draft(row.id));
  EXPECT_EQ(drafts.draft(row.id)->text, "Typed words");
  EXPECT_FALSE(navigator().isWriting());
}

TEST_F(CardViewTest, ACompactRowOpensTheCardOnTheAnswersCopy) {
  api::CommitmentRow answer = items().yours.get().front();
  // An id that the items store does not hold. The card can then only be filled from the copy given
  // to the compact row, and a lookup in the store alone would report it as gone.
  answer.id = "only-in-the-answer";
  answer.title = "From the answer";
  auto row = entry.makeCompactRow(answer);
  EXPECT_EQ(row->title(), QStringLiteral("From the answer"));
  row->open();
  EXPECT_TRUE(cardOpen("only-in-the-answer"));
  // Opening the row has to come before this: it is what makes the answer's copy known to the
  // drafts. Asked for without it, the id would be as unknown as "no-such-loop" in the first test.
  auto* card = entry.cardFor(&page, QStringLiteral("only-in-the-answer"), QStringLiteral("view"));
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->gone()) << "the draft book's known row";
  EXPECT_EQ(card->title(), QStringLiteral("From the answer"));
}

TEST_F(CardViewTest, AReportOnTheSampleServiceClosesTheLoopAsWrongAndThanks) {
  const auto row = items().yours.get().front();
  navigator().show(state::Layer::itemCard(state::ItemRef::loop(row.id), state::CardIntent::view));
  // The report lies above the card, as it does when opened from there. Sending has to close both,
  // and cardOpen would still find a card left underneath.
  navigator().show(state::Layer::report(state::ItemRef::loop(row.id)));
  auto* sheet = entry.reportFor(&page, QStringLiteral("loop"), QString::fromStdString(row.id));
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->hasAttached());
  // Having the loop attached is not enough to send; words are needed too.
  EXPECT_FALSE(sheet->canSend());
  sheet->setWords(QStringLiteral("It was already settled"));
  EXPECT_TRUE(sheet->canSend());
  sheet->send();
  // Read before settle, while the request is still under way. After it, this state has passed and
  // the toast is there instead.
  EXPECT_EQ(sheet->sendTitle(), QStringLiteral("Sending"));
  sample.settle();
  auto toast = sample.model->toasts->current.get();
  ASSERT_TRUE(toast);
  EXPECT_EQ(toast->title, "Reported. Thank you.");
  EXPECT_FALSE(cardOpen(row.id)) << "the loop's card closes, and the sheet with it";
  auto after = items().item(row.id);
  EXPECT_TRUE(!after || !state::ItemRules::isOpen(*after) || items().hidden->contains(row.id));
}


// Picking a slot keeps every chip; the newly chosen one eases its glass in on the quick ease-out
// (160 ms, front-loaded), or on the reduced preset (180 ms ease-in-out) under reduce motion.
TEST_F(CardViewTest, PickingASlotKeepsTheChipsAndEasesTheChosenCapsule) {
  // The loop is chosen by rule: the first open one whose yes is to suggest a time. Only such a
  // card has slot chips, and the sample's ids stay out of the test.
  std::string id;
  for (const auto& row : items().all.get()) {
    if (state::ItemRules::isOpen(row) && state::ItemRules::yes(row).kind == state::ItemRules::Yes::Kind::suggest) {
      id = row.id;
      break;
    }
  }
  ASSERT_FALSE(id.empty()) << "the sample holds a loop to find a time for";
  for (bool reduce : {false, true}) {
    SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
    // A new card for each pass, so the first slot stands chosen again. A card kept from the
    // full-motion pass would start the second one with slot 1 already picked.
    auto card = entry.makeCard(*entry.cardContext(), id, state::CardIntent::view);
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
    view.setInitialProperties({{QStringLiteral("card"), QVariant::fromValue(card.get())}});
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Items/ItemCardView.qml")));
    ASSERT_EQ(view.status(), QQuickView::Ready);
    // Set on the root before the window shows, so that no animation can start under the machine's
    // own motion setting.
    DesignEnvironmentAttached::of(view.rootObject())->setReduceMotionOverride(reduce);
    view.rootObject()->setWidth(560);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    sample.settle();
    auto* flow = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("chips"));
    ASSERT_TRUE(flow);
    // The flow's children can include items that are not chips, such as a Repeater. Only those
    // with a "words" property are taken, in the order the flow holds them.
    auto chips = [flow] {
      std::vector<QQuickItem*> out;
      for (auto* child : flow->childItems()) {
        if (child->property("words").isValid()) out.push_back(child);
      }
      return out;
    };
    // Raw pointers kept from before the pick. They serve as the measure for whether the chips
    // survive it.
    const auto before = chips();
    ASSERT_GE(before.size(), 2u);
    ASSERT_TRUE(before[0]->property("chosen").toBool()) << "the first slot stands chosen";
    // A free time is a capsule of its own (not the quiet pill), padded 12 by 6, a kit pressable.
    auto* label = [&]() -> QQuickItem* {
      for (auto* c : before[1]->childItems())
        if (c->inherits("QQuickText")) return c;
      return nullptr;
    }();
    ASSERT_TRUE(label);
    // Padding counts on both sides: 12 left and right make 24 on the width, and 6 above and below
    // make 12 on the height.
    EXPECT_DOUBLE_EQ(before[1]->width(), label->implicitWidth() + 24);
    EXPECT_DOUBLE_EQ(before[1]->height(), label->implicitHeight() + 12);
    EXPECT_TRUE(testing::pressableLook(before[1]));
    EXPECT_FALSE(before[1]->findChild<QuietPillLook*>());
    auto* violet = before[1]->findChild<QQuickItem*>(QStringLiteral("slotChosen"));
    ASSERT_TRUE(violet);
    // The violet layer exists in the unchosen chip as well, at opacity 0. The pick can then fade
    // it in without creating anything.
    EXPECT_DOUBLE_EQ(violet->opacity(), 0);
    EXPECT_EQ(label->property("font").value<QFont>().weight(), QFont::Normal);
    // The fills as drawn: white at 10 % at rest (14 % under the pointer, held by the chip's rule);
    // violet with white words once chosen.
    auto* fill = before[1]->findChild<QQuickItem*>(QStringLiteral("slotFill"));
    ASSERT_TRUE(fill);
    auto white = [](double alpha) { return QColor::fromRgbF(1, 1, 1, alpha); };
    // Colours are compared channel by channel with a margin of 0.01, for rounding in their
    // storage. The margin still tells the resting 10 % from the hover's 14 %, which lie 0.04
    // apart.
    auto near = [](QColor a, QColor b) {
      return std::abs(a.redF() - b.redF()) < 0.01 && std::abs(a.greenF() - b.greenF()) < 0.01 &&
             std::abs(a.blueF() - b.blueF()) < 0.01 && std::abs(a.alphaF() - b.alphaF()) < 0.01;
    };
    EXPECT_TRUE(near(fill->property("color").value<QColor>(), white(0.1))) << "at rest";
    // A radius as large as the height is more than the shape can use. A Rectangle limits it to
    // half the shorter side, which gives fully round ends.
    EXPECT_DOUBLE_EQ(fill->property("radius").toDouble(), before[1]->height()) << "a capsule";
    EXPECT_EQ(violet->property("color").value<QColor>().rgba(), toQColor(design::VornColor::violet).rgba());
    EXPECT_NE(label->property("color").value<QColor>().rgba(), QColor(Qt::white).rgba()) << "not chosen: primary words";

    card->chooseSlot(1);
    // Compares the pointers one by one. Chips rebuilt with the same words would fail, and
    // rebuilding would also cut off the easing, since a new item has no earlier state to ease
    // from.
    EXPECT_EQ(chips(), before) << "the same chip objects";
    EXPECT_TRUE(before[1]->property("chosen").toBool());
    EXPECT_FALSE(before[0]->property("chosen").toBool());
    // No event loop runs between the pick and this line, so the animation can't have finished. An
    // opacity of 1 here would mean that no easing took place.
    EXPECT_LT(violet->opacity(), 1) << "eases in rather than switching";
    // The weight changes at once, while the fill and the words' colour take their time and are
    // waited for below.
    EXPECT_EQ(label->property("font").value<QFont>().weight(), QFont::DemiBold);
    EXPECT_TRUE(QTest::qWaitFor([violet] { return violet->opacity() == 1; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([label] { return label->property("color").value<QColor>().rgba() == QColor(Qt::white).rgba(); }, 3000))
        << "white words on the chosen violet";
  }
}

// "Put this away": the line stays drawn while it leaves, fading and shrinking to 94 % on the
// snappy spring, and under reduce motion only fading; its room closes at once.
TEST(TidiedLineView, PutThisAwayLeavesWithTheKitsLeaveTransition) {
  for (bool reduce : {false, true}) {
    SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
    // Everything is built anew for each pass, since dismissing uses up the line. The store and the
    // line are declared after the kit and the client they refer to, so they are destroyed before
    // them.
    testing::DesignTestKit kit;
    vorn::testing::ScriptedAPIClient client;
    state::TidiedStore store{client, kit.executor, kit.clock};
    // The reply has to be scripted before the refresh asks for it. The run that follows delivers
    // it, and only then is there a line to show.
    client.on("GET /release-recheck", R"({"count":2,"items":[{"id":"a","title":"Send the deck"}],"visible":true})");
    store.refreshIfStale();
    kit.executor.runUntilIdle();
    TidiedLineModel line(store, kit.executor);
    ASSERT_TRUE(line.visible());

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
    view.setInitialProperties({{QStringLiteral("line"), QVariant::fromValue(&line)}, {QStringLiteral("width"), 420}});
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Items/TidiedLine.qml")));
    ASSERT_EQ(view.status(), QQuickView::Ready);
    DesignEnvironmentAttached::of(view.rootObject())->setReduceMotionOverride(reduce);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Only direct children are searched, because the list further down has a "transitionContent"
    // of its own. A search through all levels could return that one.
    auto* content = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("transitionContent"), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->isVisible());
    EXPECT_GT(view.rootObject()->implicitHeight(), 0);

    // See and Hide: the list comes in and goes with the appear transition.
    auto* list = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("tidiedList"));
    ASSERT_TRUE(list);
    auto* listContent = list->findChild<QQuickItem*>(QStringLiteral("transitionContent"), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(listContent);
    EXPECT_FALSE(listContent->isVisible());
    line.toggleSeeing();
    EXPECT_TRUE(QTest::qWaitFor([&] { return listContent->isVisible(); }, 20000));
    // Lets the appear transition come to rest before the list's height is read and before the way
    // back starts.
    ASSERT_TRUE(waitForRest(view));
    EXPECT_GT(list->height(), 0);
    line.toggleSeeing();
    // The room goes at once and the drawing follows. The list's height is already 0 while its
    // content is still visible, so what lies below need not wait for the fade.
    EXPECT_EQ(list->height(), 0);
    EXPECT_TRUE(listContent->isVisible()) << "drawn while it goes";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !listContent->isVisible(); }, 20000));

    // Scripted before the dismissal, which sends this request.
    client.on("POST /release-recheck/dismiss", "{}");
    line.dismiss();
    // The model turns invisible without waiting for the service's reply, so the transition
    // measured below starts straight away.
    EXPECT_FALSE(line.visible());
    EXPECT_EQ(view.rootObject()->implicitHeight(), 0) << "the room closes at once";
    // The transform property is a QML list, which QQmlListReference can read by name. The count is
    // checked first because the sampling below takes the transform at index 0.
    QQmlListReference transforms(content, "transform");
    ASSERT_GT(transforms.count(), 0);
    double smallest = 1;
    double faintest = 1;
    bool drawnWhileLeaving = false;
    // Sampled on every turn until the transition ends and the content goes.
    const bool gone = QTest::qWaitFor(
        [&] {
          // Keeps the lowest scale and opacity seen so far. The values at the end alone would not
          // tell a transition from a sudden disappearance.
          smallest = std::min(smallest, transforms.at(0)->property("xScale").toDouble());
          faintest = std::min(faintest, content->opacity());
          // Stays true once set: at some turn after the dismissal the content was both visible and
          // not fully faded.
          drawnWhileLeaving = drawnWhileLeaving || (content->isVisible() && content->opacity() > 0);
          return !content->isVisible();
        },
        20000);
    EXPECT_TRUE(drawnWhileLeaving);
    EXPECT_LT(faintest, 1);
    // Under reduce motion the scale must never leave 1. With full motion the test asks for less
    // than 0.999 and not for 0.94, since the samples fall between frames and may miss the smallest
    // value.
    if (reduce) EXPECT_DOUBLE_EQ(smallest, 1);
    else EXPECT_LT(smallest, 0.999);
    EXPECT_TRUE(gone) << "gone once the transition ends";
    // Finishes the work the dismissal left on the executor while the store and the client still
    // exist; both are destroyed at the end of the pass.
    kit.executor.runUntilIdle();
  }
}

}  // namespace
}  // namespace vorn::ui
