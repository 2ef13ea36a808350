/*
 * Checks booking banners from the feed to the undo, with a fake transport as the backend and a
 * vector as the desktop's list of shown banners. A look fetches the feed, posts what is new, takes
 * down booked banners that are no longer live and reports back; the posted keys go to the
 * defaults, where the next notifier finds them. An undo removes the banner first, then asks the
 * backend, with retries, and ends in a second banner if the booking could not be removed. Policy
 * and status mapping are tested as plain functions.
 */
#include <gtest/gtest.h>

#include <deque>

#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "services/notifications/booking_notifier.h"
#include "support/fake_transport.h"

namespace vorn::services::notifications {
namespace {

using namespace std::chrono_literals;
using SendKind = BookingSendResult::Kind;
using platform::NotificationAuthorization;
using testing::FakeTransport;

TEST(BookingPolicyTest, FeedPlanAndContent) {
  // Entries that lack an id or are no object are skipped, leaving three of five. live is stricter:
  // one value that is not a string makes the whole list absent, because a shortened list would
  // take down banners of bookings that still stand.
  auto feed = BookingFeed::decode(R"({"items": [{"id": "b1", "title": "Lunch"}, {"title": "no id"},
      {"id": "b2", "kind": "refused", "title": " T ", "body": "B", "undo": true},
      {"id": "b3", "kind": "booked", "title": "T", "undo": true}, 5], "live": ["b1", 2]})");
  ASSERT_TRUE(feed);
  ASSERT_EQ(feed->items.size(), 3u);
  EXPECT_EQ(feed->items[0], (BookingFeed::Notice{"b1", "booked", "Lunch", "", false}));
  EXPECT_FALSE(feed->live);
  EXPECT_EQ(BookingFeed::decode(R"({"items": null})")->items.size(), 0u);
  // An empty list and a missing one differ: empty says that no booking is live, missing says that
  // nothing is known, so nothing may be withdrawn.
  EXPECT_EQ(BookingFeed::decode(R"({"live": []})")->live, std::vector<std::string>{});
  EXPECT_FALSE(BookingFeed::decode("[]"));

  EXPECT_EQ(BookingPolicy::content(feed->items[0]).category, "vorn-booking-note");
  // b2 asks for undo but is a refusal, and b1 is booked without undo; it takes both, as in b3, to
  // get the other category.
  EXPECT_EQ(BookingPolicy::content(feed->items[1]).category, "vorn-booking-note");
  auto booked = BookingPolicy::content(feed->items[2]);
  EXPECT_EQ(booked.category, "vorn-booking");
  EXPECT_EQ(booked.identifier, "vorn-booking-booked-b3");
  EXPECT_EQ(booked.thread, "vorn-booking");
  EXPECT_EQ(std::get<std::string>(booked.userInfo.at("booking_kind")), "booked");
  EXPECT_EQ(BookingPolicy::content(feed->items[1]).title, " T ");

  using N = BookingFeed::Notice;
  // Three of the ten are posted: the 128-character id, a:b as booked and a:b as refused. An id
  // that is longer or holds a space, a | or a letter beyond ASCII is dropped; | also parts id and
  // kind in the remembered keys. The second booked a:b loses to the first, old was told before,
  // and blank has no title to show.
  const std::vector<N> items{{std::string(128, 'a'), "booked", "T", "", false}, {std::string(129, 'a'), "booked", "T", "", false},
                             {"a b", "booked", "T", "", false},  {"a|b", "booked", "T", "", false},     {"caf\u00e9", "booked", "T", "", false},
                             {"a:b", "booked", "T", "", false},  {"a:b", "booked", "again", "", false}, {"a:b", "refused", "T", "", false},
                             {"old", "booked", "T", "", false},  {"blank", "booked", " \n ", "", false}};
  auto plan = BookingPolicy::plan(items, {"old|booked"});
  ASSERT_EQ(plan.post.size(), 3u);
  EXPECT_EQ(plan.post[1].title, "T");
  EXPECT_EQ(plan.post[2].kind, "refused");
  ASSERT_EQ(plan.already.size(), 1u);
  ASSERT_EQ(plan.quiet.size(), 1u);

  const std::vector<BookingDelivered> delivered{{"vorn-booking-booked-x", "x", "booked"},
                                                {"vorn-booking-refused-x", "x", "refused"},
                                                {"vorn-booking-booked-y", "y", "booked"}};
  // The refused banner of x stays even when no booking is live, since a refusal has no live
  // booking behind it.
  EXPECT_TRUE(BookingPolicy::withdrawals(delivered, std::nullopt).empty());
  EXPECT_EQ(BookingPolicy::withdrawals(delivered, std::set<std::string>{}),
            (std::vector<std::string>{"vorn-booking-booked-x", "vorn-booking-booked-y"}));
  EXPECT_EQ(BookingPolicy::withdrawals(delivered, std::set<std::string>{"x"}),
            std::vector<std::string>{"vorn-booking-booked-y"});
}

