#include "surfaces/home/home_model.h"

#include "surfaces/home/home_fixture.h"

namespace vorn::state {
namespace {

using testing::HomeFixture;
using Mode = HomeAsk::Mode;

struct HomeModelTest : HomeFixture {};

// The stored name must match exactly: "Waiting" with a capital, an empty text and a missing key
// all give the yours tab.
TEST_F(HomeModelTest, LoopsTabIsRestoredAndAlwaysWrittenBack) {
  struct Case {
    std::optional<std::string> stored;
    surfaces::HomeLoopsTab tab;
  };
  const Case cases[] = {{std::nullopt, surfaces::HomeLoopsTab::yours},  {"waiting", surfaces::HomeLoopsTab::waiting},
                        {"later", surfaces::HomeLoopsTab::later},       {"Waiting", surfaces::HomeLoopsTab::yours},
                        {"", surfaces::HomeLoopsTab::yours}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.value_or("absent"));
    // The tab is read when a home is built, so each row needs a new one. The model stays.
    home.reset();
    if (c.stored) defaults.set(surfaces::HomeModel::loopsTabKey, *c.stored); else defaults.remove(surfaces::HomeModel::loopsTabKey);
    build();
    EXPECT_EQ(home->loopsTab(), c.tab);
    // Building the home already writes the tab it settled on, which replaces an unknown or missing
    // value.
    EXPECT_EQ(defaults.string(surfaces::HomeModel::loopsTabKey), std::string(surfaces::HomeModel::name(c.tab)));
  }
  int notified = 0;
  auto c = home->observeLoopsTab([&](surfaces::HomeLoopsTab) { ++notified; });
  // Removed so that the write can be seen even though the tab stays the same.
  defaults.remove(surfaces::HomeModel::loopsTabKey);
  home->setLoopsTab(home->loopsTab());  // equal: no notification, still written
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(defaults.string(surfaces::HomeModel::loopsTabKey), "yours");
  home->setLoopsTab(surfaces::HomeLoopsTab::later);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(defaults.string(surfaces::HomeModel::loopsTabKey), "later");
}

// An Escape handler comes first, and only for Escape. Next goes a layer such as a card or a sheet,
// then the ask list, but over the conversation the list goes before the layer.
TEST_F(HomeModelTest, CloseTopPeelsOneThingAtATime) {
  build();
  // Conversation open and the ask list showing: list, conversation, nothing.
  nav().show(Layer::conversation());
  ask->choose(Mode::message);
  ask->listShown = true;
  EXPECT_EQ(home->closeTop(true), surfaces::GlassOutcome::listDismissed);
  EXPECT_EQ(home->closeTop(true), surfaces::GlassOutcome::layerClosed);
  EXPECT_EQ(home->closeTop(true), surfaces::GlassOutcome::nothingToClose);

  // A card over the home while the list shows: the card closes, the list stays.
  ask->listShown = true;
  nav().show(Layer::itemCard(ItemRef::loop("a"), CardIntent::view));
  EXPECT_EQ(home->closeTop(true), surfaces::GlassOutcome::layerClosed);
  EXPECT_TRUE(ask->showsList());

  // An Escape handler takes Escape first; a click on the glass never asks it.
  int asked = 0;
  // Returning true means that Escape was used up, so nothing else closes.
  auto token = nav().escapeStack.push([&] {
    ++asked;
    return true;
  });
  nav().show(Layer::listSheet(ListKind::waiting));
  // The sheet and the list are both still there afterwards, as the next two checks show.
  EXPECT_EQ(home->closeTop(true), surfaces::GlassOutcome::escapeHandled);
  EXPECT_EQ(nav().layers->size(), 1u);
  EXPECT_TRUE(ask->showsList());
  // False stands for a click on the glass: the sheet goes, then the list, and the handler isn't
  // asked.
  EXPECT_EQ(home->closeTop(false), surfaces::GlassOutcome::layerClosed);
  EXPECT_EQ(home->closeTop(false), surfaces::GlassOutcome::listDismissed);
  EXPECT_EQ(home->closeTop(false), surfaces::GlassOutcome::nothingToClose);
  EXPECT_EQ(asked, 1);
  // The handler refers to the local counter, while the navigator lives on until the fixture is
  // torn down.
  nav().escapeStack.remove(token);
}

// typed() tells whether the text was taken. Taken text is appended unchanged, and refused text
// leaves the bar as it was.
TEST_F(HomeModelTest, TypedGoesIntoTheAskBarOnlyWhenNothingElseTakesIt) {
  build();
  struct Case {
    const char* name;
    std::string text;
    bool taken;
  };
  // One unfit character refuses the whole text: "a" followed by U+200E is not taken, though "a"
  // would be. The family emoji fails for the same reason, as its joiner U+200D is a format
  // character, while a single emoji passes. Blanks alone are refused, but a leading blank before a
  // letter is kept.
  const Case cases[] = {
      {"a letter", "h", true},
      {"a space", " ", false},
      {"a tab", "\t", false},
      {"an arrow key's private-use code", "\xEF\x9C\x80", false},  // U+F700
      {"a control character", "\x1B", false},
      {"a line break", "\n", false},
      {"a format character", "a\xE2\x80\x8E", false},              // U+200E
      {"a family emoji joined by ZWJ", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", false},
      {"an emoji", "\xF0\x9F\x98\x80", true},
      {"untrimmed text stays untrimmed", " a", true},
      {"broken UTF-8", "\xC3", false},
  };
  // Grows with each taken row, so the bar's text is checked after refusals too.
  std::string expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(home->typed(c.text), c.taken);
    if (c.taken) expected += c.text;
    EXPECT_EQ(ask->text(), expected);
  }
  // Counted after the table, so that the last check sees just the one text taken below.
  const int requests = ask->focusRequest().get();

  ask->hasFocus = true;
  // With the focus in the bar, its own field receives the key; taking it here too would enter it
  // twice.
  EXPECT_FALSE(home->typed("x"));
  ask->hasFocus = false;
  home->textFieldHasKeyboard = [] { return true; };
  EXPECT_FALSE(home->typed("x"));
  home->textFieldHasKeyboard = [] { return false; };
  nav().show(Layer::settings(SettingsSection::general));
  // Settings cover the bar, so typing is refused there, while the conversation further down lets
  // it through.
  EXPECT_FALSE(home->typed("x"));
  nav().goHome();
  nav().show(Layer::conversation());
  EXPECT_TRUE(home->typed("x"));
  nav().goHome();
  home->guide().start();
  // The tour blocks typing even on the bare home.
  EXPECT_FALSE(home->typed("y"));
  EXPECT_EQ(ask->text(), expected + "x");
  EXPECT_EQ(ask->focusRequest().get(), requests + 1);
}

// Both calls are refused under a card and during the tour, and a refused call changes neither mode
// nor focus.
TEST_F(HomeModelTest, ChooseModeAndBarKeyOnlyOnTheBareHome) {
  build();
  nav().show(Layer::itemCard(ItemRef::loop("a"), CardIntent::view));
  EXPECT_FALSE(home->chooseMode(Mode::message));
  EXPECT_FALSE(home->barKey({HomeAsk::KeyKind::down}));
  EXPECT_EQ(ask->mode(), std::nullopt);
  nav().goHome();

  home->guide().start();
  EXPECT_FALSE(home->chooseMode(Mode::message));
  EXPECT_FALSE(home->barKey({HomeAsk::KeyKind::down}));
  home->guide().end();

  const int before = ask->focusRequest().get();
  EXPECT_TRUE(home->chooseMode(Mode::message));
  EXPECT_EQ(ask->mode(), Mode::message);
  // Choosing a mode also asks once for the focus, so that typing can start.
  EXPECT_EQ(ask->focusRequest().get(), before + 1);

  EXPECT_FALSE(home->barKey({HomeAsk::KeyKind::up}));
  ask->setText("hi");
  // With text in the bar the down key is left to the bar; once it is empty, down moves the focus
  // to the first list. Up is not taken even when the bar is empty.
  EXPECT_FALSE(home->barKey({HomeAsk::KeyKind::down}));
  ask->setText("");
  EXPECT_TRUE(home->barKey({HomeAsk::KeyKind::down}));
  EXPECT_EQ(nav().focus.get(), Focus::listOf(ListKind::upToYou));
}

// The sheet needs a consent that calls for it, the bare home, no running tour and no dismissal
// since the last summon.
TEST_F(HomeModelTest, TheConfirmGoogleSheetComesUpOnTheBareHomeOncePerSummon) {
  build();
  api::ObservabilityConsent consent;
  consent.authenticated = true;
  consent.confirmGoogleRequired = true;

  // No consent has been read yet, so a summon alone brings up nothing.
  home->summoned();
  EXPECT_FALSE(home->showsConfirmGoogle.get());

  // The line asks for it while settings are open: the flag keeps its value.
  nav().show(Layer::settings(SettingsSection::general));
  status.consent = consent;
  home->statusChanged();
  EXPECT_FALSE(home->showsConfirmGoogle.get());
  nav().goHome();
  // The consent is the same as before; what changed is that settings no longer cover the home.
  home->statusChanged();
  EXPECT_TRUE(home->showsConfirmGoogle.get());

  // Dismissed: not again this summon, again on the next.
  home->showsConfirmGoogle = false;
  // The dismissal is remembered apart from the sheet's own flag. Without it the next status change
  // would bring the sheet straight back.
  home->confirmGoogleDismissed = true;
  home->statusChanged();
  EXPECT_FALSE(home->showsConfirmGoogle.get());
  summon();
  EXPECT_TRUE(home->showsConfirmGoogle.get());

  // The line moves on: the sheet goes.
  status.consent = std::nullopt;
  home->statusChanged();
  EXPECT_FALSE(home->showsConfirmGoogle.get());

  // During the tour the sheet stays away.
  status.consent = consent;
  home->guide().start();
  home->statusChanged();
  EXPECT_FALSE(home->showsConfirmGoogle.get());
  home->guide().end();  // the tour's stop re-checks
  EXPECT_TRUE(home->showsConfirmGoogle.get());
}

// The home and the conversation each add one request. Contacts add none, so the count stays at
// start + 2 and the bar doesn't pull the focus from that layer.
TEST_F(HomeModelTest, SummonAsksForFocusOnTheHomeAndTheConversationOnly) {
  build();
  const int start = ask->focusRequest().get();
  summon();
  EXPECT_EQ(ask->focusRequest().get(), start + 1);
  nav().show(Layer::conversation());
  summon();
  EXPECT_EQ(ask->focusRequest().get(), start + 2);
  nav().show(Layer::contacts());
  summon();
  EXPECT_EQ(ask->focusRequest().get(), start + 2);
}

// A lone account offers no choice and gives an empty list. With two accounts the connected ones
// are listed, even if just one is left.
TEST_F(HomeModelTest, SendingNumbersOfferOnlyAChoice) {
  auto number = [](std::string id, std::string status, std::string label = "") {
    api::WhatsAppAccount a;
    a.id = std::move(id);
    a.status = std::move(status);
    a.label = std::move(label);
    return a;
  };
  EXPECT_TRUE(surfaces::HomeModel::sendingNumbers({number("a", "connected")}).empty());
  // "b" has no label and is called "Work" as the second account, although the first is filtered
  // out.
  EXPECT_EQ(surfaces::HomeModel::sendingNumbers({number("a", "disconnected"), number("b", "connected")}),
            (std::vector<DraftNumber>{{"b", "Work"}}));
  // "open" and "linked" count as connected, "Connected" with a capital does not. A label of its
  // own is trimmed and used instead of the default.
  EXPECT_EQ(surfaces::HomeModel::sendingNumbers({number("a", "open"), number("b", "linked", " Shop "), number("c", "Connected")}),
            (std::vector<DraftNumber>{{"a", "Personal"}, {"b", "Shop"}}));

  build();
  // Set after build(), which shows that the conversation's numbers come from the store and not
  // from a copy made at the start.
  accounts.numbers = std::vector<api::WhatsAppAccount>{number("a", "disconnected"), number("b", "connected")};
  EXPECT_EQ(home->conversation().sendingNumbers(), (std::vector<DraftNumber>{{"b", "Work"}}));
}

TEST_F(HomeModelTest, CallbacksOpenLayersAndDoNothingOnceTheHomeIsGone) {
  build();
  ask->onOpenMeeting("ev1");
  EXPECT_EQ(nav().top(), Layer::meetingCard("ev1"));
  nav().goHome();
  ask->onFeedback("It broke");
  EXPECT_EQ(nav().top(), Layer::feedback());
  nav().goHome();
  api::ContactBookEntry entry;
  entry.id = "c1";
  ask->onOpenPerson(entry);
  EXPECT_EQ(nav().top(), Layer::contacts());
  nav().goHome();

  // The models outlive the home through their callbacks.
  auto openMeeting = conversation->onOpenMeeting;
  auto stop = home->guide().onStop;
  home.reset();
  // The copies now refer to a home that is gone. They must neither touch it nor open a layer.
  openMeeting("ev2");
  stop();
  EXPECT_TRUE(nav().layers->empty());
}

TEST_F(HomeModelTest, ToggleConversationOpensAndClosesIt) {
  build();
  nav().show(Layer::listSheet(ListKind::waiting));
  home->toggleConversation();  // tier 1: the sheet above it goes
  // The front of the list is the bottom layer.
  EXPECT_EQ(nav().layers->front(), Layer::conversation());
  nav().show(Layer::itemCard(ItemRef::loop("a"), CardIntent::view));
  // The conversation lies under a card now, and closing it takes the card along.
  home->toggleConversation();
  EXPECT_TRUE(nav().layers->empty());
}

TEST_F(HomeModelTest, AskAboutMeetingAsksTheConversation) {
  build();
  home->askAboutMeeting(testing::meeting("m", at(14), at(15)));
  // Stops the test here if nothing was asked, since the next line reads the question.
  ASSERT_TRUE(conversation->lastAsked);
  // Finding the text at position 0 means that the question starts with it; what follows is left
  // open.
  EXPECT_EQ(conversation->lastAsked->rfind("Help me with the meeting \u201CMeeting m\u201D ", 0), 0u);
}

// Once loaded, the height is held so that finishing a loop doesn't shift the layout under the
// user. A toggle of the today column or a new summon works it out again.
TEST_F(HomeModelTest, ContentHeightIsKeptForTheSummonAndRecomputedOnAToggle) {
  cards = {testing::card("a"), testing::card("b"), testing::card("c")};
  build();
  items.phase = LoadPhase::loaded();
  EXPECT_EQ(home->homeContentHeight(), 370);  // nothing today: hidden
  cards.pop_back();                            // a loop done
  // Two cards would give 262, but the height for three is kept.
  EXPECT_EQ(home->homeContentHeight(), 370);
  home->toggleToday();                         // shown by hand
  EXPECT_EQ(home->homeContentHeight(), 560);
  home->toggleToday();
  // Hiding the column again counts the two cards left: 154 + 108.
  EXPECT_EQ(home->homeContentHeight(), 262);
  items.phase = LoadPhase::loading();
  cards.pop_back();
  // While the loops are loading nothing is held, so one card gives 154 without a toggle or a
  // summon.
  EXPECT_EQ(home->homeContentHeight(), 154);
  cards.pop_back();
  summon();
  // No cards are left, and the new summon gives the height of the empty list.
  EXPECT_EQ(home->homeContentHeight(), 316);
}

// Goes through the rules by changing one store at a time, without building a new home.
TEST_F(HomeModelTest, HeadlineReadsTheStores) {
  build();
  EXPECT_EQ(home->headline(clock.wallNow()), "Reading your day\u2026");
  items.phase = LoadPhase::failed(client::VornClientError::unreachable());
  EXPECT_EQ(home->headline(clock.wallNow()), "");
  items.phase = LoadPhase::loaded();
  EXPECT_EQ(home->headline(clock.wallNow()), "You're all caught up.");
  loadMeetings({testing::meeting("x", at(9, 5), at(10))});
  // The clock stands at 09:00, so 09:05 is five minutes away.
  EXPECT_EQ(home->headline(clock.wallNow()), "Meeting x starts in 5 minutes.");
  // An empty reload takes the meeting away, which would otherwise lead over the reminder.
  loadMeetings({});
  setReminders({"r"});
  EXPECT_EQ(home->headline(clock.wallNow()), "Due now: Reminder r.");
  cards = {testing::card("a")};
  // The reminder is still due, but a loop comes before it.
  EXPECT_EQ(home->headline(clock.wallNow()), "Up first: Loop a.");
}

// Both offer themselves only with live services outside the demo. The version is known in all
// three cases.
TEST_F(HomeModelTest, NeitherTheTourNorTheNotesOfferThemselvesInTheDemoOrWithInertServices) {
  struct Case {
    bool live, demo, offers;
  };
  for (const auto& c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
    home.reset();
    // Without this, build() would keep the model of the previous row and its live and demo values.
    // The home is reset first because it refers to the model.
    model.reset();
    build(c.live, c.demo);
    EXPECT_EQ(home->guide().offersItself(), c.offers);
    EXPECT_EQ(home->whatsNew().offersItself(), c.offers);
    EXPECT_EQ(home->whatsNew().version(), "2.9.9");
  }
}

}  // namespace
}  // namespace vorn::state
