// The C++ items of the design components in a window offscreen: rich words, mention words, the
// row's accessibility and keys, and the QR canvas.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "design/qr_code.h"
#include "support/recording_browser.h"
#include "ui/design/design_environment.h"
#include "ui/design/mention_words_item.h"
#include "ui/design/qr_code_item.h"
#include "ui/design/rich_words_item.h"
#include "ui/design/row_item.h"

// The module's types, as an engine importing Vorn.Design registers them.
void qml_register_types_Vorn_Design();

namespace vorn::ui {
namespace {

// Builds one run in the map form that setRuns takes. The link key is added only for a non-empty
// link, so plain runs carry no such key at all. Size and colour are fixed, which leaves text and
// links as the only differences between runs built here.
QVariantMap textRun(const QString& text, const QString& link = {}) {
  QVariantMap run{{"text", text}, {"size", 14}, {"color", QColor(Qt::white)}};
  if (!link.isEmpty()) run["link"] = link;
  return run;
}

// Each test gets a shown window of its own, so mouse, keyboard and focus take their normal route
// through it. Tests create their items as locals under window.contentItem(); those locals die at
// the end of the test body, before the fixture destroys the window.
class ComponentsItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(400, 300);
    window.show();
    // Input and grabs need an exposed window. A fatal failure here in SetUp keeps the test body
    // from running.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // The middle of the character at index i of a single-line rich words item, in window coordinates.
  QPoint pointAt(RichWordsItem& item, int i) {
    // Scans the middle height pixel by pixel until the hit index passes i, then steps back two
    // pixels to land on character i again. The item needs its width and height set first, because
    // both bound the scan.
    for (int x = 0; x < int(item.width()); ++x) {
      if (item.characterAt(QPointF(x, item.height() / 2)) > i) return item.mapToScene(QPointF(x - 2, item.height() / 2)).toPoint();
    }
    // Reached when no hit index is greater than i, as can happen for the last character; the
    // item's right edge stands in.
    return item.mapToScene(QPointF(item.width() - 1, item.height() / 2)).toPoint();
  }
  QQuickWindow window;
};

// Paragraphs: each starts a line, its wrapped lines begin at the head indent, a tab reaches
// the stop at 24, and line spacing adds to every line.
TEST_F(ComponentsItemsTest, RichWordsLaysOutParagraphsWithIndentsTabsAndSpacing) {
  const QString item = QStringLiteral("\u2022\tan item long enough to wrap onto a second line here");
  RichWordsItem words(window.contentItem());
  words.setRuns({textRun(QStringLiteral("First\n")), textRun(item)});
  words.setWidth(200);
  // "First" and its line break take indices 0 to 5, so the second paragraph begins at 6.
  const int start = 6;
  words.setParagraphs({QVariantMap{{"start", 0}, {"length", start}, {"lineSpacing", 0}},
                       QVariantMap{{"start", start}, {"length", int(item.size())}, {"lineSpacing", 0},
                                   {"headIndent", 24}, {"firstLineIndent", 2}, {"tabStop", 24}}});
  words.setHeight(words.implicitHeight());
  // The checks below read the second and third lines, so fewer than three lines would make them
  // meaningless.
  ASSERT_GE(words.lineCount(), 3);  // "First", then the item over at least two lines
  const qreal plainHeight = words.implicitHeight();
  // The item's text starts at the tab stop; a wrapped line starts at the head indent.
  const qreal lineHeight = plainHeight / words.lineCount();
  // The bullet is at 6 and the tab at 7, so the first letter after the stop is 8. The x of 26 lies
  // two pixels past the stop at 24, and 1.5 line heights is the middle of the second line.
  EXPECT_EQ(words.characterAt(QPointF(26, lineHeight * 1.5)), start + 2);  // just past the tab
  // On the wrapped line the space left of the head indent holds no text, so x 0 and x 25 both hit
  // the line's first character.
  EXPECT_EQ(words.characterAt(QPointF(0, lineHeight * 2.5)), words.characterAt(QPointF(25, lineHeight * 2.5)));
  // The counterpart without indents: here x 0 and x 25 on the third line must hit different
  // characters, which shows that the equality above comes from the head indent and not from coarse
  // hit testing.
  RichWordsItem flat(window.contentItem());
  flat.setRuns({textRun(QStringLiteral("First\n")), textRun(item)});
  flat.setWidth(200);
  flat.setParagraphs({QVariantMap{{"start", 0}, {"length", start}}, QVariantMap{{"start", start}, {"length", int(item.size())}}});
  EXPECT_LT(flat.characterAt(QPointF(0, lineHeight * 2.5)), flat.characterAt(QPointF(25, lineHeight * 2.5)));
  words.setParagraphs({QVariantMap{{"start", 0}, {"length", start}, {"lineSpacing", 4}},
                       QVariantMap{{"start", start}, {"length", int(item.size())}, {"lineSpacing", 4},
                                   {"headIndent", 24}, {"firstLineIndent", 2}, {"tabStop", 24}}});
  // Four units are added for every line, the last of each paragraph included: three lines would
  // grow by 12. The tolerance leaves space for rounding of the heights.
  EXPECT_NEAR(words.implicitHeight(), plainHeight + 4 * words.lineCount(), 1.5);
}

TEST_F(ComponentsItemsTest, RichWordsSelectionStopsBeforeTheRoom) {
  RichWordsItem words(window.contentItem());
  // The second run carries a room key in place of text. It follows the 11 characters of "Hello
  // there", so the room starts at index 11.
  words.setRuns({textRun("Hello there"), QVariantMap{{"room", QString("\u2003 9:05 AM")}, {"size", 10.5}}});
  words.setWidth(380);
  words.setHeight(words.implicitHeight());
  EXPECT_EQ(words.roomStart(), 11);
  EXPECT_GT(words.implicitWidth(), 40);

  // Drag from the start far into the room.
  QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(1, int(words.height() / 2)));
  QTest::mouseMove(&window, QPoint(370, int(words.height() / 2)));
  QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(370, int(words.height() / 2)));
  // The release point at x 370 is far right of the words, yet the selection ends at 11, where the
  // room starts.
  EXPECT_EQ(words.selectionStart(), 0);
  EXPECT_EQ(words.selectionEnd(), 11);
  EXPECT_EQ(words.selectedText(), "Hello there");

  // Nothing in the test gives the item focus explicitly, so the copy also depends on the mouse
  // press having done so.
  QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Hello there");

  // An end past the text is cut back to the room's start, so 3 to 100 becomes 3 to 11.
  words.select(3, 100);
  EXPECT_EQ(words.selectionEnd(), 11);
  words.select(14, 16);  // inside the room: a caret at its start
  EXPECT_EQ(words.selectionStart(), 11);
  EXPECT_EQ(words.selectionEnd(), 11);
}