TEST(BookingPolicyTest, StatusesAndReasons) {
  const std::string long301 = R"({"detail": ")" + std::string(301, 'r') + "\"}";
  const std::string big = R"({"detail": "x", "pad": ")" + std::string(4100, ' ') + "\"}";
  struct Case {
    int status;
    std::string body;
    BookingSendResult result;
  };
  // A reason is kept, trimmed, if it is a string of at most 300 characters in a body that is not
  // too large: big holds a short reason but is over 4'100 bytes long. Losing the reason does not
  // change the kind, which stays refused.
  const Case cases[] = {
      {200, "", {SendKind::ok, std::nullopt}},
      {204, "", {SendKind::ok, std::nullopt}},
      {409, R"({"detail": "  It already started. \n"})", {SendKind::refused, "It already started."}},
      {409, R"({"detail": ")" + std::string(300, 'r') + "\"}", {SendKind::refused, std::string(300, 'r')}},
      {409, long301, {SendKind::refused, std::nullopt}},
      {409, R"({"detail": 3})", {SendKind::refused, std::nullopt}},
      {409, R"({})", {SendKind::refused, std::nullopt}},
      {409, "not json", {SendKind::refused, std::nullopt}},
      {409, big, {SendKind::refused, std::nullopt}},
      {401, "", {SendKind::gone, std::nullopt}},
      {404, "", {SendKind::gone, std::nullopt}},
      {410, "", {SendKind::gone, std::nullopt}},
      {302, "", {SendKind::retry, std::nullopt}},
      {408, "", {SendKind::retry, std::nullopt}},
      {429, "", {SendKind::retry, std::nullopt}},
      {500, "", {SendKind::retry, std::nullopt}},
      {503, "", {SendKind::retry, std::nullopt}},
  };
  // Among the 4xx codes, 408 and 429 may pass with time and are retried, while 401, 404 and 410
  // are taken as final.
  for (const auto& c : cases) EXPECT_EQ(BookingClient::result(c.status, c.body), c.result) << c.status << c.body;
}

// The closures from deps() capture this, and notifier is built in place, so what its constructor
// reads through them has to be declared above it. feedReply may stand below because it is read
// when a request arrives.
struct BookingFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  FakeTransport transport{executor};
  platform::MemoryUserDefaults defaults;
  std::vector<std::string> events, logs;
  std::vector<platform::NotificationRequest> shown;
  NotificationAuthorization status = NotificationAuthorization::authorized;
  bool locked = false, refuseAll = false;
  int desk = 0;

  BookingNotifier::Deps deps() {
    BookingNotifier::Deps d;
    d.defaults = &defaults;
    d.client = BookingClient::live(LocalService{"http://127.0.0.1:47893", &transport, {}});
    d.add = [this](platform::NotificationRequest r) -> Task<std::optional<std::string>> {
      // A refusal returns before anything is recorded, so events lists accepted banners. Posting
      // under an identifier already shown replaces that banner.
      if (refuseAll) co_return std::string("no");
      events.push_back("add " + r.identifier);
      std::erase_if(shown, [&](const auto& s) { return s.identifier == r.identifier; });
      shown.push_back(r);
      co_return std::nullopt;
    };
    d.delivered = [this]() -> Task<std::vector<BookingDelivered>> {
      std::vector<BookingDelivered> out;
      for (const auto& r : shown)
        out.push_back({r.identifier, std::get<std::string>(r.userInfo.at("booking_id")),
                       std::get<std::string>(r.userInfo.at("booking_kind"))});
      co_return out;
    };
    d.remove = [this](std::vector<std::string> ids) -> Task<void> {
      for (const auto& id : ids) {
        events.push_back("remove " + id);
        std::erase_if(shown, [&](const auto& s) { return s.identifier == id; });
      }
      co_return;
    };
    d.authorization = [this]() -> Task<NotificationAuthorization> { co_return status; };
    d.requestAuthorization = [this]() -> Task<void> {
      events.push_back("request");
      status = NotificationAuthorization::authorized;
      co_return;
    };
    d.openDesk = [this] { ++desk; };
    d.screenLocked = [this] { return locked; };
    d.sleep = monotonicSleep(clock);
    d.log = [this](std::string line) { logs.push_back(line); };
    return d;
  }
  std::unique_ptr<BookingNotifier> notifier = std::make_unique<BookingNotifier>(executor, deps());
  // What the feed answers now (replies queued per path repeat their last one).
  FakeTransport::Reply feedReply = FakeTransport::json(200, "{}");
  void SetUp() override {
    FakeTransport::Reply current;
    current.compute = [this](const platform::HttpRequest&) { return feedReply; };
    transport.reply("/notifications/bookings", current);
  }

  void look() {
    auto h = spawn(executor, notifier->poll());
    executor.runUntilIdle();
    h.result();
  }
  std::vector<std::string> reportsSent() {
    std::vector<std::string> out;
    // The feed's own path does not start with /bookings/, but an undo would be counted here.
    // Requests pile up in the transport, so the number grows over a whole test.
    for (const auto& r : transport.requests())
      if (r.path.starts_with("/bookings/")) out.push_back(r.path + " " + r.request.body);
    return out;
  }
};

