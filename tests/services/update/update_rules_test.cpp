/*
 * Checks the update rules as plain functions of their input, with no network and no real clock.
 * Feed values go through the JSON decoder first, so absent keys and wrong types reach the rules as
 * they would from a decoded body. The rules that depend on time take an Instant as an argument, so
 * the tests move time by adding to a fixed start. Most tests are tables whose rows sit on either
 * side of a limit, and the failing row is printed with the expectation.
 */
#include <gtest/gtest.h>

#include "api/coder.h"
#include "services/update/update_checker.h"
#include "services/update/update_rules.h"

namespace vorn::services::update {
namespace {

using namespace std::chrono_literals;

api::JSONValue json(std::string_view text) { return api::decode<api::JSONValue>(text); }

TEST(UpdateRulesTest, VersionOrder) {
  struct Case {
    const char* a;
    const char* b;
    bool newer;
  };
  // Parts are compared as numbers from the left, so 10 beats 9, and a missing part counts as 0,
  // which makes "2" and "2.0.0" equal. A part that is no number also counts as 0: "1.2.3-beta"
  // reads as 1.2.0. Empty parts are dropped, not zeroed: "1..2" is 1.2 and so newer than 1.1,
  // where 1.0.2 would not be.
  const Case cases[] = {
      {"1.10", "1.9", true},      {"1.9", "1.10", false},    {"2", "2.0.0", false},  {"2.0.0", "2", false},
      {"1.2.3-beta", "1.2.0", false}, {"1.2.1", "1.2.0", true}, {"1..2", "1.1", true}, {"1.2", "1..2", false},
      {"1. 3", "1.0", false},     {"-1", "0", false},        {"+2", "1", true},      {"", "0", false},
      {"3.0", "2.99.99", true},
  };
  for (const auto& c : cases) EXPECT_EQ(UpdateRules::isNewer(c.a, c.b), c.newer) << c.a << " vs " << c.b;
}

TEST(UpdateRulesTest, SystemMinimumIsTheCLibrary) {
  struct Case {
    const char* minimum;
    const char* running;
    bool met;
  };
  // The same reading of versions applies here: "x" counts as 0 and is met, while "2.36.1" asks for
  // more than "2.36", which stands for 2.36.0.
  const Case cases[] = {
      {"", "2.36", true},     {"0", "2.36", true},     {"0.0", "2.36", true}, {"2.36", "2.36", true},
      {"2.31", "2.36", true}, {"2.37", "2.36", false}, {"3", "2.36", false},  {"2.36.1", "2.36", false},
      {"2.35.9.9", "2.36", true}, {"x", "2.36", true},
  };
  for (const auto& c : cases) EXPECT_EQ(UpdateRules::osMeets(c.minimum, c.running), c.met) << c.minimum;
  EXPECT_TRUE(UpdateRules::osMeets(UpdateRules::runningGlibc(), UpdateRules::runningGlibc()));
  // A running version that came back empty or unreadable would count as 0 and make 2.0 newer, so
  // this also proves that a real number was read.
  EXPECT_FALSE(UpdateRules::isNewer("2.0", UpdateRules::runningGlibc()));
}

TEST(UpdateRulesTest, IntervalAndUrgencyFromTheFeed) {
  const api::JSONValue feed = json(
      R"({"a": 60, "b": 1000000, "c": "7200", "d": true, "e": 0, "f": -5, "g": null, "h": 7200.5,
          "u1": " URGENT\n", "u2": "soon", "u3": 1})");
  // Numbers above zero are held between one hour and one day: 60 becomes 3600 and 1000000 becomes
  // 86400.
  EXPECT_EQ(UpdateSchedule::checkInterval(feed.find("a")), 3600);
  EXPECT_EQ(UpdateSchedule::checkInterval(feed.find("b")), 86400);
  // Zero and negative numbers fall back to six hours instead of being raised to the one hour
  // minimum, and neither the text "7200" nor true is converted to a number.
  for (const char* key : {"c", "d", "e", "f", "g", "missing"})
    EXPECT_EQ(UpdateSchedule::checkInterval(feed.find(key)), 21600) << key;
  EXPECT_EQ(UpdateSchedule::checkInterval(feed.find("h")), 7200.5);
  EXPECT_EQ(UpdateUrgencies::parse(feed.find("u1")), UpdateUrgency::urgent);
  for (const char* key : {"u2", "u3", "missing"}) EXPECT_EQ(UpdateUrgencies::parse(feed.find(key)), UpdateUrgency::normal);
}

TEST(UpdateRulesTest, FeedAddressFromTheProxyBase) {
  struct Case {
    const char* base;
    std::optional<std::string> url;
  };
  // A final "v1" is replaced by "version", but a base that ends in a slash keeps its whole path
  // and has "version" appended. The scheme must be https in either case of letters, and it is kept
  // as written.
  const Case cases[] = {
      {"https://proxy.example/v1", "https://proxy.example/version?arch=x86_64"},
      {"https://proxy.example/api/v1", "https://proxy.example/api/version?arch=x86_64"},
      {"https://proxy.example/v1/", "https://proxy.example/v1/version?arch=x86_64"},
      {"https://proxy.example", "https://proxy.example/version?arch=x86_64"},
      {"https://proxy.example:8443/x/", "https://proxy.example:8443/x/version?arch=x86_64"},
      {"HTTPS://proxy.example/v1", "HTTPS://proxy.example/version?arch=x86_64"},
      {"http://proxy.example/v1", std::nullopt},
      {"ftp://proxy.example/v1", std::nullopt},
      {"https://:8443/v1", std::nullopt},
      {"", std::nullopt},
      {"https://proxy example/v1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(UpdateRules::feedURL(c.base, "x86_64"), c.url) << c.base;
  EXPECT_EQ(UpdateRules::feedURL("https://p.example/v1", "arm64"), "https://p.example/version?arch=arm64");
}

TEST(UpdateRulesTest, FailureTextsAreCutAbove60Characters) {
  const std::string sixty(60, 'x');
  EXPECT_EQ(UpdateRules::shownFailure(sixty), sixty);
  // One character over the limit swaps the whole text for a fixed sentence; no shortened part of
  // it is shown.
  EXPECT_EQ(UpdateRules::shownFailure(sixty + "y"), "update failed, see the system log");
  // Characters, not bytes: "≤" is one.
  const std::string wide = std::string(59, 'x') + "\u2264";
  // In UTF-8 this text is 62 bytes long but has 60 characters, so a limit on bytes would reject
  // it.
  EXPECT_EQ(UpdateRules::shownFailure(wide), wide);
}

TEST(UpdateRulesTest, BuildNumbers) {
  EXPECT_EQ(UpdateChecker::buildNumber("212"), 212);
  EXPECT_EQ(UpdateChecker::buildNumber("+7"), 7);
  EXPECT_EQ(UpdateChecker::buildNumber("-3"), -3);
  // The whole text must be a number. Unreadable text gives 0, so callers cannot tell it from a
  // build numbered 0.
  for (const char* bad : {"", "12a", " 12", "1.2", "+"}) EXPECT_EQ(UpdateChecker::buildNumber(bad), 0) << bad;
}

TEST(UpdateRulesTest, BudgetRefillsUpToTwo) {
  const Instant t0 = Instant() + std::chrono::hours(1000);
  UpdateCheckBudget budget{1, t0};
  EXPECT_TRUE(budget.spend(t0, 3600));
  EXPECT_FALSE(budget.spend(t0, 3600));
  EXPECT_FALSE(budget.canSpend(t0 + 1800s, 3600));
  EXPECT_FALSE(budget.spend(t0 + 1800s, 3600));
  // The refused spend still books the refill: 1800 s of a 3600 s interval adds half a token. The
  // next half hour brings it to one.
  EXPECT_DOUBLE_EQ(budget.tokens, 0.5);
  EXPECT_TRUE(budget.canSpend(t0 + 3600s, 3600));
  EXPECT_DOUBLE_EQ(budget.tokens, 0.5);  // canSpend changes nothing
  EXPECT_TRUE(budget.spend(t0 + 3600s, 3600));
  // A week later it holds two, never more.
  const Instant week = t0 + std::chrono::hours(24 * 7);
  EXPECT_TRUE(budget.spend(week, 3600));
  EXPECT_TRUE(budget.spend(week, 3600));
  EXPECT_FALSE(budget.spend(week, 3600));
  // A clock that went back refills nothing.
  UpdateCheckBudget back{0, t0};
  EXPECT_FALSE(back.spend(t0 - std::chrono::hours(10), 3600));
  // Had updatedAt moved back ten hours, the return to t0 would refill those hours a second time.
  EXPECT_EQ(back.updatedAt, t0);
}

TEST(UpdateRulesTest, EventDebounce) {
  const Instant t0 = Instant() + std::chrono::hours(1000);
  UpdateEventDebounce d;
  EXPECT_TRUE(d.eventArrived(t0));
  EXPECT_FALSE(d.eventArrived(t0 + 59s));
  // The refused event leaves pendingSince alone, so the 60 s run from the first event and a steady
  // stream cannot postpone the next one forever.
  EXPECT_EQ(d.pendingSince, t0);
  EXPECT_TRUE(d.eventArrived(t0 + 60s));
  EXPECT_TRUE(d.eventArrived(t0 - 5s));  // before pendingSince
  EXPECT_EQ(d.pendingSince, t0 - 5s);
}

TEST(UpdateRulesTest, RelayParsing) {
  const Instant now = Instant() + std::chrono::milliseconds(1'800'000'000'000);
  const auto parse = [&](std::string_view body) { return UpdateRelay::parse(json(body), "x86_64", now); };
  auto relay = parse(R"({"release": {"latest_version": {"x86_64": "2.1.0", "arm64": "9"}, "urgency": {"x86_64": "Urgent"},
                         "seen_at": 1700000000000}})");
  ASSERT_TRUE(relay);
  EXPECT_EQ(relay->latest, "2.1.0");
  EXPECT_EQ(relay->urgency, UpdateUrgency::urgent);
  EXPECT_EQ(relay->seenAt, Instant() + std::chrono::milliseconds(1'700'000'000'000));
  // A sighting in the future is now; 0, negative, text and booleans are the distant past.
  EXPECT_EQ(parse(R"({"release": {"latest_version": {"x86_64": "2"}, "seen_at": 1800003600000}})")->seenAt, now);
  // A bad sighting time does not reject the relay; it only makes the sighting as old as possible.
  for (const char* seen : {"0", "-5", "\"1700000000000\"", "true"}) {
    auto r = parse(std::string(R"({"release": {"latest_version": {"x86_64": "2"}, "seen_at": )") + seen + "}}");
    ASSERT_TRUE(r) << seen;
    EXPECT_EQ(r->seenAt, UpdateRelay::distantPast()) << seen;
    EXPECT_EQ(r->urgency, UpdateUrgency::normal);
  }
  // The version is kept with its spaces, and an urgency that is not an object does not spoil the
  // rest.
  EXPECT_EQ(parse(R"({"release": {"latest_version": {"x86_64": " 2 "}, "urgency": "urgent"}})")->latest, " 2 ");
  EXPECT_TRUE(parse(R"({"release": {"latest_version": {"x86_64": ")" + std::string(32, '1') + R"("}}})"));
  // Without a usable version for this architecture there is no relay at all: 33 characters is one
  // too many, and neither an empty text, a number nor another architecture's entry will do.
  for (std::string bad : {std::string(R"({"release": {"latest_version": {"x86_64": ")") + std::string(33, '1') + "\"}}}",
                          std::string(R"({"release": {"latest_version": {"x86_64": ""}}})"),
                          std::string(R"({"release": {"latest_version": {"arm64": "2"}}})"),
                          std::string(R"({"release": {"latest_version": {"x86_64": 2}}})"),
                          std::string(R"({"release": {"latest_version": "2"}})"), std::string(R"({"release": []})"),
                          std::string(R"({"version": "1"})")})
    EXPECT_FALSE(parse(bad)) << bad;
}

}  // namespace
}  // namespace vorn::services::update
