#pragma once
// The feedback sheet's footer and screenshot block, and the image picker it asks for files.
//
//   FeedbackFooter footer = FeedbackFooter::of(store.feedback.get());
//   picker.pick([&](std::vector<std::string> paths) { store.attachScreenshots(paths); });

#include <functional>
#include <utility>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/settings/settings_store.h"

namespace vorn::surfaces::settings {

struct FeedbackFooter {
  std::optional<std::string> note;
  bool showsAdd = false;
  std::string addTitle;
  std::string sendTitle;
  bool canSend = false;
  bool showsShots = false;  // the screenshot block: shots or an image error
  static FeedbackFooter of(const state::FeedbackDraft& draft);
  bool operator==(const FeedbackFooter&) const = default;
};

namespace FeedbackTexts {
inline constexpr std::string_view title = "Send feedback";
inline constexpr std::string_view titleSymbol = "exclamationmark.bubble";
inline constexpr std::string_view label = "Feedback";
inline constexpr std::string_view prompt = "What happened, or what should be better?";
inline constexpr std::string_view maybeSent =
    "Vorn may have sent it. It took too long to hear back, so it wasn't sent again.";
inline constexpr std::string_view cancel = "Cancel";
inline constexpr std::string_view sentToast = "Feedback sent. Thank you.";
inline constexpr std::string_view sentDetail = "Vorn's logs went with it.";
inline constexpr std::string_view addSymbol = "plus";
inline constexpr std::string_view sendSymbol = "paperplane";
inline constexpr std::string_view remove = "Remove";
inline constexpr std::string_view screenshot = "Screenshot";
inline constexpr double width = 520;
inline constexpr double height = 380;
}  // namespace FeedbackTexts

// Picks image files for a report without blocking: the answer comes later, once; a cancel
// answers nothing.
class ImagePicker {
 public:
  using Picked = std::function<void(std::vector<std::string> paths)>;
  virtual ~ImagePicker() = default;
  virtual void pick(Picked picked) = 0;
};

// A picker that answers what a test tells it.
class FakeImagePicker final : public ImagePicker {
 public:
  void pick(Picked picked) override {
    ++asked;
    pending_ = std::move(picked);
  }
  // The user chose these files.
  void choose(std::vector<std::string> paths) {
    if (auto picked = std::exchange(pending_, nullptr)) picked(std::move(paths));
  }
  void cancel() { pending_ = nullptr; }
  bool open() const { return static_cast<bool>(pending_); }
  int asked = 0;

 private:
  Picked pending_;
};

}  // namespace vorn::surfaces::settings