TEST_F(ComponentsItemsTest, RichWordsLinksHoverOneAtATimeAndOnlyWebLinksOpen) {
  RichWordsItem words(window.contentItem());
  // Character positions used below: "one" 0 to 2, " and " 3 to 7, "two" 8 to 10, " or " 11 to 14,
  // "three" 15 to 19.
  words.setRuns({textRun("one", "https://example.org/1"), textRun(" and "), textRun("two", "file:///etc/passwd"),
                 textRun(" or "), textRun("three", "https://example.org/3")});
  words.setHasLinkLook(true);
  words.setLinkColor(Qt::blue);
  words.setLinkHoverColor(Qt::cyan);
  words.setHandlesLinks(true);
  words.setWidth(380);
  words.setHeight(words.implicitHeight());
  QSignalSpy opened(&words, &RichWordsItem::linkActivated);

  QTest::mouseMove(&window, pointAt(words, 1));
  // hoveredLink gives the index where the hovered link's text starts, and -1 when no link is under
  // the pointer. That is why a hover over "three" gives 15 and not 2, its place among the links.
  EXPECT_EQ(words.hoveredLink(), 0);
  QTest::mouseMove(&window, pointAt(words, 15));
  EXPECT_EQ(words.hoveredLink(), 15);  // "three" alone
  QTest::mouseMove(&window, pointAt(words, 5));
  EXPECT_EQ(words.hoveredLink(), -1);

  QTest::mouseClick(&window, Qt::LeftButton, {}, pointAt(words, 1));
  ASSERT_EQ(opened.count(), 1);
  EXPECT_EQ(opened.at(0).at(0).toString(), "https://example.org/1");
  QTest::mouseClick(&window, Qt::LeftButton, {}, pointAt(words, 9));  // the file link
  // The count stays at 1 from the first click: a file link emits no linkActivated.
  EXPECT_EQ(opened.count(), 1);
}

