/*
 * Fills a real proposal book with hand-written cards and puts the view model on top, so tests read
 * cards through the same path as the app. The constructor first sets the book's two lookup hooks,
 * then adopts the proposals, and last edits the stored cards for states a proposal alone doesn't
 * carry. Times are offsets from the kit's clock, so a card's age and expiry don't depend on when
 * the test runs. Cards are addressed by id throughout, and tests rely on those ids.
 */
#pragma once
// Sample proposal cards for the QML tests: a book over a client that reaches nothing, on the
// kit's manual executor and clock, holding one card of each state the card page shows.

#include <QVariantMap>

#include <chrono>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "api/epoch_milliseconds.h"
#include "client/unreachable_client.h"
#include "platform/user_defaults.h"
#include "state/proposals/proposal_book.h"
#include "state/root/desk_store.h"
#include "ui/design/components_test_kit.h"
#include "ui/proposals/proposals_view_model.h"

namespace vorn::ui::testing {

// Each member refers to ones declared before it, so the order must stay: kit, client and defaults,
// then desk, book and view model. QML gets pointers into this object, so it must outlive any card
// made from it.
struct ProposalSamples {
  using Object = api::JSONValue::Object;
  using Array = api::JSONValue::Array;

  ComponentsTestKit components;
  client::UnreachableClient client;
  platform::MemoryUserDefaults defaults;
  state::DeskStore desk{client, defaults, components.kit.executor, components.kit.clock};
  state::ProposalBook book{client, desk, components.kit.executor, components.kit.clock, design::Calendar("UTC"), 2.0};
  ProposalsViewModel proposals{book, nullptr, components.kit.executor, components.kit.clock};

  // The cards of the page, in order.
  static std::vector<std::string> pageIDs() {
    // Seven of the eight adopted cards. "followup" is missing because it exists only as the target
    // of the link from "verified".
    return {"reply", "review", "meeting", "patch", "unsure", "verified", "evidence"};
  }

  ProposalSamples() {
    // Read once, so all cards share one base time and offsets between them are exact.
    const auto now = components.kit.clock.wallNow();
    const auto at = [now](std::chrono::minutes later) { return epochMilliseconds(now + later); };
    // Formats a time as UTC text for payloads, while at() gives epoch milliseconds for the
    // proposal's own fields. The Z is literal, which is right only because gmtime_r breaks the
    // time down in UTC. The text takes 20 characters plus the terminator, within the 32 of the
    // buffer.
    const auto iso = [now](std::chrono::minutes later) {
      const std::time_t t = std::chrono::system_clock::to_time_t(now + later);
      std::tm parts{};
      gmtime_r(&t, &parts);
      char text[32];
      std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
      return std::string(text);
    };
    const auto make = [&](std::string id, std::string action, std::string status, std::string title, std::string why,
                          std::map<std::string, api::JSONValue> payload) {
      // Every card was created 5 minutes ago and expires in 120, so none has expired at the
      // clock's starting time.
      return sample(std::move(id), std::move(action), std::move(status), std::move(title), std::move(why),
                    std::move(payload), at(std::chrono::minutes(-5)), at(std::chrono::minutes(120)));
    };
    // Gives the sender label "Work" to the three WhatsApp cards, "reply", "followup" and
    // "evidence", and nothing to the others.
    book.fromNumber = [](const api::AssistantProposal& p) {
      return p.action == "whatsapp" ? std::optional<std::string>("Work") : std::nullopt;
    };
    // Depends on the target being set, which is so only for "meeting"; the other calendar cards
    // get no place.
    book.targetPlace = [](const api::AssistantProposal& p) {
      return p.target ? std::optional<state::TargetPlace>(state::TargetPlace{"Work calendar \u00B7 ana@work.example", "#6FA8F5"})
                      : std::nullopt;
    };

    book.adopt(make("reply", "whatsapp", "proposed", "Reply to Marta about the print proofs",
                    "Marta asked twice whether the proofs are ready.",
                    {{"text", "Hi Marta, the proofs are ready. I'll bring them on Thursday morning, is 10 ok for you?"}}));
    book.adopt(make("review", "review", "review", "Cover Friday's stand-up?", "",
                    {{"request", "Could you run the stand-up on Friday? I'm out until noon."},
                     {"question", "Jonas asked you to run Friday's stand-up. Shall Vorn say yes?"}}));
    // Kept in a variable because the target has to be added before the book adopts it. The start
    // is 3 * 24 * 60 = 4320 minutes ahead, exactly three days, and the end is 30 minutes later.
    auto meeting = make("meeting", "calendar", "proposed", "Coffee with Ana Duarte", "You agreed on Thursday in your chat.",
                        {{"agreed_meeting", Object{{"recipient", "Ana"}, {"needs_email", true}}},
                         {"fields", Object{{"start", Object{{"dateTime", iso(std::chrono::minutes(3 * 24 * 60))}}},
                                           {"end", Object{{"dateTime", iso(std::chrono::minutes(3 * 24 * 60 + 30))}}}}}});
    api::CalendarTarget target;
    target.accountId = "work";
    target.calendarId = "primary";
    meeting.target = target;
    book.adopt(meeting);
    // The two free times differ in shape on purpose of coverage: the first has a start and an end,
    // the second, three days and one hour ahead, only a start.
    book.adopt(make("patch", "calendar", "proposed", "Move the design review", "Prepared from your request.",
                    {{"operation", "patch"},
                     {"fields", Object{{"start", Object{{"dateTime", iso(std::chrono::minutes(2 * 24 * 60))}}},
                                       {"end", Object{{"dateTime", iso(std::chrono::minutes(2 * 24 * 60 + 30))}}}}},
                     {"scope", "occurrence"},
                     {"recurrence", true},
                     {"provider_link", "https://calendar.google.com/calendar/event?eid=ZGVzaWdu"},
                     {"availability", Object{{"question", "Both of you are free at:"},
                                             {"options", Array{Object{{"start", iso(std::chrono::minutes(2 * 24 * 60))},
                                                                      {"end", iso(std::chrono::minutes(2 * 24 * 60 + 30))}},
                                                               Object{{"start", iso(std::chrono::minutes(3 * 24 * 60 + 60))}}}}}}}));
    // Starts 26 hours ahead and has no end, so the card has to cope with an open-ended time.
    book.adopt(make("unsure", "calendar", "uncertain", "Book lunch with Jonas", "",
                    {{"operation", "create"}, {"fields", Object{{"start", Object{{"dateTime", iso(std::chrono::minutes(26 * 60))}}}}}}));
    auto verified = make("verified", "calendar", "verified", "Book the kickoff with Northwind", "",
                         {{"operation", "create"},
                          {"fields", Object{{"start", Object{{"dateTime", iso(std::chrono::minutes(24 * 60))}}},
                                            {"attendees", Array{Object{{"email", "lea@northwind.example"}}}}}}});
    // One minute ago falls after the creation time of five minutes ago, so the card's history
    // stays in order.
    verified.confirmedAt = at(std::chrono::minutes(-1));
    book.adopt(verified);
    book.adopt(make("followup", "whatsapp", "proposed", "Tell Lea the kickoff is booked", "", {{"text", "Booked!"}}));
    book.adopt(make("evidence", "whatsapp", "proposed", "Thank Jonas for the draft", "He sent the draft last night.",
                    {{"text", "Thanks Jonas, reading it now."}}));

    // Maps the id of the finished card to the id of the card that follows it; both were adopted
    // above.
    book.followups = state::ProposalBook::Links{{"verified", "followup"}};
    // These fields belong to the book's card, not to the proposal, so they can be set only once
    // the cards exist. All edits go through a single modify call.
    book.cards.modify([](state::ProposalBook::Cards& cards) {
      // A half-typed address, so the meeting card shows its field with text that isn't yet a full
      // address.
      cards.at("meeting").guestEmail = "ana@";
      cards.at("unsure").unsure = true;
      auto& evidence = cards.at("evidence");
      // One message from the other person and one from the user, so both sides of a chat are
      // drawn.
      evidence.evidence = state::ProposalBook::Evidence::shown(
          {item("e1", false, "Sent you the draft, have a look when you can"), item("e2", true, "Will do tomorrow morning")});
      evidence.note = "Jonas prefers voice notes over long texts.";
      evidence.noteSaved = true;
    });
  }

