/*
 * Checks the rules that turn home state into what its views draw: which layers show and how large,
 * which accounts can be picked, what the status slot says, how a toast reads and what the Google
 * confirmation offers. The functions under test take plain values and are called with nothing
 * built around them, so a case is an input and its expected result. Sign-in phases carry a
 * service, and the status slot and the confirmation react only to phases of their own service.
 */
#include <gtest/gtest.h>

#include "surfaces/home/confirm_google.h"
#include "surfaces/home/layer_host.h"
#include "surfaces/home/source_choices.h"
#include "surfaces/home/status_slot_rules.h"
#include "surfaces/home/toast_view.h"

namespace vorn::surfaces {
namespace {

using state::CardIntent;
using state::ItemRef;
using state::Layer;
using state::ListKind;
using state::OAuthPhase;
using state::OAuthService;
using state::StatusFix;
using state::StatusKind;
using state::StatusLine;

TEST(LayerHost, ShowsEveryLayerButTheConversationWithOnlyTheTopLive) {
  EXPECT_TRUE(LayerHost::shown({}).empty());
  EXPECT_TRUE(LayerHost::shown({Layer::conversation()}).empty());

  // The conversation is dropped before positions are worked out, leaving settings at index 0 as
  // the one layer and therefore the top, at full opacity.
  const auto settings = LayerHost::shown({Layer::conversation(), Layer::settings(state::SettingsSection::general)});
  ASSERT_EQ(settings.size(), 1u);
  EXPECT_TRUE(settings[0].isTop);
  EXPECT_EQ(settings[0].opacity, 1.0);

  // Layers run from bottom to top. The lower two are dimmed to 0.7 and get a backdrop, while the
  // report at the end is the top and gets none.
  const auto stack = LayerHost::shown({Layer::listSheet(ListKind::waiting),
                                       Layer::itemCard(ItemRef::loop("a"), CardIntent::view),
                                       Layer::report(ItemRef::loop("a"))});
  ASSERT_EQ(stack.size(), 3u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(stack[i].isTop);
    EXPECT_EQ(stack[i].opacity, 0.7);
    EXPECT_TRUE(stack[i].backdrop);
  }
  EXPECT_TRUE(stack[2].isTop);
  EXPECT_FALSE(stack[2].backdrop);
}

TEST(LayerHost, ContactsComeAndGoAtOnceEverythingElseZooms) {
  const auto shown = LayerHost::shown({Layer::contacts()});
  EXPECT_EQ(shown[0].transition, LayerTransition::instant);
  EXPECT_EQ(LayerHost::shown({Layer::feedback()})[0].transition, LayerTransition::zoom);
  EXPECT_EQ(LayerHost::shown({Layer::picture("p")})[0].transition, LayerTransition::zoom);
}

TEST(LayerContent, MapsEachLayerToItsViewAndSize) {
  struct Case {
    const char* name;
    Layer layer;
    LayerView view;
    std::optional<double> width, maxHeight, height;
    bool composes;
  };
  // Among these cases intent changes composes for a reminder card alone: the loop card opened with
  // compose still expects false, and so does the reminder opened with later.
  const Case cases[] = {
      {"up to you", Layer::listSheet(ListKind::upToYou), LayerView::itemsSheet, 520, 640, {}, false},
      {"waiting", Layer::listSheet(ListKind::waiting), LayerView::itemsSheet, 520, 640, {}, false},
      {"done", Layer::listSheet(ListKind::done), LayerView::itemsSheet, 520, 640, {}, false},
      {"reminders list", Layer::listSheet(ListKind::reminders), LayerView::remindersSheet, {}, {}, {}, false},
      {"settings", Layer::settings(state::SettingsSection::connections), LayerView::settings, {}, {}, 660, false},
      {"loop card", Layer::itemCard(ItemRef::loop("l"), CardIntent::compose), LayerView::loopCard, {}, {}, {}, false},
      {"reminder, later", Layer::itemCard(ItemRef::reminder("r"), CardIntent::later), LayerView::reminderCard, {}, {},
       {}, false},
      {"reminder, compose", Layer::itemCard(ItemRef::reminder("r"), CardIntent::compose), LayerView::reminderCard, {},
       {}, {}, true},
      {"meeting", Layer::meetingCard("e"), LayerView::meetingCard, {}, {}, {}, false},
      {"report", Layer::report(ItemRef::loop("l")), LayerView::report, {}, {}, {}, false},
      {"picture", Layer::picture("p"), LayerView::picture, {}, {}, {}, false},
      {"add account", Layer::addAccount(state::AddAccount::google), LayerView::addAccount, {}, {}, {}, false},
      {"contacts", Layer::contacts(), LayerView::contacts, {}, {}, 640, false},
      {"feedback", Layer::feedback(), LayerView::feedback, {}, {}, {}, false},
      {"what's new", Layer::whatsNew(), LayerView::whatsNew, {}, {}, {}, false},
      {"conversation", Layer::conversation(), LayerView::none, {}, {}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto content = LayerContent::of(c.layer);
    EXPECT_EQ(content.view, c.view);
    EXPECT_EQ(content.width, c.width);
    EXPECT_EQ(content.maxHeight, c.maxHeight);
    EXPECT_EQ(content.height, c.height);
    EXPECT_EQ(content.composes, c.composes);
  }
  // Without a release there is nothing new to show, so the layer maps to no view. Leaving the
  // argument out, as the loop above does, counts as having one.
  EXPECT_EQ(LayerContent::of(Layer::whatsNew(), /*hasRelease=*/false).view, LayerView::none);
}

// Builds an account with its label and number untouched, so the tests can hand in padding, blanks
// and hyphens and see what SourceChoices does with them.
api::WhatsAppAccount number(std::string id, std::string label, std::optional<std::string> phone = std::nullopt,
                            std::optional<std::string> photo = std::nullopt) {
  api::WhatsAppAccount a;
  a.id = std::move(id);
  a.label = std::move(label);
  a.number = std::move(phone);
  a.photo = std::move(photo);
  return a;
}

// With no linked number a single local choice stands in. The owner's name is trimmed to become the
// face's name, and a blank one, here a space and a line break, falls back to Personal.
TEST(SourceChoices, NoNumberGivesPersonalAlone) {
  auto choices = SourceChoices::make({}, "  Ana  ", std::string("owner.jpg"));
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0].id, "whatsapp:local");
  EXPECT_EQ(choices[0].title, "Personal");
  EXPECT_FALSE(choices[0].detail);
  EXPECT_EQ(choices[0].faces, (std::vector<SourceFace>{{"Ana", "owner.jpg"}}));
  EXPECT_EQ(SourceChoices::tooltip(choices), "Your accounts");
  EXPECT_FALSE(SourceChoices::picks(choices));
  EXPECT_EQ(SourceChoices::make({}, " \n", std::nullopt)[0].faces[0].name, "Personal");
}

TEST(SourceChoices, OneNumberIsItsOwnChoiceWhateverTheFilter) {
  auto choices = SourceChoices::make({number("a", "  Home ")}, "Ana", std::nullopt);
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0].title, "Home");
  // A count of 1 discards the stored filter, so a leftover id such as zzz can't hide the sole
  // number.
  const auto filter = SourceChoices::filterOf(1, std::string("zzz"));
  EXPECT_FALSE(filter);
  EXPECT_EQ(SourceChoices::current(choices, filter).id, "a");
}

