/*
 * Drives a photo loader without a network: the scripted client answers each request with a
 * generated PNG or with a failure chosen by path, and the tests count what was sent. Fixture tests
 * spawn image() on a manual executor and pump it until the result is there, while the manual clock
 * moves only when a test advances it. The other tests call the static size, key, request and
 * downsample functions and the thumbnail cache directly. Sent requests pile up for the length of
 * one test, so counts are totals or differences from an earlier count.
 */
#include "client/photo_loader.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/client_scripted_api.h"

namespace vorn::client {
namespace {

using namespace std::chrono_literals;
using testing::ScriptedAPIClient;

// Leptonica packs red, green and blue from the high byte down, so 0x3366CC00 is the 0x33, 0x66,
// 0xCC that Downsample reads back. One flat colour keeps that value through scaling.
std::string png(int width, int height) {
  Pix* pix = pixCreate(width, height, 32);
  pixSetAllArbitrary(pix, 0x3366CC00);
  l_uint8* data = nullptr;
  size_t size = 0;
  pixWriteMem(&data, &size, pix, IFF_PNG);
  // Copied with its size, since PNG data holds zero bytes, and before the buffer is freed.
  std::string bytes(reinterpret_cast<const char*>(data), size);
  lept_free(data);
  pixDestroy(&pix);
  return bytes;
}

struct PhotoFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  ThreadPool pool{1};
  ScriptedAPIClient client;
  // Stays below the members it is made from: they are constructed in declaration order.
  std::shared_ptr<PhotoLoader> photos = PhotoLoader::make(client, clock, executor, pool);
  std::map<std::string, int> statusByPath;  // default 200 with a picture
  std::string picture = png(400, 200);