// Without handlesLinks a click hands the link, as given, to the nearest link opener above the
// text; other schemes never reach it, and without an opener nothing opens.
TEST_F(ComponentsItemsTest, RichWordsHandLinksToTheInjectedOpener) {
  qml_register_types_Vorn_Design();  // the environment is an attached type
  // Locals are destroyed in reverse order, so the words and their holder go before the opener and
  // the browser they reach through the environment.
  vorn::testing::RecordingBrowser browser;
  LinkOpenerHandle opener(browser);
  QQuickItem holder(window.contentItem());
  holder.setSize(QSizeF(400, 300));
  RichWordsItem words(&holder);
  // Upper case in scheme and host, an escaped space, a query and a fragment: any normalising on
  // the way to the browser would change this string and fail the final comparison.
  const QString web = "HTTPS://Example.org/a%20b?q=1#part";
  words.setRuns({textRun("one", web), textRun(" and "), textRun("two", "file:///etc/passwd"), textRun(" or "),
                 textRun("three", "mailto:someone@example.org")});
  words.setWidth(380);
  words.setHeight(words.implicitHeight());

  QTest::mouseClick(&window, Qt::LeftButton, {}, pointAt(words, 1));
  // No opener is set yet, so this click must leave no record, and it must not be replayed once one
  // is set.
  EXPECT_TRUE(browser.opened.empty());

  // The environment is attached to the holder, not to the words, so the opener has to be found by
  // looking up through the parents.
  auto* environment = DesignEnvironmentAttached::of(&holder);
  ASSERT_NE(environment, nullptr);
  environment->setLinkOpener(&opener);
  QTest::mouseClick(&window, Qt::LeftButton, {}, pointAt(words, 1));
  QTest::mouseClick(&window, Qt::LeftButton, {}, pointAt(words, 9));  // the file link
  browser.opens = false;                                              // a refusal changes nothing
  QTest::mouseClick(&window, Qt::LeftButton, {}, pointAt(words, 15));
  // Two entries from four clicks: the first came before the opener was set, and the file link was
  // held back. The mail link is recorded even though the browser refuses it.
  EXPECT_EQ(browser.opened, (std::vector<std::string>{web.toStdString(), "mailto:someone@example.org"}));
}

