/*
 * Loads avatar pictures through one loader that chooses its source by key: https addresses go to
 * the plain transport, other keys to the service client. Both paths end in a reduced picture, kept
 * in a cache that can be asked without a new request. The tests count requests on each side to
 * show which source was used and whether the cache answered. The remaining tests cover address
 * checks, decoding at reduced size and the choice between two loaders.
 */
#include "design/avatar_photos.h"
#include "design/image_decoding.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/client_scripted_api.h"
#include "support/fake_transport.h"

namespace vorn::design {
namespace {

using namespace std::chrono_literals;
using vorn::testing::FakeTransport;

// Makes a PNG of one colour in memory. Leptonica allocates the output buffer, so the bytes are
// copied into the string before the buffer and the picture are released.
std::string png(int width, int height) {
  Pix* pix = pixCreate(width, height, 32);
  pixSetAllArbitrary(pix, 0x3366CC00);
  l_uint8* data = nullptr;
  size_t size = 0;
  pixWriteMem(&data, &size, pix, IFF_PNG);
  std::string bytes(reinterpret_cast<const char*>(data), size);
  lept_free(data);
  pixDestroy(&pix);
  return bytes;
}

// The loader is built from the photo loader and the remote source, which in turn use the client,
// transport, clock, executor and pool. The declaration order is therefore the construction order.
struct AvatarPhotosFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  ThreadPool pool{1};
  vorn::testing::ScriptedAPIClient client;
  FakeTransport transport{executor};
  std::shared_ptr<client::PhotoLoader> photos = client::PhotoLoader::make(client, clock, executor, pool);
  std::shared_ptr<RemotePhoto> remote = std::make_shared<RemotePhoto>(transport, pool);
  AvatarPhotoLoader loader = AvatarPhotoLoader::live(photos, remote);
  std::string picture = png(400, 200);

  void SetUp() override {
    // Reads the picture member at each call, so a test that replaces it changes later answers.
    client.onSend = [this](client::APIRequest) -> Task<std::string> {
      return vorn::testing::ScriptedAPIClient::answer(picture);
    };
  }
  client::ThumbnailRef load(const std::string& key) {
    auto h = spawn(executor, loader.load(key));
    // Runs until the task is done, with a limit of five seconds, because work handed to the thread
    // pool can finish while the executor is idle.
    EXPECT_TRUE(executor.runUntil([&] { return h.isDone(); }, 5s));
    return h.result();
  }
  FakeTransport::Reply image(int status, std::string body) {
    FakeTransport::Reply r;
    r.status = status;
    r.body = std::move(body);
    return r;
  }
};

TEST_F(AvatarPhotosFixture, RemoteAddressesAreFetchedReducedAndCached) {
  transport.reply("/a.png", image(200, picture));
  auto first = load("https://photos.example/a.png");
  ASSERT_TRUE(first);
  // 96 points at scale 2 give 192 pixels. The 400 by 200 picture is reduced by the same factor on
  // both sides: 200 * 192 / 400 = 96.
  EXPECT_EQ(first->width, 192);
  EXPECT_EQ(first->height, 96);
  auto sent = transport.requests("/a.png");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].header("Accept"), "image/*");
  // The address belongs to another host, so the request must not carry the service's credentials.
  EXPECT_FALSE(sent[0].header("Authorization"));
  EXPECT_EQ(sent[0].request.idleTimeout, 10s);
  // From the cache, without a request, for both operations.
  EXPECT_EQ(loader.cached("https://photos.example/a.png"), first);
  EXPECT_EQ(load("https://photos.example/a.png"), first);
  EXPECT_EQ(transport.count("/a.png"), 1u);
  EXPECT_TRUE(client.sent().empty());
}

