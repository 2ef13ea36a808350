// The feedback draft and loop reports of the settings store.
#include <filesystem>
#include <fstream>
#include <limits>

#include "api/json_value.h"
#include "api/record.h"
#include "client/photo_loader.h"
#include "platform/file_read.h"
#include "platform/net/crypto.h"
#include "state/settings/feedback_image.h"
#include "state/settings/settings_store.h"
#include "text/text.h"

namespace vorn::state {

using client::VornClientError;

namespace {
// Longer side in pixels; attachScreenshots halves the result, so a 240 by 135 thumbnail is shown
// as 120 by 67 points.
constexpr int kThumbnailSide = 240;

// A picture the user picked: any regular file, whole (the decoder alone refuses what is not a
// picture); a FIFO or device picked in its place must not hold up the panel.
std::optional<std::string> readPickedFile(const std::string& path) {
  auto file = platform::readRegularFile(path, std::numeric_limits<std::size_t>::max());
  if (file.status != platform::FileRead::read) return std::nullopt;
  return std::move(file.bytes);
}
}  // namespace

// Text is required, so screenshots alone cannot be sent. A draft in maybeSent or failed may be
// sent again; only a running send blocks it.
bool FeedbackDraft::canSend() const { return !text::trimWhitespace(text).empty() && phase != Phase::sending; }

std::string SettingsStore::shotLimitText() { return "A report holds " + std::to_string(shotLimit) + " screenshots."; }

// Blank input leaves the draft alone. With "Slow" in the draft, starting with "Crash" gives
// "Slow", an empty line, then "Crash". When the trimmed draft already equals the starting text,
// nothing is added twice.
void SettingsStore::startFeedback(std::string_view start) {
  const std::string starting(text::trimWhitespace(start));
  if (starting.empty()) return;
  auto draft = feedback.get();
  const std::string current(text::trimWhitespace(draft.text));
  draft.text = current.empty() || current == starting ? starting : current + "\n\n" + starting;
  feedback = std::move(draft);
}

// Works on a copy and publishes it once at the end, so observers get all the new shots and the
// error in one change. Nothing is awaited in between, so the copy cannot go stale.
void SettingsStore::attachScreenshots(const std::vector<std::string>& paths) {
  auto draft = feedback.get();
  draft.imageError = std::nullopt;
  for (const auto& path : paths) {
    // Checked for each path: with 3 shots held and 2 picked, the first is attached and the second
    // ends the loop with the limit message. Shots already added stay.
    if (draft.shots.size() >= shotLimit) {
      draft.imageError = shotLimitText();
      break;
    }
    auto bytes = readPickedFile(path);
    // Making the thumbnail doubles as the test that the bytes are a picture. Unreadable files also
    // end up with a null thumb, so past the check below bytes is known to hold a value.
    auto thumb = bytes ? client::PhotoLoader::downsample(*bytes, kThumbnailSide) : nullptr;
    if (!thumb || thumb->width < 1 || thumb->height < 1) {
      draft.imageError = std::string(imageAttachFailed);
      // One bad picture does not stop the others; its message stays even when later ones attach.
      continue;
    }
    FeedbackShot shot;
    shot.id = platform::crypto::randomUUID();
    shot.name = std::filesystem::path(path).filename().string();
    shot.data = std::move(*bytes);
    shot.pointWidth = thumb->width / 2;
    shot.pointHeight = thumb->height / 2;
    // Moved last, because the point sizes above are read from it.
    shot.thumbnail = std::move(thumb);
    draft.shots.push_back(std::move(shot));
  }
  feedback = std::move(draft);
}

// An unknown id removes nothing, but the image error is cleared either way, since the limit
// message may no longer apply.
void SettingsStore::removeScreenshot(const std::string& id) {
  auto draft = feedback.get();
  std::erase_if(draft.shots, [&](const FeedbackShot& shot) { return shot.id == id; });
  draft.imageError = std::nullopt;
  feedback = std::move(draft);
}

// Used for both the feedback draft and loop reports. Both callers deal with timedOut before coming
// here, because that outcome is not a plain failure.
std::string SettingsStore::feedbackFailure(const VornClientError& error) {
  using Kind = VornClientError::Kind;
  switch (error.kind()) {
    case Kind::http:
      if (error.status() == 413) return "The screenshot is too large. Remove it, or try a smaller one.";
      if (error.status() == 429) return "Vorn has sent a lot of feedback just now. Try again in a little while.";
      // A 503 gets the sign-in text only when its detail mentions "sign-in"; any other 503 falls
      // through to the general message.
      if (error.status() == 503 && error.detail() && error.detail()->find("sign-in") != std::string::npos) {
        return "Feedback goes through your Vorn account. Sign in with Google, then try again.";
      }
      break;
    case Kind::unauthorized:
    case Kind::unreachable: return "Vorn's service isn't answering, so that didn't go. Try again in a moment.";
    default: break;
  }
  return "That didn't go through. Try again.";
}

// Takes the images by value so that the work handed to the pool owns them. Without a pool the
// combining runs right here, on the caller's executor.
Task<std::optional<std::string>> SettingsStore::combineShots(std::vector<std::string> images) {
  if (!pool_) co_return FeedbackImage::combine(images);
  // Bound to a local first: GCC 12 mishandles a lambda temporary inside a co_await expression.
  auto work = [images = std::move(images)] { return FeedbackImage::combine(images); };
  auto combined = co_await pool_->run(std::move(work));
  co_return combined;
}

Task<bool> SettingsStore::sendFeedback() { return guard_.guarded(feedbackPass()); }

// Moves the draft to sending, combines the shots if there are some, posts, then resets the draft
// or marks how it failed. Since canSend is false while sending, a second call during a send
// returns false without posting.
Task<bool> SettingsStore::feedbackPass() {
  if (!feedback->canSend()) co_return false;
  auto draft = feedback.get();
  draft.phase = FeedbackDraft::Phase::sending;
  draft.failure = std::nullopt;
  // Copied, not moved: the shots are read from draft below.
  feedback = draft;
  std::optional<std::string> image;
  if (!draft.shots.empty()) {
    std::vector<std::string> images;
    for (const auto& shot : draft.shots) images.push_back(shot.data);
    image = co_await combineShots(std::move(images));
    if (!image) {
      // Starts from the current draft, not the copy taken before the wait, so text typed meanwhile
      // is kept.
      auto failed = feedback.get();
      failed.phase = FeedbackDraft::Phase::failed;
      failed.failure = std::string(shotsNotCombined);
      feedback = std::move(failed);
      co_return false;
    }
  }
  // Edits made while the pictures were combined are the ones sent.
  api::JSONValue::Object body;
  body.emplace("message", std::string(text::trimWhitespace(feedback->text)));
  body.emplace("frontend_logs", frontendLogs ? frontendLogs() : std::string());
  if (image) body.emplace("image_b64", std::move(*image));
  body.emplace("include_context", true);
  std::exception_ptr failure;
  try {
    co_await client_.send(client::APIRequest::postBody("/feedback", api::encode(api::JSONValue(std::move(body)))));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) {
    // Success clears text, shots and errors and returns the phase to writing.
    feedback = FeedbackDraft{};
    co_return true;
  }
  const auto error = VornClientError::from(failure);
  auto failed = feedback.get();
  // After a timeout the service may have received the report, so the draft is marked maybeSent
  // with no failure text. It is kept, and the user decides whether to send again.
  if (error.kind() == VornClientError::Kind::timedOut) {
    failed.phase = FeedbackDraft::Phase::maybeSent;
  } else {
    failed.phase = FeedbackDraft::Phase::failed;
    failed.failure = feedbackFailure(error);
  }
  feedback = std::move(failed);
  feedback_.record("feedback", error);
  co_return false;
}

Task<ReportOutcome> SettingsStore::sendLoopReport(std::string loopID, std::string words, bool includeMessages) {
  return guard_.guarded(reportPass(std::move(loopID), std::move(words), includeMessages));
}

// Posts to the same path as feedback but leaves the feedback draft alone; the result travels only
// in the returned outcome. Blank words fail at once, without a request.
Task<ReportOutcome> SettingsStore::reportPass(std::string loopID, std::string words, bool includeMessages) {
  const std::string said(text::trimWhitespace(words));
  if (said.empty()) co_return ReportOutcome{ReportOutcome::Kind::failed, std::string(reportWordsMissing)};
  api::JSONValue::Object body;
  body.emplace("message", said);
  body.emplace("loop_id", std::move(loopID));
  body.emplace("include_messages", includeMessages);
  body.emplace("include_context", true);
  body.emplace("frontend_logs", frontendLogs ? frontendLogs() : std::string());
  std::exception_ptr failure;
  try {
    co_await client_.send(client::APIRequest::postBody("/feedback", api::encode(api::JSONValue(std::move(body)))));
  } catch (...) {
    failure = std::current_exception();
  }
  // A default ReportOutcome has the kind sent.
  if (!failure) co_return ReportOutcome{};
  const auto error = VornClientError::from(failure);
  // Recorded for timeouts as well, before the outcome is chosen.
  feedback_.record("report", error);
  if (error.kind() == VornClientError::Kind::timedOut) co_return ReportOutcome{ReportOutcome::Kind::maybeSent, std::nullopt};
  co_return ReportOutcome{ReportOutcome::Kind::failed, feedbackFailure(error)};
}

}  // namespace vorn::state