  void SetUp() override {
    client.onSend = [this](APIRequest r) -> Task<std::string> {
      auto it = statusByPath.find(r.path);
      // -1 is this map's own mark for an unreachable service; tested after the next line, it would
      // become an HTTP error.
      if (it != statusByPath.end() && it->second == -1) return ScriptedAPIClient::failWith(VornClientError::unreachable());
      if (it != statusByPath.end() && it->second != 200) return ScriptedAPIClient::failWith(VornClientError::http(it->second));
      return ScriptedAPIClient::answer(r.path == "/junk" ? "not a picture" : picture);
    };
  }
  // The defaults ask for 192 pixels. A failed load comes back as an empty reference. The wait uses
  // EXPECT because ASSERT cannot return from a function with a result.
  ThumbnailRef get(const std::string& path, double points = 96, double scale = 2) {
    auto h = spawn(executor, photos->image(path, points, scale));
    EXPECT_TRUE(executor.runUntil([&] { return h.isDone(); }, 5s));
    return h.result();
  }
  std::size_t requests(const std::string& path) const {
    std::size_t n = 0;
    for (const auto& r : client.sent()) n += r.path == path;
    return n;
  }
};

TEST_F(PhotoFixture, TheDefaultCacheHolds400PicturesAnd48MiB) {
  EXPECT_EQ(photos->cache().countLimit(), 400u);
  EXPECT_EQ(photos->cache().costLimit(), 48u * 1024 * 1024);
}

TEST_F(PhotoFixture, SharedDownloadAndCache) {
  // Both start before the executor runs, so the second joins the download of the first.
  auto a = spawn(executor, photos->image("/p/1", 96, 2));
  auto b = spawn(executor, photos->image("/p/1", 96, 2));
  ASSERT_TRUE(executor.runUntil([&] { return a.isDone() && b.isDone(); }, 5s));
  ASSERT_TRUE(a.result());
  EXPECT_EQ(a.result(), b.result());
  EXPECT_EQ(requests("/p/1"), 1u);
  EXPECT_EQ(photos->cache().size(), 1u);
  // The charge is the full 192 by 192 square, 147456 bytes, though the picture is only 192 by 96.
  EXPECT_EQ(photos->cache().totalCost(), 192u * 192u * 4u);
  EXPECT_EQ(a.result()->width, 192);
  EXPECT_EQ(a.result()->height, 96);
  EXPECT_EQ(photos->cachedImage("/p/1", 96, 2), a.result());
  // 32 points at scale 2 are 64 pixels, which is another cache key.
  EXPECT_FALSE(photos->cachedImage("/p/1", 32, 2));
  EXPECT_EQ(get("/p/1"), a.result());
  EXPECT_EQ(requests("/p/1"), 1u);
  EXPECT_EQ(photos->inFlightCount(), 0u);
}

TEST_F(PhotoFixture, NotFoundIsRememberedForTenMinutes) {
  statusByPath["/gone"] = 404;
  EXPECT_FALSE(get("/gone", 96));
  // Another size has another cache key, yet sends nothing: a 404 is remembered by path alone.
  EXPECT_FALSE(get("/gone", 32));
  EXPECT_EQ(requests("/gone"), 1u);
  clock.advance(599s);
  EXPECT_FALSE(get("/gone"));
  EXPECT_EQ(requests("/gone"), 1u);
  // This second makes it 600, and at exactly ten minutes the path is asked for again.
  clock.advance(1s);
  EXPECT_FALSE(get("/gone"));
  EXPECT_EQ(requests("/gone"), 2u);
}

TEST_F(PhotoFixture, OtherFailuresAreNotRemembered) {
  statusByPath["/err"] = 500;
  statusByPath["/down"] = -1;
  for (const char* path : {"/err", "/down", "/junk"}) {
    EXPECT_FALSE(get(path));
    EXPECT_FALSE(get(path));
    EXPECT_EQ(requests(path), 2u) << path;
  }
  EXPECT_EQ(photos->missingCount(), 0u);
  EXPECT_EQ(photos->cache().size(), 0u);
}

TEST_F(PhotoFixture, MissingPathsStayBounded) {
  for (int i = 0; i < 512; ++i) {
    statusByPath["/m/" + std::to_string(i)] = 404;
    get("/m/" + std::to_string(i));
    // Gives each entry its own age, so there is one oldest; the 512 ms in all let none expire.
    clock.advance(1ms);
  }
  EXPECT_EQ(photos->missingCount(), 512u);
  statusByPath["/m/new"] = 404;
  get("/m/new");
  EXPECT_EQ(photos->missingCount(), 512u);
  // Must come before /m/0, whose new 404 would push out /m/1, by then the oldest.
  EXPECT_FALSE(get("/m/1"));
  EXPECT_EQ(requests("/m/1"), 1u);  // still remembered
  EXPECT_FALSE(get("/m/0"));
  EXPECT_EQ(requests("/m/0"), 2u);  // the oldest went
}

TEST_F(PhotoFixture, Warming) {
  get("/cached");
  auto before = client.sent().size();
  photos->warm({"/cached"}, 96);
  executor.runUntilIdle();
  EXPECT_EQ(client.sent().size(), before);

  statusByPath["/gone"] = 404;
  get("/gone");
  // Counted after /gone had its own request, so the two new paths alone make up the difference.
  before = client.sent().size();
  photos->warm({"/w/1", "/gone", "/w/2"}, 96);
  ASSERT_TRUE(executor.runUntil([&] { return photos->cachedImage("/w/2", 96, 2) != nullptr; }, 5s));
  auto sent = client.sent();
  ASSERT_EQ(sent.size(), before + 2);
  EXPECT_EQ(sent[before].path, "/w/1");
  EXPECT_EQ(sent[before + 1].path, "/w/2");
}

TEST(PhotoLoaderRules, SizesKeysAndRequests) {
  // Sizes round up: 95.2 times 2 is 190.4 and gives 191.
  EXPECT_EQ(PhotoLoader::pixelSize(0.4, 1), 1);
  EXPECT_EQ(PhotoLoader::pixelSize(96, 2), 192);
  EXPECT_EQ(PhotoLoader::pixelSize(95.2, 2), 191);
  EXPECT_EQ(PhotoLoader::cacheKey("/p", 192), "/p#192");

  auto withQuery = PhotoLoader::request("/contacts/photo?id=7&size=big");
  EXPECT_EQ(withQuery.path, "/contacts/photo");
  EXPECT_EQ(withQuery.query, (std::vector<QueryItem>{{"id", "7"}, {"size", "big"}}));
  EXPECT_EQ(withQuery.accept, "image/*");
  EXPECT_TRUE(withQuery.idempotent);
  EXPECT_EQ(withQuery.timeout, std::chrono::seconds(10));
  // Text with nothing after the question mark stays whole as the path.
  EXPECT_EQ(PhotoLoader::request("/p?").path, "/p?");
  EXPECT_TRUE(PhotoLoader::request("/p?").query.empty());
  EXPECT_EQ(PhotoLoader::request("/a b?x=1").path, "/a b?x=1");  // refused later by the client
}

TEST(PhotoLoaderRules, Downsample) {
  auto wide = PhotoLoader::downsample(png(400, 200), 100);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->width, 100);
  EXPECT_EQ(wide->height, 50);
  EXPECT_EQ(wide->rgba.size(), 100u * 50u * 4u);
  EXPECT_EQ(wide->rgba[0], 0x33);
  EXPECT_EQ(wide->rgba[1], 0x66);
  EXPECT_EQ(wide->rgba[2], 0xCC);
  // A picture already within the limit is not enlarged.
  auto small = PhotoLoader::downsample(png(20, 40), 100);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->width, 20);
  EXPECT_FALSE(PhotoLoader::downsample("GIF89a junk", 100));
  EXPECT_FALSE(PhotoLoader::downsample("", 100));
}

TEST(ThumbnailCacheLimits, EvictsLeastRecentlyUsed) {
  ThumbnailCache cache(2, 100);
  auto image = std::make_shared<const Thumbnail>();
  cache.put("a", image, 10);
  cache.put("b", image, 10);
  // Reading "a" makes "b" the least recently used, so "c" pushes out "b".
  cache.get("a");
  cache.put("c", image, 10);
  EXPECT_TRUE(cache.contains("a"));
  EXPECT_FALSE(cache.contains("b"));
  // With "a" and "c" at 10 each the total would be 115, and 105 after one eviction, so both go.
  cache.put("d", image, 95);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_TRUE(cache.contains("d"));
}

}  // namespace
}  // namespace vorn::client
