#pragma once
// The rules of the notes editor, the notes page and the knowledge section, as functions of small
// state values: what shows, in which order, the words, and when an action is offered.
//
//   auto form = NotesRules::summary(list, /*showsAll=*/true);   // at most four chips, "All 7"
//   auto rects = NoteFlowRules::arrange(sizes, 300, {6, 6});
//   bool empty = NotesRules::clearsDraft(typedNow, submitted);  // after a successful add

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "api/wire/knowledge.h"
#include "design/color.h"
#include "runtime/task.h"
#include "state/contacts/notes_controller.h"

namespace vorn::surfaces::contacts {

namespace NotesRules {

inline constexpr std::size_t summaryLimit = 4;

// What the editor shows of a controller's list.
struct EditorForm {
  std::vector<api::OwnerNote> saved;      // newest first; at most four in the summary form
  std::vector<api::OwnerNote> suggested;  // chips of the full form; none in the summary form
  std::size_t savedCount = 0;             // every saved note
  bool showsAllChip = false;
  bool showsSuggestionsLine = false;
  std::size_t suggestionCount = 0;
  bool showsChips = false;  // the chip block with its divider
};
EditorForm editor(const state::NotesList& list, bool summary);

// "Vorn noticed 1 thing", or "Vorn noticed " + n + " things".
std::string noticed(std::size_t count);
// "All " + n, spoken "All " + n + " notes".
std::string allChip(std::size_t count);
std::string allChipSpoken(std::size_t count);

// The typed text holds something besides white space and line breaks.
bool hasWords(const std::string& text);
// After a successful add: the field empties only when what it holds now, trimmed, is what was
// submitted, trimmed.
bool clearsDraft(const std::string& typedNow, const std::string& submitted);

// The load note of the editor: only after a failed load with nothing to show.
bool showsLoadNote(const state::LoadPhase& phase, const state::NotesList& list);
// The editor and the page load only a controller that never started loading.
bool loadsOnAppear(const state::LoadPhase& phase);

// The spoken label of a chip or row.
std::string chipSpoken(const std::string& text, bool suggested);
std::string rowSpoken(const std::string& text, bool suggested);
// A chip's tooltip: the suggestion's invitation to keep it; none for a saved note.
std::string chipTip(bool suggested);
// The remove action's name: "Not this one" for a suggestion, "Remove" for a saved note.
std::string removeName(bool suggested);

// The page's header count: the bare number of saved notes, nothing while there are none.
std::string headerCount(std::size_t saved);

inline constexpr const char* loadFailure = "Couldn't load your saved notes.";
inline constexpr const char* tryAgain = "Try again";
inline constexpr const char* review = "Review";
inline constexpr const char* keepAllTitle = "Keep all";
inline constexpr const char* keepIt = "Keep it";
inline constexpr const char* keep = "Keep";
inline constexpr const char* add = "Add";
inline constexpr const char* suggestTip = "Vorn suggests this. Click to keep it.";
inline constexpr const char* countNoun = "notes";

// One keep after another, from the ids taken at the click; a failed keep stops nothing.
Task<void> keepAll(std::shared_ptr<state::NotesController> notes, std::vector<std::string> ids);

}  // namespace NotesRules

// Chips or rows gone from the list stay where they stood, marked, until their leave has played.
//   LeavingChips leaving;
//   auto shown = leaving.arrange(shownBefore, idsNow);   // {id, leaving} in order
//   leaving.left("n1");                                  // its leave played: gone next time
class LeavingChips {
 public:
  struct Shown {
    std::string id;
    bool leaving = false;
    bool operator==(const Shown&) const = default;
  };
  // `next` in order, with each chip of `shown` missing from it kept at its old place (a chip
  // that comes back is no longer leaving).
  std::vector<Shown> arrange(const std::vector<Shown>& shown, const std::vector<std::string>& next);
  // True when the chip was leaving.
  bool left(const std::string& id) { return places_.erase(id) > 0; }
  void clear() { places_.clear(); }

 private:
  std::map<std::string, std::size_t> places_;
};

// The looks of chips, rows and round actions by hover and by suggested or saved.
namespace NoteLooks {
// Hovered: the pointer is over it, or the environment forces hover.
bool hovered(bool pointerOver, bool forceHover);
design::Rgba chipFill(bool suggested, bool hovered);
design::Rgba ink(bool suggested);
// Badges and row actions: shown and clickable only while hovered.
double actionOpacity(bool hovered);
design::Rgba roundFill(bool hovering);
design::Rgba roundInk(bool hovering, bool keep);
design::Rgba allChipInk(bool hovered);
double allChevronShift(bool hovered);
design::Rgba reviewInk(bool hovered);
design::Rgba plusInk(bool focused);
}  // namespace NoteLooks

namespace NoteFlowRules {

struct Size {
  double width = 0;
  double height = 0;
  bool operator==(const Size&) const = default;
};
struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  bool operator==(const Rect&) const = default;
};
struct Spacing {
  double spacing = 6;
  double lineSpacing = 6;
};
// A child: its ideal size, and its size once given a width.
struct Child {
  Size ideal;
  std::function<Size(double width)> forWidth;
};

inline constexpr double unproposedWidth = 480;

// Chips like words: left to right, a new line when the next does not fit; the first child of a
// line never moves, a child wider than the line is measured at its width and cut to it.
std::vector<Rect> arrange(const std::vector<Child>& children, double width, Spacing spacing);
// The flow's height for a width: the lowest bottom edge, 0 without children.
double height(const std::vector<Rect>& rects);

}  // namespace NoteFlowRules

namespace KnowledgeRules {

inline constexpr const char* title = "What Vorn knows";
inline constexpr const char* maybe = "Maybe: ";
inline constexpr const char* noSource = "The message it came from is no longer here.";
inline constexpr const char* remove = "Remove";
inline constexpr const char* correct = "Correct";
inline constexpr const char* cancel = "Cancel";
inline constexpr const char* save = "Save";
inline constexpr const char* prompt = "In your words";
inline constexpr const char* showsHint = "Shows where it came from";
inline constexpr const char* hidesHint = "Hides where it came from";
inline constexpr std::size_t quoteMark = 160;

std::string empty(const std::string& name);
std::string fieldLabel(const std::string& name);
// The quote with "…" appended at 160 grapheme clusters or more; the text itself is kept whole.
std::string quote(const std::string& text);
// "You" for exactly "you", any other sender unchanged.
std::string sender(const std::string& sentBy);
// Save is offered for words with something besides spaces and tabs that differ from the fact.
bool canSave(const std::string& words, const std::string& fact);

// The section's view state: the one open fact, and per fact whether its editor shows and its words.
struct SectionState {
  struct Row {
    bool fixing = false;
    std::string words;
  };
  std::optional<std::string> open;
  std::map<std::string, Row> rows;

  void toggle(const std::string& id);
  bool isOpen(const std::string& id) const { return open == id; }
  // "Correct": the words start as the fact's text.
  void beginCorrect(const api::KnowledgeFact& fact);
  // Cancel keeps the words.
  void cancel(const std::string& id);
  const Row& row(const std::string& id) const;
};

}  // namespace KnowledgeRules

}  // namespace vorn::surfaces::contacts
