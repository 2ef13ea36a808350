#include "platform/net/crypto.h"

#include <gtest/gtest.h>
#include <openssl/crypto.h>

#include <atomic>
#include <cstdlib>
#include <set>

namespace vorn::platform::crypto {
namespace {

std::atomic<int> opensslAllocations{0};
void* countedMalloc(std::size_t size, const char*, int) {
  ++opensslAllocations;
  return std::malloc(size);
}
void* countedRealloc(void* block, std::size_t size, const char*, int) {
  ++opensslAllocations;
  return std::realloc(block, size);
}
void countedFree(void* block, const char*, int) { std::free(block); }

// Runs in a process of its own (the cases run apart), before anything else calls libcrypto: ids
// and random bytes come from the kernel, so a run that only makes ids never sets libcrypto up.
TEST(Crypto, RandomBytesAndIdsLeaveLibcryptoUnset) {
  ASSERT_EQ(CRYPTO_set_mem_functions(countedMalloc, countedRealloc, countedFree), 1);
  std::set<std::string> ids;
  for (int i = 0; i < 64; ++i) ids.insert(randomUUID());
  EXPECT_EQ(ids.size(), 64u);
  for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{32}, std::size_t{4096}}) {
    auto bytes = secureRandomBytes(count);
    ASSERT_TRUE(bytes) << count;
    EXPECT_EQ(bytes->size(), count);
  }
  // A large draw is not all zero bytes (a short or failed fill would leave them so).
  auto large = secureRandomBytes(4096);
  ASSERT_TRUE(large);
  int zeros = 0;
  for (auto b : *large) zeros += b == 0;
  EXPECT_LT(zeros, 64);
  EXPECT_EQ(opensslAllocations.load(), 0);
}

TEST(Crypto, HmacSha256KnownAnswer) {
  // RFC 4231 test case 2.
  EXPECT_EQ(hexEncode(hmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  EXPECT_EQ(hexEncode(sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Crypto, HexAndComparison) {
  auto bytes = hexDecode("00fFaB");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0x00, 0xFF, 0xAB}));
  EXPECT_FALSE(hexDecode("abc"));
  EXPECT_FALSE(hexDecode("zz"));
  EXPECT_EQ(hexEncode(*bytes, true), "00FFAB");
  std::vector<std::uint8_t> a{1, 2, 3}, b{1, 2, 3}, c{1, 2, 4}, d{1, 2};
  EXPECT_TRUE(constantTimeEqual(a, b));
  EXPECT_FALSE(constantTimeEqual(a, c));
  EXPECT_FALSE(constantTimeEqual(a, d));
}

TEST(Crypto, EncodingsAndRandom) {
  std::vector<std::uint8_t> v{0xFB, 0xFF, 0xBF};
  EXPECT_EQ(base64URLNoPadding(v), "-_-_");
  EXPECT_EQ(base64URLNoPadding(std::vector<std::uint8_t>{'a'}), "YQ");
  auto random = secureRandomBytes(32);
  ASSERT_TRUE(random);
  EXPECT_EQ(random->size(), 32u);
  auto uuid = randomUUID();
  ASSERT_EQ(uuid.size(), 36u);
  EXPECT_EQ(uuid[14], '4');
  EXPECT_EQ(uuid[8], '-');
  EXPECT_NE(uuid, randomUUID());
}

}  // namespace
}  // namespace vorn::platform::crypto
