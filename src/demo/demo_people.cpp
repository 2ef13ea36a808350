/*
 * Answers the sample service's requests about contacts, notes, profile, settings and connector
 * health from records kept in memory. The constructor fills those records once, relative to the
 * clock's time at that moment; later requests edit them in place, so a change shows in the next
 * read. A request is matched first by peopleRoute and then by respond itself, under one lock that
 * their helpers rely on and do not take. No value means that the caller must look elsewhere, and a
 * refused request is thrown as a VornClientError.
 */
#include "demo/demo_people.h"

#include <algorithm>
#include <map>

#include "api/json_value.h"
#include "api/vorn_json.h"
#include "api/epoch_milliseconds.h"
#include "client/vorn_client_error.h"
#include "demo/demo_accounts.h"
#include "demo/demo_data.h"
#include "text/ascii.h"

namespace vorn::demo {
namespace {

using client::HTTPMethod;

std::string okReply() {
  return VornJSON::encode(api::JSONValue(api::JSONValue::Object{{"ok", true}}));
}

// The bytes as UTF-8 text, invalid sequences replaced by U+FFFD.
std::string validUtf8(const std::string& bytes) {
  std::string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    // The high bits of the lead byte give the sequence length; 0 marks a byte that cannot start
    // one, such as a stray continuation byte.
    std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool valid = length > 0 && i + length <= bytes.size();
    for (std::size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(bytes[i + k]) >> 6) == 0x2;
    if (valid) {
      out.append(bytes, i, length);
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so the bytes after a bad lead are judged afresh: in 0xE2 0x82 at
      // the end of the text the lead wants three bytes and has two, and each byte becomes its own
      // replacement.
      ++i;
    }
  }
  return out;
}

}  // namespace

namespace {

// "+91 98765 43210" for twelve digits beginning with 91, else "+" and the digits; nothing
// without digits.
std::optional<std::string> formatPhone(const std::string& digits) {
  if (digits.empty()) return std::nullopt;
  // For 919812300001 the pieces are characters 2 to 6 and 7 to 11, which gives +91 98123 00001.
  if (digits.size() == 12 && digits.starts_with("91")) return "+91 " + digits.substr(2, 5) + " " + digits.substr(7);
  return "+" + digits;
}

// Lowers ASCII letters only. A name that is empty or all spaces gives "someone", so the address
// built from it still has a first part.
std::string firstWordLower(std::string_view name) {
  std::size_t start = name.find_first_not_of(' ');
  if (start == std::string_view::npos) return "someone";
  // Without a second space, find gives npos and substr clamps the huge count to the end of the
  // name.
  std::string word(name.substr(start, name.find(' ', start) - start));
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return word;
}

// Builds one contact from a roster row. The index, counted from 0, alone decides tier, picture,
// don't-read flag and email state.
api::ContactBookEntry entry(int i, const SamplePerson& person, std::int64_t lastSeen) {
  api::ContactBookEntry e;
  e.id = "contact-" + std::to_string(i);
  e.displayName = std::string(person.fullName);
  e.handle = std::string(person.userId);
  std::string digits;
  // Stops at the first other character, so digits after the "@" of a handle cannot join the
  // number.
  for (char c : person.userId) {
    if (c < '0' || c > '9') break;
    digits.push_back(c);
  }
  e.phone = formatPhone(digits);
  if (i % 3 != 1) e.avatar = "/contacts/contact-" + std::to_string(i) + "/avatar?v=1";
  e.lastSeen = lastSeen;
  e.nameSource = "saved";
  e.source = "whatsapp";
  e.notRead = i == 7;
  e.tier = api::PersonTier(i == 0 || i == 1 || i == 11 ? "important" : i == 8 ? "low" : "normal");
  // Index 2 is even, so it must be tested before the parity branch: it gets a candidate address
  // awaiting a decision, while 0, 4, 6, 8 and 10 get a verified one and odd indices none.
  if (i == 2) {
    e.canInvite = false;
    e.candidateEmail = "orders@frames-supply.example";
    e.candidateReason = "shared_inbox";
    e.emailState = api::ContactBookEntry::EmailState("needs_review");
  } else if (i % 2 == 0) {
    e.canInvite = true;
    e.email = firstWordLower(person.fullName) + "@sample-mail.example";
    e.emailState = api::ContactBookEntry::EmailState("verified");
  } else {
    e.canInvite = false;
    e.emailState = api::ContactBookEntry::EmailState("missing");
  }
  return e;
}

api::OwnerNote makeNote(std::string id, std::string line, std::string scope, std::string source, std::string status,
                        std::string subject, std::int64_t at) {
  api::OwnerNote n;
  n.id = std::move(id);
  n.line = std::move(line);
  n.scope = api::NoteScope(scope);
  n.source = api::OwnerNote::Source(source);
  n.status = api::OwnerNote::Status(status);
  n.subject = std::move(subject);
  n.createdAt = n.updatedAt = at;
  return n;
}

}  // namespace

