// The places where a record or enum departs from the common rules, or where two types meet.

#include <gtest/gtest.h>

#include <string>

#include "api/coder.h"
#include "api/wire/types.h"

namespace vorn::api {
namespace {

// Comparing parsed values instead of text keeps spacing out of a check.
JSONValue parsed(std::string_view text) { return decode<JSONValue>(text); }

// The text of a string member, or nothing.
std::optional<std::string> stringMember(std::string_view json, std::string_view key) {
  const JSONValue value = parsed(json);
  const JSONValue* member = value.find(key);
  const std::string* text = member != nullptr ? member->asString() : nullptr;
  if (text == nullptr) return std::nullopt;
  // The pointers lead into the local value, so the text is copied out before that value is
  // destroyed.
  return *text;
}

constexpr std::string_view kTiming = R"({"age_days":2,"state":"fresh"})";

// The extra text lands between updated_at and the closing brace, so it must be empty or start with
// a comma. The status and the action kind are strings that the first test below expects to survive
// reading as they are.
std::string loopRowJson(std::string_view extra) {
  return std::string(R"({"allowed_actions":[{"kind":"snooze","label":"Later"}],"basis_ts":1,"beneficiary":"owner",)"
                     R"("close_condition":"explicit_or_receipt","confidence":1,"created_at":2,)"
                     R"("evidence_integrity":"verified","id":"loop-1","intent":"commitment","lifecycle_state":"open",)"
                     R"("priority":0,"source":"whatsapp","status":"snoozed_forever","thread_id":"t","timing":)") +
         std::string(kTiming) + R"(,"title":"Send the deck","updated_at":3)" + std::string(extra) + "}";
}

// The two row types share most of their keys, but CommitmentRow requires more. The short row
// therefore fails as a CommitmentRow, while the long one reads as either. The rest checks that
// converting between the types loses no shared field.
TEST(WireLoops, RowWithoutTheFullRowKeysIsALoopRowOnly) {
  const std::string row = loopRowJson("");
  EXPECT_THROW(decode<CommitmentRow>(row), DecodingError);
  const LoopRow loop = decode<LoopRow>(row);
  // The JSON holds the integer 1, which a floating-point field accepts; the opposite, a fraction
  // in an integer field, fails in the next test.
  EXPECT_EQ(loop.confidence, 1.0);
  EXPECT_EQ(loop.status, "snoozed_forever");
  EXPECT_EQ(loop.allowedActions.at(0).kind.rawValue(), "snooze");
  // A kind outside the known cases does not fail the row: it is marked unknown and keeps its raw
  // text.
  EXPECT_TRUE(loop.allowedActions.at(0).kind.isUnknown());

  const std::string full = loopRowJson(
      R"(,"evidence":[],"receipts":[],"transitions":[],"what_closes_it":"","owner":"them",)"
      R"("closure":{"actor":"user","can_reopen":true,"created_at":4,"evidence":[],"reason":"You marked it done."})");
  const CommitmentRow commitment = decode<CommitmentRow>(full);
  EXPECT_EQ(commitment.whatClosesIt, "");
  EXPECT_EQ(decode<LoopRow>(full), makeLoopRow(commitment)) << "the shared fields, copied; extra keys ignored";
  EXPECT_EQ(parsed(encode(makeLoopRow(commitment))), parsed(encode(decode<LoopRow>(full))));
  // Widening starts from a row that never had the extra keys, so closure has nothing to be filled
  // from and must stay empty rather than hold a made-up value.
  const CommitmentRow widened = makeCommitmentRow(loop);
  EXPECT_EQ(makeLoopRow(widened), loop) << "every shared field carried back";
  EXPECT_FALSE(widened.closure.has_value()) << "commitment-only fields stay empty";
}

TEST(WireLoops, FractionInAnIntFailsTheRowWithItsPath) {
  try {
    (void)decode<LoopRow>(loopRowJson(R"(,"sub_items":[{"done":false,"id":"p","title":"x","created_at":1.5}])"));
    FAIL() << "a fraction is not an Int";
  } catch (const DecodingError& error) {
    // The path runs from the outermost key inwards, with the array index written as text:
    // sub_items, then element "0", then created_at. One bad nested number rejects the whole row.
    EXPECT_EQ(error.path(), (std::vector<std::string>{"sub_items", "0", "created_at"}));
  }
}

// Identity follows the id, while equality compares the other fields too. Changing the title from
// "Book" to "Pay" keeps the part the same item but makes it a different value, so a list can tell
// an update from a new entry.
TEST(WireLoops, BundlePartsShareIdentityNotEquality) {
  const LoopPart a{.createdAt = {}, .done = false, .id = "p1", .statusLine = {}, .title = "Book"};
  LoopPart b = a;
  b.title = "Pay";
  EXPECT_EQ(identity(a), identity(b));
  EXPECT_NE(a, b);
}

// Matching is case-sensitive, so "You" is unknown and differs from the case you. An unknown built
// from the exact wire string "them" equals the known case, and equal values must hash alike or
// lookups in hashed containers would miss.
TEST(WireLoops, SpeakersMatchExactly) {
  EXPECT_TRUE(decode<Speaker>(R"("You")").isUnknown());
  EXPECT_NE(decode<Speaker>(R"("You")"), Speaker(Speaker::Case::you));
  EXPECT_EQ(Speaker::unknown("them"), Speaker(Speaker::Case::them));
  EXPECT_EQ(std::hash<Speaker>{}(Speaker::unknown("them")), std::hash<Speaker>{}(Speaker::Case::them));
}

TEST(WireBodies, BodiesWriteOnlyTheirSetKeys) {
  // The encoded text is owned because encode returns a temporary; the expected text can be a view,
  // since it points at a string literal.
  struct Case {
    std::string encoded;
    std::string_view expected;
  };
  // The texts are compared character by character, so they fix the key order as well as the set of
  // keys. Unset optionals write nothing, but a set value is written even when it is false or
  // empty: reminders_sound goes out as false and subject as "". The enum case selfValue is written
  // as "self".
  const Case cases[] = {
      {encode(CorrectLoopBody{.correction = "not_mine", .note = {}}), R"({"correction":"not_mine"})"},
      {encode(SnoozeLoopBody{}), "{}"},
      {encode(DismissReasonBody{.reason = DismissReasonBody::Reason::unknown("later")}), R"({"reason":"later"})"},
      {encode(LaterBody{.preset = "tomorrow", .until = {}}), R"({"preset":"tomorrow"})"},
      {encode(NotNeededBody{.undo = true}), R"({"undo":true})"},
      {encode(NotNeededBody{}), "{}"},
      {encode(EditBody{.description = {}, .fireAt = {}, .timeWords = {}, .timezone = "UTC", .title = {},
                       .when = "friday"}),
       R"({"timezone":"UTC","when":"friday"})"},
      {encode(SettingsBody{.remindersNotify = {}, .remindersSound = false}), R"({"reminders_sound":false})"},
      {encode(PreviewBody{.text = "at 5", .timezone = {}}), R"({"text":"at 5"})"},
      {encode(CalendarPreview{.calendarId = {}, .fields = {}, .meetingId = "ev1",
                              .operation = CalendarPreview::Operation::Case::rsvp,
                              .response = CalendarPreview::Response::Case::accepted, .scope = {},
                              .title = "Respond to this invitation"}),
       R"({"meeting_id":"ev1","operation":"rsvp","response":"accepted","title":"Respond to this invitation"})"},
      {encode(RsvpBody{.response = RsvpBody::Response::Case::tentative}), R"({"response":"tentative"})"},
      {encode(Adjust{}), "{}"},
      {encode(Confirm{.guestEmail = {}, .quote = {}, .stateHash = "h"}), R"({"state_hash":"h"})"},
      {encode(AskBody{.askedAs = {}, .debugTiming = {}, .loopId = {}, .message = "hi", .person = {},
                      .sessionId = "primary"}),
       R"({"message":"hi","session_id":"primary"})"},
      {encode(NoteEdit{.line = {}, .status = NoteEdit::Status::Case::active}), R"({"status":"active"})"},
      {encode(NewNote{.line = "likes tea", .scope = NewNote::Scope::Case::selfValue, .subject = ""}),
       R"({"line":"likes tea","scope":"self","subject":""})"},
      {encode(Choice{.handle = "h", .kind = Choice::Kind::Case::group, .label = {}}), R"({"handle":"h","kind":"group"})"},
      {encode(AppEvent{.event = AppEvent::Event::Case::appLaunched}), R"({"event":"app_launched"})"},
      {encode(AccountLabelBody{.label = "Work"}), R"({"label":"Work"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.encoded, c.expected);
}

// The object has its ten required keys plus three optional ones: fire_at, firmness and closed_by.
// An empty object is enough for source and for who, since what they hold is optional.
TEST(WireReminders, TenRequiredKeysWithEmptySourceAndWho) {
  const std::string json =
      R"({"can_message":false,"check":false,"id":"r1","kind":"Nudge","origin":"self_chat","owner_edited":false,)"
      R"("source":{},"state":"due","title":"Call","who":{},"fire_at":0,"firmness":"default","closed_by":null})";
  const ReminderItem item = decode<ReminderItem>(json);
  EXPECT_TRUE(item.kind.isUnknown());
  EXPECT_EQ(item.origin.value(), ReminderOrigin::Case::selfChat);
  // Zero is a real value here and must not be taken for absent; the encoded text below still has
  // fire_at.
  EXPECT_EQ(item.fireAt, 0);
  EXPECT_EQ(item.firmness->value(), ReminderFirmness::Case::defaultValue);
  EXPECT_FALSE(item.closedBy.has_value());
  // The null closed_by is read as absent, so its key is gone from the output, while the unknown
  // kind "Nudge" is written back unchanged.
  EXPECT_EQ(encode(item),
            R"({"can_message":false,"check":false,"fire_at":0,"firmness":"default","id":"r1","kind":"Nudge",)"
            R"("origin":"self_chat","owner_edited":false,"source":{},"state":"due","title":"Call","who":{}})");
  // The 8 is the length of the text "who":{} with its quotes. Null is refused where an empty
  // object was accepted.
  EXPECT_THROW(decode<ReminderItem>(std::string(json).replace(json.find(R"("who":{})"), 8, R"("who":null)")),
               DecodingError);
}

TEST(WireReminders, HoursSourceReadsTheDefaultCase) {
  EXPECT_EQ(decode<ReminderHoursResponse::Source>(R"("default")").value(),
            ReminderHoursResponse::Source::Case::defaultValue);
  EXPECT_EQ(encode(ReminderHoursResponse::Source(ReminderHoursResponse::Source::Case::defaultValue)), R"("default")");
}

// These enums and records share wire strings or keys but must stay separate C++ types, so that one
// cannot be passed for another by accident. Moving a value across goes through its raw string, as
// the series and vip steps below do.
TEST(WireLookAlikes, SameWireStringsDistinctTypes) {
  static_assert(!std::is_same_v<CalendarPreview::Scope, Scope::ScopeValue>);
  static_assert(!std::is_same_v<PersonTier, TierEdit::Tier>);
  static_assert(!std::is_same_v<Choice::Kind, DontReadKind>);
  static_assert(!std::is_same_v<NoteScope, NewNote::Scope>);
  static_assert(!std::is_same_v<ConsentFlags, ObservabilityPrivacy>);

  const Scope::ScopeValue series(CalendarPreview::Scope(CalendarPreview::Scope::Case::series).rawValue());
  EXPECT_EQ(series.value(), Scope::ScopeValue::Case::series);
  EXPECT_TRUE(Scope::ScopeValue("Series").isUnknown());
  const TierEdit::Tier tier(decode<PersonTier>(R"("vip")").rawValue());
  EXPECT_EQ(encode(TierEdit{.tier = tier}), R"({"tier":"vip"})");
  EXPECT_EQ(decode<NoteScope>(R"("self")").value(), NoteScope::Case::selfValue);
  EXPECT_TRUE(decode<DontReadKind>(R"("Group")").isUnknown());

  const std::string flags = R"({"analytics_enabled":true,"contact_enabled":false,"crash_enabled":true})";
  EXPECT_EQ(encode(decode<ConsentFlags>(flags)), flags);
  // The text that ConsentFlags just read and wrote unchanged does not decode as
  // ObservabilityPrivacy, so the two records are not interchangeable on the wire either.
  EXPECT_THROW(decode<ObservabilityPrivacy>(flags), DecodingError);
}

TEST(WireWhatsApp, AccountIdKeyIsCamelCase) {
  // The snake_case key counts as an unknown member and is ignored, so decoding succeeds and the
  // field stays empty. A misspelt optional key therefore raises no error.
  EXPECT_FALSE(decode<WhatsAppQrResponse>(R"({"account_id":"a"})").accountId.has_value());
  const WhatsAppStatusResponse status = decode<WhatsAppStatusResponse>(R"({"accountId":"a","state":"open"})");
  EXPECT_EQ(status.accountId, "a");
  EXPECT_EQ(encode(status), R"({"accountId":"a","state":"open"})");
  EXPECT_EQ(encode(WhatsAppQrResponse{}), "{}");
}

TEST(WireWhatsApp, OutboxStatusKeepsWhatItDoesNotKnow) {
  // The text stops right after the status key, so each use must supply the value and the closing
  // brace.
  const std::string base = R"({"attempts":0,"created_at":1,"id":"o1","recipient":"Ana","text":"hi","status":)";
  const WhatsAppOutboxItem uncertain = decode<WhatsAppOutboxItem>(base + R"("uncertain"})");
  EXPECT_TRUE(uncertain.status.isUnknown());
  EXPECT_EQ(stringMember(encode(uncertain), "status"), "uncertain");
  // A bare number is kept as an unknown whose raw text is "2", and it is written back as a string,
  // not as a number. A wrong type in send_at, by contrast, fails the item.
  const WhatsAppOutboxItem number = decode<WhatsAppOutboxItem>(base + "2}");
  EXPECT_EQ(stringMember(encode(number), "status"), "2");
  EXPECT_THROW(decode<WhatsAppOutboxItem>(base + R"("sent","send_at":"soon"})"), DecodingError);
}

TEST(WireFreeForm, MapsAndJsonValues) {
  const CalendarPreview preview = decode<CalendarPreview>(
      R"({"operation":"move","fields":{"a":1,"b":"x","c":[true],"d":false,"e":null}})");
  EXPECT_EQ(preview.operation.rawValue(), "move");
  // A null inside the free-form map is data and is kept, whereas a null for the whole fields
  // member, tested below, reads as absent.
  EXPECT_TRUE(preview.fields->at("e").isNull());
  EXPECT_EQ(parsed(encode(preview)), parsed(R"({"operation":"move","fields":{"a":1,"b":"x","c":[true],"d":false,"e":null}})"));
  EXPECT_THROW(decode<CalendarPreview>(R"({"operation":"rsvp","fields":[1]})"), DecodingError);
  EXPECT_FALSE(decode<CalendarPreview>(R"({"operation":"rsvp","fields":null})").fields.has_value());

  // Maps with typed values check each value: the string "3" is refused as a count here, and the
  // fraction 1.5 in the next check.
  EXPECT_THROW(decode<DontReadChange>(
                   R"({"erased":{"messages":"3"},"item":{"erased":true,"handle":"h","kind":"person","label":""}})"),
               DecodingError);
  EXPECT_THROW(decode<ObservabilityCrashes>(R"({"by_phase":{"boot":1.5},"total":1})"), DecodingError);

  // The object is left open so that each case can append last_sync_at and the closing brace.
  const std::string consent =
      R"({"analytics_enabled":true,"authenticated":true,"confirm_google_required":false,"contact_deletion_pending":false,)"
      R"("contact_enabled":true,"crash_enabled":true,"desired":{"analytics_enabled":true,"contact_enabled":true,"crash_enabled":true},)"
      R"("effective":{"analytics_enabled":true,"contact_enabled":true,"crash_enabled":true},)"
      R"("pending":{"analytics_enabled":false,"contact_enabled":false,"crash_enabled":false},"requires_google_sign_in":false,)"
      R"("server_confirmed":{"analytics_enabled":true,"contact_enabled":true,"crash_enabled":true,"known":true},"status":"active")";
  // The field takes a number, a string or an object, and each must come back as the JSON value it
  // was.
  for (const std::string_view sync : {"1700000000000", R"("yesterday")", R"({"at":1})"}) {
    const std::string json = consent + R"(,"last_sync_at":)" + std::string(sync) + "}";
    EXPECT_EQ(parsed(encode(decode<ObservabilityConsent>(json))), parsed(json));
  }
  // Null is the exception: it reads as absent, and the key is not written again.
  const ObservabilityConsent nullSync = decode<ObservabilityConsent>(consent + R"(,"last_sync_at":null})");
  EXPECT_FALSE(nullSync.lastSyncAt.has_value());
  EXPECT_EQ(parsed(encode(nullSync)).find("last_sync_at"), nullptr);

  const std::string waiting = R"({"account_id":"a","action":"review","created_at":1,"evidence":{},"expires_at":2,"id":"p",)"
                              R"("payload":{},"priority":0,"snoozed_until":0,"state_hash":"h","status":"proposed",)"
                              R"("thread_id":"t","title":"T","updated_at":3,"why":"w","waiting_for":)";
  // Neither element has all the keys, so title and kind are both optional, but a title that is
  // present must be a string. One bad element fails the whole proposal.
  EXPECT_EQ(decode<AssistantProposal>(waiting + R"([{"title":"Ana"},{"kind":"email"}]})").waitingFor->size(), 2u);
  EXPECT_THROW(decode<AssistantProposal>(waiting + R"([{"title":1}]})"), DecodingError);
}

TEST(WireContacts, ReachTravelsAsANumber) {
  // Left without its closing brace so that reach can be added or omitted.
  const std::string entry = R"({"can_invite":false,"display_name":"Ana","email_state":"needs-review","evidence_ids":[],)"
                            R"("id":"c1","last_seen":0,"source":"whatsapp","tier":"vip")";
  const ContactBookEntry read = decode<ContactBookEntry>(entry + R"(,"reach":0.75})");
  EXPECT_EQ(read.reach, 0.75);
  EXPECT_TRUE(read.emailState.isUnknown());
  EXPECT_EQ(read.emailState.rawValue(), "needs-review");
  // The entry has no key for this flag, and a missing flag reads as false rather than failing. A
  // missing reach stays empty instead, so it cannot be confused with a reach of zero.
  EXPECT_FALSE(read.notRead);
  EXPECT_EQ(decode<ContactBookEntry>(entry + "}").reach, std::nullopt);
  EXPECT_THROW(decode<ContactBookEntry>(entry + R"(,"reach":"far"})"), DecodingError);
  // The 13 is the length of the text "last_seen":0 with its quotes. Swapping in 0.5 shows that
  // last_seen takes whole numbers, unlike reach.
  EXPECT_THROW(decode<ContactBookEntry>(std::string(entry).replace(entry.find(R"("last_seen":0)"), 13,
                                                                   R"("last_seen":0.5)") + "}"),
               DecodingError);
}

}  // namespace
}  // namespace vorn::api