// A text changed step by step (the way an answer streams: the last paragraph grows, paragraphs
// are added, an earlier one changes, the width or the line limit changes) lays out, hits and
// paints exactly as an item given the same text at once.
TEST_F(ComponentsItemsTest, RichWordsChangedInStepsMatchesAFreshItem) {
  // One state of the text and its layout settings. The changing item goes through the steps in
  // order, so each one starts from what the step before left behind.
  struct Step {
    const char* what;
    QString text;
    qreal width;
    int maxLines;
    qreal spacingBefore;
  };
  const QString start = QStringLiteral("Alpha has a few words.\n\tBeta is an item long enough to wrap onto a second line\nGamma");
  // The steps are built from the same start text, not from each other, so the text can shrink as
  // well as grow between two steps. A maxLines of 0 means no limit. In the fifth, mid(23) skips
  // the 22 characters of the first sentence and its line break. The last has a carriage return
  // before the break, which stays inside the Gamma paragraph's range.
  const Step steps[] = {
      {"three paragraphs", start, 240, 0, 0},
      {"the last grows", start + QStringLiteral(" grows by a word or two \U0001F44D"), 240, 0, 0},
      {"a paragraph added", start + QStringLiteral(" grows\n\tDelta, another item"), 240, 0, 0},
      {"an empty paragraph", start + QStringLiteral(" grows\n\n\tDelta, another item"), 240, 0, 0},
      {"the first changes", QStringLiteral("Alpha changed.\n") + start.mid(23) + QStringLiteral("\n\n\tDelta"), 240, 0, 0},
      {"narrower", start + QStringLiteral("\n\tDelta"), 150, 0, 0},
      {"spacing before", start + QStringLiteral("\n\tDelta"), 150, 0, 6},
      {"a line limit", start + QStringLiteral("\n\tDelta"), 150, 2, 6},
      {"no limit again", start + QStringLiteral("\r\n\tDelta"), 150, 0, 6},
  };
  auto setUp = [](RichWordsItem& item, const Step& step) {
    item.setWidth(step.width);
    item.setMaxLines(step.maxLines);
    // The cuts at 6 and 10 ignore word and paragraph borders. In the start text the link covers
    // "has "; after "Alpha changed." it covers "chan".
    QVariantList runs{textRun(step.text.left(6)), textRun(step.text.mid(6, 4), QStringLiteral("https://example.org")),
                      textRun(step.text.mid(10))};
    item.setRuns(runs);
    QVariantList paragraphs;
    qsizetype at = 0;
    // The test is <= so that a text ending in a line break still gets its empty last paragraph.
    // For "ab\n\nc" the ranges are 0 with length 2, 3 with length 0 and 4 with length 1; then at
    // is 6, past the size of 5, and the loop ends.
    while (at <= step.text.size()) {
      qsizetype end = step.text.indexOf(QLatin1Char('\n'), at);
      if (end < 0) end = step.text.size();
      paragraphs.append(QVariantMap{{"start", int(at)}, {"length", int(end - at)}, {"headIndent", 24},
                                    {"firstLineIndent", 2}, {"tabStop", 24}, {"lineSpacing", 2},
                                    {"spacingBefore", step.spacingBefore}});
      at = end + 1;
    }
    item.setParagraphs(paragraphs);
    // The height comes last because the implicit height follows from the width, line limit, runs
    // and paragraphs set before it.
    item.setHeight(item.implicitHeight());
  };
  auto painted = [](RichWordsItem& item) {
    // The image is larger than the item, so ink outside its bounds is compared too. It must be
    // filled before painting, since a new QImage holds undefined pixels.
    QImage image(int(item.width()) + 40, int(item.implicitHeight()) + 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    item.paint(&painter);
    return image;
  };
  RichWordsItem changing(window.contentItem());
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    setUp(changing, step);
    RichWordsItem fresh(window.contentItem());
    setUp(fresh, step);
    EXPECT_EQ(changing.lineCount(), fresh.lineCount());
    EXPECT_EQ(changing.truncated(), fresh.truncated());
    EXPECT_EQ(changing.implicitWidth(), fresh.implicitWidth());
    EXPECT_EQ(changing.implicitHeight(), fresh.implicitHeight());
    // Measures at a width other than the item's own, so anything kept from earlier steps must not
    // leak into this answer either.
    EXPECT_EQ(changing.measure(100), fresh.measure(100));
    int differences = 0;
    // A grid of 5 by 7 pixels samples hits across the whole item. Mismatches are counted and
    // checked once, so a broken layout gives one failure and not hundreds.
    for (qreal y = 1; y < fresh.implicitHeight(); y += 5) {
      for (qreal x = 0; x < step.width; x += 7) {
        differences += changing.characterAt({x, y}) != fresh.characterAt({x, y});
        differences += changing.linkAt({x, y}) != fresh.linkAt({x, y});
      }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_TRUE(painted(changing) == painted(fresh));
  }
}

// Each paragraph is painted into a tile of its own: a change repaints the tiles whose lines or
// overlays it changed, and the tiles together show what the whole item paints.
TEST_F(ComponentsItemsTest, RichWordsRepaintsOnlyTheParagraphsThatChange) {
  // One change and the tiles it should repaint, from top to bottom. The length of repainted is
  // also the tile count expected afterwards.
  struct Change {
    const char* what;
    std::function<void(RichWordsItem&)> make;
    std::vector<bool> repainted;  // per tile after the change
  };
  auto setText = [](RichWordsItem& item, const QString& text) {
    QVariantList runs{textRun(text.left(6)), textRun(text.mid(6, 4), QStringLiteral("https://example.org")),
                      textRun(text.mid(10))};
    item.setRuns(runs);
    QVariantList paragraphs;
    qsizetype at = 0;
    while (at <= text.size()) {
      qsizetype end = text.indexOf(QLatin1Char('\n'), at);
      if (end < 0) end = text.size();
      // The fractional spacings ask for paragraph positions between whole pixels, so the image
      // comparison also covers how tiles are placed there.
      paragraphs.append(QVariantMap{{"start", int(at)}, {"length", int(end - at)}, {"headIndent", 24},
                                    {"lineSpacing", 2.3}, {"spacingBefore", 5.5}});
      at = end + 1;
    }
    item.setParagraphs(paragraphs);
    item.setHeight(item.implicitHeight());
  };
  const QString text = QStringLiteral("Alpha has a few words that wrap onto a second line.\nBeta, the middle one.\nGamma");
  // The changes build on each other. The middle paragraph starts at 52, after 51 characters and a
  // break, so selecting 56 to 60 stays inside it. Extending the selection from 56 to near the end
  // leaves only the first tile alone. Adding a paragraph is expected to repaint the former last
  // tile too, though its words stay the same.
  const Change changes[] = {
      {"the last grows", [&](RichWordsItem& w) { setText(w, text + QStringLiteral(" grows by a word")); },
       {false, false, true}},
      {"a paragraph added",
       [&](RichWordsItem& w) { setText(w, text + QStringLiteral(" grows by a word\n- Delta \U0001F44D")); },
       {false, false, true, true}},
      {"a selection in the middle one", [](RichWordsItem& w) { w.select(56, 60); }, {false, true, false, false}},
      {"the selection's colour", [](RichWordsItem& w) { w.setSelectionColor(QColor(200, 80, 80, 120)); },
       {false, true, false, false}},
      {"the selection reaches the last", [](RichWordsItem& w) { w.select(56, int(w.plainText().size()) - 2); },
       {false, true, true, true}},
      {"narrower", [](RichWordsItem& w) { w.setWidth(180); }, {true, true, true, true}},
  };
  window.setColor(Qt::black);
  RichWordsItem words(window.contentItem());
  words.setPosition(QPointF(10, 7));
  words.setWidth(300);
  setText(words, text);
  auto tiles = [&] {
    auto found = words.findChildren<RichWordsTile*>();
    // findChildren promises no order by position, while the expectations are listed from top to
    // bottom.
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    return found;
  };
  // The first grab renders the scene, so the tiles exist and have painted before their counts are
  // read.
  window.grabWindow();
  ASSERT_EQ(tiles().size(), 3);
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    std::vector<int> before;
    for (auto* tile : tiles()) before.push_back(tile->paints());
    change.make(words);
    // The grab renders the change; reading the paint counts before it would miss the repaints.
    const QImage shown = window.grabWindow().convertToFormat(QImage::Format_ARGB32);
    auto now = tiles();
    ASSERT_EQ(std::size_t(now.size()), change.repainted.size());
    for (std::size_t k = 0; k < change.repainted.size(); ++k) {
      // A tile with no earlier count is new and counts as repainted. The size check comes first,
      // so before is never read past its end.
      const bool repainted = k >= before.size() || now[qsizetype(k)]->paints() != before[k];
      EXPECT_EQ(repainted, change.repainted[k]) << "tile " << k;
    }
    // The whole item painted at once, over the window's colour.
    QImage whole(words.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::transparent);
    {
      QPainter painter(&whole);
      // The painter's scope ends before the image is used, so painting is finished by then. The
      // picture starts transparent and is laid over the window's colour at the item's position, as
      // the scene does with the tiles.
      words.paint(&painter);
    }
    QImage expected(shown.size(), QImage::Format_ARGB32);
    expected.fill(window.color());
    {
      QPainter painter(&expected);
      painter.drawImage(words.position(), whole);
    }
    int differences = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        QColor a = shown.pixelColor(x, y), b = expected.pixelColor(x, y);
        // A pixel counts once, when some channel differs by more than 8. Smaller differences can
        // come from rounding when transparent layers are blended.
        differences += std::abs(a.red() - b.red()) > 8 || std::abs(a.green() - b.green()) > 8 ||
                       std::abs(a.blue() - b.blue()) > 8;
      }
    }
    EXPECT_EQ(differences, 0);
  }
}

