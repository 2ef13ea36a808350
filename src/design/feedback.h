#pragma once
// Rules of the feedback controls: toast, segmented tabs, quiet pill, step button, step progress,
// soft progress bar, status line, priority controls and the person row.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/color.h"
#include "design/looks.h"

namespace vorn::design {

// Toast.
struct ToastReason {
  std::string id;
  std::string title;
  bool operator==(const ToastReason&) const = default;
};
struct ToastParts {
  bool symbol = false;
  bool undoButton = false;   // also Ctrl+Z while shown
  bool closeButton = false;
  bool reasonsRow = false;
  bool prompt = false;
  double reasonsInset = 0;
  bool operator==(const ToastParts&) const = default;
};
ToastParts toastParts(bool hasSymbol, bool hasUndo, bool hasDismiss, std::size_t reasonCount, bool hasPrompt);
inline constexpr double toastMaxWidth = 520;
inline constexpr double toastMinHeight = 44;

// A choice's arrow step (the tabs, the icon choice, a menu's entries): the index `delta` entries
// on from the chosen one, wrapping at both ends; nothing when no entry in range is chosen (the
// key is then not handled).
std::optional<std::size_t> choiceStep(std::optional<std::size_t> chosen, std::size_t count, int delta);
// A choice's one Tab stop (the tabs, the icon choice): the chosen entry, else the first.
inline bool choiceStop(std::optional<std::size_t> chosen, std::size_t index) { return chosen ? index == *chosen : index == 0; }

// Quiet pill.
inline bool pillRaised(bool lit, bool hovering) { return lit || hovering; }
// A pill that asks for it eases its lit change on the quick preset (ease-out 0.16 s; the reduced
// preset under reduce motion); others switch at once.
Animation pillLitAnimation(bool animates, bool reduceMotion);

// Step button.
bool stepButtonLifted(bool enabled, bool waiting, bool hovering, bool focused, bool forceHover);
double keyCapPadding(std::string_view key);  // 5 for two characters or more, else 0
std::string stepButtonHint(const std::vector<std::string>& keys);
double disabledOpacity(bool enabled, bool backdrop);  // 1, 0.38 off a backdrop
double stepButtonFill(bool pressed, bool lifted);

// Step progress.
struct StepSegment {
  double width;
  enum class Kind { current, done, toCome } kind;
  bool operator==(const StepSegment&) const = default;
};
std::vector<StepSegment> stepSegments(int current, int count);
std::string stepProgressLabel(int current, int count);  // "Step 2 of 5"
double softProgressFraction(double fraction);          // clamped 0...1, NaN 0
std::string softProgressValue(double fraction);        // "13 percent"

// Status line: the remedy button shows only with both a title and an action.
inline bool statusLineHasFix(bool hasTitle, bool hasAction) { return hasTitle && hasAction; }

// Priority.
enum class PersonPriority { important, normal, low };
inline constexpr PersonPriority allPriorities[] = {PersonPriority::important, PersonPriority::normal, PersonPriority::low};
std::string_view rawValue(PersonPriority priority);
std::optional<PersonPriority> priorityFromRaw(std::string_view raw);
std::string_view pickerTitle(PersonPriority priority);
double barsLevel(PersonPriority priority);
std::string_view explanation(PersonPriority priority);
// A tab's write: the change to ask for, nothing when it is the current priority.
std::optional<PersonPriority> priorityChange(PersonPriority current, PersonPriority chosen);
// The star asks for normal when important, else for important.
PersonPriority starToggle(PersonPriority current);
std::string priorityPickerLabel(std::string_view name);  // "Priority for Ana" / "Priority"
std::string starLabel(std::string_view name);            // "Important, Ana" / "Important"
std::string_view starTooltip(bool isOn);                 // "Important" / "Mark Important"

// The star's spin: two fifths of a turn and a swell each time it turns on with motion allowed.
class StarSpin {
 public:
  explicit StarSpin(bool isOn) : isOn_(isOn) {}
  // Gives true when the spin plays.
  bool setOn(bool isOn, bool reduceMotion);
  void popEnded() { pop_ = false; }
  double turns() const { return turns_; }
  double degrees() const { return turns_ * 72; }
  bool pop() const { return pop_; }
  double scale() const { return pop_ ? 1.22 : 1; }

 private:
  bool isOn_;
  double turns_ = 0;
  bool pop_ = false;
};

// The star button's style: a capsule at least 28 by 28 with 3 points either side of its label.
inline constexpr double kMarkButtonSide = 28;
inline constexpr double kMarkButtonPadding = 3;
struct MarkButtonLook {
  Rgba fill;            // white 0.1 when lifted, else clear
  double opacity = 1;   // 0.38 disabled off a backdrop
  double scale = 1;     // 0.94 pressed, unless motion is reduced
  bool lifted = false;  // handed to the label
  bool pointingHand = false;
};
MarkButtonLook markButtonLook(const ControlState& s);
// Lift fades with snappy (reduced under reduce motion); a press has no animation.
Animation markButtonAnimation(bool liftedChanged, bool reduceMotion);

// The star: "star.fill" on, else "star"; gold on, else secondary while lifted, else `offColor`.
std::string_view starSymbol(bool isOn);
Rgba starColor(bool isOn, bool lifted, Rgba offColor);
// The spin and pop run on the bouncy spring; the pop ends 0.12 s after it starts.
inline constexpr double kStarPopEndDelay = 0.12;

// Person row.
std::string personDoorLabel(std::string_view name);  // "Open Ana"
std::string personDoorValue(bool stopsReading, bool isImportant);
double personDoorFill(bool pressed, bool lifted);

}  // namespace vorn::design
