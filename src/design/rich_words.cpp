/*
 * Turns text marks, selections and font measurements into ranges and sizes for rich words, and
 * loads mention photos in sequence. The functions are stateless; the queue keeps its key list, the
 * loaded keys and a pass number. setKeys starts a pass, step walks the list until a key needs
 * loading, and the loader's callback resumes the walk at the next index.
 */
#include "design/rich_words.h"

#include "design/link_schemes.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace vorn::design {

long richRoomStart(const std::vector<bool>& roomMarks) {
  long n = static_cast<long>(roomMarks.size());
  if (n == 0) return 0;
  if (!roomMarks.back()) return n;
  // Only the run touching the end counts: marks 0,1,0,1,1 give 3, and the lone mark at 1 stays
  // ordinary text.
  long start = n - 1;
  while (start > 0 && roomMarks[static_cast<std::size_t>(start - 1)]) --start;
  return start;
}

std::vector<TextRange> clipSelection(const std::vector<TextRange>& ranges, long limit) {
  std::vector<TextRange> clipped;
  for (const auto& r : ranges) {
    // With a limit of 10, {3, 40} becomes {3, 7} and {12, 5} collapses to a caret at 10.
    long start = std::min(r.start, limit);
    long end = std::min(r.end(), limit);
    clipped.push_back({start, std::max(end - start, 0L)});
  }
  std::vector<TextRange> kept;
  for (const auto& r : clipped)
    if (r.length > 0) kept.push_back(r);
  if (!kept.empty()) return kept;
  if (!clipped.empty()) return {clipped.front()};
  return {{limit, 0}};
}

double richMeasureWidth(std::optional<double> offered) { return offered ? std::max(*offered, 1.0) : 100000; }

Size richReportedSize(std::optional<double> offered, Size measured) {
  double w = richMeasureWidth(offered);
  return {std::min(w, std::ceil(measured.width)), std::ceil(measured.height)};
}

std::string mentionChipLabel(const MentionFace& face) { return face.name ? *face.name : face.token; }

ChipMetrics mentionChipMetrics(const MentionFace& face, double ascender, double descender, double labelWidth,
                               double labelHeight) {
  ChipMetrics m;
  // The descender is subtracted, so it is expected as a negative number: 12 and -3 give a height
  // of 14.6. With a name and a label 30 wide, the label then starts at 18.6 and the width rounds
  // up from 55.6 to 56.
  m.height = ascender - descender - 0.4;
  m.avatar = face.name ? m.height : 0;
  m.labelX = m.avatar > 0 ? m.avatar + 4 : 7;
  m.width = std::ceil(m.labelX + labelWidth + 7);
  m.pillX = m.avatar / 2;
  m.pillY = 1.5;
  m.pillHeight = m.height - 3;
  m.labelY = (m.height - labelHeight) / 2;
  m.initialsSize = m.avatar / 2;
  return m;
}

std::vector<std::string> mentionPhotoKeys(const std::vector<MentionFace>& faces) {
  std::vector<std::string> keys;
  for (const auto& f : faces)
    if (f.photo) keys.push_back(*f.photo);
  return keys;
}

bool isOpenableLink(std::string_view url) { return opensExternally(url); }

void MentionPhotoQueue::setKeys(std::vector<std::string> keys) {
  if (started_ && keys == keys_) return;
  started_ = true;
  keys_ = std::move(keys);
  // Raising the number before stepping makes callbacks of the earlier pass mismatch and drop out.
  ++pass_;
  step(pass_, 0);
}

bool MentionPhotoQueue::isLoaded(const std::string& key) const { return loaded_.count(key) > 0; }

void MentionPhotoQueue::step(unsigned long pass, std::size_t index) {
  if (!loader_) return;
  while (index < keys_.size()) {
    const std::string& key = keys_[index];
    // Skipped keys do not trigger onLoaded, so it reports only photos fetched through load.
    if (loaded_.count(key) || (loader_->cached && loader_->cached(key))) {
      ++index;
      continue;
    }
    // The callback owns a copy of the key, since setKeys can replace the list that the reference
    // points into.
    std::string wanted = key;
    std::weak_ptr<int> alive = alive_;
    loader_->load(wanted, [this, alive, pass, index, wanted](bool found) {
      // The expiry test must come first: reading pass_ goes through this, which is gone once the
      // queue is destroyed.
      if (alive.expired() || pass != pass_) return;  // gone, or a newer key list took over
      if (found) {
        // Recorded before the notification, so isLoaded is already true inside onLoaded.
        loaded_[wanted] = true;
        if (onLoaded) onLoaded(wanted);
      }
      step(pass, index + 1);
    });
    return;
  }
}

}  // namespace vorn::design
