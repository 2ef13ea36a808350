/*
 * Turns a contact entry, a display name and a few flags into the booleans, sentences and values a
 * profile needs. The text functions hold no state and build a new string on each call, so callers
 * may pass views of temporary names. The one stateful part is DetailsEditor: begin copies the
 * entry into two drafts, the drafts are changed from outside, and save or cancel closes both. A
 * save compares the drafts with the entry it is handed and returns a value, leaving the write
 * itself to the caller.
 */
#include "surfaces/contacts/profile_rules.h"

#include <array>
#include <utility>

#include "design/short_name.h"
#include "surfaces/contacts/contact_presentation.h"
#include "text/text.h"

namespace vorn::surfaces::contacts {

namespace {

// Compared with the raw wire value of the e-mail state, so it must match that spelling exactly.
constexpr std::string_view needsReview = "needs_review";

std::string str(std::string_view text) { return std::string(text); }

}  // namespace

// A stopped person with a handle gets only the band, the one block that ignores the stopped flag,
// so reading can be turned on again. Without a handle there is no priority, notes, knowledge or
// band, but the middle can still show.
ProfileBlocks ProfileBlocks::of(const Entry& entry) {
  const bool stopped = static_cast<bool>(entry.notRead);
  const bool handle = entry.handle.has_value();
  ProfileBlocks blocks;
  blocks.priority = !stopped && handle;
  blocks.middle = !stopped;
  // Both conditions are needed: the review sentence names the candidate address, so a pending
  // state without one has nothing to ask about.
  blocks.review = !stopped && entry.emailState.rawValue() == needsReview && entry.candidateEmail.has_value();
  blocks.called = !stopped && entry.relations && !entry.relations->empty();
  blocks.notes = !stopped && handle;
  blocks.knowledge = !stopped && handle;
  blocks.band = handle;
  return blocks;
}

// The separator goes in only between two non-empty parts. A phone of just spaces trims to nothing,
// and the e-mail then stands alone with no leading dot.
std::string ProfileText::subtitle(const Entry& entry) {
  std::string out;
  if (entry.phone) out = str(text::trimSpacesAndTabs(*entry.phone));
  if (entry.email && !entry.email->empty()) {
    if (!out.empty()) out += " \u00b7 ";
    out += *entry.email;
  }
  return out;
}

std::optional<std::string> ProfileText::voice(const Entry& entry, std::chrono::system_clock::time_point now,
                                              const design::Calendar& calendar) {
  if (entry.notRead) return "Vorn doesn't read " + design::ShortName::of(entry.displayName) + ".";
  return ContactPresentation::lastTalked(entry.lastSeen, now, calendar);
}

std::string ProfileText::notesTitle(std::string_view name) { return "About " + str(name); }

std::string ProfileText::dontCall(std::string_view name, std::string_view label) {
  return "Don't call " + str(name) + " " + str(label);
}

std::string ReviewText::reason(const std::optional<std::string>& code) {
  // The size is spelled out, so a new code needs its row and a higher count together. A count
  // above the number of rows would add empty keys, and an empty code would then get an empty
  // sentence.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> table{{
      {"several", "Their message had more than one address."},
      {"third_party", "Their message may be about someone else."},
      {"hedged", "They did not sound sure it is theirs."},
      {"shared_inbox", "It looks like a shared inbox."},
      {"pasted", "It came in a long pasted message."},
      {"unphrased", "They did not say it is theirs."},
      {"conflict", "Another contact shared the same address."},
      {"calendar_named", "It sent their invite for a meeting you agreed with them."},
  }};
  if (code) {
    for (const auto& [key, sentence] : table) {
      if (*code == key) return str(sentence);
    }
  }
  return "Vorn could not tell whose address it is.";
}

std::string ReviewText::explanation(std::string_view candidate, std::string_view name, const std::optional<std::string>& code) {
  return "Vorn saw " + str(candidate) + " in your chat with " + str(name) + ". " + reason(code);
}

std::string ReviewText::use(std::string_view name) { return "Use for " + str(name); }

std::string ReviewText::done(bool use, std::string_view candidate, std::string_view name) {
  return (use ? "Vorn will use " : "Vorn won't use ") + str(candidate) + " for " + str(name) + ".";
}

