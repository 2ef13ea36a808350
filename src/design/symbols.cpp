/*
 * Finds a symbol by binary search in a compile-time table and turns its code point into the UTF-8
 * text to draw. symbolText goes through symbol for the lookup, so both agree on which names exist.
 * The table is constant and can be read from several threads without a lock; the only shared state
 * that changes is the set of unknown names already logged, which has its own mutex. The search
 * rests on the table's byte order, so a new entry has to go in at its sorted place.
 */
#include "design/symbols.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <set>

#include "runtime/log.h"

namespace vorn::design {

namespace {
// Sorted by name.
constexpr std::array kSymbols = std::to_array<Symbol>({
    {"arrow.clockwise", 0xE5D5, "refresh"},
    {"arrow.down", 0xE5DB, "arrow_downward"},
    {"arrow.down.right.and.arrow.up.left", 0xE5D1, "fullscreen_exit"},
    {"arrow.down.to.line", 0xF090, "download"},
    {"arrow.right", 0xE5C8, "arrow_forward"},
    {"arrow.up", 0xE5D8, "arrow_upward"},
    {"arrow.up.left.and.arrow.down.right", 0xE5D0, "fullscreen"},
    {"arrow.up.right", 0xF1E1, "north_east"},
    {"arrow.uturn.backward", 0xE166, "undo"},
    {"arrowshape.turn.up.left", 0xE15E, "reply"},
    {"arrowshape.turn.up.left.fill", 0xE15E, "reply"},
    {"bell", 0xE7F4, "notifications"},
    {"bell.and.waves.left.and.right", 0xE7F7, "notifications_active"},
    {"bell.badge", 0xE7F7, "notifications_active"},
    {"bell.slash", 0xE7F6, "notifications_off"},
    {"bookmark", 0xE867, "bookmark_border"},
    {"bookmark.fill", 0xE866, "bookmark"},
    {"brain", 0xEA4A, "psychology"},
    {"bubble.left", 0xE0CB, "chat_bubble_outline"},
    {"bubble.left.and.bubble.right", 0xE0BF, "forum"},
    {"calendar", 0xE935, "calendar_today"},
    {"calendar.badge.minus", 0xE615, "event_busy"},
    {"calendar.badge.plus", 0xE878, "event"},
    {"checklist", 0xE065, "playlist_add_check"},
    {"checkmark", 0xE5CA, "check"},
    {"checkmark.circle", 0xE86C, "check_circle"},
    {"checkmark.circle.fill", 0xE86C, "check_circle"},
    {"chevron.down", 0xE5CF, "expand_more"},
    {"chevron.left", 0xE5CB, "chevron_left"},
    {"chevron.right", 0xE5CC, "chevron_right"},
    {"chevron.up", 0xE5CE, "expand_less"},
    {"chevron.up.chevron.down", 0xE5D7, "unfold_more"},
    {"circle", 0xE836, "radio_button_unchecked"},
    {"clock", 0xE8B5, "schedule"},
    {"clock.arrow.circlepath", 0xE889, "history"},
    {"doc", 0xE873, "description"},
    {"doc.on.doc", 0xE14D, "content_copy"},
    {"doc.text", 0xE873, "description"},
    {"ellipsis", 0xE5D3, "more_horiz"},
    {"ellipsis.bubble", 0xE625, "sms"},
    {"envelope", 0xE158, "mail"},
    {"exclamationmark.bubble", 0xE87F, "feedback"},
    {"exclamationmark.circle", 0xE001, "error_outline"},
    {"exclamationmark.triangle", 0xE002, "warning"},
    {"eye", 0xE8F4, "visibility"},
    {"eye.slash", 0xE8F5, "visibility_off"},
    {"face.dashed", 0xE24E, "insert_emoticon"},
    {"flag.fill", 0xE153, "flag"},
    {"folder", 0xE2C7, "folder"},
    {"gearshape", 0xE8B8, "settings"},
    {"hand.tap", 0xE913, "touch_app"},
    {"hand.thumbsdown", 0xE8DB, "thumb_down"},
    {"hand.thumbsup", 0xE8DC, "thumb_up"},
    {"house", 0xE88A, "home"},
    {"info.circle", 0xE88E, "info"},
    {"keyboard", 0xE312, "keyboard"},
    {"keyboard.super", 0xF028, "keyboard_alt"},
    {"line.3.horizontal.decrease", 0xE152, "filter_list"},
    {"link", 0xE157, "link"},
    {"lock", 0xE897, "lock"},
    {"magnifyingglass", 0xE8B6, "search"},
    {"map", 0xE55B, "map"},
    {"mappin.and.ellipse", 0xE55F, "place"},
    {"menubar.dock.rectangle", 0xE06C, "call_to_action"},
    {"message", 0xE0B7, "chat"},
    {"mic", 0xE029, "mic"},
    {"minus", 0xE15B, "remove"},
    {"minus.circle", 0xE15D, "remove_circle_outline"},
    {"moon", 0xE51C, "dark_mode"},
    {"nosign", 0xE14B, "block"},
    {"note.text", 0xF1FC, "sticky_note_2"},
    {"paperclip", 0xE226, "attach_file"},
    {"paperplane", 0xE163, "send"},
    {"pause", 0xE034, "pause"},
    {"pencil", 0xE3C9, "edit"},
    {"person", 0xE7FF, "person_outline"},
    {"person.2", 0xE7FC, "people_outline"},
    {"person.2.fill", 0xE7EF, "group"},
    {"person.crop.circle", 0xE853, "account_circle"},
    {"person.crop.circle.badge.xmark", 0xEF66, "person_remove"},
    {"person.fill", 0xE7FD, "person"},
    {"phone", 0xE0CD, "phone"},
    {"photo", 0xE410, "photo"},
    {"play", 0xE037, "play_arrow"},
    {"plus", 0xE145, "add"},
    {"qrcode", 0xEF6B, "qr_code"},
    {"questionmark.circle", 0xE887, "help"},
    {"rectangle.on.rectangle", 0xE3E0, "filter_none"},
    {"rectangle.portrait.and.arrow.right", 0xE9BA, "logout"},
    {"repeat", 0xE040, "repeat"},
    {"sparkles", 0xE65F, "auto_awesome"},
    {"speaker.slash", 0xE04F, "volume_off"},
    {"speaker.wave.2", 0xE050, "volume_up"},
    {"square.and.arrow.up", 0xE6B8, "ios_share"},
    {"square.and.pencil", 0xE150, "create"},
    {"star", 0xE83A, "star_border"},
    {"star.fill", 0xE838, "star"},
    {"stop.fill", 0xE047, "stop"},
    {"sun.max", 0xE518, "light_mode"},
    {"text.alignleft", 0xE236, "format_align_left"},
    {"text.bubble", 0xE0D8, "textsms"},
    {"text.magnifyingglass", 0xE880, "find_in_page"},
    {"trash", 0xE872, "delete"},
    {"tray", 0xE156, "inbox"},
    {"video", 0xE04B, "videocam"},
    {"xmark", 0xE5CD, "close"},
    {"xmark.circle", 0xE5C9, "cancel"},
});
}  // namespace

std::span<const Symbol> symbols() { return kSymbols; }

std::optional<Symbol> symbol(std::string_view name) {
  // lower_bound gives the first entry whose name is not less than the one asked for. It relies on
  // the order of the table: one entry out of place could make names that are present impossible to
  // find.
  auto it = std::lower_bound(kSymbols.begin(), kSymbols.end(), name,
                             [](const Symbol& s, std::string_view n) { return s.name < n; });
  // The search also stops at a neighbour when the name is missing: "bell.b" lands on "bell.badge",
  // so the names have to be compared. The end test comes first because end() must not be
  // dereferenced, as for a name that sorts after "xmark.circle".
  if (it == kSymbols.end() || it->name != name) return std::nullopt;
  return *it;
}

std::string symbolText(std::string_view name) {
  // An empty name returns before the lookup, so it is not logged as unknown.
  if (name.empty()) return {};
  auto s = symbol(name);
  if (!s) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> logged;
    // Guards the set when several threads ask for unknown names at once. It is still held while
    // the line is written, so the logging must not ask for another unknown symbol, which would
    // lock the same mutex again.
    std::lock_guard lock(mutex);
    // insert reports true in second only when the name was not there yet, which limits each name
    // to one line per run of the program. The set keeps its names until the program ends.
    if (logged.insert(std::string(name)).second) {
      log::Logger("design", "symbols").error("unknown symbol name " + std::string(name));
    }
    return {};
  }
  // UTF-8 takes one to four bytes depending on the size of the code point; the first byte tells
  // the length, and each byte after it carries six bits under the prefix 0x80.
  char32_t c = s->codePoint;
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // Every code point in the table lies between 0xE001 and 0xF1FC, so each takes this three-byte
    // branch. For "xmark", 0xE5CD splits into 0xE, 0x17 and 0x0D, giving the bytes EE 97 8D.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace vorn::design
