/*
 * Feeds MeetingPlace pairs of link and location text and checks the kind, label and join link it
 * derives from them. The table at the end supplies the rows; googletest registers the
 * parameterised test once per row, and its body builds one MeetingPlace and compares the three
 * results. Rows share no mutable state, so each can run alone or in any order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "surfaces/calendar/meeting_place.h"

namespace vorn::surfaces::calendar {
namespace {

using PlaceKind = MeetingPlace::Kind;
using Text = std::optional<std::string>;

// Rows are filled by position: two inputs, then three expected results. Link and location have the
// same type, as do label and join, so swapping either pair still compiles but changes what the row
// checks.
struct PlaceCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits or underscores, or googletest rejects the suite.
  const char* name;
  Text link;
  Text location;
  // Follows from the other results: call when there is a join link, inPerson when only location
  // text is left, unknown when there is neither.
  PlaceKind kind;
  // The service's name for a recognised host. For other hosts it is the trimmed location, or
  // "Video call" when the location is absent or is the same text as the link.
  Text label;
  // Keeps the capitals of the input, although the host is matched without regard to case.
  Text join;
};

// googletest finds this by argument-dependent lookup, so it has to stay in PlaceCase's namespace;
// without it a failing row would be printed as raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class MeetingPlaceTable : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(MeetingPlaceTable, DecidesKindLabelAndJoinLink) {
  const PlaceCase& c = GetParam();
  MeetingPlace place(c.link, c.location);
  EXPECT_EQ(place.kind, c.kind);
  // Optionals are compared whole, so an absent label and an empty string would not be equal.
  EXPECT_EQ(place.label, c.label);
  EXPECT_EQ(place.join, c.join);
}

const std::nullopt_t none = std::nullopt;

// The host rows pin down where a match may start. Zoom, Webex and Slack accept a subdomain, but
// only after a dot, so "acme.webex.com" matches and "evilwebex.com" does not. "meet.google.com"
// has to match exactly, and "zoomgov.com" counts only with a subdomain in front.
INSTANTIATE_TEST_SUITE_P(
    Edges, MeetingPlaceTable,
    ::testing::Values(
        PlaceCase{"bothAbsent", none, none, PlaceKind::unknown, none, none},
        PlaceCase{"onlyWhiteSpace", " \t\n", "\u2003 \r\n", PlaceKind::unknown, none, none},
        PlaceCase{"room", none, "  Room 4.01, second floor \n", PlaceKind::inPerson, "Room 4.01, second floor", none},
        PlaceCase{"knownLinkAmongWords", none, "Dial in: https://zoom.us/j/123?pwd=x or call", PlaceKind::call, "Zoom",
                  "https://zoom.us/j/123?pwd=x"},
        PlaceCase{"parenthesised", none, "Standup (https://meet.google.com/abc-defg-hij)", PlaceKind::call, "Google Meet",
                  "https://meet.google.com/abc-defg-hij"},
        PlaceCase{"angleBrackets", none, "<https://whereby.com/team>", PlaceKind::call, "Whereby", "https://whereby.com/team"},
        PlaceCase{"doubleQuotes", none, "\"https://example.org/r\"", PlaceKind::call, "\"https://example.org/r\"",
                  "https://example.org/r"},
        PlaceCase{"singleQuotes", none, "'https://example.org/r'", PlaceKind::call, "'https://example.org/r'",
                  "https://example.org/r"},
        PlaceCase{"trailingFullStopStays", none, "See https://example.org/r.", PlaceKind::call, "See https://example.org/r.",
                  "https://example.org/r."},
        PlaceCase{"trailingCommaStays", none, "https://example.org/r, room 2", PlaceKind::call,
                  "https://example.org/r, room 2", "https://example.org/r,"},
        PlaceCase{"stopsAtUnicodeSpace", none, "https://example.org/r\u00A0later", PlaceKind::call,
                  "https://example.org/r\u00A0later", "https://example.org/r"},
        PlaceCase{"capitalSchemeInLocation", none, "HTTPS://ZOOM.US/j/1", PlaceKind::call, "Zoom", "HTTPS://ZOOM.US/j/1"},
        PlaceCase{"capitalWwwInLink", "https://WWW.Zoom.us/j/1", none, PlaceKind::call, "Zoom", "https://WWW.Zoom.us/j/1"},
        PlaceCase{"zoomSubdomain", "https://acme.zoom.us/j/1", none, PlaceKind::call, "Zoom", "https://acme.zoom.us/j/1"},
        PlaceCase{"zoomSecondDomainSubdomain", "https://acme.zoomgov.com/j/1", none, PlaceKind::call, "Zoom",
                  "https://acme.zoomgov.com/j/1"},
        PlaceCase{"zoomSecondDomainAlone", "https://zoomgov.com/j/1", none, PlaceKind::call, "Video call",
                  "https://zoomgov.com/j/1"},
        PlaceCase{"meetExactOnly", "https://x.meet.google.com/abc", none, PlaceKind::call, "Video call",
                  "https://x.meet.google.com/abc"},
        PlaceCase{"slackSubdomain", "https://app.slack.com/huddle/T1/C2", none, PlaceKind::call, "Slack huddle",
                  "https://app.slack.com/huddle/T1/C2"},
        PlaceCase{"teamsSecondHost", "https://teams.live.com/meet/9", none, PlaceKind::call, "Microsoft Teams",
                  "https://teams.live.com/meet/9"},
        PlaceCase{"teamsHost", "https://teams.microsoft.com/l/meetup-join/1", none, PlaceKind::call, "Microsoft Teams",
                  "https://teams.microsoft.com/l/meetup-join/1"},
        PlaceCase{"webexSubdomain", "https://acme.webex.com/meet/ana", none, PlaceKind::call, "Webex",
                  "https://acme.webex.com/meet/ana"},
        PlaceCase{"webexLookAlike", "https://evilwebex.com/meet/ana", none, PlaceKind::call, "Video call",
                  "https://evilwebex.com/meet/ana"},
        PlaceCase{"wherebyLookAlike", "https://notwhereby.com/team", none, PlaceKind::call, "Video call",
                  "https://notwhereby.com/team"},
        PlaceCase{"teamsLookAlike", "https://fakesteams.live.com/meet/9", none, PlaceKind::call, "Video call",
                  "https://fakesteams.live.com/meet/9"},
        PlaceCase{"linkWithoutScheme", "meet.google.com/abc", "https://zoom.us/j/1", PlaceKind::inPerson,
                  "https://zoom.us/j/1", none},
        PlaceCase{"ftpLink", "ftp://zoom.us/j/1", none, PlaceKind::unknown, none, none},
        PlaceCase{"mailtoLink", "mailto:ana@example.org", "Cafe Luna", PlaceKind::inPerson, "Cafe Luna", none},
        PlaceCase{"httpxLink", "httpx://zoom.us/j/1", none, PlaceKind::unknown, none, none},
        PlaceCase{"httpxInLocation", none, "httpx://zoom.us/j/1", PlaceKind::inPerson, "httpx://zoom.us/j/1", none},
        PlaceCase{"locationLinkWithoutHost", none, "Dial https://:80/x", PlaceKind::inPerson, "Dial https://:80/x", none},
        PlaceCase{"meetLinkWithoutHost", "https://?room=1", "Hall B https://zoom.us/j/1", PlaceKind::inPerson,
                  "Hall B https://zoom.us/j/1", none},
        PlaceCase{"eventPageIgnored", "https://www.google.com/calendar/event?eid=abc", "Call: https://zoom.us/j/9",
                  PlaceKind::call, "Zoom", "https://zoom.us/j/9"},
        PlaceCase{"eventPageWithoutLocation", "https://google.com/calendar/event?eid=abc", none, PlaceKind::unknown, none,
                  none},
        PlaceCase{"eventPageSubdomainIsALink", "https://calendar.google.com/calendar/event?eid=1", none, PlaceKind::call,
                  "Video call", "https://calendar.google.com/calendar/event?eid=1"},
        PlaceCase{"otherPathIsALink", "https://google.com/maps/place", "Office", PlaceKind::call, "Office",
                  "https://google.com/maps/place"},
        PlaceCase{"unknownHostSameAsLocation", "https://example.com/room", "https://example.com/room", PlaceKind::call,
                  "Video call", "https://example.com/room"},
        PlaceCase{"unknownHostWithBuilding", " https://example.com/room ", "Building 5", PlaceKind::call, "Building 5",
                  "https://example.com/room"}),
    [](const ::testing::TestParamInfo<PlaceCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vorn::surfaces::calendar
