/*
 * Decides what the notes editor and the knowledge section show, and where chips stand while they
 * come, go and wrap. A controller's list is sorted and cut into an editor form, and the flow rules
 * turn chip sizes into rectangles, from which the total height is read. Two types hold state
 * between calls: the leaving chips remember old places until told that a leave has played, and the
 * section state remembers the open fact and the words of each correction. The rest works from its
 * arguments, except for the coroutine that keeps suggestions through the controller.
 */
#include "surfaces/contacts/notes_rules.h"

#include <algorithm>

#include "text/text.h"

namespace vorn::surfaces::contacts {

namespace NotesRules {

EditorForm editor(const state::NotesList& list, bool summary) {
  EditorForm form;
  auto sorted = state::NotesPageRules::newestFirst(list.notes);
  // Both counts are taken before the cut below. With seven saved notes the summary holds four,
  // while savedCount stays 7 for the "All 7" chip; with exactly four there is no such chip.
  form.savedCount = sorted.size();
  form.suggestionCount = list.suggested.size();
  if (summary) {
    form.showsAllChip = sorted.size() > summaryLimit;
    if (form.showsAllChip) sorted.resize(summaryLimit);
    // The summary leaves form.suggested empty and reports suggestions by this line and the count,
    // so its chip block depends on saved notes alone.
    form.showsSuggestionsLine = !list.suggested.empty();
    form.showsChips = !sorted.empty();
  } else {
    form.suggested = list.suggested;
    form.showsChips = !sorted.empty() || !list.suggested.empty();
  }
  form.saved = std::move(sorted);
  return form;
}

std::string noticed(std::size_t count) {
  if (count == 1) return "Vorn noticed 1 thing";
  return "Vorn noticed " + std::to_string(count) + " things";
}

std::string allChip(std::size_t count) { return "All " + std::to_string(count); }
std::string allChipSpoken(std::size_t count) { return allChip(count) + " notes"; }

bool hasWords(const std::string& text) { return !text::trimWhitespace(text).empty(); }

bool clearsDraft(const std::string& typedNow, const std::string& submitted) {
  return text::trimWhitespace(typedNow) == text::trimWhitespace(submitted);
}

bool showsLoadNote(const state::LoadPhase& phase, const state::NotesList& list) {
  return phase.kind == state::LoadPhase::Kind::failed && list.notes.empty() && list.suggested.empty();
}

bool loadsOnAppear(const state::LoadPhase& phase) { return phase.kind == state::LoadPhase::Kind::idle; }

std::string chipSpoken(const std::string& text, bool suggested) {
  return suggested ? "Vorn suggests: " + text : text;
}
std::string rowSpoken(const std::string& text, bool suggested) { return suggested ? "Vorn noticed: " + text : text; }
std::string removeName(bool suggested) { return suggested ? "Not this one" : "Remove"; }

std::string chipTip(bool suggested) { return suggested ? suggestTip : std::string{}; }

std::string headerCount(std::size_t saved) { return saved == 0 ? std::string{} : std::to_string(saved); }

// Both parameters are taken by value, so the coroutine owns the ids and a share of the controller
// for as long as it is suspended.
Task<void> keepAll(std::shared_ptr<state::NotesController> notes, std::vector<std::string> ids) {
  for (auto& id : ids) co_await notes->keep(std::move(id));
}

}  // namespace NotesRules

namespace NoteLooks {
using design::Rgba;
namespace C = design::VornColor;
bool hovered(bool pointerOver, bool forceHover) { return pointerOver || forceHover; }
Rgba chipFill(bool suggested, bool hovered) {
  if (suggested) return C::violet.withOpacity(hovered ? 0.22 : 0.14);
  return Rgba::white(hovered ? 0.14 : 0.10);
}
Rgba ink(bool suggested) { return suggested ? C::violetInk : C::primary; }
double actionOpacity(bool hovered) { return hovered ? 1 : 0; }
Rgba roundFill(bool hovering) { return Rgba::white(hovering ? 0.14 : 0.10); }
// Hover wins over keep: the two kinds of action differ in ink only at rest.
Rgba roundInk(bool hovering, bool keep) {
  if (hovering) return C::primary;
  return keep ? C::violetInk : C::secondary;
}
Rgba allChipInk(bool hovered) { return hovered ? C::primary : C::secondary; }
double allChevronShift(bool hovered) { return hovered ? 2 : 0; }
Rgba reviewInk(bool hovered) { return hovered ? C::primary : C::violetInk; }
Rgba plusInk(bool focused) { return focused ? C::secondary : C::tertiary; }
}  // namespace NoteLooks

std::vector<LeavingChips::Shown> LeavingChips::arrange(const std::vector<Shown>& shown,
                                                       const std::vector<std::string>& next) {
  const std::set<std::string> present(next.begin(), next.end());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // Chips already marked as leaving are skipped. Otherwise one whose leave has played, and which
    // left() has erased, would be recorded again from the old list and never go.
    if (!shown[i].leaving && !present.contains(shown[i].id)) places_.emplace(shown[i].id, i);
  }
  std::erase_if(places_, [&](const auto& entry) { return present.contains(entry.first); });
  std::vector<Shown> out;
  out.reserve(next.size() + places_.size());
  for (const auto& id : next) out.push_back({id, false});
  std::vector<std::pair<std::size_t, std::string>> kept;
  // The ids are copied because places_ must still hold them at the next call, until left() or a
  // return removes them.
  for (const auto& [id, place] : places_) kept.emplace_back(place, id);
  // Inserting by ascending place lets each chip land at its old index. From a, b, c, d to a, d: b
  // goes in at 1, then c at 2, which restores a, b, c, d; the other way round c would end up after
  // d.
  std::sort(kept.begin(), kept.end());
  for (auto& [place, id] : kept) {
    // The place is capped at the end because the new list may be shorter than the old one.
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(std::min(place, out.size())), Shown{std::move(id), true});
  }
  return out;
}

