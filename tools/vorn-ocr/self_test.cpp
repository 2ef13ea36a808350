/*
 * Draws known text and a QR code into 8-bit grey pictures, then checks that the supplied analysis
 * steps read both back. Text goes through TextPainter, which blends FreeType glyphs into Leptonica
 * pixels, while the code picture is filled module by module from libqrencode's output. runSelfTest
 * receives the drawing and analysis steps from its caller, runs them in a fixed order and returns
 * at the first failure. A null picture means that drawing failed, and a std::exception from an
 * analysis becomes the error of the result.
 */
#include "self_test.h"

#include <exception>
#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <leptonica/allheaders.h>
#include <qrencode.h>

#include "unicode_text.h"

namespace vorn::ocr {

// Pins the byte lengths, so an edit that changes the length of a test text stops the build until
// these numbers are changed too.
static_assert(selfTestLines[0].size() == 21 && selfTestLines[1].size() == 16);
static_assert(selfTestPayload.size() == 36);

// The first candidate that is a regular file wins. The error_code overload makes a path that
// cannot be examined count as absent instead of throwing.
std::string sansSerifFontPath() {
  static constexpr const char* candidates[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
  };
  for (const char* path : candidates) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
      return path;
    }
  }
  return {};
}

// Owns both FreeType handles. The face is released before the library, because FT_Done_FreeType
// also destroys the faces that belong to it. Null handles are skipped, so a half-finished set-up
// can be destroyed too.
struct TextPainter::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Face() {
    if (face) {
      FT_Done_Face(face);
    }
    if (library) {
      FT_Done_FreeType(library);
    }
  }
};

TextPainter::TextPainter() : face_(std::make_unique<Face>()) {
  const std::string path = sansSerifFontPath();
  // Failure does not throw: the face stays null, which ready() reports and draw() turns into
  // false.
  if (path.empty() || FT_Init_FreeType(&face_->library) != 0) {
    return;
  }
  if (FT_New_Face(face_->library, path.c_str(), 0, &face_->face) != 0) {
    face_->face = nullptr;
  }
}

TextPainter::~TextPainter() = default;

bool TextPainter::ready() const { return face_->face != nullptr; }

bool TextPainter::draw(Pix* canvas, std::string_view text, int x, int baseline, int pixelSize) {
  // The blending below addresses one byte per pixel, which holds only at depth 8.
  if (!ready() || !canvas || pixGetDepth(canvas) != 8) {
    return false;
  }
  FT_Face face = face_->face;
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    return false;
  }
  const int width = pixGetWidth(canvas);
  const int height = pixGetHeight(canvas);
  l_uint32* data = pixGetData(canvas);
  const l_int32 wpl = pixGetWpl(canvas);
  long pen = x;
  FT_UInt previous = 0;
  for (const char32_t c : decodeUtf8(text)) {
    const FT_UInt glyph = FT_Get_Char_Index(face, c);
    // Glyph index 0 means a missing glyph, and it is also the starting value of `previous`, so
    // kerning applies only between two real neighbours.
    if (previous && glyph && FT_HAS_KERNING(face)) {
      FT_Vector kerning{};
      FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kerning);
      // FreeType gives distances in 1/64 pixel, so the shift yields whole pixels: 640 becomes 10.
      pen += kerning.x >> 6;
    }
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) != 0) {
      return false;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      // bitmap_top counts upwards from the baseline while canvas rows count downwards, hence the
      // subtraction: baseline 130 with bitmap_top 46 starts at row 84. Pixels outside the canvas
      // are skipped, so clipped text still counts as drawn.
      const long py = baseline - slot->bitmap_top + static_cast<long>(row);
      if (py < 0 || py >= height) {
        continue;
      }
      l_uint32* line = data + py * wpl;
      for (unsigned col = 0; col < bitmap.width; ++col) {
        const long px = pen + slot->bitmap_left + static_cast<long>(col);
        if (px < 0 || px >= width) {
          continue;
        }
        const unsigned coverage = bitmap.buffer[static_cast<long>(row) * bitmap.pitch + col];
        const unsigned current = GET_DATA_BYTE(line, px);
        // Coverage scales the existing grey down: 0 leaves it, 255 gives black, and 128 over white
        // 255 gives 127. Overlapping glyphs can therefore only darken.
        const unsigned inked = current * (255 - coverage) / 255;
        SET_DATA_BYTE(line, static_cast<l_int32>(px), inked);
      }
    }
    pen += slot->advance.x >> 6;
    previous = glyph;
  }
  return true;
}

PixPtr blankPicture(int width, int height) {
  PixPtr pix(pixCreate(width, height, 8));
  if (pix) {
    // pixCreate clears the pixels to 0, which is black at this depth; setting every bit makes them
    // 255, white.
    pixSetAll(pix.get());
  }
  return pix;
}

