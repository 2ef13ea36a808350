#include "text_recognizer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <dlfcn.h>

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include "unicode_text.h"

namespace vorn::ocr {

namespace {

constexpr const char* systemFolders[] = {
    "/usr/share/tesseract-ocr/5/tessdata",
    "/usr/share/tesseract-ocr/4.00/tessdata",
    "/usr/share/tessdata",
    "/usr/local/share/tessdata",
};

// Models that are not languages of running text.
bool isLanguageModel(const std::string& name) { return name != "osd" && name != "equ"; }

std::vector<std::string> languagesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const auto& p = entry.path();
    std::error_code statError;
    if (p.extension() == ".traineddata" && entry.is_regular_file(statError) && isLanguageModel(p.stem().string())) {
      names.push_back(p.stem().string());
    }
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    if ((a == "eng") != (b == "eng")) {
      return a == "eng";
    }
    return a < b;
  });
  return names;
}

// Lines Tesseract is less sure of than this (0 to 100) are texture, not text.
constexpr float minLineConfidence = 30.0f;

// Tesseract keeps coordinates in 16 bits and refuses a longer side.
constexpr int largestRecognizedSide = 32767;

// Tesseract's OpenMP teams spin on busy machines and make a run several times slower; one
// thread reads a picture as fast when the machine is idle. Without OpenMP there is nothing to do.
void recognizeOnOneThread() {
  using SetLevels = void (*)(int);
  if (void* symbol = dlsym(RTLD_DEFAULT, "omp_set_max_active_levels")) {
    reinterpret_cast<SetLevels>(symbol)(0);
  }
}

}  // namespace

std::optional<std::string> findLanguageData() {
  std::vector<std::string> candidates;
  if (const char* prefix = std::getenv("TESSDATA_PREFIX"); prefix && *prefix) {
    candidates.emplace_back(prefix);
    candidates.emplace_back(std::string(prefix) + "/tessdata");
  }
  candidates.insert(candidates.end(), std::begin(systemFolders), std::end(systemFolders));
  for (const auto& folder : candidates) {
    if (!languagesIn(folder).empty()) {
      return folder;
    }
  }
  return std::nullopt;
}

std::string installedLanguages(const std::string& folder) {
  std::string joined;
  for (const auto& name : languagesIn(folder)) {
    if (!joined.empty()) {
      joined.push_back('+');
    }
    joined += name;
  }
  return joined;
}

std::vector<Observed> orderedLines(std::vector<Observed> raw) {
  std::vector<Observed> kept;
  kept.reserve(raw.size());
  for (auto& line : raw) {
    std::string text = trimmed(line.text);
    if (!text.empty()) {
      kept.push_back({std::move(text), line.box});
    }
  }
  return inReadingOrder(std::move(kept), [](const Observed& o) { return o.box; });
}

struct TextRecognizer::Engine {
  tesseract::TessBaseAPI api;
  bool ready = false;
  std::string failure;
};

TextRecognizer::TextRecognizer() : engine_(std::make_unique<Engine>()) { recognizeOnOneThread(); }

TextRecognizer::~TextRecognizer() {
  if (engine_->ready) {
    engine_->api.End();
  }
}

void TextRecognizer::prepare() {
  Engine& e = *engine_;
  if (!e.ready && e.failure.empty()) {
    const auto folder = findLanguageData();
    if (!folder) {
      e.failure = "no Tesseract language data found (set TESSDATA_PREFIX or install tesseract-ocr-eng)";
    } else {
      e.api.SetVariable("debug_file", "/dev/null");
      const std::string languages = installedLanguages(*folder);
      if (e.api.Init(folder->c_str(), languages.c_str(), tesseract::OEM_LSTM_ONLY) != 0) {
        e.failure = "Tesseract could not load the languages " + languages + " from " + *folder;
      } else {
        e.api.SetVariable("debug_file", "/dev/null");
        // One column of lines of any size: a line keeps its far-apart parts (an item and its price)
        // together, and side-by-side columns come out by rows as the reading order wants them.
        e.api.SetPageSegMode(tesseract::PSM_SINGLE_COLUMN);
        e.ready = true;
      }
    }
  }
}

std::vector<Observed> TextRecognizer::recognize(const ImageHandler& picture) {
  prepare();
  Engine& e = *engine_;
  if (!e.ready) {
    throw RecognitionError(e.failure);
  }
  Pix* image = picture.pix();
  PixPtr scaled;
  if (const int side = std::max(picture.width(), picture.height()); side > largestRecognizedSide) {
    const float factor = static_cast<float>(largestRecognizedSide) / static_cast<float>(side);
    scaled.reset(pixScale(image, factor, factor));
    if (!scaled) {
      throw RecognitionError("the picture could not be scaled for Tesseract");
    }
    image = scaled.get();
  }
  // Boxes are normalised, so the scale of the recognised picture does not matter.
  const double width = pixGetWidth(image);
  const double height = pixGetHeight(image);
  e.api.SetImage(image);
  if (pixGetXRes(image) <= 0) {
    e.api.SetSourceResolution(70);
  }
  if (e.api.Recognize(nullptr) != 0) {
    e.api.Clear();
    throw RecognitionError("Tesseract could not read the picture");
  }
  std::vector<Observed> raw;
  std::unique_ptr<tesseract::ResultIterator> it(e.api.GetIterator());
  if (it) {
    do {
      if (it->Empty(tesseract::RIL_TEXTLINE)) {
        continue;
      }
      if (it->Confidence(tesseract::RIL_TEXTLINE) < minLineConfidence) {
        continue;
      }
      std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
      int left = 0;
      int top = 0;
      int right = 0;
      int bottom = 0;
      if (!text || !it->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom)) {
        continue;
      }
      Rect box{left / width, 1.0 - bottom / height, (right - left) / width, (bottom - top) / height};
      raw.push_back({text.get(), box});
    } while (it->Next(tesseract::RIL_TEXTLINE));
  }
  it.reset();
  e.api.Clear();
  return orderedLines(std::move(raw));
}

}  // namespace vorn::ocr
