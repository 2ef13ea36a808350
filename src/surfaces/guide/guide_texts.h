/*
 * Holds the tour's fixed wording as compile-time constants, with two small functions for the words
 * that change from step to step.
 */
#pragma once
// The words of the tour's tip and dialogs.
//
//   GuideTexts::counter(0, 9) == "1 of 9"
//   GuideTexts::forward(true) == "Done"

#include <array>
#include <string>
#include <string_view>

namespace vorn::surfaces::GuideTexts {

// The fields are views that own no text, so a Row must point at characters that outlive it, as
// string literals do.
struct Row {
  std::string_view symbol;
  std::string_view title;
  std::string_view detail;
};

inline constexpr std::string_view openingTitle = "Get to know Vorn";
inline constexpr std::string_view openingMessage = "A one-minute tour of what's here\nand how each part works.";
inline constexpr std::string_view notNow = "Not Now";
inline constexpr std::string_view startTour = "Start Tour";

inline constexpr std::string_view closingTitle = "You're all set";
// The array's size is part of its type: a fourth row needs the 3 changed too.
inline constexpr std::array<Row, 3> closingRows = {{
    {"keyboard.super", "Press Super+K in any app", "Vorn opens over whatever you're doing."},
    {"keyboard", "Just start typing", "Your words go straight to the ask bar."},
    {"gearshape", "Take the tour again", "It's in Settings, under General."},
}};
inline constexpr std::string_view startUsing = "Start Using Vorn";

inline constexpr std::string_view back = "Back";
inline constexpr std::string_view endTour = "End tour";
inline constexpr std::string_view closeSymbol = "xmark";
inline constexpr std::string_view doneSymbol = "checkmark.circle.fill";

inline std::string_view forward(bool isLast) { return isLast ? "Done" : "Next"; }
// index counts from 0, so the last of 9 steps is passed as 8 and reads "9 of 9". Neither number is
// checked against the other.
inline std::string counter(int index, int count) {
  return std::to_string(index + 1) + " of " + std::to_string(count);
}

}  // namespace vorn::surfaces::GuideTexts
