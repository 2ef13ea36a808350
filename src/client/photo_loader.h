#pragma once
// PhotoLoader turns the service's photo paths into small thumbnails for a point size: a memory
// cache bounded by count and bytes, one shared download per path and size, paths answered 404
// skipped for ten minutes, decoding on a pool thread at exactly the pixel size needed.
//
//   auto photos = PhotoLoader::make(client, clock, executor, pool);
//   auto face = co_await photos->image("/contacts/7/photo", 96, 2);   // nullptr when absent
//   photos->warm(paths, 96);                                          // background preload
//
// Main executor only (downloads and decoding leave it and come back). Tasks hold the loader
// weakly: a loader that goes away stops warming and forgets nothing it should not.

#include <chrono>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/api_client.h"
#include "runtime/clock.h"
#include "runtime/task.h"
#include "runtime/thread_pool.h"

namespace vorn::client {

// A decoded picture: width × height pixels of 4 bytes, R, G, B, A, rows top to bottom.
struct Thumbnail {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

using ThumbnailRef = std::shared_ptr<const Thumbnail>;

// A memory cache from keys to thumbnails, bounded by entry count and total cost; the least
// recently used entries go first.
class ThumbnailCache {
 public:
  ThumbnailCache(std::size_t countLimit, std::size_t totalCostLimit)
      : countLimit_(countLimit), costLimit_(totalCostLimit) {}
  ThumbnailRef get(const std::string& key);
  bool contains(const std::string& key) const { return index_.contains(key); }
  void put(const std::string& key, ThumbnailRef image, std::size_t cost);
  std::size_t size() const { return index_.size(); }
  std::size_t totalCost() const { return cost_; }
  std::size_t countLimit() const { return countLimit_; }
  std::size_t costLimit() const { return costLimit_; }

 private:
  struct Entry {
    std::string key;
    ThumbnailRef image;
    std::size_t cost;
  };
  std::size_t countLimit_;
  std::size_t costLimit_;
  std::size_t cost_ = 0;
  std::list<Entry> order_;  // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

class PhotoLoader : public std::enable_shared_from_this<PhotoLoader> {
 public:
  static constexpr std::size_t defaultCountLimit = 400;
  static constexpr std::size_t defaultCostLimit = 50331648;  // 48 MiB
  static constexpr std::chrono::minutes missingTTL{10};
  static constexpr std::size_t missingLimit = 512;

  static std::shared_ptr<PhotoLoader> make(APIClient& client, VornClock& clock, Executor& executor, ThreadPool& pool,
                                           std::size_t countLimit = defaultCountLimit,
                                           std::size_t totalCostLimit = defaultCostLimit);

  ThumbnailRef cachedImage(const std::string& path, double pointSize, double scale);
  // The cached image, or one shared download decoded at the size; nullptr when the path is
  // remembered missing or the load fails. Never throws.
  Task<ThumbnailRef> image(std::string path, double pointSize, double scale);
  // Preloads the uncached paths one after another at scale 2; returns at once.
  void warm(std::vector<std::string> paths, double pointSize);

  // ceil(pointSize × scale), at least 1.
  static int pixelSize(double pointSize, double scale);
  static std::string cacheKey(const std::string& path, int pixels);
  // GET 10 s, idempotent, "image/*"; a path with query items keeps them apart.
  static APIRequest request(const std::string& path);
  // A thumbnail whose longest side is at most maxPixels, EXIF orientation applied; nothing for
  // bytes that are not a picture.
  static ThumbnailRef downsample(const std::string& bytes, int maxPixels);

  std::size_t missingCount() const { return missing_.size(); }
  std::size_t inFlightCount() const { return inFlight_.size(); }
  const ThumbnailCache& cache() const { return cache_; }

 private:
  PhotoLoader(APIClient& client, VornClock& clock, Executor& executor, ThreadPool& pool, std::size_t countLimit,
              std::size_t totalCostLimit);
  void noteMissing(const std::string& path);
  static Task<ThumbnailRef> load(std::weak_ptr<PhotoLoader> weak, APIClient* client, ThreadPool* pool,
                                 APIRequest request, std::string path, int pixels);
  static Task<void> warmTask(std::weak_ptr<PhotoLoader> weak, std::vector<std::string> paths, double pointSize);

  APIClient& client_;
  VornClock& clock_;
  Executor& executor_;
  ThreadPool& pool_;
  ThumbnailCache cache_;
  std::map<std::string, TaskHandle<ThumbnailRef>> inFlight_;
  std::map<std::string, std::chrono::steady_clock::time_point> missing_;
};

}  // namespace vorn::client
