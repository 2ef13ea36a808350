#pragma once
// Rules of rich words and mention chips: the room at the end, selection clipping, the size for a
// proposal, chip metrics, which links may open, and the one-after-another loading of mention photos.
//
//   auto limit = richRoomStart(roomFlags);                  // where the invisible room begins
//   auto kept = clipSelection({{3, 40}}, limit);            // never into the room
//   auto chip = mentionChipMetrics(face, ascender, descender, labelWidth, labelHeight);
//   isOpenableLink("https://example.org")                   // true; file:, desktop files: false

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/geometry.h"
#include "design/mention_text.h"

namespace vorn::design {

struct TextRange {
  long start = 0;
  long length = 0;
  long end() const { return start + length; }
  bool operator==(const TextRange&) const = default;
};

// The index where the room begins: for a text whose last character carries the room mark, the start
// of the run of marked characters around it; else the text's length (0 for an empty text).
long richRoomStart(const std::vector<bool>& roomMarks);
// Every range clipped to end at the limit; empty ones dropped; when none remain, the first clipped
// range (a caret) or an empty range at the limit.
std::vector<TextRange> clipSelection(const std::vector<TextRange>& ranges, long limit);

// The width measured against: the offered width (at least 1) or 100000 without one.
double richMeasureWidth(std::optional<double> offered);
// The size reported for a measurement (both rounded up to whole points).
Size richReportedSize(std::optional<double> offered, Size measured);

struct ChipMetrics {
  double height = 0;      // the chip's line box less 0.4
  double avatar = 0;      // side of the avatar circle, 0 without a name
  double labelX = 0;      // left inset of the label
  double width = 0;       // whole points
  double pillX = 0;       // the pill starts under the avatar's centre
  double pillY = 1.5;
  double pillHeight = 0;
  double labelY = 0;
  double initialsSize = 0;  // font size of the initials
};
// label width and height in the semibold label font (text size less 1.5).
ChipMetrics mentionChipMetrics(const MentionFace& face, double ascender, double descender, double labelWidth,
                               double labelHeight);
std::string mentionChipLabel(const MentionFace& face);
inline double mentionChipLabelSize(double textSize) { return textSize - 1.5; }
// Photo keys of the faces that have one, in order, repeats kept.
std::vector<std::string> mentionPhotoKeys(const std::vector<MentionFace>& faces);

// Links from outside text open only for http, https and mailto.
bool isOpenableLink(std::string_view url);

// Loads mention photos one after another. Keys already loaded or in the loader's cache are skipped;
// a new key list cancels the running pass, and a result that comes back after it is dropped.
class MentionPhotoQueue {
 public:
  using Done = std::function<void(bool found)>;
  struct Loader {
    std::function<bool(const std::string& key)> cached;                 // a cached photo exists
    std::function<void(const std::string& key, Done done)> load;        // calls done exactly once
  };

  explicit MentionPhotoQueue(std::optional<Loader> loader) : loader_(std::move(loader)) {}
  // Starts over with the keys (a no-op for the same list).
  void setKeys(std::vector<std::string> keys);
  // Called with each key whose photo arrived for the current pass.
  std::function<void(const std::string& key)> onLoaded;
  bool isLoaded(const std::string& key) const;
  const std::vector<std::string>& keys() const { return keys_; }

 private:
  void step(unsigned long pass, std::size_t index);

  std::optional<Loader> loader_;
  std::vector<std::string> keys_;
  std::map<std::string, bool> loaded_;
  unsigned long pass_ = 0;
  bool started_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // late results after destruction are dropped
};

}  // namespace vorn::design
