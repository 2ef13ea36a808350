#pragma once
// The rules of a person's and a group's profile: which blocks show, the hero's lines, the e-mail
// review's words, the stop-reading band and its confirmation, the details editor and the Escape
// order. Pure functions of small values; the view models read the store and apply them.
//
//   auto blocks = ProfileBlocks::of(entry);           // blocks.review, blocks.band ...
//   DetailsEditor editor; editor.begin(DetailField::email, entry);
//   if (auto send = editor.save(entry)) co_await store.saveDetails(entry.id, send->name, send->email);

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "api/wire/contacts.h"
#include "design/calendar.h"
#include "state/settings/settings_store.h"

namespace vorn::surfaces::contacts {

using Entry = api::ContactBookEntry;

// Which blocks of a person's page show, top to bottom.
struct ProfileBlocks {
  bool priority = false;   // the priority choice
  bool middle = false;     // e-mail review, details, notes
  bool review = false;     // "Is this their email?"
  bool called = false;     // the "Called" row after the details
  bool notes = false;      // the notes group (about the person)
  bool knowledge = false;  // what Vorn knows about them
  bool band = false;       // the stop-reading band
  bool operator==(const ProfileBlocks&) const = default;

  static ProfileBlocks of(const Entry& entry);
};

namespace ProfileText {
inline constexpr std::string_view backTitle = "Contacts";
// The phone trimmed of spaces and tabs and the e-mail as stored, joined by " · ".
std::string subtitle(const Entry& entry);
// The not-read sentence, else the last talk, else none.
std::optional<std::string> voice(const Entry& entry, std::chrono::system_clock::time_point now,
                                 const design::Calendar& calendar);
std::string notesTitle(std::string_view name);  // "About Ana"
inline constexpr std::string_view notesPlaceholder = "Add a note, like how they like to talk";
inline constexpr std::string_view calledLabel = "Called";
std::string dontCall(std::string_view name, std::string_view label);  // "Don't call Ana mum"
}  // namespace ProfileText

namespace ReviewText {
inline constexpr std::string_view title = "Is this their email?";
inline constexpr std::string_view notTheirs = "Not theirs";
// The sentence of a reason code; unknown or absent codes give the fallback sentence.
std::string reason(const std::optional<std::string>& code);
std::string explanation(std::string_view candidate, std::string_view name, const std::optional<std::string>& code);
std::string use(std::string_view name);  // "Use for Ana"
std::string done(bool use, std::string_view candidate, std::string_view name);
}  // namespace ReviewText

// The band and its confirmation, for a person or a group, in the state drawn.
struct BandText {
  std::string title;
  std::string detail;
  std::string message;
  std::string confirmTitle;
  std::string workingTitle;
  std::string meaning;  // the confirm button's colour: "stopReading", or "" for none
  bool operator==(const BandText&) const = default;

  static BandText person(std::string_view name, bool stopped);
  static BandText group(std::string_view name, bool notRead);
};

// Titles of the toasts the profiles and the list show.
namespace ToastText {
inline constexpr double failureSeconds = 7;
inline constexpr double doneSeconds = 2.6;
inline constexpr std::string_view saveFailed = "Couldn't save that.";
std::string priorityFailed(std::string_view name);  // "Couldn't change Ana's priority."
std::string detailsFailed(std::string_view name);   // "Couldn't save Ana's details."
std::string relationFailed(std::string_view name);  // "Couldn't change what you call Ana."
// After a reading write of a person; wasStopped is the state the band had.
std::string readingDone(std::string_view name, bool wasStopped);
}  // namespace ToastText

enum class DetailField { name, email };

// What a save sends: the name and the address (none: the entry has none and none was typed).
struct DetailsSend {
  std::string name;
  std::optional<std::string> email;
  bool operator==(const DetailsSend&) const = default;
};

// The details block's editor: one row open at a time, both drafts reset on every begin.
struct DetailsEditor {
  std::optional<DetailField> editing;
  state::NameEdit nameEdit;
  state::NameEdit emailEdit;

  void begin(DetailField field, const Entry& entry);
  void cancel();
  // Closes the editor; what to send, or none when nothing changed. The name is cut at 80
  // characters; the address is only trimmed, so a long one is sent whole.
  std::optional<DetailsSend> save(const Entry& entry);
  // The name row's Save: off while the draft holds only spaces and tabs.
  bool canSaveName() const;
  bool operator==(const DetailsEditor&) const = default;
};

namespace DetailsText {
inline constexpr std::string_view nameLabel = "Name";
inline constexpr std::string_view emailLabel = "Email";
inline constexpr std::string_view nameField = "Their name";
inline constexpr std::string_view emailField = "Their email";
inline constexpr std::string_view emailPrompt = "name@example.com";
inline constexpr std::string_view addEmail = "Add email";
inline constexpr std::string_view edit = "Edit";
inline constexpr std::string_view save = "Save";
inline constexpr std::string_view emailHint =
    "Use an address that belongs to them. Leave it blank to stop Vorn using an email for them. Saving never sends "
    "anything.";
std::string editLabel(DetailField field);  // "Edit name", "Edit email"
}  // namespace DetailsText

// What Escape does on a page; the page always takes the key.
enum class EscapeStep { cancelEdit, closeConfirmation, back };
EscapeStep personEscape(bool editing, bool asking);
EscapeStep groupEscape(bool asking);

namespace GroupText {
inline constexpr std::string_view subtitle = "WhatsApp group";
inline constexpr std::string_view voice = "Vorn doesn't read this group.";
}  // namespace GroupText

}  // namespace vorn::surfaces::contacts