TEST_F(ComponentsItemsTest, RichWordsLineLimitTruncatesAtTheTail) {
  RichWordsItem words(window.contentItem());
  QString lorem = QString("word ").repeated(80);
  words.setRuns({textRun(lorem)});
  words.setWidth(200);
  words.setMaxLines(2);
  EXPECT_EQ(words.lineCount(), 2);
  EXPECT_TRUE(words.truncated());
  // Measured while the limit of two lines holds, since measure obeys maxLines. After the limit is
  // lifted the same call must give more than twice this height.
  QSizeF two = words.measure(200);
  words.setMaxLines(0);
  EXPECT_GT(words.lineCount(), 2);
  EXPECT_FALSE(words.truncated());
  EXPECT_GT(words.measure(200).height(), two.height() * 2);
  EXPECT_LE(two.width(), 200);
  // No width: the longest line against a very wide container.
  RichWordsItem shortWords(window.contentItem());
  shortWords.setRuns({textRun("short")});
  EXPECT_LT(shortWords.measure(0).width(), 100);
}

TEST_F(ComponentsItemsTest, MentionWordsChipsAndSpokenText) {
  MentionWordsItem words(window.contentItem());
  words.setText("hi @Studio and @4917012345!");
  words.setMentions({QVariantMap{{"token", "@Studio"}, {"name", "Studio North"}}});
  words.setWidth(380);
  // The five runs are "hi ", a chip, " and ", a chip and "!". The number becomes a chip although
  // no mention was given for it.
  ASSERT_EQ(words.richRuns().size(), 5u);
  const RichRun& chip = words.richRuns()[1];
  EXPECT_EQ(chip.kind, RichRun::Kind::chip);
  EXPECT_FALSE(chip.image.isNull());
  // The chip's place is as wide as the chip.
  EXPECT_EQ(words.plainText().size(), 3 + 1 + 5 + 1 + 1);
  // Spoken and selected text put the words back in place of the chips: the mention's name where
  // there is one, else the token as written.
  EXPECT_EQ(words.spokenText(), "hi @Studio North and @4917012345!");
  words.select(0, 100);
  EXPECT_EQ(words.selectedText(), "hi @Studio North and @4917012345!");

  QSizeF size;
  qreal below = 0;
  QFont font;
  font.setPointSizeF(14);
  design::MentionFace number{"@4917012345", std::nullopt, std::nullopt};
  QImage image = MentionWordsItem::chipImage(number, {}, font, Qt::gray, Qt::white, 2, &size, &below);
  // The size comes back in logical units while the image is in device pixels, here at a scale of
  // 2, with a partial pixel rounded up.
  EXPECT_EQ(image.width(), int(std::ceil(size.width() * 2)));
  EXPECT_GT(below, 0);
}

