// The meeting bodies, the recurrence and availability sections and the provider link.
#include <cctype>
#include <utility>

#include "api/epoch_milliseconds.h"
#include "design/date_text.h"
#include "state/proposals/payload_reads.h"
#include "state/proposals/proposal_rules.h"
#include "surfaces/proposals/proposal_card_look.h"

namespace vorn::surfaces::ProposalCardParts {

namespace Rules = state::ProposalRules;
using Object = api::JSONValue::Object;

namespace {

// A null object, a missing key and a value that is not a string all give null. Lookups can
// therefore be nested, as in stringIn(objectIn(fields, "start"), "dateTime"), without checks in
// between.
const std::string* stringIn(const Object* object, std::string_view key) {
  if (!object) return nullptr;
  const auto found = object->find(key);
  return found == object->end() ? nullptr : found->second.asString();
}

const Object* objectIn(const Object* object, std::string_view key) {
  if (!object) return nullptr;
  const auto found = object->find(key);
  return found == object->end() ? nullptr : found->second.asObject();
}

// Missing text and text that does not parse give the same empty result, so callers treat both as
// "no time".
std::optional<std::int64_t> instantOf(const std::string* text, std::string_view timeZone) {
  if (!text) return std::nullopt;
  auto at = design::ConversationISO::date(*text, timeZone);
  if (!at) return std::nullopt;
  return epochMilliseconds(*at);
}

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  // The separator goes before each item but the first: "a" and "b" give "a, b", and an empty list
  // gives an empty string.
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + items[i];
  return out;
}

// RFC 3986 characters, and well-formed percent escapes.
bool addressCharacters(std::string_view url) {
  // The percent sign is left out on purpose of the check below: it passes only as the start of an
  // escape.
  static constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=";
  for (std::size_t i = 0; i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (std::isalnum(c) || allowed.find(static_cast<char>(c)) != std::string_view::npos) continue;
    // The bound makes sure that both digits exist before they are read. "%2F" passes, while "%zz"
    // or a "%2" at the end is refused. The jump of 2 plus the loop's own step moves past the whole
    // escape.
    if (c == '%' && i + 2 < url.size() && std::isxdigit(static_cast<unsigned char>(url[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(url[i + 2]))) {
      i += 2;
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::int64_t> eventTime(const api::AssistantProposal& proposal, std::string_view key,
                                      std::string_view timeZone) {
  // Reads only the dateTime member, so an all-day event, which has a date instead, yields nothing.
  // timeLine depends on that to tell the two apart.
  const Object* fields = state::payload::objectAt(proposal.payload, {"fields"});
  return instantOf(stringIn(objectIn(fields, key), "dateTime"), timeZone);
}

CardRow timeLine(const api::AssistantProposal& proposal, std::string_view timeZone) {
  CardRow row;
  row.kind = CardRow::Kind::time;
  row.symbol = "calendar";
  // The start decides the form of the row. An end that is missing or does not parse leaves until
  // empty and the row still stands.
  if (auto start = eventTime(proposal, "start", timeZone)) {
    row.day = start;
    row.at = start;
    row.atStyle = design::WhenStyle::time;
    row.until = eventTime(proposal, "end", timeZone);
    return row;
  }
  // Here the start has no usable dateTime. A plain date is shown as the payload spells it; without
  // one the row asks for a look and does not disappear.
  const Object* fields = state::payload::objectAt(proposal.payload, {"fields"});
  if (const std::string* date = stringIn(objectIn(fields, "start"), "date")) {
    row.text = "All day, " + *date;
  } else {
    row.text = "The time needs a look";
  }
  return row;
}

std::optional<CardRow> placeRow(const std::optional<state::TargetPlace>& place) {
  if (!place) return std::nullopt;
  CardRow row;
  row.kind = CardRow::Kind::place;
  row.text = "On " + place->words;
  row.dot = place->colour;
  return row;
}

std::vector<std::string> guests(const api::AssistantProposal& proposal) {
  std::vector<std::string> out;
  // Entries without an email string are skipped. A missing list and a list without emails both
  // come back empty, so a caller that must tell them apart has to look at the payload itself, as
  // calendarChange does.
  const auto* attendees = state::payload::arrayAt(proposal.payload, {"fields", "attendees"});
  if (!attendees) return out;
  for (const auto& attendee : *attendees) {
    if (const std::string* email = stringIn(attendee.asObject(), "email")) out.push_back(*email);
  }
  return out;
}

void agreedMeeting(const ProposalCardState& card, const Context& context, ProposalCardLook& look) {
  const auto& p = card.proposal;
  const std::string* named = state::payload::stringAt(p.payload, {"agreed_meeting", "recipient"});
  // The fallback is worded to fit both sentences below: "With them" and "Saved to them when you
  // confirm."
  const std::string recipient = named ? *named : "them";
  look.rows.push_back(timeLine(p, context.timeZone));
  look.rows.push_back(CardRow::fact("person", "With " + recipient));
  // The email block and the invitation row exclude each other: while an address is still needed,
  // guests already in the payload are not listed.
  if (Rules::needsEmail(p)) {
    EmailBlock block;
    block.label = "Their email for the invitation";
    block.text = card.guestEmail;
    block.fieldDisabled = card.busy.has_value();
    block.sentence = "Saved to " + recipient + " when you confirm.";
    // Asking is offered by status alone; a busy or expired card keeps the offer but disables it.
    block.offersAsk = p.status == "proposed";
    block.askTitle = "Ask for their email on WhatsApp";
    block.askDisabled = card.busy.has_value() || Rules::isExpired(p, context.now);
    look.email = std::move(block);
  } else if (const auto invited = guests(p); !invited.empty()) {
    look.rows.push_back(CardRow::fact("envelope", "Invitation to " + joined(invited)));
  }
  // The place goes to placeRows here, apart from the other rows, whereas calendarChange appends it
  // to its single list.
  if (auto place = placeRow(context.targetPlace)) look.placeRows.push_back(std::move(*place));
  look.meetingNote = "Creates the event on your calendar and sends the guest invitation.";
}

std::vector<CardRow> calendarChange(const ProposalCardState& card, const Context& context) {
  const auto& p = card.proposal;
  const auto operation = Rules::operation(p);
  const bool creates = operation == "create";
  const Object* fields = state::payload::objectAt(p.payload, {"fields"});
  const Object* preview = state::payload::objectAt(p.payload, {"preview"});
  std::vector<CardRow> rows;

  // The proposed summary wins over the one in the preview. The row is left out for a new event and
  // when it would only repeat the card's title.
  const std::string* summary = stringIn(fields, "summary");
  if (!summary) summary = stringIn(preview, "summary");
  if (!creates && summary && *summary != p.title) rows.push_back(CardRow::fact("text.alignleft", *summary));

  // A proposed start wins. Only without one does the preview's start appear, and "Currently" is
  // added for a patch alone, where the event stays and its time is not being changed.
  if (eventTime(p, "start", context.timeZone)) {
    rows.push_back(timeLine(p, context.timeZone));
  } else if (auto current = instantOf(stringIn(objectIn(preview, "start"), "dateTime"), context.timeZone)) {
    CardRow row;
    row.kind = CardRow::Kind::time;
    row.symbol = "calendar";
    if (operation == "patch") row.lead = "Currently";
    row.at = current;
    row.atStyle = design::WhenStyle::moment;
    rows.push_back(std::move(row));
  }

  if (const std::string* location = stringIn(fields, "location")) rows.push_back(CardRow::fact("mappin.and.ellipse", *location));
  if (const std::string* description = stringIn(fields, "description")) {
    rows.push_back(CardRow::fact("text.alignleft", *description));
  }
  if (const std::string* response = state::payload::stringAt(p.payload, {"response"})) {
    // An answer outside the three known ones is shown as it came, so it is not hidden from the
    // user.
    const std::string label = *response == "accepted"    ? "Going"
                              : *response == "declined"  ? "Not going"
                              : *response == "tentative" ? "Maybe"
                                                         : *response;
    rows.push_back(CardRow::fact("checkmark.circle", "Your answer: " + label));
  }

  // An absent list and an empty one mean different things for a change: absent leaves the guests
  // unmentioned, while empty reads "No guests after the change". A new event gets a guest row in
  // either case.
  const bool hasList = state::payload::arrayAt(p.payload, {"fields", "attendees"}) != nullptr;
  const auto invited = guests(p);
  if (creates) {
    rows.push_back(invited.empty() ? CardRow::fact("person", "Only on your calendar: no one is invited")
                                   : CardRow::fact("envelope", "Invitation to " + joined(invited)));
  } else if (hasList) {
    rows.push_back(invited.empty() ? CardRow::fact("person.2", "No guests after the change")
                                   : CardRow::fact("person.2", "Guests after the change: " + joined(invited)));
  }

  if (const std::string* scope = state::payload::stringAt(p.payload, {"scope"})) {
    rows.push_back(CardRow::fact("repeat", *scope == "series" ? "The whole series" : "This occurrence only"));
  }

  // The resolved place is preferred to the raw calendar id. Without a place, the id "primary" adds
  // no row, and another id is shown as it is.
  if (auto place = placeRow(context.targetPlace)) {
    rows.push_back(std::move(*place));
  } else if (const std::string* calendar = state::payload::stringAt(p.payload, {"calendar_id"});
             calendar && *calendar != "primary") {
    rows.push_back(CardRow::fact("calendar", "On " + *calendar));
  }
  return rows;
}

bool isAddress(std::string_view url) {
  const auto scheme = url.find("://");
  // The scheme must have at least one character, which also makes reading url[0] below valid.
  if (scheme == std::string_view::npos || scheme == 0) return false;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (char c : url.substr(0, scheme)) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  }
  const std::string_view rest = url.substr(scheme + 3);
  // With no slash, question mark or hash the search gives npos, and substr then takes all of the
  // rest as the authority.
  const auto hostEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, hostEnd);
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) authority = authority.substr(0, colon);
  // The character check covers the whole address, path and query included, not just the host.
  return !authority.empty() && addressCharacters(url);
}

std::optional<std::string> providerLink(const api::AssistantProposal& proposal) {
  const std::string* link = state::payload::stringAt(proposal.payload, {"provider_link"});
  // The prefix fixes where the link may lead and isAddress checks its form; a link that fails
  // either is dropped, and the section shows without it.
  if (!link || !link->starts_with(providerPrefix) || !isAddress(*link)) return std::nullopt;
  return *link;
}

// Returns a section on every call; whether the meeting repeats is decided by ProposalCardLook::of
// before calling. The link may be empty.
std::optional<RecurrenceSection> recurrence(const ProposalCardState& card) {
  RecurrenceSection section;
  section.question = "This meeting repeats. Change which?";
  section.occurrenceTitle = "This occurrence";
  section.seriesTitle = "Whole series";
  section.link = providerLink(card.proposal);
  section.linkTitle = "Other changes in Google Calendar";
  section.linkSymbol = "arrow.up.right";
  section.disabled = card.busy.has_value();
  return section;
}

std::optional<AvailabilitySection> availability(const api::AssistantProposal& proposal, std::string_view timeZone) {
  const auto* options = state::payload::arrayAt(proposal.payload, {"availability", "options"});
  // No options means no section at all.
  if (!options || options->empty()) return std::nullopt;
  AvailabilitySection section;
  if (const std::string* question = state::payload::stringAt(proposal.payload, {"availability", "question"})) {
    section.question = *question;
  }
  for (const auto& option : *options) {
    const Object* object = option.asObject();
    auto start = instantOf(stringIn(object, "start"), timeZone);
    // An option without a readable start is skipped alone and the others stay. A missing end only
    // leaves until empty.
    if (!start) continue;
    CardRow row;
    row.kind = CardRow::Kind::time;
    row.symbol = "clock";
    row.at = start;
    row.atStyle = design::WhenStyle::moment;
    row.until = instantOf(stringIn(object, "end"), timeZone);
    section.rows.push_back(std::move(row));
  }
  return section;
}

}  // namespace vorn::surfaces::ProposalCardParts