DemoPeople::DemoPeople(const VornClock& clock) : clock_(clock) {
  const design::Instant now = clock.wallNow();
  // Three hours before now. Each later contact lies a further day back, so index 2 was last seen
  // 51 hours ago.
  const std::int64_t base = vorn::epochMilliseconds(now - std::chrono::seconds(10800));
  const std::int64_t noteTime = vorn::epochMilliseconds(now - std::chrono::seconds(86400));
  for (int i = 0; i < static_cast<int>(DemoData::rosterSize); ++i) {
    contacts_.push_back(entry(i, DemoData::person(i + 1), base - static_cast<std::int64_t>(i) * 86'400'000));
  }
  groups_ = {{std::nullopt, "120363001000000001@g.us", "Launch crew", false},
             {std::nullopt, "120363001000000002@g.us", "Family", false},
             {std::nullopt, "120363001000000003@g.us", "Maple Court residents", true}};
  const SamplePerson& first = DemoData::person(1);
  const std::string firstId(first.userId);
  // Both note maps are keyed by chat handle, with the empty key for the owner's own notes; a
  // note's subject repeats its key.
  notes_[""] = {makeNote("n-self-1", "Mondays are for planning the week.", "self", "user", "active", "", noteTime),
                makeNote("n-self-2", "Keep messages short and friendly.", "self", "user", "active", "", noteTime)};
  notes_[firstId] = {makeNote("n-" + first.firstNameLower() + "-1", "Prefers a quick call over long messages.", "person",
                              "user", "active", firstId, noteTime)};
  // Suggestions stay in this separate map until a PATCH accepts them. Ids must differ across both
  // maps, since a DELETE by id searches both.
  suggested_[""] = {makeNote("n-self-3", "Wednesdays are kept for focused work.", "self", "vorn", "suggested", "", noteTime)};
  suggested_[firstId] = {makeNote("n-" + first.firstNameLower() + "-2", "Runs the Northwind account.", "person", "vorn",
                                  "suggested", firstId, noteTime)};

  profile_.email = std::string(sampleOwnerEmail);
  profile_.onboarded = true;
  profile_.onboardingGeneration = 2;
  profile_.ownerName = std::string(sampleOwnerName);
  memory_.enabled = false;
  memory_.preparing = false;
  reminders_.remindersNotify = true;
  reminders_.remindersSound = false;
}

// Takes the lock itself, so it must not be called from respond or its helpers, which already hold
// this non-recursive mutex.
bool DemoPeople::meetingDrafts() const {
  std::lock_guard lock(mutex_);
  return meetingDrafts_;
}

// Sets the flag on matching contacts and groups and tells whether any flag really changed. The
// caller must hold the lock.
bool DemoPeople::setNotRead(bool on, const std::string& handle) {
  bool changed = false;
  for (api::ContactBookEntry& c : contacts_) {
    if (c.handle && *c.handle == handle) {
      changed |= bool(c.notRead) != on;
      c.notRead = on;
    }
  }
  for (api::DontReadGroup& g : groups_) {
    if (g.handle == handle) {
      changed |= g.notRead != on;
      g.notRead = on;
    }
  }
  // Turning don't-read on also drops the notes kept under the handle; turning it off later does
  // not bring them back.
  if (on) {
    notes_.erase(handle);
    suggested_.erase(handle);
  }
  return changed;
}

