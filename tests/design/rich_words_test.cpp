/*
 * Checks rich text layout, mention chips, the mention photo queue and QR codes through their
 * public results. Text ranges, sizes, links and chips are plain calls compared with fixed values.
 * The queue is driven by a fake loader that stores each completion callback, so the test decides
 * when and in which order loads finish. QR codes go the whole way: encoded, rendered to pixels,
 * then read back by ZXing and compared with the payload.
 */
#include "design/rich_words.h"

#include <gtest/gtest.h>

#include <ZXing/ReadBarcode.h>

#include "design/qr_code.h"

namespace vorn::design {
namespace {

// The room is the trailing run of true flags, and richRoomStart returns the index where it begins.
// In {false, true, false, true, true} the lone true at 1 does not count, so the answer is 3; with
// no trailing true it is the length.
TEST(RichWordsTest, RoomStartAndSelectionClipping) {
  EXPECT_EQ(richRoomStart({}), 0);
  EXPECT_EQ(richRoomStart({false, false, false}), 3);
  EXPECT_EQ(richRoomStart({false, true, false, true, true}), 3);
  EXPECT_EQ(richRoomStart({true, true}), 0);

  struct Case {
    const char* name;
    std::vector<TextRange> ranges;
    long limit;
    std::vector<TextRange> expected;
  };
  // Ranges are {start, length} and the limit is where the room begins: {2, 20} with limit 10 keeps
  // 10 - 2 = 8. A range wholly in the room disappears if another one survives; if none does, the
  // result is a caret at the limit, so a selection is never left without a range.
  const Case cases[] = {
      {"drag to the end stops at the room", {{2, 20}}, 10, {{2, 8}}},
      {"select all", {{0, 15}}, 10, {{0, 10}}},
      {"click in the room puts the caret at its start", {{12, 0}}, 10, {{10, 0}}},
      {"inside the text stays", {{1, 3}, {5, 2}}, 10, {{1, 3}, {5, 2}}},
      {"empty ranges dropped", {{11, 4}, {2, 3}}, 10, {{2, 3}}},
      {"no ranges", {}, 10, {{10, 0}}},
      {"empty content", {{0, 3}}, 0, {{0, 0}}},
  };
  for (const auto& c : cases) EXPECT_EQ(clipSelection(c.ranges, c.limit), c.expected) << c.name;
}

TEST(RichWordsTest, SizeForAProposal) {
  EXPECT_EQ(richMeasureWidth(std::nullopt), 100000);
  EXPECT_EQ(richMeasureWidth(0.2), 1);
  // The reported size is the measured one rounded up, with the width capped by the proposal: 120.2
  // becomes 121 within 300 but 100 within 100. Height is rounded up and not capped.
  EXPECT_EQ(richReportedSize(300.0, {120.2, 33.1}), (Size{121, 34}));
  EXPECT_EQ(richReportedSize(100.0, {120.2, 33.1}), (Size{100, 34}));
  EXPECT_EQ(richReportedSize(std::nullopt, {420.5, 17}), (Size{421, 17}));
}

TEST(RichWordsTest, OnlyWebAndMailLinksOpen) {
  const std::pair<const char*, bool> cases[] = {
      {"https://example.org/a", true}, {"HTTP://example.org", true}, {"mailto:ana@example.org", true},
      {"file:///etc/passwd", false},   {"vorn://callback?x", false},  {"javascript:alert(1)", false},
      {"/usr/share/applications/x.desktop", false}, {"http:/x", false}, {"https:///etc", false},
      {"mailto:", false}, {"", false}, {"example.org", false},
  };
  for (auto [url, openable] : cases) EXPECT_EQ(isOpenableLink(url), openable) << url;
}

TEST(MentionChipTest, Metrics) {
  MentionFace number{"@4917012345", std::nullopt, std::nullopt};
  auto bare = mentionChipMetrics(number, 13, -3.5, 80.3, 14);
  EXPECT_DOUBLE_EQ(bare.height, 16.1);
  EXPECT_EQ(bare.avatar, 0);
  EXPECT_EQ(bare.pillX, 0);
  EXPECT_EQ(bare.labelX, 7);
  EXPECT_EQ(bare.width, 95);  // 7 + 80.3 + 7 rounded up
  EXPECT_GE(bare.width - (bare.labelX + 80.3), 7);
  EXPECT_EQ(mentionChipLabel(number), "@4917012345");

  MentionFace ana{"@Ana", "Ana", "p1"};
  // With a face the label moves right to make room for the avatar, and the pill starts at its
  // middle, 16.1 / 2 = 8.05. The width is 20.1 + 30 + 7 = 57.1, rounded up to 58.
  auto named = mentionChipMetrics(ana, 13, -3.5, 30, 14);
  EXPECT_DOUBLE_EQ(named.avatar, 16.1);
  EXPECT_DOUBLE_EQ(named.labelX, 20.1);
  EXPECT_DOUBLE_EQ(named.pillX, 8.05);
  EXPECT_DOUBLE_EQ(named.pillHeight, 13.1);
  EXPECT_EQ(named.width, 58);
  // Duplicates stay in the list and a face without a photo key adds nothing.
  EXPECT_EQ(mentionPhotoKeys({ana, number, ana}), (std::vector<std::string>{"p1", "p1"}));
}

TEST(MentionPhotoQueueTest, OneAfterAnotherAndLateResultsDropped) {
  std::vector<std::pair<std::string, MentionPhotoQueue::Done>> pending;
  std::vector<std::string> loads;
  // The first function says whether a key is already available, the second starts a load. Keeping
  // done in pending leaves each load open until the test answers it.
  MentionPhotoQueue queue(MentionPhotoQueue::Loader{
      [](const std::string& key) { return key == "cached"; },
      [&](const std::string& key, MentionPhotoQueue::Done done) {
        loads.push_back(key);
        pending.emplace_back(key, std::move(done));
      }});
  std::vector<std::string> arrived;
  queue.onLoaded = [&](const std::string& key) { arrived.push_back(key); };

  queue.setKeys({"a", "cached", "b"});
  EXPECT_EQ(loads, (std::vector<std::string>{"a"}));  // one at a time
  // Moved out before the call because finishing a starts b at once, which appends to pending and
  // could relocate the callback while it runs.
  auto a = std::move(pending.back().second);
  a(true);
  EXPECT_EQ(loads, (std::vector<std::string>{"a", "b"}));  // the cached key is skipped
  EXPECT_EQ(arrived, (std::vector<std::string>{"a"}));

  auto lateB = std::move(pending.back().second);
  // Key a is already loaded, so the new pass goes straight to c.
  queue.setKeys({"a", "c"});  // new faces: the running pass is cancelled
  EXPECT_EQ(loads.back(), "c");
  // A result from the cancelled pass must neither mark b as loaded nor fire onLoaded.
  lateB(true);
  EXPECT_FALSE(queue.isLoaded("b"));
  EXPECT_EQ(arrived, (std::vector<std::string>{"a"}));
  pending.back().second(false);  // nothing came back for c
  EXPECT_FALSE(queue.isLoaded("c"));

  MentionPhotoQueue none(std::nullopt);
  none.setKeys({"a"});
  EXPECT_FALSE(none.isLoaded("a"));
}

TEST(QrCodeTest, DecodesBackAtLevelMAndRendersOnce) {
  const std::string payload = "2@Xk3dPq9+linking/Code==,abcdEFGH,0123456789";
  auto matrix = qrEncode(payload);
  ASSERT_TRUE(matrix);
  auto image = qrRender(*matrix, 10, 4);
  EXPECT_EQ(image.width, (matrix->size + 8) * 10);
  std::vector<std::uint8_t> luminance(image.argb.size());
  // ZXing gets one byte per pixel here, so the lowest colour byte is thresholded to pure black or
  // white.
  for (std::size_t i = 0; i < image.argb.size(); ++i) luminance[i] = (image.argb[i] & 0xFF) > 128 ? 255 : 0;
  ZXing::ImageView view(luminance.data(), image.width, image.width, ZXing::ImageFormat::Lum);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  auto result = ZXing::ReadBarcode(view, hints);
  ASSERT_TRUE(result.isValid());
  // Widening byte by byte is correct because the payload is plain ASCII.
  EXPECT_EQ(result.text(), std::wstring(payload.begin(), payload.end()));
  EXPECT_EQ(result.ecLevel(), L"M");

  QrCodeCache cache;
  auto first = cache.image(payload);
  auto second = cache.image(payload);
  EXPECT_EQ(first, second);
  EXPECT_EQ(cache.renders(), 1u);
  cache.image(payload + "refreshed");
  EXPECT_EQ(cache.renders(), 2u);
  // A second payload does not evict the first: the same image comes back.
  EXPECT_EQ(cache.image(payload), first);
  EXPECT_EQ(cache.image(""), nullptr);
  EXPECT_EQ(first->argb.front(), qrLight);
}

}  // namespace
}  // namespace vorn::design
