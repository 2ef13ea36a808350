#pragma once
// The later menu's rules, whatever it moves: its tiles and their wording, the keyboard's walk
// through them, the header and spoken texts, the tile look, when "Move it" may go, what Escape
// does, and the grid's columns for a width (points).
//
//   auto tiles = LaterMenuRules::tiles(ReminderRules::laterChoices(...), now, formatter);
//   auto step = LaterMenuRules::arrow(LaterMenuRules::focusOrder(tiles), "pick", Arrow::left);
//   if (step.handled) focused = *step.focus;

#include <optional>
#include <string>
#include <vector>

#include "api/wire/reminders.h"
#include "design/when_formatter.h"
#include "surfaces/reminders/reminder_rules.h"

namespace vorn::surfaces::reminders {

struct LaterMenuRules {
  static constexpr const char* pickID = "pick";
  static constexpr const char* pickTitle = "Pick a time";
  static constexpr const char* pickWhen = "Friday 4 PM\u2026";
  static constexpr const char* fieldLabel = "When";
  static constexpr const char* fieldPrompt = "Friday 4 PM";
  static constexpr const char* moveItTitle = "Move it";

  // Points.
  static constexpr double minimumColumn = 116;
  static constexpr double gap = 8;
  static constexpr double gridInset = 4;

  struct Tile {
    std::string id;
    std::string title;
    std::string when;
    std::optional<ReminderRules::LaterChoice> choice;  // absent for the pick tile
    // The title, ", ", the when text.
    std::string label() const { return title + ", " + when; }
    bool operator==(const Tile&) const = default;
  };

  enum class Arrow { up, down, left, right };
  struct Step {
    bool handled = false;
    std::optional<std::string> focus;
    bool operator==(const Step&) const = default;
  };
  enum class Escape { stopPicking, cancel };
  struct Grid {
    int columns = 1;
    double columnWidth = 0;
    bool operator==(const Grid&) const = default;
  };

  // One tile per choice in order (its time worded in laterStyle), then the pick tile.
  static std::vector<Tile> tiles(const std::vector<ReminderRules::LaterChoice>& choices, design::Instant now,
                                 const design::WhenFormatter& formatter);
  static std::vector<std::string> focusOrder(const std::vector<Tile>& tiles);
  // The first choice, else the pick tile.
  static std::string initialFocus(const std::vector<Tile>& tiles);
  // Down and Right go to the next tile, Up and Left to the one before; the pick tile has no next.
  // A key with nowhere to go (or from a tile not in the order) is not handled. Each press counts,
  // auto-repeats included.
  static Step arrow(const std::vector<std::string>& order, const std::string& from, Arrow arrow);

  static std::string header(const std::optional<std::string>& subject);
  static std::string accessibilityLabel(const std::optional<std::string>& subject);
  static std::string headerButton(bool picking) { return picking ? "Back" : "Cancel"; }
  // What the header button and Escape do; Escape is always taken.
  static Escape escape(bool picking) { return picking ? Escape::stopPicking : Escape::cancel; }

  // White at 14 % when hovered or focused, else 10 %.
  static double tileFill(bool hovered, bool focused) { return hovered || focused ? 0.14 : 0.10; }
  static double tileOpacity(bool enabled) { return enabled ? 1.0 : 0.38; }
  // A disabled tile never lights up.
  static bool tileHovering(bool pointerInside, bool enabled) { return pointerInside && enabled; }

  // Only with an answer that is not a default, and while nothing moves.
  static bool moveItEnabled(const std::optional<api::ReminderPreviewResponse>& answer, bool busy);

  // As many columns of at least 116 points as fit, 8 apart, inside 4-point insets. `least`
  // widens the columns' minimum so that every tile's words fit whole (the widest title or time
  // with the tile's insets); it never narrows it below 116.
  static Grid grid(double width, double least = minimumColumn);
};

}  // namespace vorn::surfaces::reminders
