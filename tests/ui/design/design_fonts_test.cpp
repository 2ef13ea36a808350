// The kit's faces resolve to their own families (no silent fallback), each symbol's code point
// draws the glyph of the icon name it stands for, and every kit Text shows plain text.

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>

#include <gtest/gtest.h>

#include "design/symbols.h"
#include "ui/design/design_context.h"
#include "ui/design/image_squares.h"

namespace vorn::ui::testing {
namespace {

// Each token goes through toQFont, the conversion the kit's own text relies on here. A font that
// is not loaded would not raise an error, so the test compares names instead.
TEST(DesignFontsTest, FacesResolveToTheirFamilies) {
  struct Case {
    design::FontToken token;
    const char* family;
  };
  for (auto c : {Case{design::VornFont::body, "Inter"}, Case{design::VornFont::control, "Inter"},
                 Case{design::voiceFont(design::VoiceSize::small), "Vollkorn"},
                 Case{design::wordmarkFont(20), "Quicksand Medium"}}) {
    // QFontInfo describes the font that was actually matched, while QFont::family() only returns
    // the name asked for. A missing face therefore shows up here as some other family.
    QFontInfo info(toQFont(c.token));
    EXPECT_EQ(info.family(), QString::fromLatin1(c.family)) << c.family;
  }
  QFontInfo symbols(kitSymbolFont(13));
  EXPECT_EQ(symbols.family(), QStringLiteral("Material Icons"));
  // 13 logical pixels at 96 dpi.
  EXPECT_DOUBLE_EQ(toQFont(design::VornFont::control).pointSizeF(), 9.75);
}

// Shapes the text as one line and returns its glyph indexes in run order, after ligatures have
// been applied. The layout has to be begun, given a line and ended first, since glyph runs come
// from laid-out lines.
std::vector<quint32> shapedGlyphs(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  std::vector<quint32> glyphs;
  for (const auto& run : layout.glyphRuns()) {
    for (quint32 g : run.glyphIndexes()) glyphs.push_back(g);
  }
  return glyphs;
}

TEST(DesignFontsTest, EachCodePointIsTheGlyphOfItsIconName) {
  QFont font = kitSymbolFont(24);
  for (const auto& symbol : design::symbols()) {
    QString codePoint = QString::fromStdString(design::symbolText(symbol.name));
    // The name is a pointer with a length, so the size is passed along instead of relying on a
    // terminating zero.
    QString iconName = QString::fromUtf8(symbol.iconName.data(), qsizetype(symbol.iconName.size()));
    auto byCode = shapedGlyphs(font, codePoint);
    // The font turns a whole icon name into one glyph by ligature. More than one glyph means the
    // letters were shaped separately.
    auto byName = shapedGlyphs(font, iconName);
    ASSERT_EQ(byCode.size(), 1u) << symbol.name;
    ASSERT_EQ(byName.size(), 1u) << symbol.name << " (the ligature did not form)";
    EXPECT_EQ(byCode[0], byName[0]) << symbol.name;
    // Index 0 is the missing-glyph box. Two missing glyphs would be equal and pass the comparison
    // above, so it is ruled out separately.
    EXPECT_NE(byCode[0], 0u) << symbol.name;
  }
  // Unknown and empty names both give empty text, not a placeholder symbol.
  EXPECT_TRUE(design::symbolText("no.such.symbol").empty());
  EXPECT_TRUE(design::symbolText("").empty());
}

// This checks the QML sources as text and creates no items. Only .qml files directly in the
// directory are listed, not those in subdirectories.
TEST(DesignFontsTest, EveryKitTextShowsPlainText) {
  QDir dir(QStringLiteral(VORN_SOURCE_DIR "/src/ui/design"));
  const auto files = dir.entryList({QStringLiteral("*.qml")});
  // With no files the loop below would check nothing and still pass.
  ASSERT_FALSE(files.isEmpty());
  // The word boundary and the brace keep out longer type names: neither "VornTextField {" nor
  // "TextField {" matches.
  QRegularExpression block(QStringLiteral(R"(\b(Text|TextEdit)\s*\{)"));
  for (const auto& name : files) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    auto it = block.globalMatch(text);
    while (it.hasNext()) {
      auto match = it.next();
      // The object's own lines, up to its closing brace at the same depth.
      int depth = 0;
      // The match ends just past its opening brace, so stepping back one lets the scan count that
      // brace itself. For "Text { a: { } }" the depth runs 1, 2, 1, 0 and the scan stops at the
      // last brace.
      qsizetype end = match.capturedEnd() - 1;
      for (; end < text.size(); ++end) {
        if (text[end] == QLatin1Char('{')) ++depth;
        if (text[end] == QLatin1Char('}') && --depth == 0) break;
      }
      const QString body = text.mid(match.capturedStart(), end - match.capturedStart());
      EXPECT_TRUE(body.contains(QStringLiteral("textFormat: Text.PlainText")) ||
                  body.contains(QStringLiteral("textFormat: TextEdit.PlainText")))
          << name.toStdString() << ": a " << match.captured(1).toStdString() << " without plain text";
    }
  }
  // A root Text (Symbol, SettingLabel, ...) is checked the same way.
}

TEST(ImageSquaresTest, CropsTheMiddleOnceperKeyAndSide) {
  QImage wide(200, 100, QImage::Format_RGBA8888);
  wide.fill(Qt::red);
  for (int y = 0; y < 100; ++y) {
    // Blue fills columns 50 to 149, exactly the centred square: (200 - 100) / 2 = 50. Squeezing
    // the whole picture instead would leave red near both sides.
    for (int x = 50; x < 150; ++x) wide.setPixelColor(x, y, Qt::blue);
  }
  // The cache outlives a single call, so the counts are compared with this starting value, not
  // with zero.
  const int before = squareCacheCount();
  // With no ratio given the square is made at ratio 2, so side 24 becomes 48 pixels.
  QImage square = squareImage(wide, QStringLiteral("ana"), 24, std::nullopt);
  EXPECT_EQ(square.size(), QSize(48, 48));
  EXPECT_DOUBLE_EQ(square.devicePixelRatio(), 2);
  EXPECT_EQ(square.pixelColor(1, 24), QColor(Qt::blue));   // the middle 100 × 100
  EXPECT_EQ(square.pixelColor(46, 24), QColor(Qt::blue));
  EXPECT_EQ(squareCacheCount(), before + 1);
  // An explicit 2.0 finds the entry made without a ratio. Equal cache keys mean the same image
  // data, not just equal pixels.
  EXPECT_EQ(squareImage(wide, QStringLiteral("ana"), 24, 2.0).cacheKey(), square.cacheKey());
  // The ratio is part of what tells entries apart: the same key and side at 1.0 add a second one.
  squareImage(wide, QStringLiteral("ana"), 24, 1.0);
  EXPECT_EQ(squareCacheCount(), before + 2);
  squareImage(wide, QString(), 24, 1.0);
  EXPECT_EQ(squareCacheCount(), before + 2);  // no key, no caching

  QImage small(40, 30, QImage::Format_RGBA8888);
  small.fill(Qt::green);
  // Both sides are under the 48 pixels wanted, so the picture keeps its own size and is neither
  // enlarged nor cropped square.
  EXPECT_EQ(squareImage(small, QStringLiteral("small"), 24, std::nullopt).size(), QSize(40, 30));
}

}  // namespace
}  // namespace vorn::ui::testing
