// Runs third-party analyses in a child process so an abort or a hang inside them cannot take
// the tool down: the child's answer comes back through a pipe within a time limit.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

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

// The recogniser's lines in reading order; throws RecognitionError with the reason.
std::vector<Observed> recognizeTextIsolated(const ImageHandler& picture);

// At most maxCodes codes in reading order; throws std::runtime_error with the reason.
std::vector<PictureCode> detectCodesIsolated(const ImageHandler& picture);

}  // namespace vorn::ocr