// A wide photo in a mention chip's round face is cut to its middle square, never squeezed: with
// red, green and blue thirds, the face shows green from edge to edge.
TEST_F(ComponentsItemsTest, AMentionChipsFaceShowsThePhotosMiddleSquare) {
  for (const QSize photoSize : {QSize(300, 100), QSize(30, 10)}) {  // one to scale down, one small enough to keep
    QImage photo(photoSize, QImage::Format_RGB32);
    // The thirds match the middle square exactly. For 300 by 100 it is columns 100 to 199, for 30
    // by 10 columns 10 to 19, all of them green.
    const int third = photoSize.width() / 3;
    for (int x = 0; x < photoSize.width(); ++x) {
      const QColor colour = x < third ? Qt::red : x < 2 * third ? Qt::green : Qt::blue;
      for (int y = 0; y < photoSize.height(); ++y) photo.setPixelColor(x, y, colour);
    }
    QSizeF size;
    qreal below = 0;
    QFont font;
    font.setPointSizeF(14);
    // The last field differs between the passes, photo-300 and then photo-30, so the two photos do
    // not share a name.
    design::MentionFace face{"@Ada", std::string("Ada"), std::string("photo-" + std::to_string(photoSize.width()))};
    QImage chip = MentionWordsItem::chipImage(face, photo, font, Qt::gray, Qt::white, 2, &size, &below);
    // Along the middle line the face shows only the photo's green middle: no red or blue edge.
    const int middle = chip.height() / 2;
    int green = 0;
    for (int x = 0; x < chip.width(); ++x) {
      const QColor seen = chip.pixelColor(x, middle);
      // The thresholds pick out nearly pure colours, so the grey, the white and blended edge
      // pixels count as neither red, blue nor green.
      const bool red = seen.red() > 200 && seen.green() < 60 && seen.blue() < 60;
      const bool blue = seen.blue() > 200 && seen.red() < 60 && seen.green() < 60;
      EXPECT_FALSE(red || blue) << photoSize.width() << " at " << x;
      if (seen.green() > 200 && seen.red() < 60 && seen.blue() < 60) ++green;
    }
    // Without this a chip that drew no photo would pass, since it shows no red or blue either.
    EXPECT_GT(green, 0) << photoSize.width();
  }
}

