// Runs third-party analyses in a child process so an abort or a hang inside them cannot take
// the tool down: the child's answer comes back through a pipe within a time limit.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <sys/types.h>

#include "image_handler.h"
#include "picture_rules.h"
#include "reading_order.h"

namespace vorn::ocr {

struct IsolatedResult {
  enum class Status { done, failed, crashed, timedOut };
  Status status = Status::crashed;
  std::string data;  // the work's answer (done) or its error text (failed)
  int signal = 0;    // what ended a crashed child, 0 for a plain exit
};

// `work` runs in a forked child; an exception it throws comes back as `failed`.
IsolatedResult runIsolated(const std::function<std::string()>& work, std::chrono::milliseconds limit);

// runIsolated in two halves, so that several workers run at once: the child starts on
// construction, finish() collects its answer. A worker dropped before finish() is killed.
class IsolatedWorker {
 public:
  IsolatedWorker(const std::function<std::string()>& work, std::chrono::milliseconds limit);
  ~IsolatedWorker();
  IsolatedWorker(const IsolatedWorker&) = delete;
  IsolatedWorker& operator=(const IsolatedWorker&) = delete;

  // The time limit counts again from now (for a worker that waited for its input).
  void restartClock();
  // Waits for the answer until the limit; a worker that stays silent past it is killed.
  IsolatedResult finish();

 private:
  std::chrono::milliseconds limit_;
  std::chrono::steady_clock::time_point deadline_;
  pid_t pid_ = -1;
  int fd_ = -1;
  std::optional<IsolatedResult> early_;  // the worker could not be started
};

inline constexpr std::chrono::seconds decodeTimeLimit{60};
inline constexpr std::chrono::seconds textTimeLimit{120};
inline constexpr std::chrono::seconds codeTimeLimit{60};

std::string encodeLines(const std::vector<Observed>& lines);
std::vector<Observed> decodeLines(const std::string& data);
std::string encodeCodes(const std::vector<DetectedCode>& codes);
std::vector<DetectedCode> decodeCodes(const std::string& data);

struct UprightPicture {
  PixPtr image;             // 8-bit grey, upright
  std::int64_t width = 0;   // upright, as declared
  std::int64_t height = 0;
};
using UprightOutcome = std::variant<UprightPicture, std::string>;

std::string encodePicture(std::int64_t width, std::int64_t height, Pix* grey);
UprightPicture decodePictureMessage(const std::string& data);

// The file checks, then decoding and turning upright in a child: a decoder that crashes or
// runs past decodeTimeLimit on a hostile file makes it "not a readable image".
UprightOutcome readUprightPicture(const std::string& path);

// A picture file read as readUprightPicture does, with its text and codes found in workers that
// run at the same time: the text worker loads its models while the picture is decoded, and code
// detection starts beside recognition once it is. Same limits and failures as the functions below.
class PictureAnalysis {
 public:
  // The analysis under way, or the refusal to show (as readUprightPicture).
  static std::variant<std::unique_ptr<PictureAnalysis>, std::string> start(const std::string& path);
  ~PictureAnalysis();
  PictureAnalysis(const PictureAnalysis&) = delete;
  PictureAnalysis& operator=(const PictureAnalysis&) = delete;

  const ImageHandler& handler() const { return *handler_; }
  std::int64_t width() const { return picture_.width; }
  std::int64_t height() const { return picture_.height; }
  // Each at most once. lines() throws RecognitionError, codes() std::runtime_error.
  std::vector<Observed> lines();
  std::vector<PictureCode> codes();

 private:
  PictureAnalysis() = default;

  UprightPicture picture_;
  std::optional<ImageHandler> handler_;
  int pictureFile_ = -1;
  int goSignal_ = -1;
  std::optional<IsolatedWorker> text_;
  std::optional<IsolatedWorker> codes_;
};

// The recogniser's lines in reading order; throws RecognitionError with the reason.
std::vector<Observed> recognizeTextIsolated(const ImageHandler& picture);

// At most maxCodes codes in reading order; throws std::runtime_error with the reason.
std::vector<PictureCode> detectCodesIsolated(const ImageHandler& picture);

}  // namespace vorn::ocr