// An unknown handle is no error: it gives the normal tier and no notes. The maps are searched with
// find because operator[] would insert a missing key and is not available in a const method.
api::PersonNotesResponse DemoPeople::person(const std::string& handle) const {
  api::PersonNotesResponse answer;
  answer.handle = handle;
  answer.tier = api::PersonTier::Case::normal;
  for (const api::ContactBookEntry& c : contacts_) {
    if (c.handle == handle) {
      answer.tier = c.tier;
      break;
    }
  }
  if (auto it = notes_.find(handle); it != notes_.end()) answer.notes = it->second;
  if (auto it = suggested_.find(handle); it != suggested_.end()) answer.suggested = it->second;
  return answer;
}

// Tries the contact, don't-read, tier and note routes in turn. It edits the shared records
// directly, so respond must hold the lock around it.
std::optional<std::string> DemoPeople::peopleRoute(const Route& route, const client::APIRequest& request) {
  const auto notFound = [] { return client::VornClientError::http(404, "Not Found"); };
  // The pointer stays good for the whole answer because contacts_ gains and loses no entries after
  // the constructor.
  const auto findContact = [this](const std::string& id) -> api::ContactBookEntry* {
    for (api::ContactBookEntry& c : contacts_) {
      if (c.id == id) return &c;
    }
    return nullptr;
  };
  if (route.match(HTTPMethod::get, "contacts")) return VornJSON::encode(api::ContactBookResponse{.contacts = contacts_});
  // This literal path must stay ahead of any GET pattern like contacts/:id, which would capture
  // "saved" as an id. The two entries are not part of contacts_, so edits by id do not find them.
  if (route.match(HTTPMethod::get, "contacts/saved")) {
    const auto saved = [](std::string id, std::string name, std::string handle) {
      api::ContactBookEntry e;
      e.id = std::move(id);
      e.displayName = std::move(name);
      e.handle = std::move(handle);
      e.source = "whatsapp";
      e.tier = api::PersonTier::Case::normal;
      e.emailState = api::ContactBookEntry::EmailState("missing");
      return e;
    };
    return VornJSON::encode(api::ContactBookResponse{
        .contacts = {saved("saved-1", "Ravi Kumar", "919812300001@s.whatsapp.net"),
                     saved("saved-2", "Lena Fischer", "4917612300002@s.whatsapp.net")}});
  }
  // The avatar paths made by entry lead here, and no picture is served for them.
  if (route.match(HTTPMethod::get, "contacts/:id/avatar")) throw notFound();
  if (auto c = route.match(HTTPMethod::put, "contacts/:id")) {
    api::ContactBookEntry* contact = findContact((*c)[0]);
    auto body = decodedBody<api::ContactEdit>(request);
    if (!contact || !body) throw notFound();
    const std::string name = std::string(text::trimASCIIWhitespace(body->displayName));
    // Checked before the first assignment, so a refused edit leaves the contact as it was.
    if (name.empty()) throw client::VornClientError::http(422, "Enter a name and one complete email address");
    contact->displayName = name;
    contact->email = body->email;
    contact->emailState = api::ContactBookEntry::EmailState(body->email ? "manual" : "missing");
    return VornJSON::encode(*contact);
  }
  if (auto c = route.match(HTTPMethod::post, "contacts/:id/email")) {
    api::ContactBookEntry* contact = findContact((*c)[0]);
    auto body = decodedBody<api::EmailReview>(request);
    if (!contact || !body) throw notFound();
    // Any verdict other than "use" blocks and leaves the stored email alone. Either way the
    // candidate is settled and removed.
    if (body->verdict.rawValue() == "use") {
      contact->email = body->email;
      contact->emailState = api::ContactBookEntry::EmailState("manual");
    } else {
      contact->emailState = api::ContactBookEntry::EmailState("blocked");
    }
    contact->candidateEmail.reset();
    contact->candidateReason.reset();
    return VornJSON::encode(*contact);
  }
  if (route.match(HTTPMethod::get, "dont-read/groups")) return VornJSON::encode(api::DontReadGroupsResponse{.groups = groups_});
  if (route.match(HTTPMethod::post, "dont-read")) {
    auto body = decodedBody<api::Choice>(request);
    if (!body) throw notFound();
    setNotRead(true, body->handle);
    api::DontReadChange answer;
    answer.erased = {{"messages", 12}};
    answer.item.erased = true;
    answer.item.handle = body->handle;
    answer.item.kind = api::DontReadKind(body->kind.rawValue() == "group" ? "group" : "person");
    answer.item.label = body->label.value_or("");
    return VornJSON::encode(answer);
  }
  if (auto c = route.match(HTTPMethod::del, "dont-read/:handle")) {
    // A second DELETE for the same handle changes no flag and ends in this 404, as does an unknown
    // handle.
    if (!setNotRead(false, (*c)[0])) throw client::VornClientError::http(404, "Vorn already reads them");
    return okReply();
  }
  if (auto c = route.match(HTTPMethod::get, "people/:handle")) return VornJSON::encode(person((*c)[0]));
  if (auto c = route.match(HTTPMethod::put, "people/:handle/tier")) {
    auto body = decodedBody<api::TierEdit>(request);
    if (!body) throw notFound();
    // The tier is set before person reads it back, so the answer shows the new one. For an unknown
    // handle nothing is stored and the answer says normal.
    for (api::ContactBookEntry& contact : contacts_) {
      if (contact.handle == (*c)[0]) contact.tier = api::PersonTier(body->tier.rawValue());
    }
    return VornJSON::encode(person((*c)[0]));
  }
  if (route.match(HTTPMethod::get, "notes/self")) {
    api::NotesResponse answer;
    if (auto it = notes_.find(""); it != notes_.end()) answer.notes = it->second;
    if (auto it = suggested_.find(""); it != suggested_.end()) answer.suggested = it->second;
    return VornJSON::encode(answer);
  }
  if (route.match(HTTPMethod::post, "notes")) {
    auto body = decodedBody<api::NewNote>(request);
    if (!body) throw notFound();
    const bool self = body->scope.rawValue() == "self";
    const std::string key = self ? std::string() : body->subject.value_or("");
    // Counted up before use, so the first added note is n-demo-1, and not lowered on deletion, so
    // no number is handed out twice.
    ++nextNote_;
    api::OwnerNote note = makeNote("n-demo-" + std::to_string(nextNote_), body->line, self ? "self" : "person", "user",
                                   "active", key, vorn::epochMilliseconds(clock_.wallNow()));
    notes_[key].push_back(note);
    return VornJSON::encode(note);
  }
  // Accepts a suggestion: the note turns active and moves to notes_ under the same key. The
  // request's body is not read, and a note already active is not found here and gives the 404.
  if (auto c = route.match(HTTPMethod::patch, "notes/:id")) {
    for (auto& [key, list] : suggested_) {
      auto it = std::find_if(list.begin(), list.end(), [&](const api::OwnerNote& n) { return n.id == (*c)[0]; });
      if (it == list.end()) continue;
      // Copied first, because erasing from the list invalidates the iterator.
      api::OwnerNote accepted = *it;
      accepted.status = api::OwnerNote::Status("active");
      notes_[key].push_back(accepted);
      std::erase_if(list, [&](const api::OwnerNote& n) { return n.id == (*c)[0]; });
      return VornJSON::encode(accepted);
    }
    throw client::VornClientError::http(404, "No such note");
  }
  if (auto c = route.match(HTTPMethod::del, "notes/:id")) {
    // The id may belong to an active or a suggested note, so both maps are swept; an unknown id
    // still gets the ok reply.
    for (auto* map : {&notes_, &suggested_}) {
      for (auto& [key, list] : *map) std::erase_if(list, [&](const api::OwnerNote& n) { return n.id == (*c)[0]; });
    }
    return okReply();
  }
  return std::nullopt;
}