// detail tells the current state, while message and confirmTitle tell what confirming changes, so
// both branches must set all three. meaning stays empty for a stopped person, as only the erasing
// direction colours the button.
BandText BandText::person(std::string_view name, bool stopped) {
  BandText band;
  band.title = "Stop Vorn from reading " + str(name);
  band.workingTitle = "Saving";
  if (stopped) {
    band.detail = "Vorn doesn't read them anywhere, and kept nothing from them.";
    band.message = "Vorn will read " + str(name) + " again from now on. What it erased stays erased.";
    band.confirmTitle = "Read again";
  } else {
    band.detail = "Their chats with you, and what they say in groups.";
    band.message = "Vorn will stop reading " + str(name) + ", in your chat and in groups, and erase everything it kept from them.";
    band.confirmTitle = "Stop reading";
    band.meaning = "stopReading";
  }
  return band;
}

BandText BandText::group(std::string_view name, bool notRead) {
  BandText band;
  band.title = "Stop Vorn from reading this group";
  band.workingTitle = "Saving";
  if (notRead) {
    band.detail = "Vorn doesn't read it, and kept nothing from it.";
    band.message = "Vorn will read " + str(name) + " again from now on. What it erased stays erased.";
    band.confirmTitle = "Read again";
  } else {
    band.detail = "Every message in it, from everyone.";
    band.message = "Vorn will stop reading " + str(name) + " and erase everything it kept from it.";
    band.confirmTitle = "Stop reading";
    band.meaning = "stopReading";
  }
  return band;
}

std::string ToastText::priorityFailed(std::string_view name) { return "Couldn't change " + str(name) + "'s priority."; }
std::string ToastText::detailsFailed(std::string_view name) { return "Couldn't save " + str(name) + "'s details."; }
std::string ToastText::relationFailed(std::string_view name) { return "Couldn't change what you call " + str(name) + "."; }

std::string ToastText::readingDone(std::string_view name, bool wasStopped) {
  return wasStopped ? "Vorn reads " + str(name) + " again." : "Vorn stopped reading " + str(name) + ".";
}

// Opens both edits whichever row was chosen; field only records which one. Moving from the name
// row to the e-mail row therefore drops an unsaved name draft.
void DetailsEditor::begin(DetailField field, const Entry& entry) {
  nameEdit = {true, entry.displayName, entry.displayName};
  const std::string email = entry.email.value_or("");
  emailEdit = {true, email, email};
  editing = field;
}

void DetailsEditor::cancel() {
  nameEdit.draft = nameEdit.original;
  nameEdit.isEditing = false;
  emailEdit.draft = emailEdit.original;
  emailEdit.isEditing = false;
  editing.reset();
}

// Inside, an absent email means the address is unchanged, while an empty string means it was
// cleared. Blanking the draft of a stored address sends an empty string; changing only the name
// sends the stored address along with it.
std::optional<DetailsSend> DetailsEditor::save(const Entry& entry) {
  const auto name = nameEdit.commit();
  std::optional<std::string> email;
  if (emailEdit.isEditing) {
    // Trimmed like a name, never cut: a cut address would be a different one.
    emailEdit.isEditing = false;
    emailEdit.draft = str(text::trimWhitespace(emailEdit.draft));
    // The original is trimmed too, so stored spaces around an address do not count as an edit.
    if (emailEdit.draft != text::trimWhitespace(emailEdit.original)) email = emailEdit.draft;
  }
  editing.reset();
  // When commit gives no name, the name of the entry passed now is used, not the one begin copied.
  const std::string sendName = name.value_or(entry.displayName);
  if (sendName == entry.displayName && !email) return std::nullopt;
  return DetailsSend{sendName, email ? email : entry.email};
}

bool DetailsEditor::canSaveName() const { return !text::trimSpacesAndTabs(nameEdit.draft).empty(); }

std::string DetailsText::editLabel(DetailField field) {
  return field == DetailField::name ? "Edit name" : "Edit email";
}

// With both open, the first press only cancels the edit and leaves the confirmation standing.
EscapeStep personEscape(bool editing, bool asking) {
  if (editing) return EscapeStep::cancelEdit;
  if (asking) return EscapeStep::closeConfirmation;
  return EscapeStep::back;
}

EscapeStep groupEscape(bool asking) { return asking ? EscapeStep::closeConfirmation : EscapeStep::back; }

}  // namespace vorn::surfaces::contacts