TEST_F(ComponentsItemsTest, RowSpeaksItsSentenceAndRunsNamedActions) {
  RowItem row(window.contentItem());
  row.setSize(QSizeF(300, 36));
  row.setSentence("Pay rent, from Home, in 5 minutes");
  row.setOpens(true);
  row.setActionTitles({"Done", "Snooze"});
  QSignalSpy opened(&row, &RowItem::opened);
  QSignalSpy action(&row, &RowItem::actionTriggered);

  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&row);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->text(QAccessible::Name), "Pay rent, from Home, in 5 minutes");
  EXPECT_EQ(face->role(), QAccessible::Button);
  QAccessibleActionInterface* actions = face->actionInterface();
  ASSERT_NE(actions, nullptr);
  // The press action comes first, followed by the titles in the order they were set.
  EXPECT_EQ(actions->actionNames(), (QStringList{QAccessibleActionInterface::pressAction(), "Done", "Snooze"}));
  actions->doAction("Snooze");
  ASSERT_EQ(action.count(), 1);
  // The signal carries the index among the titles: "Snooze" is 1 there, although it is 2 in
  // actionNames.
  EXPECT_EQ(action.at(0).at(0).toInt(), 1);
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(opened.count(), 1);
}

TEST_F(ComponentsItemsTest, RowKeysAndFocusSteps) {
  // Declared before the rows, so it outlives the items that hold a pointer to it.
  RowFocusGroup group;
  group.setOrder({"a", "b"});
  RowItem a(window.contentItem()), b(window.contentItem());
  for (auto [row, id] : {std::pair{&a, "a"}, std::pair{&b, "b"}}) {
    row->setRowId(id);
    row->setFocusGroup(&group);
    row->setActionTitles({"Done"});
  }
  QSignalSpy opened(&a, &RowItem::opened);
  a.forceActiveFocus();
  EXPECT_EQ(group.focused().toString(), "a");
  // Without an opener Return passes on.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // Events are sent directly where the accepted flag matters, since keyClick does not hand the
  // event back. A new QKeyEvent starts out accepted, so a false flag shows that the row ignored
  // it.
  QCoreApplication::sendEvent(&a, &press);
  EXPECT_FALSE(press.isAccepted());
  a.setOpens(true);
  QTest::keyClick(&window, Qt::Key_Space);
  EXPECT_EQ(opened.count(), 1);

  // Down with reveal: the reveal first, focus on the next turn.
  group.setReveals(true);
  QSignalSpy reveal(&group, &RowFocusGroup::revealRequested);
  QKeyEvent step(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(&a, &step);
  EXPECT_TRUE(step.isAccepted());
  ASSERT_EQ(reveal.count(), 1);
  // Focus is still on the first row right after the key. QTRY_COMPARE then runs the event loop
  // until the delayed step has happened.
  EXPECT_EQ(group.focused().toString(), "a");
  QTRY_COMPARE(group.focused().toString(), QString("b"));
  EXPECT_TRUE(b.hasActiveFocus());
  // Down on the last row is ignored.
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(&b, &down);
  EXPECT_FALSE(down.isAccepted());
}

TEST_F(ComponentsItemsTest, QrCanvasDrawsTheCachedCode) {
  QrCodeItem code(window.contentItem());
  code.setSize(QSizeF(200, 200));
  // The cache is shared, so its counter may already include renders from elsewhere; only the
  // difference is checked. The payload must not have been rendered earlier in the process, or the
  // difference would be 0.
  auto before = design::QrCodeCache::shared().renders();
  code.setPayload("2@linking-code-for-tests");
  QrCodeItem again(window.contentItem());
  again.setPayload("2@linking-code-for-tests");
  EXPECT_TRUE(code.hasCode());
  // Two items with the same payload cost one render: the second is served from the cache.
  EXPECT_EQ(design::QrCodeCache::shared().renders(), before + 1);
}

}  // namespace
}  // namespace vorn::ui

namespace vorn::ui {
namespace {

TEST_F(ComponentsItemsTest, MentionChipsTakeTheirWidthAndTheTextWraps) {
  MentionWordsItem words(window.contentItem());
  words.setWidth(200);
  // Here the token contains a space, so the mention has to match as a whole and not only up to the
  // first word's end.
  words.setText("Thanks @Studio North, see you at 9 with @4917012345 and the others!");
  words.setMentions({QVariantMap{{"token", "@Studio North"}, {"name", "Studio North"}}});
  EXPECT_GT(words.lineCount(), 1);
  // The chip's place is as wide as the chip: the text after it starts past the chip's right edge.
  const RichRun& chip = words.richRuns()[1];
  ASSERT_EQ(chip.kind, RichRun::Kind::chip);
  QSizeF before = words.measure(0);
  words.setMentions({});
  QSizeF plain = words.measure(0);
  // With the mentions cleared, "@Studio North" is no longer replaced by that mention's chip, and
  // the unwrapped width must change. Equal widths would mean that the chip's own width never
  // entered the layout or that the old one was kept.
  EXPECT_NE(before.width(), plain.width());
}

}  // namespace
}  // namespace vorn::ui
