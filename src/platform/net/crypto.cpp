/*
 * Computes digests, compares and encodes byte strings, and draws random bytes, with no state of
 * its own kept between calls, so no order of calls is needed. Hashing goes through OpenSSL's
 * one-shot functions, which fill a digest held by value. The functions that can fail return an
 * empty optional rather than partial output. The UUID is built from two of the others: random
 * bytes come first, then their hexadecimal text is cut into groups.
 */
#include "platform/net/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>
#include <sys/random.h>

#include <cerrno>
#include <random>

namespace vorn::platform::crypto {

Digest hmacSha256(std::string_view key, std::string_view message) {
  Digest out{};
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(message.data()), message.size(), out.data(), &length);
  return out;
}

Digest sha256(std::string_view data) {
  Digest out{};
  SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), out.data());
  return out;
}

bool constantTimeEqual(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  if (a.size() != b.size()) return false;
  // Two empty spans are equal; answering here keeps their data pointers, which may be null, out of
  // the comparison.
  if (a.empty()) return true;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<std::vector<std::uint8_t>> secureRandomBytes(std::size_t count) {
  // The kernel's generator, which OpenSSL's own seeds from: asking it directly leaves libcrypto's
  // random generator, and the provider set-up it needs, untouched until something else needs them.
  std::vector<std::uint8_t> bytes(count);
  std::size_t filled = 0;
  // getrandom may return fewer bytes than asked for, so each round continues behind those already
  // filled. A count of 0 skips the loop and gives an empty vector, not a failure.
  while (filled < count) {
    const ssize_t got = ::getrandom(bytes.data() + filled, count - filled, 0);
    if (got < 0) {
      // A signal interrupted the call before any byte arrived: ask again.
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    filled += static_cast<std::size_t>(got);
  }
  return bytes;
}

std::string hexEncode(std::span<const std::uint8_t> bytes, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (auto b : bytes) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 0xF]);
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> hexDecode(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::vector<std::uint8_t> out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int hi = value(hex[i]);
    int lo = value(hex[i + 1]);
    // One bad digit discards the bytes decoded so far. For "4f", hi is 4 and lo is 15, giving 79.
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return out;
}

std::string base64URLNoPadding(std::span<const std::uint8_t> bytes) {
  // The extra byte takes the NUL that EVP_EncodeBlock writes but leaves out of its returned
  // length. One input byte needs 4 * 1 + 1 = 5 bytes and yields 4 characters, the last two
  // padding.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(length));
  for (char& c : out) {
    if (c == '+') c = '-';
    else if (c == '/') c = '_';
  }
  while (!out.empty() && out.back() == '=') out.pop_back();
  return out;
}

std::string randomUUID() {
  std::array<std::uint8_t, 16> b{};
  if (auto random = secureRandomBytes(b.size())) {
    std::copy(random->begin(), random->end(), b.begin());
  } else {
    std::random_device device;
    for (auto& byte : b) byte = static_cast<std::uint8_t>(device() & 0xFF);
  }
  // The high four bits become the version, 4 (0xFF turns into 0x4F); below, the top two bits
  // become the variant, binary 10 (0xFF turns into 0xBF).
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
  std::string hex = hexEncode(b, /*upper=*/true);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

}  // namespace vorn::platform::crypto