namespace NoteFlowRules {

std::vector<Rect> arrange(const std::vector<Child>& children, double width, Spacing spacing) {
  std::vector<Rect> rects;
  rects.reserve(children.size());
  double x = 0, lineTop = 0, lineHeight = 0;
  for (const auto& child : children) {
    Size size = child.ideal;
    if (width < size.width && child.forWidth) size = child.forWidth(width);
    // x already includes the gap before this child, and x > 0 keeps the first child of a line from
    // wrapping. In a width of 100 with gaps of 6, widths 40, 50 and 30 start at 0, 46 and, since
    // 102 + 30 is too much, 0 on the next line.
    if (x > 0 && x + size.width > width) {
      lineTop += lineHeight + spacing.lineSpacing;
      x = 0;
      lineHeight = 0;
    }
    rects.push_back({x, lineTop, std::min(size.width, width), size.height});
    x += size.width + spacing.spacing;
    lineHeight = std::max(lineHeight, size.height);
  }
  return rects;
}

double height(const std::vector<Rect>& rects) {
  double bottom = 0;
  // Checks each rectangle, since an earlier chip of the last line may be taller than the final
  // one.
  for (const auto& r : rects) bottom = std::max(bottom, r.y + r.height);
  return bottom;
}

}  // namespace NoteFlowRules

namespace KnowledgeRules {

std::string empty(const std::string& name) { return "Vorn hasn't kept anything about " + name + " yet."; }
std::string fieldLabel(const std::string& name) { return "Correct what Vorn knows about " + name; }

std::string quote(const std::string& text) {
  return text::graphemeCount(text) >= quoteMark ? text + "\u2026" : text;
}

std::string sender(const std::string& sentBy) { return sentBy == "you" ? "You" : sentBy; }

bool canSave(const std::string& words, const std::string& fact) {
  return !text::trimSpacesAndTabs(words).empty() && words != fact;
}

// Opening a fact closes the one open before. The rows are untouched, so a correction under way
// survives closing.
void SectionState::toggle(const std::string& id) {
  if (open == id) {
    open.reset();
  } else {
    open = id;
  }
}

// Creates the row on first use and overwrites words left from a cancelled correction.
void SectionState::beginCorrect(const api::KnowledgeFact& fact) {
  auto& r = rows[fact.id];
  r.words = fact.fact;
  r.fixing = true;
}

void SectionState::cancel(const std::string& id) { rows[id].fixing = false; }

// An unknown id gets a shared empty row, so reading never adds to the map and the returned
// reference doesn't point to a temporary.
const SectionState::Row& SectionState::row(const std::string& id) const {
  static const Row none;
  auto it = rows.find(id);
  return it == rows.end() ? none : it->second;
}

}  // namespace KnowledgeRules

}  // namespace vorn::surfaces::contacts
