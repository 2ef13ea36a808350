/*
 * Serves byte ranges of one picture from an open file or from a memory span, a negative descriptor
 * marking the memory case. For files, readExact and all go through read and turn a short answer
 * into a failure. Small file reads refill a shared window inside const methods without a lock, so
 * threads must not use one object at the same time.
 */
#include "picture_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace vorn::ocr {

namespace {

constexpr std::size_t kSmallRead = 16 << 10;
constexpr std::size_t kWindow = 256 << 10;

// Loops because pread may deliver less than asked. A file that ends early counts as failure, and
// `out` may then be partly filled.
bool preadAll(int fd, std::uint8_t* out, std::size_t length, std::uint64_t offset) {
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = ::pread(fd, out + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::vector<std::uint8_t> PictureBytes::read(std::uint64_t offset, std::size_t length) const {
  if (offset >= size_) {
    return {};
  }
  // The check above keeps the subtraction from wrapping. With 100 bytes, offset 90 and length 64,
  // 10 bytes are wanted.
  const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(length, size_ - offset));
  if (fd_ < 0) {
    const auto from = bytes_.begin() + static_cast<std::ptrdiff_t>(offset);
    return {from, from + static_cast<std::ptrdiff_t>(wanted)};
  }
  if (wanted <= kSmallRead) {
    // The start is compared first so that the unsigned difference cannot wrap. A read that only
    // partly overlaps the window refills it from its own offset.
    const bool inWindow = offset >= windowStart_ && offset - windowStart_ + wanted <= window_.size();
    if (!inWindow) {
      const auto span = static_cast<std::size_t>(std::min<std::uint64_t>(kWindow, size_ - offset));
      window_.resize(span);
      windowStart_ = offset;
      if (!preadAll(fd_, window_.data(), span, offset)) {
        // The window has already been moved and resized, so it is emptied here; otherwise later
        // reads would take its contents for file data.
        window_.clear();
        return {};
      }
    }
    const auto from = window_.begin() + static_cast<std::ptrdiff_t>(offset - windowStart_);
    return {from, from + static_cast<std::ptrdiff_t>(wanted)};
  }
  // Larger reads bypass the window and leave it intact for the small records around them.
  std::vector<std::uint8_t> out(wanted);
  if (!preadAll(fd_, out.data(), wanted, offset)) {
    return {};
  }
  return out;
}

bool PictureBytes::readExact(std::uint64_t offset, void* out, std::size_t length) const {
  // Subtracts instead of adding offset and length, a sum that could overflow. With size 100,
  // offset 98 and length 4, only 2 bytes remain, so it fails.
  if (offset > size_ || size_ - offset < length) {
    return false;
  }
  if (length == 0) {
    return true;
  }
  if (fd_ < 0) {
    std::memcpy(out, bytes_.data() + offset, length);
    return true;
  }
  const auto piece = read(offset, length);
  if (piece.size() != length) {
    return false;
  }
  std::memcpy(out, piece.data(), length);
  return true;
}

std::optional<std::vector<std::uint8_t>> PictureBytes::all() const {
  if (size_ > std::numeric_limits<std::size_t>::max()) {
    return std::nullopt;
  }
  auto bytes = read(0, static_cast<std::size_t>(size_));
  // A short read becomes nullopt, while an empty picture yields an empty vector.
  if (bytes.size() != size_) {
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::span<const std::uint8_t>> PictureBytes::inMemory() const {
  if (fd_ >= 0) {
    return std::nullopt;
  }
  return bytes_;
}

std::FILE* PictureBytes::openStream() const {
  if (fd_ < 0) {
    return nullptr;
  }
  // Everything else reads with pread, so the shared position is the stream's alone.
  const int own = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  if (own < 0) {
    return nullptr;
  }
  // A duplicated descriptor shares its position with fd_, so an earlier stream may have left it
  // anywhere.
  if (::lseek(own, 0, SEEK_SET) != 0) {
    ::close(own);
    return nullptr;
  }
  // On success the stream owns the duplicate, and fclose leaves the caller's descriptor open.
  std::FILE* stream = ::fdopen(own, "rb");
  if (!stream) {
    ::close(own);
  }
  return stream;
}

}  // namespace vorn::ocr