TEST(SourceChoices, SeveralNumbersPutAllFirstWithTheFirstTwoFaces) {
  // Blank labels are filled by position: the first becomes Personal, the second Work. The owner's
  // photo goes to the first number, which has none of its own, and b stays without one. Together
  // with All that makes four choices.
  auto choices = SourceChoices::make(
      {number("a", " ", "+91 98765-43210"), number("b", ""), number("c", "Shop", std::nullopt, "c.jpg")}, "",
      std::string("owner.jpg"));
  ASSERT_EQ(choices.size(), 4u);
  // All carries no id, the same as an empty filter, which is why current() finds it for nullopt
  // below.
  EXPECT_FALSE(choices[0].id);
  EXPECT_EQ(choices[0].title, "All");
  EXPECT_EQ(choices[0].detail, "Every number and calendar");
  EXPECT_EQ(choices[0].faces, (std::vector<SourceFace>{{"Personal", "owner.jpg"}, {"Work", std::nullopt}}));
  EXPECT_EQ(choices[1].title, "Personal");
  EXPECT_EQ(choices[1].detail, "+91 98765 43210");
  EXPECT_EQ(choices[2].title, "Work");
  EXPECT_EQ(choices[3].faces[0].photo, "c.jpg");
  EXPECT_EQ(SourceChoices::tooltip(choices), "Show one number, or all");
  EXPECT_EQ(SourceChoices::current(choices, std::string("b")).title, "Work");
  // A filter whose number is not among the choices falls back to All and not to some other number.
  EXPECT_EQ(SourceChoices::current(choices, std::string("gone")).title, "All");
  EXPECT_EQ(SourceChoices::current(choices, std::nullopt).title, "All");
  // Keys come in choice order and repeats stay: All gives the owner's photo, a gives it again, b
  // gives nothing and c gives its own.
  EXPECT_EQ(SourceChoices::photoKeys(choices), (std::vector<std::string>{"owner.jpg", "owner.jpg", "c.jpg"}));
}

