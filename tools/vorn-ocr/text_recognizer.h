// Text recognition by line (Tesseract's LSTM engine with its dictionaries).
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "image_handler.h"
#include "reading_order.h"

namespace vorn::ocr {

struct RecognitionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The language data folder: $TESSDATA_PREFIX (or its tessdata sub-folder), else the system's.
std::optional<std::string> findLanguageData();

// The installed languages of a data folder, "eng" first, joined for Tesseract ("eng+deu").
std::string installedLanguages(const std::string& folder);

// Trims each reading, drops empty ones and puts the rest in reading order.
std::vector<Observed> orderedLines(std::vector<Observed> raw);

class TextRecognizer {
 public:
  TextRecognizer();
  ~TextRecognizer();
  TextRecognizer(const TextRecognizer&) = delete;
  TextRecognizer& operator=(const TextRecognizer&) = delete;

  // Loads the language models now rather than at the first recognize(); a failure is kept for it.
  void prepare();
  // The picture's lines in reading order; throws RecognitionError.
  std::vector<Observed> recognize(const ImageHandler& picture);

 private:
  struct Engine;
  std::unique_ptr<Engine> engine_;
};

}  // namespace vorn::ocr