TEST_F(AvatarPhotosFixture, AnythingButA200WithAPictureGivesNoneAndIsTriedAgain) {
  struct Case {
    const char* path;
    FakeTransport::Reply reply;
  };
  // The 404 and 304 replies hold a valid picture, so the status alone must reject them.
  for (auto& c : {Case{"/404.png", image(404, picture)}, Case{"/304.png", image(304, picture)},
                  Case{"/junk.png", image(200, "not a picture")},
                  Case{"/big.png", image(200, std::string(RemotePhoto::maxBodyBytes + 1, 'x'))},
                  Case{"/down.png", FakeTransport::failure(platform::TransportError::Kind::cannotConnect)}}) {
    transport.reply(c.path, c.reply);
    std::string key = std::string("https://photos.example") + c.path;
    EXPECT_FALSE(load(key)) << c.path;
    // The second load has to send a second request: a failure is not remembered, and a picture
    // that appears later can still be shown.
    EXPECT_FALSE(load(key)) << c.path;
    EXPECT_EQ(transport.count(c.path), 2u) << c.path;
  }
}

TEST_F(AvatarPhotosFixture, OtherKeysGoToTheServiceAt96PointsScale2) {
  auto face = load("http://photos.example/x.png");  // not https: a service path, kept there
  EXPECT_EQ(transport.count("/x.png"), 0u);
  ASSERT_EQ(client.sent().size(), 1u);
  auto service = load("/contacts/7/photo");
  ASSERT_TRUE(service);
  EXPECT_EQ(loader.cached("/contacts/7/photo"), service);
  EXPECT_EQ(photos->cachedImage("/contacts/7/photo", 96, 2), service);
  // The size is part of the cache key: the same path at 48 points is not found, though it is held
  // at 96.
  EXPECT_FALSE(photos->cachedImage("/contacts/7/photo", 48, 2));
  (void)face;
}

TEST_F(AvatarPhotosFixture, OnlyHttpsAddressesWithAHostAreRequested) {
  EXPECT_TRUE(RemotePhoto::request("https://photos.example/a.png"));
  EXPECT_FALSE(RemotePhoto::request("http://photos.example/a.png"));
  EXPECT_FALSE(RemotePhoto::request("https:///a.png"));
  EXPECT_FALSE(RemotePhoto::request("https://user:pw@photos.example/a.png"));
  EXPECT_FALSE(RemotePhoto::request("https://photos.example/a b.png"));
  EXPECT_FALSE(RemotePhoto::request("HTTPS://photos.example/a.png"));
  EXPECT_TRUE(RemotePhoto::isRemoteKey("https://x"));
  EXPECT_FALSE(RemotePhoto::isRemoteKey("Https://x"));
}

TEST(ImageDecodingTest, DecodesOnlyWhatCoversThePlace) {
  auto picture = decodeCovering(png(3000, 4000), 640, 520);
  ASSERT_TRUE(picture);
  // Covering 640 by 520 takes the larger of 640/3000 and 520/4000, about 0.2133. The height is
  // then 853.3, rounded up to 854 so that no edge falls short. The display size keeps the original
  // numbers.
  EXPECT_EQ(picture->image->height, 854);
  EXPECT_EQ(picture->displayWidth, 3000);
  EXPECT_EQ(picture->displayHeight, 4000);
  auto small = decodeCovering(png(100, 50), 400, 400);
  ASSERT_TRUE(small);
  // A picture smaller than the place is not enlarged.
  EXPECT_EQ(small->image->width, 100);
  EXPECT_FALSE(decodeCovering("not a picture", 10, 10));
  EXPECT_FALSE(decodeCovering("", 10, 10));
  EXPECT_EQ(pictureDimensions(png(30, 20)), (std::pair<long long, long long>{30, 20}));
}

TEST(AvatarPhotoLoaderTest, AnOuterLoaderWins) {
  AvatarPhotoLoader outer, live;
  EXPECT_EQ(AvatarPhotoLoader::choose(&outer, &live), &outer);
  EXPECT_EQ(AvatarPhotoLoader::choose(nullptr, &live), &live);
  // A loader built with no source still answers cached() with nothing.
  AvatarPhotoLoader none;
  EXPECT_FALSE(none.cached("/p"));
}

}  // namespace
}  // namespace vorn::design