StatusSlotInputs withLine(StatusKind kind, std::optional<StatusFix> fix = std::nullopt,
                          std::optional<std::string> label = std::nullopt) {
  StatusSlotInputs in;
  in.line = StatusLine{kind, "line text", fix, std::move(label)};
  return in;
}

TEST(StatusSlotRules, HoverOverTheMascotShowsTheActivity) {
  auto in = withLine(StatusKind::whatsapp, StatusFix::relinkWhatsApp, "Relink");
  in.hovering = true;
  // While hovered, the activity replaces the line and its button too, hence no Relink title. Once
  // thinking is empty, hovering changes nothing and the line returns.
  in.thinking = state::Thinking{"Reading Priya's chat", {}};
  auto shown = StatusSlotRules::choose(in);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->text, "Reading Priya's chat");
  EXPECT_EQ(shown->mood, StatusMood::thinking);
  EXPECT_FALSE(shown->fixTitle);
  in.thinking.reset();
  EXPECT_EQ(StatusSlotRules::choose(in)->text, "line text");
}

TEST(StatusSlotRules, ChoosesThePlainLineWithItsMoodAndButton) {
  EXPECT_FALSE(StatusSlotRules::choose({}));
  EXPECT_FALSE(StatusSlotRules::choose(withLine(StatusKind::gettingReady)));
  // The same line is held back while startup is still running and appears only once startupOver is
  // set.
  auto ready = withLine(StatusKind::gettingReady);
  ready.startupOver = true;
  EXPECT_EQ(StatusSlotRules::choose(ready)->mood, StatusMood::thinking);
  EXPECT_EQ(StatusSlotRules::choose(withLine(StatusKind::readingPaused))->mood, StatusMood::idle);
  const auto down = StatusSlotRules::choose(withLine(StatusKind::serviceDown, StatusFix::restartService, "Restart"));
  EXPECT_EQ(down->mood, StatusMood::concerned);
  EXPECT_EQ(down->action, StatusAction::fix);
  EXPECT_EQ(down->fixTitle, "Restart");
  // A fix without a label draws no button.
  EXPECT_EQ(StatusSlotRules::choose(withLine(StatusKind::serviceDown, StatusFix::restartService))->action,
            StatusAction::none);
}

TEST(StatusSlotRules, FollowsTheSignInOfItsOwnService) {
  // This line follows the google service, so a gcal sign-in leaves its text alone.
  auto signedOut = withLine(StatusKind::signedOut, StatusFix::signIn, "Sign in");
  signedOut.phase = OAuthPhase::waiting(OAuthService::gcal);
  EXPECT_EQ(StatusSlotRules::choose(signedOut)->text, "line text");
  signedOut.phase = OAuthPhase::waiting(OAuthService::google);
  auto waiting = StatusSlotRules::choose(signedOut);
  EXPECT_EQ(waiting->text, "Finish in the Google window.");
  EXPECT_EQ(waiting->action, StatusAction::cancelSignIn);
  signedOut.phase = OAuthPhase::confirming(OAuthService::google);
  EXPECT_EQ(StatusSlotRules::choose(signedOut)->fixTitle, std::nullopt);

  auto calendar = withLine(StatusKind::calendar, StatusFix::reconnectCalendar, "Reconnect");
  // The failure text nope is not shown; fixed wording takes its place. The fix itself stays the
  // line's own, so Try again reconnects the calendar.
  calendar.phase = OAuthPhase::failed(OAuthService::gcal, "nope");
  auto failed = StatusSlotRules::choose(calendar);
  EXPECT_EQ(failed->text, "Google closed without a sign-in.");
  EXPECT_EQ(failed->fixTitle, "Try again");
  EXPECT_EQ(failed->fix, StatusFix::reconnectCalendar);

  auto confirm = withLine(StatusKind::confirmGoogle, StatusFix::confirmGoogle, "Continue");
  confirm.phase = OAuthPhase::failed(OAuthService::google, "x");
  EXPECT_EQ(StatusSlotRules::route(*StatusSlotRules::choose(confirm)->fix), FixRoute::confirmGoogleSheet);
  EXPECT_EQ(StatusSlotRules::route(StatusFix::signIn), FixRoute::perform);
  // The line brings no fix of its own, so the failed phase has to supply signIn for a retry to act
  // on.
  auto noFix = withLine(StatusKind::signedOut);
  noFix.phase = OAuthPhase::failed(OAuthService::google, "x");
  EXPECT_EQ(StatusSlotRules::choose(noFix)->fix, StatusFix::signIn);
}

