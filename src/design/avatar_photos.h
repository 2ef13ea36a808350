#pragma once
// Where avatars get their photos: a key is a path on the local service or an https address.
//
//   auto photos = AvatarPhotoLoader::live(photoLoader, remote);   // the panel's loader
//   if (auto hit = photos.cached(key)) { ... }                     // never loads
//   auto image = co_await photos.load(key);                        // nullptr on any failure
//
//   RemotePhoto remote(transport, pool);   // https only, no token, 10 s, 200 only, ≤ 8 MiB body
//
// Main executor only; decoding runs on the pool.

#include <functional>
#include <memory>
#include <string>

#include "client/photo_loader.h"
#include "platform/http_transport.h"
#include "runtime/task.h"
#include "runtime/thread_pool.h"

namespace vorn::design {

struct AvatarPhotoLoader {
  std::function<client::ThumbnailRef(const std::string&)> cached = [](const std::string&) {
    return client::ThumbnailRef();
  };
  std::function<Task<client::ThumbnailRef>(std::string)> load;

  // Photos of the service at 96 pt and scale 2 through the loader; https keys through `remote`.
  static AvatarPhotoLoader live(std::shared_ptr<client::PhotoLoader> photos, std::shared_ptr<class RemotePhoto> remote);
  // The loader already in force, else the live one (an outer surface's loader wins).
  static const AvatarPhotoLoader* choose(const AvatarPhotoLoader* existing, const AvatarPhotoLoader* live) {
    return existing ? existing : live;
  }
};

inline constexpr double kAvatarPhotoPoints = 96;
inline constexpr double kAvatarPhotoScale = 2;

class RemotePhoto {
 public:
  static constexpr int maxPixels = 192;
  static constexpr std::size_t maxBodyBytes = 8 * 1024 * 1024;
  static constexpr std::size_t cacheLimit = 256;

  RemotePhoto(platform::HttpTransport& transport, ThreadPool& pool)
      : transport_(transport), pool_(pool), cache_(cacheLimit, std::size_t(64) << 20) {}

  // True for keys that are remote addresses ("https://" exactly).
  static bool isRemoteKey(const std::string& key) { return key.rfind("https://", 0) == 0; }
  // The request for an address, or none when it is not an https URL with a host.
  static std::optional<platform::HttpRequest> request(const std::string& address);

  client::ThumbnailRef cached(const std::string& address) { return cache_.get(address); }
  // Never throws; failures are not remembered.
  Task<client::ThumbnailRef> image(std::string address);

 private:
  platform::HttpTransport& transport_;
  ThreadPool& pool_;
  client::ThumbnailCache cache_;
};

}  // namespace vorn::design
