// The bytes of one picture where they lie, read in pieces: an open file (never read whole unless
// a decoder needs it) or bytes already in memory (tests, fuzzing).
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <vector>

namespace vorn::ocr {

class PictureBytes {
 public:
  // `fd` stays the caller's and must stay open while this is used.
  static PictureBytes file(int fd, std::uint64_t size) { return PictureBytes(fd, size, {}); }
  static PictureBytes memory(std::span<const std::uint8_t> bytes) { return PictureBytes(-1, bytes.size(), bytes); }

  std::uint64_t size() const { return size_; }
  // Up to `length` bytes from `offset`: fewer at the end, none past it or after a read error.
  std::vector<std::uint8_t> read(std::uint64_t offset, std::size_t length) const;
  // Exactly `length` bytes from `offset` into `out`; false when they are not all there.
  bool readExact(std::uint64_t offset, void* out, std::size_t length) const;
  // Every byte, for the decoders that only read from memory.
  std::optional<std::vector<std::uint8_t>> all() const;
  // The bytes when they are in memory already.
  std::optional<std::span<const std::uint8_t>> inMemory() const;
  // A stream over the file from its start (fclose it), or null for memory.
  std::FILE* openStream() const;

 private:
  PictureBytes(int fd, std::uint64_t size, std::span<const std::uint8_t> bytes)
      : fd_(fd), size_(size), bytes_(bytes) {}

  int fd_;
  std::uint64_t size_;
  std::span<const std::uint8_t> bytes_;
  // Small reads of a file come from a window read ahead, so that walking a format's many small
  // records costs few system calls.
  mutable std::vector<std::uint8_t> window_;
  mutable std::uint64_t windowStart_ = 0;
};

}  // namespace vorn::ocr
