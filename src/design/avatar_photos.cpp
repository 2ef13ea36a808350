/*
 * Loads avatar pictures by key, sending https addresses to RemotePhoto and other keys to the photo
 * loader. A remote picture goes through the cache, the address check, the fetch and the decoding
 * on the pool, and only a decoded image enters the cache.
 */
#include "design/avatar_photos.h"

#include <cctype>

#include "runtime/cancellation.h"

namespace vorn::design {

std::optional<platform::HttpRequest> RemotePhoto::request(const std::string& address) {
  constexpr std::string_view scheme = "https://";
  if (address.rfind(scheme, 0) != 0) return std::nullopt;
  std::string_view rest = std::string_view(address).substr(scheme.size());
  std::size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
  for (char c : address) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and non-ASCII
    // addresses would be refused.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return std::nullopt;
  }
  platform::HttpRequest r;
  r.method = "GET";
  r.url = address;
  r.headers.add("Accept", "image/*");
  r.idleTimeout = std::chrono::seconds(10);
  return r;
}

Task<client::ThumbnailRef> RemotePhoto::image(std::string address) {
  if (auto hit = cache_.get(address)) co_return hit;
  auto req = request(address);
  if (!req) co_return nullptr;
  platform::HttpResponse response;
  try {
    response = co_await platform::fetch(transport_, *req);
  } catch (const CancelledError&) {
    // Cancellation reaches the awaiting caller; other exceptions become a null image.
    throw;
  } catch (...) {
    co_return nullptr;
  }
  if (response.status != 200 || response.body.empty() || response.body.size() > maxBodyBytes) co_return nullptr;
  // The job takes the bytes with it, so `response.body` must not be read after this.
  auto decoding = pool_.run([body = std::move(response.body)] { return client::PhotoLoader::downsample(body, maxPixels); });
  client::ThumbnailRef image;
  try {
    image = co_await decoding;
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    image = nullptr;
  }
  if (!image) co_return nullptr;
  cache_.put(address, image, image->rgba.size());
  co_return image;
}

namespace {

// A coroutine with by-value parameters: its frame holds both sources until the load ends, even if
// the AvatarPhotoLoader is gone by then.
Task<client::ThumbnailRef> loadKey(std::shared_ptr<client::PhotoLoader> photos, std::shared_ptr<RemotePhoto> remote,
                                   std::string key) {
  if (RemotePhoto::isRemoteKey(key)) {
    if (!remote) co_return nullptr;
    co_return co_await remote->image(std::move(key));
  }
  if (!photos) co_return nullptr;
  co_return co_await photos->image(std::move(key), kAvatarPhotoPoints, kAvatarPhotoScale);
}

}  // namespace

AvatarPhotoLoader AvatarPhotoLoader::live(std::shared_ptr<client::PhotoLoader> photos, std::shared_ptr<RemotePhoto> remote) {
  AvatarPhotoLoader loader;
  loader.cached = [photos, remote](const std::string& key) -> client::ThumbnailRef {
    if (remote) {
      if (auto hit = remote->cached(key)) return hit;
    }
    return photos ? photos->cachedImage(key, kAvatarPhotoPoints, kAvatarPhotoScale) : nullptr;
  };
  loader.load = [photos, remote](std::string key) { return loadKey(photos, remote, std::move(key)); };
  return loader;
}

}  // namespace vorn::design
