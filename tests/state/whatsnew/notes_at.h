#pragma once
// The notes built in under another version: the fixture of the once-per-version rules with
// versions of their own.

#include <string>
#include <vector>

#include "state/whatsnew/whatsnew_notes.h"

namespace vorn::state::testing {

inline WhatsNewRelease notesAt(std::string version) {
  WhatsNewRelease release = WhatsNewNotes::firstRelease();
  release.version = std::move(version);
  return release;
}

// The list a build shipping the notes of 2.9.9 holds.
inline std::vector<WhatsNewRelease> releasesOf299() { return {notesAt("2.9.9")}; }

}  // namespace vorn::state::testing
