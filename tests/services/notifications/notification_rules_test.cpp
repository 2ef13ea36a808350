/*
 * Checks the rules that clean names, build categories and map identifiers, then drives the
 * registry and the router through fixtures. The fixtures hand in lambdas that record what they are
 * called with, so assertions read plain vectors and counters. Coroutines run on a ManualExecutor:
 * run() drains it and returns the task's result, while a pressed notification needs runUntilIdle
 * before its effects can be read. Within a fixture test the steps build on each other, since names
 * and counters accumulate, so moving or adding a call shifts the later numbers.
 */
#include <gtest/gtest.h>

#include "runtime/testing/manual_executor.h"
#include "services/notifications/notification_categories.h"
#include "services/notifications/notification_routing.h"
#include "services/notifications/notification_test_helpers.h"

namespace vorn::services::notifications {
namespace {

using test_helpers::run;

using platform::NotificationCategory;
using platform::NotificationPresentation;
using platform::NotificationRequest;
using platform::NotificationResponse;

TEST(NotificationCategoriesTest, DisplayNames) {
  // The limit is 40 characters: 40 pass untouched, while 41 are cut to 39 plus an ellipsis, which
  // makes 40 again.
  const std::string forty(40, 'a');
  const std::string fortyOne(41, 'b');
  struct Case {
    std::optional<std::string> name;
    std::optional<std::string> display;
  };
  // A line break inside the name becomes one space, and CR LF counts as a single break. Breaks and
  // blanks at the ends are trimmed, and a name with nothing left turns into nullopt, not into an
  // empty string.
  const Case cases[] = {
      {std::nullopt, std::nullopt},
      {"Ana\nLima", "Ana Lima"},
      {"Ana\r\nLima", "Ana Lima"},
      {"Ana\u2028Lima\u2029", "Ana Lima"},
      {"  \n \t\n ", std::nullopt},
      {"", std::nullopt},
      {"  Zoë  ", "Zoë"},
      {forty, forty},
      {fortyOne, std::string(39, 'b') + "\u2026"},
      // Counted in user-perceived characters: 41 accented letters of two code points each.
      {[] {
         // These are 82 code points but 41 visible characters. Cutting by bytes or code points
         // would keep fewer letters than the expected 39 and could part a letter from its accent.
         std::string s;
         for (int i = 0; i < 41; ++i) s += "e\u0301";
         return s;
       }(),
       [] {
         std::string s;
         for (int i = 0; i < 39; ++i) s += "e\u0301";
         return s + "\u2026";
       }()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NotificationCategoryRegistry::displayName(c.name), c.display) << c.name.value_or("<none>");
}

TEST(NotificationCategoriesTest, CheckBackIdentifiersAndCategories) {
  // The suffix depends on the exact spelling of the name. The literals are pinned, so a change to
  // how it is derived fails here even if the new identifiers are consistent among themselves.
  EXPECT_EQ(VornNotificationCategory::checkBack("Ana"), "vorn-reminder-check.dea210f058b4");
  EXPECT_EQ(VornNotificationCategory::checkBack("ana"), "vorn-reminder-check.24d4b96f58da");  // no case folding
  EXPECT_EQ(VornNotificationCategory::checkBack("Zoë"), "vorn-reminder-check.c6a12698582f");

  NotificationCategory person = VornNotificationCategory::checkBackCategory("Ana Lima");
  EXPECT_EQ(person.identifier, "vorn-reminder-check.45e96362b49b");
  // ASSERT stops the test on a wrong count, before the lines below index past the end of the
  // vector.
  ASSERT_EQ(person.actions.size(), 3u);
  EXPECT_EQ(person.actions[0].identifier, "vorn-reminder-arrived");
  EXPECT_EQ(person.actions[0].title, "It came");
  EXPECT_EQ(person.actions[1].identifier, "vorn-reminder-message");
  EXPECT_EQ(person.actions[1].title, "Message Ana Lima");
  EXPECT_EQ(person.actions[1].option, platform::NotificationActionOption::foreground);
  EXPECT_EQ(person.actions[2].title, "Tomorrow");
  EXPECT_EQ(person.hiddenPreviewPlaceholder, "A reminder from Vorn");

  // Without a name the identifier carries no suffix, and the category has two actions instead of
  // three.
  NotificationCategory plain = VornNotificationCategory::checkBackCategory(std::nullopt);
  EXPECT_EQ(plain.identifier, "vorn-reminder-check");
  ASSERT_EQ(plain.actions.size(), 2u);

  auto set = NotificationCategoryRegistry::categories({});
  std::vector<std::string> identifiers;
  for (const auto& c : set) identifiers.push_back(c.identifier);
  // Order matters as well as content: the checks below index into this set, so set[3] is
  // "vorn-booking" and set[4] is "vorn-booking-note". The named check-back categories follow these
  // five.
  EXPECT_EQ(identifiers, (std::vector<std::string>{"vorn-ready", "vorn-reminder", "vorn-reminder-check", "vorn-booking",
                                                   "vorn-booking-note"}));
  EXPECT_EQ(set[0].actions[0].title, "Open Vorn");
  EXPECT_EQ(set[1].actions[1].title, "In an hour");
  EXPECT_EQ(set[3].actions[0].option, platform::NotificationActionOption::authenticationRequired);
  EXPECT_EQ(set[3].hiddenPreviewPlaceholder, "A meeting Vorn booked");
  EXPECT_TRUE(set[4].actions.empty());
  EXPECT_EQ(set[0].hiddenPreviewPlaceholder, std::nullopt);

  EXPECT_EQ(reminderThread("check"), "vorn-reminder.check");
  // An empty kind falls back to "note", so the thread identifier never ends in a bare dot.
  EXPECT_EQ(reminderThread(""), "vorn-reminder.note");
}

struct RegistryFixture {
  ManualExecutor executor;
  std::vector<std::string> delivered;
  // One entry for each registration, holding the whole set passed in, so size() counts
  // registrations and back() is the latest set.
  std::vector<std::vector<NotificationCategory>> applied;
  int deliveredReads = 0;
  // Declared last because members are initialised in declaration order: the vectors and the
  // counter its lambdas touch exist before the registry does.
  NotificationCategoryRegistry registry{
      [this](std::vector<NotificationCategory> set) -> Task<void> {
        applied.push_back(std::move(set));
        co_return;
      },
      [this]() -> Task<std::vector<std::string>> {
        ++deliveredReads;
        co_return delivered;
      }};
};

TEST(NotificationCategoryRegistryTest, StartRegistersTheNamesStillShownAndRemembersAtMost24) {
  RegistryFixture f;
  // Cleaning makes the first and last entries equal and empties the second. Of the two equal names
  // the later position counts, which gives "Bo", then "Ana Lima".
  f.delivered = {"Ana\nLima", "  ", "Bo", "Ana Lima"};
  run(f.executor, f.registry.registerAtStart());
  EXPECT_TRUE(f.registry.registered());
  EXPECT_EQ(f.registry.names(), (std::vector<std::string>{"Bo", "Ana Lima"}));
  ASSERT_EQ(f.applied.size(), 1u);
  // Five fixed categories plus one for each of the two names; index 5 is therefore the first named
  // one, "Bo".
  EXPECT_EQ(f.applied[0].size(), 7u);
  EXPECT_EQ(f.applied[0][5].identifier, VornNotificationCategory::checkBack("Bo"));

  // Already registered: ensureRegistered does nothing.
  run(f.executor, f.registry.ensureRegistered());
  EXPECT_EQ(f.applied.size(), 1u);

  // A known name registers nothing; a new one registers the whole set again.
  EXPECT_EQ(run(f.executor, f.registry.checkBackCategory("Bo")), VornNotificationCategory::checkBack("Bo"));
  EXPECT_EQ(f.applied.size(), 1u);
  // 23 new names join the two known ones, making 25, so one must go. The lookup of "Bo" above did
  // not make it newer: it is still the oldest and is the one dropped.
  for (char c = 'a'; c < 'a' + 23; ++c) run(f.executor, f.registry.checkBackCategory(std::string("Person ") + c));
  EXPECT_EQ(f.registry.names().size(), 24u);
  EXPECT_EQ(f.registry.names().front(), "Ana Lima");  // "Bo" was the oldest and went
  EXPECT_EQ(f.applied.back().size(), 5u + 24u);
  EXPECT_EQ(f.deliveredReads, 1);  // the check-back path never reads the delivered names
}

TEST(NotificationCategoryRegistryTest, NamelessCheckBackUsesThePlainCategory) {
  RegistryFixture f;
  // The blank name cleans to nothing, so no name is remembered and the suffix-free identifier
  // comes back, yet the fixed categories still get registered on this first call.
  EXPECT_EQ(run(f.executor, f.registry.checkBackCategory(" \n ")), "vorn-reminder-check");
  EXPECT_EQ(f.deliveredReads, 1);  // ensureRegistered ran the start registration
  EXPECT_EQ(f.applied.size(), 1u);
  EXPECT_EQ(run(f.executor, f.registry.checkBackCategory(std::nullopt)), "vorn-reminder-check");
  // The second nameless call finds the registry already registered and applies nothing more.
  EXPECT_EQ(f.applied.size(), 1u);
  EXPECT_TRUE(f.registry.names().empty());
  // A first named call before any registration registers without reading the delivered names.
  RegistryFixture g;
  EXPECT_EQ(run(g.executor, g.registry.checkBackCategory("Ana")), VornNotificationCategory::checkBack("Ana"));
  EXPECT_EQ(g.deliveredReads, 0);
  EXPECT_TRUE(g.registry.registered());
}

TEST(NotificationRoutingTest, DestinationsAndBookingIds) {
  struct Case {
    const char* identifier;
    std::optional<NotificationDestination> destination;
  };
  // The match is exact: a different case or a trailing space gives no destination. The update
  // identifiers have none either, although willPresent still shows them.
  const Case cases[] = {
      {"vorn-whatsapp-relink", NotificationDestination::whatsAppRelink},
      {"vorn-delight-catch", NotificationDestination::delightCatch},
      {"vorn-attention", NotificationDestination::attention},
      {"vorn-ready", NotificationDestination::ready},
      {"vorn-daemon-dead", NotificationDestination::daemonDead},
      {"vorn-update-restart", std::nullopt},
      {"vorn-update-1.2.3", std::nullopt},
      {"VORN-READY", std::nullopt},
      {"vorn-ready ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(notificationDestination(c.identifier), c.destination) << c.identifier;

  EXPECT_TRUE(validBookingID("b1"));
  EXPECT_TRUE(validBookingID("a-b_c.d:e"));
  // The length may run from 1 to 128. Besides letters and digits the samples show '-', '_', '.'
  // and ':' accepted, while '/' and a non-ASCII letter are refused.
  EXPECT_TRUE(validBookingID(std::string(128, 'x')));
  EXPECT_FALSE(validBookingID(std::string(129, 'x')));
  EXPECT_FALSE(validBookingID(""));
  EXPECT_FALSE(validBookingID("a/b"));
  EXPECT_FALSE(validBookingID("é"));
}

struct RouterFixture {
  ManualExecutor executor;
  // The reminder route's answer: true claims the response and ends the routing, false lets the
  // router go on.
  bool reminderTakes = false;
  bool attentionCan = false;
  std::vector<BookingRoute> bookings;
  std::vector<NotificationDestination> opened;
  int reminderAsked = 0;
  // Declared after the executor and the recorders, so the executor passed in is already
  // constructed and the lambdas refer to members that exist.
  NotificationRouter router{executor,
                            {[this](const NotificationResponse&) {
                               ++reminderAsked;
                               return reminderTakes;
                             },
                             [](const NotificationRequest& r) { return r.identifier.starts_with("vorn-reminder-"); },
                             [](NotificationRequest) -> Task<NotificationPresentation> {
                               co_return NotificationPresentation{false, true, false};
                             },
                             [this] { return attentionCan; },
                             [this](BookingRoute r) { bookings.push_back(r); },
                             [this](NotificationDestination d) { opened.push_back(d); }}};

  void press(std::string identifier, std::string action, std::string category = {},
             std::optional<std::string> bookingId = {}) {
    NotificationResponse response;
    response.request.identifier = std::move(identifier);
    response.request.category = std::move(category);
    // Without an id the key is absent from userInfo, which differs from an entry holding an empty
    // string.
    if (bookingId) response.request.userInfo["booking_id"] = *bookingId;
    response.action = std::move(action);
    // didReceive is not awaited. What it routes shows up in bookings or opened once the test runs
    // the executor.
    router.didReceive(response);
  }
};

TEST(NotificationRoutingTest, WillPresent) {
  RouterFixture f;
  auto present = [&](std::string identifier) {
    NotificationRequest request;
    request.identifier = std::move(identifier);
    return run(f.executor, f.router.willPresent(request));
  };
  // The "vorn-reminder-" prefix hands the request to the fixture's reminder lambda, whose answer
  // is returned as it stands.
  EXPECT_EQ(present("vorn-reminder-r1"), (NotificationPresentation{false, true, false}));  // the reminder notifier's
  EXPECT_EQ(present("vorn-attention"), NotificationPresentation::none());
  f.attentionCan = true;
  // Attention follows its own callback, asked anew for each request: nothing is presented while it
  // says false, and once it says true the result still differs from the default below in the last
  // flag.
  EXPECT_EQ(present("vorn-attention"), (NotificationPresentation{true, false, false}));
  for (const char* other : {"vorn-booking-booked-b1", "vorn-ready", "vorn-whatsapp-relink", "vorn-update-2.0"})
    EXPECT_EQ(present(other), (NotificationPresentation{true, false, true})) << other;
}

TEST(NotificationRoutingTest, DidReceive) {
  RouterFixture f;
  f.press("vorn-booking-booked-b1", "vorn-booking-undo", "vorn-booking", "b1");
  f.press("vorn-booking-refused-b2", "default", "vorn-booking-note", "b2");
  f.press("vorn-booking-booked-b3", "vorn-booking-undo", "vorn-booking", std::string(129, 'x'));
  f.press("vorn-booking-booked-b4", "vorn-booking-undo", "vorn-booking-note", "b4");  // not its category's button
  EXPECT_TRUE(f.bookings.empty());  // queued behind the current work
  f.executor.runUntilIdle();
  // Four presses leave two routes, in the order pressed. "b1" is undone; the default press on "b2"
  // opens without passing its id on. The 129-character id is invalid, and the undo button does not
  // belong to "vorn-booking-note", so neither of those yields a route.
  EXPECT_EQ(f.bookings, (std::vector<BookingRoute>{{BookingRoute::Kind::undo, "b1"}, {BookingRoute::Kind::open, ""}}));

  f.press("vorn-daemon-dead", "default");
  f.press("vorn-ready", "vorn-ready-open", "vorn-ready");
  f.press("vorn-update-restart", "default");
  f.press("vorn-reminder-r1", "vorn-reminder-done", "vorn-reminder");  // rejected by the reminder route: no place
  f.executor.runUntilIdle();
  // A default press and the ready category's own button both lead to a destination, while the
  // update and the unclaimed reminder add none.
  EXPECT_EQ(f.opened, (std::vector<NotificationDestination>{NotificationDestination::daemonDead,
                                                            NotificationDestination::ready}));

  // A reminder route ends the routing.
  f.reminderTakes = true;
  // "vorn-attention" has a destination of its own, so opened staying at two shows that the
  // reminder route's claim stopped it.
  f.press("vorn-attention", "default");
  f.executor.runUntilIdle();
  EXPECT_EQ(f.opened.size(), 2u);
  // Four booking presses, four in the second batch and this last one make nine: the reminder route
  // is asked about every response, bookings included.
  EXPECT_EQ(f.reminderAsked, 9);
}

}  // namespace
}  // namespace vorn::services::notifications