  // Two strings of the same type sit side by side throughout this list, so a swapped title and
  // reason would still compile. Keep the order of id, action, status, title, why.
  [[gnu::noinline]] static api::AssistantProposal sample(std::string id, std::string action, std::string status,
                                                        std::string title, std::string why,
                                                        std::map<std::string, api::JSONValue> payload,
                                                        std::int64_t createdAt, std::int64_t expiresAt) {
    // The three values shared by all samples are built on the first call and copied into each
    // proposal afterwards.
    static const std::string account = "work";
    static const std::string thread = "chat";
    static const std::string hash = "h";
    api::AssistantProposal p;
    p.id = std::move(id);
    p.action = std::move(action);
    p.status = std::move(status);
    p.title = std::move(title);
    p.why = std::move(why);
    p.accountId = account;
    p.threadId = thread;
    p.stateHash = hash;
    p.createdAt = createdAt;
    // Equal to createdAt, so a sample counts as never changed since it was made.
    p.updatedAt = createdAt;
    p.expiresAt = expiresAt;
    p.payload = std::move(payload);
    return p;
  }

  static api::AssistantEvidenceItem item(std::string id, bool mine, std::string text) {
    api::AssistantEvidenceItem e;
    e.id = std::move(id);
    e.isFromUser = mine;
    e.text = std::move(text);
    return e;
  }

  // The initial properties of one card delegate, from the role table.
  QVariantMap cardProperties(const std::string& id) {
    // Set before the lookup, so even an unknown id yields a map with the view model in it.
    QVariantMap properties{{QStringLiteral("proposals"), QVariant::fromValue(&proposals)}};
    const auto look = proposals.look(id);
    // An id the view model can't find returns early, without any role values.
    if (!look) return properties;
    // Taking names and values from the role table means a new role reaches the card without a
    // change here. insert replaces an existing key, so a role named "proposals" would displace the
    // pointer set above.
    for (const auto& role : ProposalsViewModel::roles()) properties.insert(QString::fromUtf8(role.name), role.value(*look));
    return properties;
  }
};

}  // namespace vorn::ui::testing