TEST(ToastView, MapsTheCurrentToast) {
  using Tone = state::ToastQueue::Tone;
  struct Case {
    Tone tone;
    std::optional<std::string> image, meaning;
  };
  const Case cases[] = {{Tone::sending, "paperplane", "vorn"}, {Tone::done, "checkmark", "done"},
                        {Tone::later, "clock", {}},          {Tone::sent, "paperplane", "vorn"},
                        {Tone::error, "exclamationmark.circle", {}}, {Tone::info, {}, {}}};
  for (const auto& c : cases) {
    state::ToastQueue::Toast toast;
    toast.tone = c.tone;
    toast.title = "Sent";
    const auto v = ToastView::of(toast);
    EXPECT_EQ(v.systemImage, c.image);
    EXPECT_EQ(v.meaning, c.meaning);
    EXPECT_EQ(v.holdDuration, 3.0);
  }
  state::ToastQueue::Toast toast;
  toast.title = "Sent";
  // An empty detail counts as none; otherwise the message would end in a dangling separator.
  toast.detail = "";
  EXPECT_EQ(ToastView::of(toast).message, "Sent");
  toast.detail = "to Priya";
  // A prompt alone is not shown. It appears once there are choices for it to introduce.
  toast.prompt = "Why?";
  EXPECT_EQ(ToastView::of(toast).message, "Sent \u00B7 to Priya");
  EXPECT_FALSE(ToastView::of(toast).reasonsPrompt);
  // Numeric ids become decimal strings for the view, and choiceOf() turns them back: 12 goes out
  // as "12" and returns as 12.
  toast.choices = {{7, "Wrong person", {}}, {12, "Not now", {}}};
  const auto v = ToastView::of(toast);
  EXPECT_EQ(v.reasonsPrompt, "Why?");
  EXPECT_EQ(v.reasons, (std::vector<ToastView::Reason>{{"7", "Wrong person"}, {"12", "Not now"}}));
  EXPECT_FALSE(v.offersUndo);
  EXPECT_EQ(ToastView::choiceOf("12"), 12);
  EXPECT_EQ(ToastView::choiceOf("x"), -1);
  EXPECT_EQ(ToastView::choiceOf(""), -1);
  // The whole string must be a number. A parser that stops at the first bad character would read
  // 3a as 3; here it gives -1, like empty text.
  EXPECT_EQ(ToastView::choiceOf("3a"), -1);
}

TEST(ConfirmGoogle, NamesTheAddressAndFollowsTheGoogleSignIn) {
  api::ProfileResponse profile;
  profile.email = "ana@example.com";
  api::GoogleStatusResponse google;
  google.email = "g@example.com";
  EXPECT_EQ(ConfirmGoogle::email(profile, google), "ana@example.com");
  EXPECT_EQ(ConfirmGoogle::email(std::nullopt, google), "g@example.com");
  // A profile that is present wins even with an empty address: the result is none, with no fall
  // back to the Google status address.
  profile.email = "";
  EXPECT_FALSE(ConfirmGoogle::email(profile, google));
  EXPECT_EQ(ConfirmGoogle::addressLine(std::string("a@b.c")), "Choose a@b.c when Google asks.");

  using F = ConfirmGoogle::Footer;
  EXPECT_EQ(ConfirmGoogle::footer(OAuthPhase{}), (ConfirmGoogle::FooterState{F::buttons, false}));
  EXPECT_EQ(ConfirmGoogle::footer(OAuthPhase::waiting(OAuthService::google)).kind, F::waiting);
  EXPECT_EQ(ConfirmGoogle::footer(OAuthPhase::confirming(OAuthService::google)).kind, F::confirming);
  // A calendar sign-in is not this sheet's own, so the footer keeps its buttons and, below, a gcal
  // failure does not set failed.
  EXPECT_EQ(ConfirmGoogle::footer(OAuthPhase::waiting(OAuthService::gcal)).kind, F::buttons);
  EXPECT_TRUE(ConfirmGoogle::footer(OAuthPhase::failed(OAuthService::google, "x")).failed);
  EXPECT_FALSE(ConfirmGoogle::footer(OAuthPhase::failed(OAuthService::gcal, "x")).failed);
  EXPECT_TRUE(ConfirmGoogle::confirms(OAuthPhase::connected(OAuthService::google)));
  // Only a fresh connection of the google service confirms; already being connected does not.
  EXPECT_FALSE(ConfirmGoogle::confirms(OAuthPhase::already(OAuthService::google, std::nullopt)));
  EXPECT_FALSE(ConfirmGoogle::confirms(OAuthPhase::connected(OAuthService::gcal)));
}

}  // namespace
}  // namespace vorn::surfaces