std::optional<std::string> DemoPeople::respond(const client::APIRequest& request) {
  const Route route = Route::of(request);
  const auto is = [&route](HTTPMethod method, std::string_view pattern) { return route.match(method, pattern).has_value(); };
  // Held until the answer is encoded, so no reply mixes the changes of two requests; a thrown
  // error releases it too.
  std::lock_guard lock(mutex_);
  if (auto answer = peopleRoute(route, request)) return answer;
  if (is(HTTPMethod::get, "profile")) return VornJSON::encode(profile_);
  if (is(HTTPMethod::put, "profile")) {
    // An unreadable body, or one without owner_name, changes nothing and still gets the current
    // profile. A name of spaces alone falls back to the sample owner's name.
    if (auto body = decodedBody<std::map<std::string, std::string>>(request)) {
      if (auto it = body->find("owner_name"); it != body->end()) {
        const std::string name = std::string(text::trimASCIIWhitespace(it->second));
        profile_.ownerName = name.empty() ? std::string(sampleOwnerName) : name;
      }
    }
    return VornJSON::encode(profile_);
  }
  if (is(HTTPMethod::get, "observability/summary")) {
    api::ObservabilitySummaryResponse summary;
    auto& consent = summary.consent;
    consent.authenticated = signedIn_;
    consent.confirmGoogleRequired = signedIn_ && confirmGoogle_;
    consent.requiresGoogleSignIn = !signedIn_;
    consent.status = signedIn_ ? "active" : "signed_out";
    return VornJSON::encode(summary);
  }
  if (is(HTTPMethod::post, "observability/revoke")) {
    // No route here signs in again, so the consent summary and the Google status report signed out
    // from now on.
    signedIn_ = false;
    return okReply();
  }
  if (is(HTTPMethod::get, "connect/google/status")) {
    api::GoogleStatusResponse status;
    status.connected = signedIn_;
    status.email = profile_.email;
    status.name = profile_.ownerName;
    return VornJSON::encode(status);
  }
  if (is(HTTPMethod::get, "memory/state")) return VornJSON::encode(memory_);
  if (is(HTTPMethod::post, "memory/consent")) {
    auto body = decodedBody<api::MemoryConsentBody>(request);
    // A missing or unreadable body counts as a refusal and turns memory off.
    memory_.enabled = body ? body->enabled : false;
    memory_.preparing = false;
    return VornJSON::encode(memory_);
  }
  if (is(HTTPMethod::get, "notifications/reminders/settings")) return VornJSON::encode(reminders_);
  if (is(HTTPMethod::post, "notifications/reminders/settings")) {
    if (auto body = decodedBody<api::SettingsBody>(request)) {
      // Only settings present in the body change: sending just the sound choice keeps the notify
      // choice.
      if (body->remindersNotify) reminders_.remindersNotify = *body->remindersNotify;
      if (body->remindersSound) reminders_.remindersSound = *body->remindersSound;
    }
    return VornJSON::encode(reminders_);
  }
  if (is(HTTPMethod::post, "assistant/controls")) {
    if (auto body = decodedBody<api::Control>(request); body && body->meetingConfirmationDrafts) {
      meetingDrafts_ = *body->meetingConfirmationDrafts;
    }
    return okReply();
  }
  if (is(HTTPMethod::get, "connectors/health")) {
    const auto row = [](std::string id, std::string label, const Health& health, bool canReauth, std::int64_t events) {
      api::ConnectorHealth c;
      c.id = std::move(id);
      c.label = std::move(label);
      c.status = health.status;
      c.detail = health.detail;
      c.ledger = health.ledger;
      c.canReauth = canReauth;
      c.eventCount = events;
      return c;
    };
    api::ConnectorsHealthResponse answer;
    answer.connectors = {row("whatsapp", "WhatsApp", whatsApp_, false, 1240),
                         row("gcal", "Google Calendar", calendar_, calendarCanReauth_, 86)};
    return VornJSON::encode(answer);
  }
  // While linkState_ is empty, this route and the next are left to the caller.
  if (linkState_ && is(HTTPMethod::get, "whatsapp/status")) {
    api::WhatsAppStatusResponse answer;
    answer.accountId = "demo";
    answer.state = *linkState_;
    return VornJSON::encode(answer);
  }
  if (linkState_ && is(HTTPMethod::get, "whatsapp/qr")) {
    api::WhatsAppQrResponse answer;
    answer.accountId = "demo";
    answer.qr = linkCode_;
    return VornJSON::encode(answer);
  }
  if (is(HTTPMethod::get, "connect/gcal/status")) {
    // Read from the same status as the calendar's health row, so the two answers agree.
    return VornJSON::encode(api::ConnectionStatusResponse{.connected = calendar_.status == "healthy"});
  }
  if (is(HTTPMethod::post, "feedback")) {
    // The text is kept in memory only, and a request without a body is still acknowledged.
    if (request.body) feedback_.push_back(validUtf8(*request.body));
    return okReply();
  }
  return std::nullopt;
}

}  // namespace vorn::demo