TEST_F(BookingFixture, PollPostsRemembersWithdrawsAndReports) {
  shown.push_back(BookingPolicy::content({"old", "booked", "Old", "", false}));
  feedReply = (FakeTransport::json(200, R"({"items": [{"id": "a:b", "title": "Lunch", "undo": true},
                                                         {"id": "q", "title": "  "}], "live": ["a:b"]})"));
  look();
  // q has a blank title, so it is reported without a banner and not remembered. The colon of a:b
  // is escaped in the report's path but kept in the banner's identifier.
  EXPECT_EQ(events, (std::vector<std::string>{"add vorn-booking-booked-a:b", "remove vorn-booking-booked-old"}));
  EXPECT_EQ(reportsSent(), (std::vector<std::string>{R"(/bookings/q/shown {"kind":"booked"})",
                                                     R"(/bookings/a%3Ab/shown {"kind":"booked"})"}));
  EXPECT_EQ(logs, std::vector<std::string>{"bookings, 1 to tell, 1 taken down"});
  EXPECT_EQ(notifier->posted(), std::vector<std::string>{"a:b|booked"});
  EXPECT_EQ(transport.requests("/notifications/bookings")[0].request.idleTimeout, std::chrono::seconds(20));

  // A new notifier reads the record back: the notice is only reported again.
  notifier = std::make_unique<BookingNotifier>(executor, deps());
  events.clear();
  logs.clear();
  look();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(logs.empty());
  // Two reports for each look: q once more, because it is not remembered, and a:b, whose
  // remembered key keeps it from being posted again.
  EXPECT_EQ(reportsSent().size(), 4u);
}

TEST_F(BookingFixture, PermissionDeniedRefusedAndNoFeed) {
  feedReply = (FakeTransport::json(201, "{}"));
  look();
  EXPECT_TRUE(transport.requests().size() == 1 && events.empty());

  feedReply = (FakeTransport::json(200, R"({"items": [{"id": "a", "title": "T"}]})"));
  status = NotificationAuthorization::denied;
  look();
  EXPECT_TRUE(events.empty());
  // With permission denied the notice is reported but not remembered, so it can still be posted
  // once permission is there.
  EXPECT_EQ(reportsSent().size(), 1u);
  EXPECT_TRUE(notifier->posted().empty());

  status = NotificationAuthorization::authorized;
  refuseAll = true;
  look();
  ASSERT_EQ(logs.size(), 3u);
  EXPECT_EQ(logs[1], "the desktop refused a booking banner; the next look tries again");
  EXPECT_EQ(logs[2], "bookings, 1 to tell, 0 taken down");
  // Still 1: a banner the desktop refused is neither reported nor remembered, which lets the next
  // look try it again.
  EXPECT_EQ(reportsSent().size(), 1u);

  // Not determined: asked once per process; the same look posts on a grant.
  refuseAll = false;
  status = NotificationAuthorization::notDetermined;
  look();
  EXPECT_EQ(events, (std::vector<std::string>{"request", "add vorn-booking-booked-a"}));
  status = NotificationAuthorization::notDetermined;
  feedReply = (FakeTransport::json(200, R"({"items": [{"id": "c", "title": "T"}]})"));
  look();
  EXPECT_EQ(std::count(events.begin(), events.end(), "request"), 1);
}

TEST_F(BookingFixture, RememberedKeysAreBounded) {
  std::string items;
  // 201 keys meet a bound of 200, so k0, the oldest, falls out of both the list in memory and the
  // stored one.
  for (int i = 0; i < 201; ++i) items += std::string(i ? "," : "") + R"({"id": "k)" + std::to_string(i) + R"(", "title": "T"})";
  feedReply = (FakeTransport::json(200, R"({"items": [)" + items + "]}"));
  look();
  ASSERT_EQ(notifier->posted().size(), 200u);
  EXPECT_EQ(notifier->posted().front(), "k1|booked");
  auto stored = defaults.value(BookingNotifier::key);
  ASSERT_TRUE(stored);
  EXPECT_EQ(std::get<platform::DefaultsArray>(stored->storage()).size(), 200u);
}