PixPtr drawSelfTestImage() {
  const int n = static_cast<int>(selfTestLines.size());
  const int height = n * 120 + 80;
  PixPtr pix = blankPicture(1000, height);
  TextPainter painter;
  if (!pix || !painter.ready()) {
    return nullptr;
  }
  for (int i = 0; i < n; ++i) {
    // With two lines the picture is 320 high. The baselines lie 190 and 70 above the bottom, so
    // draw() receives 130 and 250 counted from the top.
    const int baselineFromBottom = 120 * (n - i) - 50;
    if (!painter.draw(pix.get(), selfTestLines[static_cast<std::size_t>(i)], 50, height - baselineFromBottom, 64)) {
      return nullptr;
    }
  }
  return pix;
}

PixPtr drawQrCode(std::string_view payload) {
  const std::string text(payload);
  // Version 0 lets the library pick the smallest symbol that fits, and the final 1 keeps the
  // payload case-sensitive.
  QRcode* qr = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
  if (!qr) {
    return nullptr;
  }
  // One module of quiet zone around the symbol, then 10 pixels a module and a 40-pixel margin.
  const int rendered = qr->width + 2;
  // A symbol 21 modules wide gives 23 * 10 + 80 = 310 pixels a side.
  const int side = rendered * 10 + 80;
  PixPtr pix = blankPicture(side, side);
  if (pix) {
    l_uint32* data = pixGetData(pix.get());
    const l_int32 wpl = pixGetWpl(pix.get());
    for (int my = 0; my < qr->width; ++my) {
      for (int mx = 0; mx < qr->width; ++mx) {
        // Only the lowest bit of a module byte tells dark from light; the higher bits describe the
        // module's role.
        if ((qr->data[my * qr->width + mx] & 1) == 0) {
          continue;
        }
        for (int dy = 0; dy < 10; ++dy) {
          // The added 1 skips the quiet module, so the first symbol row starts at pixel 50.
          l_uint32* line = data + (40 + (my + 1) * 10 + dy) * wpl;
          for (int dx = 0; dx < 10; ++dx) {
            SET_DATA_BYTE(line, 40 + (mx + 1) * 10 + dx, 0);
          }
        }
      }
    }
  }
  // Reached with or without a picture, so the symbol is released on both paths.
  QRcode_free(qr);
  return pix;
}

PixPtr drawSelfTestCode() { return drawQrCode(selfTestPayload); }

namespace {

std::string joinedLines(const std::vector<Observed>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      text.push_back('\n');
    }
    text += lines[i].text;
  }
  return text;
}

SelfTestResult failed(std::string error, std::string text = {}, std::string code = {}) {
  return {false, std::move(text), std::move(code), std::move(error)};
}

}  // namespace

SelfTestResult runSelfTest(const SelfTestSteps& steps) {
  PixPtr picture = steps.drawImage();
  if (!picture) {
    return failed("could not draw the test image");
  }
  const ImageHandler handler(std::move(picture));
  std::vector<Observed> lines;
  try {
    lines = steps.recognize(handler);
  } catch (const std::exception& e) {
    return failed(std::string("recognition failed: ") + e.what());
  }
  const std::string text = joinedLines(lines);
  // Both sides are squashed, so spacing, case, punctuation and line breaks cannot fail the
  // comparison: "Paid INR 42.50 at Oro" is sought as "paidinr4250atoro".
  const std::string read = squashed(text);
  for (const auto line : selfTestLines) {
    if (read.find(squashed(line)) == std::string::npos) {
      return failed("did not read back: " + std::string(line), text);
    }
  }
  // The labels are discarded; this step fails only by throwing.
  try {
    (void)steps.classify(handler, lines);
  } catch (const std::exception& e) {
    return failed(std::string("classification failed: ") + e.what(), text);
  }
  PixPtr codePicture = steps.drawCode();
  if (!codePicture) {
    return failed("could not draw the test code", text);
  }
  const ImageHandler codeHandler(std::move(codePicture));
  std::vector<PictureCode> codes;
  try {
    codes = steps.detect(codeHandler);
  } catch (const std::exception& e) {
    return failed(std::string("code detection failed: ") + e.what(), text);
  }
  // One matching code is enough, whatever else was detected. Unlike the text, the payload must
  // match byte for byte.
  for (const auto& code : codes) {
    if (code.kind == "qr" && code.payload == selfTestPayload) {
      return {true, text, code.payload, std::nullopt};
    }
  }
  // Reports the first payload found, if there is one, to show what was read instead.
  return failed("did not read back the QR code", text, codes.empty() ? std::string() : codes.front().payload);
}

}  // namespace vorn::ocr
