/*
 * Serves thumbnails from a least-recently-used cache and fetches those it lacks. image() asks the
 * cache, then the remembered 404s, then the running downloads, and only then spawns load(), which
 * downloads and has downsample() decode on the pool. Cache and running downloads are keyed by path
 * and pixel size, missing paths by path alone, since a 404 holds for every size. The maps and the
 * cache have no lock, so their use must stay on one executor.
 */
#include "client/photo_loader.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "client/service_url.h"
#include "platform/images/pix.h"

namespace vorn::client {
namespace {

using platform::pix::PixPtr;

}  // namespace

ThumbnailRef ThumbnailCache::get(const std::string& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  // splice relinks the node without copying it or invalidating iterators, so index_ stays correct.
  order_.splice(order_.begin(), order_, it->second);
  return it->second->image;
}

void ThumbnailCache::put(const std::string& key, ThumbnailRef image, std::size_t cost) {
  // An old entry under the key goes first, otherwise its cost would be counted twice and its list
  // node orphaned.
  if (auto it = index_.find(key); it != index_.end()) {
    cost_ -= it->second->cost;
    order_.erase(it->second);
    index_.erase(it);
  }
  order_.push_front(Entry{key, std::move(image), cost});
  index_[key] = order_.begin();
  cost_ += cost;
  // The new entry can be evicted as well: with a cost limit of 100, putting an entry of cost 150
  // empties the cache.
  while (!order_.empty() && (index_.size() > countLimit_ || cost_ > costLimit_)) {
    auto& last = order_.back();
    cost_ -= last.cost;
    // The index entry must go before pop_back(), because last.key lives in the node being removed.
    index_.erase(last.key);
    order_.pop_back();
  }
}

std::shared_ptr<PhotoLoader> PhotoLoader::make(APIClient& client, VornClock& clock, Executor& executor, ThreadPool& pool,
                                               std::size_t countLimit, std::size_t totalCostLimit) {
  // The constructor is private, so make_shared cannot reach it; shared ownership is required
  // because weak_from_this() is used later.
  return std::shared_ptr<PhotoLoader>(new PhotoLoader(client, clock, executor, pool, countLimit, totalCostLimit));
}

PhotoLoader::PhotoLoader(APIClient& client, VornClock& clock, Executor& executor, ThreadPool& pool,
                         std::size_t countLimit, std::size_t totalCostLimit)
    : client_(client), clock_(clock), executor_(executor), pool_(pool), cache_(countLimit, totalCostLimit) {}

int PhotoLoader::pixelSize(double pointSize, double scale) {
  double pixels = std::ceil(pointSize * scale);
  // Written as a negation so that NaN also gives 1. For ordinary input, 33.3 points at scale 1.5
  // is 49.95 and becomes 50. The upper bound keeps infinity and huge values out of the int cast.
  if (!(pixels >= 1)) return 1;
  if (pixels > 16384) return 16384;
  return static_cast<int>(pixels);
}

std::string PhotoLoader::cacheKey(const std::string& path, int pixels) { return path + "#" + std::to_string(pixels); }

APIRequest PhotoLoader::request(const std::string& path) {
  APIRequest r = APIRequest::get(path);
  // "/photo?size=2" becomes the path "/photo" and the item size=2. Text that does not parse, or
  // has no query items, keeps the request get() made.
  if (auto parsed = parsePathAndQuery(path); parsed && !parsed->query.empty()) {
    r.path = parsed->path;
    r.query = parsed->query;
  }
  r.accept = "image/*";
  r.responseLimit = APIRequest::mediaResponseLimit;
  return r;
}

ThumbnailRef PhotoLoader::downsample(const std::string& bytes, int maxPixels) {
  static std::once_flag quiet;
  // Leptonica's message level is global to the process, so it is set once.
  std::call_once(quiet, [] { setMsgSeverity(L_SEVERITY_NONE); });
  if (bytes.empty() || maxPixels < 1) return nullptr;
  PixPtr pix(pixReadMem(reinterpret_cast<const l_uint8*>(bytes.data()), bytes.size()));
  if (!pix) return nullptr;
  pix = platform::pix::upright(std::move(pix), platform::pix::exifOrientation(bytes));
  if (!pix) return nullptr;
  // The copy loop below reads one 32-bit word per pixel, so other depths must be converted first.
  PixPtr color(pixConvertTo32(pix.get()));
  if (!color) return nullptr;
  const int width = pixGetWidth(color.get());
  const int height = pixGetHeight(color.get());
  if (width <= 0 || height <= 0) return nullptr;
  const int longest = std::max(width, height);
  // Only shrinks: 4000 × 3000 with maxPixels 192 has factor 0.048 and gives 192 × 144, while a
  // smaller picture keeps its size.
  if (longest > maxPixels) {
    float factor = static_cast<float>(maxPixels) / static_cast<float>(longest);
    PixPtr scaled(pixScaleSmooth(color.get(), factor, factor));
    if (!scaled) scaled.reset(pixScale(color.get(), factor, factor));
    if (!scaled) return nullptr;
    color = std::move(scaled);
  }
  auto out = std::make_shared<Thumbnail>();
  out->width = pixGetWidth(color.get());
  out->height = pixGetHeight(color.get());
  out->rgba.resize(static_cast<std::size_t>(out->width) * static_cast<std::size_t>(out->height) * 4);
  const l_uint32* data = pixGetData(color.get());
  const int wpl = pixGetWpl(color.get());
  bool hasAlpha = pixGetSpp(color.get()) == 4;
  std::size_t o = 0;
  for (int y = 0; y < out->height; ++y) {
    // wpl counts 32-bit words, not bytes, which matches the pointer's type.
    const l_uint32* row = data + static_cast<std::ptrdiff_t>(y) * wpl;
    for (int x = 0; x < out->width; ++x) {
      l_uint32 word = row[x];  // 0xRRGGBBAA
      out->rgba[o++] = static_cast<std::uint8_t>(word >> 24);
      out->rgba[o++] = static_cast<std::uint8_t>(word >> 16);
      out->rgba[o++] = static_cast<std::uint8_t>(word >> 8);
      // Without an alpha channel the low byte carries no opacity and may be 0, which would make
      // the picture transparent.
      out->rgba[o++] = hasAlpha ? static_cast<std::uint8_t>(word) : 0xFF;
    }
  }
  return out;
}

ThumbnailRef PhotoLoader::cachedImage(const std::string& path, double pointSize, double scale) {
  return cache_.get(cacheKey(path, pixelSize(pointSize, scale)));
}

void PhotoLoader::noteMissing(const std::string& path) {
  const auto now = clock_.monotonicNow();
  const auto ttl = missingTTL;
  // Expired entries are swept only when the map is full; if none has expired, the oldest is
  // dropped so that the map stays within missingLimit.
  if (missing_.size() >= missingLimit) {
    std::erase_if(missing_, [&](const auto& entry) { return now - entry.second >= ttl; });
  }
  if (missing_.size() >= missingLimit) {
    auto oldest = std::min_element(missing_.begin(), missing_.end(),
                                   [](const auto& a, const auto& b) { return a.second < b.second; });
    missing_.erase(oldest);
  }
  missing_[path] = now;
}

// Static and given pointers because the download may outlive the loader; the client and the pool
// must outlive the task. The loader is locked only to record a 404.
Task<ThumbnailRef> PhotoLoader::load(std::weak_ptr<PhotoLoader> weak, APIClient* client, ThreadPool* pool,
                                     APIRequest request, std::string path, int pixels) {
  std::string bytes;
  bool notFound = false;
  bool failed = false;
  try {
    bytes = co_await client->send(std::move(request));
  } catch (const VornClientError& error) {
    failed = true;
    // Only a 404 is remembered. Other failures, such as a lost connection, leave no trace, so the
    // next call tries again.
    notFound = error.is(VornClientError::Kind::http) && error.status() == 404;
  } catch (...) {
    failed = true;
  }
  if (failed) {
    if (notFound) {
      if (auto self = weak.lock()) self->noteMissing(path);
    }
    co_return nullptr;
  }
  // A named awaiter: GCC 12 destroys captures of a temporary awaiter in a co_await twice.
  auto decoding = pool->run([bytes = std::move(bytes), pixels] { return downsample(bytes, pixels); });
  ThumbnailRef image;
  try {
    image = co_await decoding;
  } catch (...) {
    image = nullptr;
  }
  co_return image;
}

Task<ThumbnailRef> PhotoLoader::image(std::string path, double pointSize, double scale) {
  const int pixels = pixelSize(pointSize, scale);
  const std::string key = cacheKey(path, pixels);
  if (auto hit = cache_.get(key)) co_return hit;
  // An expired entry is ignored rather than erased; a new 404 overwrites its time. At exactly ten
  // minutes the path is tried again.
  if (auto it = missing_.find(path); it != missing_.end() && clock_.monotonicNow() - it->second < missingTTL) {
    co_return nullptr;
  }
  if (auto it = inFlight_.find(key); it != inFlight_.end()) {
    // The handle is copied because the first caller erases the map entry when the task ends.
    // Joining callers leave the map and the cache to that caller.
    auto running = it->second;
    try {
      co_return co_await running;
    } catch (...) {
      co_return nullptr;
    }
  }
  auto task = spawn(executor_, load(weak_from_this(), &client_, &pool_, request(path), path, pixels));
  // Registered before the first suspension, so a call arriving during the download finds it and
  // joins.
  inFlight_[key] = task;
  ThumbnailRef result;
  try {
    result = co_await task;
  } catch (...) {
    result = nullptr;
  }
  // Erased after a failure too, otherwise later calls would keep joining the finished task.
  inFlight_.erase(key);
  // The cost is that of a full square, whatever the picture's shape: 192 pixels cost 192 × 192 × 4
  // = 147456 bytes, so the default cost limit holds 341 such entries, fewer than the count limit
  // of 400.
  if (result) cache_.put(key, result, static_cast<std::size_t>(pixels) * static_cast<std::size_t>(pixels) * 4);
  co_return result;
}

Task<void> PhotoLoader::warmTask(std::weak_ptr<PhotoLoader> weak, std::vector<std::string> paths, double pointSize) {
  for (const auto& path : paths) {
    // Locked anew for each path, so warming ends once the loader is gone, and held across the
    // await because image() uses members after resuming.
    auto self = weak.lock();
    if (!self) co_return;
    (void)co_await self->image(path, pointSize, 2);
  }
}

void PhotoLoader::warm(std::vector<std::string> paths, double pointSize) {
  const int pixels = pixelSize(pointSize, 2);
  // contains() leaves the order of use alone, where get() would move entries to the front. The
  // scale of 2 must match the one in warmTask(), or the wrong keys are tested.
  std::erase_if(paths, [&](const std::string& path) { return cache_.contains(cacheKey(path, pixels)); });
  if (paths.empty()) return;
  spawn(executor_, warmTask(weak_from_this(), std::move(paths), pointSize));
}

}  // namespace vorn::client