TEST_F(BookingFixture, UndoRetriesAndFollowsUp) {
  shown.push_back(BookingPolicy::content({"b1", "booked", "Lunch", "", true}));
  transport.reply("/bookings/b1/undo", FakeTransport::json(503, ""));
  transport.reply("/bookings/b1/undo", FakeTransport::json(503, ""));
  transport.reply("/bookings/b1/undo", FakeTransport::json(200, ""));
  auto ok = spawn(executor, notifier->undo("b1"));
  executor.runUntilIdle();
  // The banner goes before the backend has answered, so the same undo cannot be pressed again
  // while retries run. After the final success no second banner follows.
  EXPECT_EQ(events, std::vector<std::string>{"remove vorn-booking-booked-b1"});
  clock.advance(5s);
  EXPECT_EQ(ok.result().kind, SendKind::ok);
  EXPECT_EQ(transport.count("/bookings/b1/undo"), 3u);
  EXPECT_EQ(events.size(), 1u);

  transport.reply("/bookings/b2/undo", FakeTransport::failure(platform::TransportError::Kind::cannotConnect));
  // The one queued failure repeats. The first request goes out at once and ten retries follow, 11
  // in all, with waits that add up to 190 s, so the task still runs at 189 s. The result stays
  // retry, and a banner tells the user to remove the booking by hand.
  auto never = spawn(executor, notifier->undo("b2"));
  clock.advance(189s);
  EXPECT_FALSE(never.isDone());
  clock.advance(1s);
  EXPECT_EQ(never.result().kind, SendKind::retry);
  EXPECT_EQ(transport.count("/bookings/b2/undo"), 11u);
  EXPECT_EQ(logs.back(), "an Undo could not reach the backend after 10 retries");
  EXPECT_EQ(shown.back().identifier, "vorn-booking-refused-b2");
  EXPECT_EQ(shown.back().body, "Vorn couldn't reach its service. Remove it in Google Calendar if you want it gone.");
  EXPECT_EQ(shown.back().title, "Couldn't remove the meeting");

  struct Case {
    FakeTransport::Reply reply;
    std::string text;
  };
  const Case cases[] = {
      {FakeTransport::json(409, R"({"detail": " Too late. "})"), "Too late."},
      {FakeTransport::json(409, ""), "Vorn couldn't take it off your calendar. Remove it in Google Calendar."},
      {FakeTransport::json(404, ""), "Vorn no longer has that booking. Check your calendar."},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A new id for each case keeps the queued replies apart. 409 and 404 are final answers, hence
    // one request each; a refusal without a reason gets a fallback text.
    const std::string id = std::string("c") + std::to_string(n++);
    std::string path = "/bookings/";
    path += id;
    path += "/undo";
    transport.reply(path, c.reply);
    auto h = spawn(executor, notifier->undo(id));
    executor.runUntilIdle();
    h.result();
    EXPECT_EQ(shown.back().body, c.text);
    EXPECT_EQ(transport.count(path), 1u);
  }

  // A click opens the panel.
  notifier->handle({BookingRoute::Kind::open, {}});
  EXPECT_EQ(desk, 1);
}

TEST_F(BookingFixture, AnUndoPressedWhileLockedRunsOnceTheScreenIsUnlocked) {
  transport.reply("/bookings/b9/undo", FakeTransport::json(200, ""));
  transport.reply("/bookings/b8/undo", FakeTransport::json(404, ""));
  locked = true;
  // While the screen is locked a press is held and no request leaves, so the calendar does not
  // change from a locked screen.
  notifier->handle({BookingRoute::Kind::undo, "b9"});
  notifier->handle({BookingRoute::Kind::undo, "b9"});  // pressed twice: one undo
  notifier->handle({BookingRoute::Kind::undo, "b8"});
  executor.runUntilIdle();
  EXPECT_EQ(transport.count("/bookings/b9/undo"), 0u);
  notifier->screenUnlocked();  // a stray unlock while still locked changes nothing
  executor.runUntilIdle();
  EXPECT_EQ(transport.count("/bookings/b9/undo"), 0u);
  locked = false;
  notifier->screenUnlocked();
  executor.runUntilIdle();
  EXPECT_EQ(transport.count("/bookings/b9/undo"), 1u);
  EXPECT_EQ(transport.count("/bookings/b8/undo"), 1u);
  // The booking that is gone by now is told, not dropped.
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().identifier, "vorn-booking-refused-b8");
  EXPECT_EQ(shown.back().body, "Vorn no longer has that booking. Check your calendar.");
  // Held undos are dropped from the list once they are carried out; if they stayed, each unlock
  // would send them again.
  notifier->screenUnlocked();
  executor.runUntilIdle();
  EXPECT_EQ(transport.count("/bookings/b9/undo"), 1u) << "carried out once";
}

}  // namespace
}  // namespace vorn::services::notifications
