#include "services/update/release_signature.h"

#include <openssl/evp.h>

#include <memory>

#include "api/json_value.h"
#include "api/record.h"
#include "platform/net/crypto.h"
#include "text/ascii.h"

namespace vorn::services::update {

namespace {

std::optional<std::string> text(const api::JSONValue& object, std::string_view key) {
  const api::JSONValue* v = object.find(key);
  if (v == nullptr || !v->asString()) return std::nullopt;
  return *v->asString();
}

bool isLowerHex(std::string_view s) {
  // True for an empty string, so the caller tests the length as well.
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

std::optional<std::string> decodeBase64(std::string_view input) {
  std::string_view s = text::trimASCIIWhitespace(input);
  // From here on there are at least four characters, which the look at the last two below relies
  // on.
  if (s.empty() || s.size() % 4 != 0) return std::nullopt;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    // Checked by hand because EVP_DecodeBlock tolerates white space at the ends. "=" may stand
    // only in the last two places.
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
              (c == '=' && i + 2 >= s.size());
    if (!ok) return std::nullopt;
  }
  // Refuses "ab=c", where padding is followed by data.
  if (s[s.size() - 2] == '=' && s.back() != '=') return std::nullopt;
  std::string out(s.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(s.data()),
                          static_cast<int>(s.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes: "TQ==" gives n = 3, and taking off 2 leaves the
  // single byte "M". Without this a 32-byte key (44 characters, n = 33) would fail its length
  // test.
  std::size_t padding = (s.back() == '=') + (s[s.size() - 2] == '=');
  out.resize(static_cast<std::size_t>(n) - padding);
  return out;
}

std::optional<std::array<std::uint8_t, 32>> decodePublicKey(std::string_view base64) {
  auto raw = decodeBase64(base64);
  if (!raw || raw->size() != 32) return std::nullopt;
  std::array<std::uint8_t, 32> key{};
  for (std::size_t i = 0; i < 32; ++i) key[i] = static_cast<std::uint8_t>((*raw)[i]);
  return key;
}

std::string keyIdOf(const std::array<std::uint8_t, 32>& publicKey) {
  auto digest = platform::crypto::sha256(std::string_view(reinterpret_cast<const char*>(publicKey.data()), publicKey.size()));
  return platform::crypto::hexEncode(digest).substr(0, 16);
}

std::optional<ReleaseSignature> ReleaseSignature::parse(std::string_view text) {
  if (text.size() > kMaxSignatureFileBytes) return std::nullopt;
  auto newline = text.find('\n');
  if (newline == std::string_view::npos) return std::nullopt;
  std::string_view first = text.substr(0, newline);
  // A CRLF file is accepted; the "\r" belongs to the line ending and not to the signed bytes.
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  std::string_view rest = text.substr(newline + 1);
  if (auto next = rest.find('\n'); next != std::string_view::npos) {
    if (!text::trimASCIIWhitespace(rest.substr(next)).empty()) return std::nullopt;  // nothing after line 2
    rest = rest.substr(0, next);
  }
  auto signature = decodeBase64(rest);
  if (!signature || signature->size() != 64) return std::nullopt;

  ReleaseSignature file;
  try {
    auto object = api::decode<api::JSONValue>(std::string(first));
    if (object.kind() != api::JSONValue::Kind::object) return std::nullopt;
    // The parameter `text` hides the helper of the same name, hence the qualified call.
    auto architecture = update::text(object, "architecture");
    auto build = update::text(object, "build");
    auto keyId = update::text(object, "key_id");
    auto sha = update::text(object, "sha256");
    auto version = update::text(object, "version");
    const api::JSONValue* size = object.find("size");
    if (!architecture || !build || !keyId || !sha || !version || size == nullptr || !size->asNumber()) return std::nullopt;
    double bytes = *size->asNumber();
    // The range is tested before the cast, which is undefined for values that do not fit; the
    // negated form also refuses NaN. Up to 9.0e15, below 2^53, a double holds whole numbers
    // exactly. 123.5 is cast to 123, differs and is refused.
    if (!(bytes >= 0 && bytes <= 9.0e15) || bytes != static_cast<double>(static_cast<std::int64_t>(bytes))) return std::nullopt;
    if (sha->size() != 64 || !isLowerHex(*sha) || keyId->empty() || build->empty() || version->empty()) return std::nullopt;
    // Filled by position, in the order of ReleaseStatement's fields. Five of the six are strings,
    // so a swapped pair would still compile.
    file.statement = {*architecture, *build, *keyId, *sha, static_cast<std::int64_t>(bytes), *version};
  } catch (const std::exception&) {
    return std::nullopt;
  }
  file.signedText = std::string(first);
  file.signature = std::move(*signature);
  return file;
}

bool ReleaseSignature::verify(const ReleaseSignature& file, const std::array<std::uint8_t, 32>& publicKey) {
  if (file.signature.size() != 64) return false;
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()), &EVP_PKEY_free);
  if (!key) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // Ed25519 hashes internally: the digest must be null, and the message goes in with one
  // EVP_DigestVerify call.
  if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  // A mismatch gives 0 and other errors can be negative, so only 1 counts as valid.
  return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(file.signature.data()), file.signature.size(),
                          reinterpret_cast<const unsigned char*>(file.signedText.data()), file.signedText.size()) == 1;
}

}  // namespace vorn::services::update
