/*
 * Holds the built-in release notes and picks the entry that fits a running version. The list is
 * built from firstRelease, and release searches whichever list the caller passes.
 */
#include "state/whatsnew/whatsnew_notes.h"

#include "state/whatsnew/whatsnew_rules.h"

namespace vorn::state::WhatsNewNotes {

const WhatsNewRelease& firstRelease() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid; C++ makes this initialisation thread-safe.
  static const WhatsNewRelease release = [] {
    WhatsNewRelease r;
    r.version = "0.1.0";
    r.backdrop.ground = 0x2F2F2F;
    r.backdrop.groundEnd = 0x242424;
    r.backdrop.glows = {{0.32, 0, 0.55, 0x3A3A3A, 0.5, 0.45, 6},
                        {0.64, 0.55, 0.22, 0x353535, 0.3, 0.6, 15},
                        {0.88, 1, 0.4, 0x1C1C1C, 0.45, 0.5, -8}};
    r.backdrop.grain = 0.32;
    r.backdrop.groundGrain = 0.06;
    r.backdrop.seed = 298;
    r.notes = {
        {WhatsNewNote::Symbol{"menubar.dock.rectangle"}, "Easier to find",
         "Vorn now lives in your panel\u2019s tray. Click its ring there to open it."},
        {WhatsNewNote::Logos{{"WhatsAppLogo", "GoogleCalendarLogo"}}, "Bring your work number too",
         "Link a second WhatsApp number and more Google accounts, calendars and all."},
        {WhatsNewNote::Symbol{"house"}, "A calmer home",
         "Loops are now split into Up to you, Waiting and Later, and your calendar and reminders only show up when "
         "they\u2019re needed."},
        {WhatsNewNote::Symbol{"line.3.horizontal.decrease"}, "Only what\u2019s really yours",
         "Vorn leaves other people\u2019s jobs to them and keeps related tasks together on one card."},
        {WhatsNewNote::Symbol{"brain"}, "Vorn learns as you go",
         "Clear something wrong and it stays gone, with the lessons in Settings. Vorn also learns who you mean by "
         "\u201Cdad\u201D."},
    };
    return r;
  }();
  return release;
}

const std::vector<WhatsNewRelease>& releases() {
  static const std::vector<WhatsNewRelease> list{firstRelease()};
  return list;
}

// Finds the newest entry that is not newer than version, whatever the list's order: with 0.1.0 and
// 0.3.0 listed, 0.2.5 gives 0.1.0, while 0.0.9 gives nothing.
std::optional<WhatsNewRelease> release(const std::string& version, const std::vector<WhatsNewRelease>& list) {
  const WhatsNewRelease* chosen = nullptr;
  for (const auto& r : list) {
    if (WhatsNewRules::isNewer(r.version, version)) continue;
    // Only a strictly newer entry replaces the choice, so the first of two equal versions stays.
    if (!chosen || WhatsNewRules::isNewer(r.version, chosen->version)) chosen = &r;
  }
  if (!chosen) return std::nullopt;
  // Returns a copy, so the result does not depend on the list staying alive.
  return *chosen;
}

}  // namespace vorn::state::WhatsNewNotes
