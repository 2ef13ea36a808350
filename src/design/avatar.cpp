/*
 * Works out what an avatar shows from a name, a size and a few flags. The letter and the tint both
 * start from the same split into words but may use different ones: the tint hashes the first word
 * whatever it begins with, while the letter comes from the first word that begins with a letter.
 * avatarFace brings the two together and falls back to a symbol when there is no letter. Nothing
 * is kept between calls except the constant palette.
 */
#include "design/avatar.h"

#include <algorithm>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "design/short_name.h"
#include "text/text.h"

namespace vorn::design {

namespace {

// Words at white space (spaces, tabs, line breaks), empty words dropped.
std::vector<std::string_view> words(std::string_view name) {
  // The views point into the bytes of `name`, so they must not outlive them.
  std::vector<std::string_view> out;
  const auto* s = reinterpret_cast<const uint8_t*>(name.data());
  auto length = static_cast<int32_t>(name.size());
  int32_t start = -1;
  for (int32_t i = 0; i < length;) {
    int32_t at = i;
    UChar32 c;
    U8_NEXT(s, i, length, c);
    // Malformed UTF-8 gives a negative code point, which counts as part of a word and not as a
    // separator.
    bool space = c >= 0 && u_isUWhiteSpace(c);
    if (space) {
      if (start >= 0) out.push_back(name.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
      start = -1;
    } else if (start < 0) {
      start = at;
    }
  }
  if (start >= 0) out.push_back(name.substr(static_cast<std::size_t>(start)));
  return out;
}

}  // namespace

std::uint32_t fnv1a32(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char b : bytes) {
    // The XOR comes before the multiplication (the other order is plain FNV-1), and the product
    // wraps modulo 2^32.
    hash ^= b;
    hash *= 16777619u;
  }
  return hash;
}

// indexOf picks by position, so reordering the rows or changing their number gives existing names
// other tints.
const std::array<AvatarTint, 8>& AvatarTint::palette() {
  static const std::array<AvatarTint, 8> tints = {{
      {Rgba::hex(0xFEE7DE), Rgba::hex(0xB5480F), Rgba::hex(0xFF8A65)},
      {Rgba::hex(0xFBDFE1), Rgba::hex(0xB11D34), Rgba::hex(0xFF8A80)},
      {Rgba::hex(0xD6FBD8), Rgba::hex(0x0E6B26), Rgba::hex(0xA5D6A7)},
      {Rgba::hex(0xEEE7FF), Rgba::hex(0x4E3FB4), Rgba::hex(0xB39DDB)},
      {Rgba::hex(0xDDEBFF), Rgba::hex(0x1F5FB8), Rgba::hex(0x53BDEB)},
      {Rgba::hex(0xD5F5F2), Rgba::hex(0x0E6E68), Rgba::hex(0x80CBC4)},
      {Rgba::hex(0xFFF1C7), Rgba::hex(0x8A5A00), Rgba::hex(0xFFD54F)},
      {Rgba::hex(0xFBE0F3), Rgba::hex(0x9C2A7D), Rgba::hex(0xF48FB1)},
  }};
  return tints;
}

const AvatarTint& AvatarTint::unknown() { return palette()[3]; }

std::size_t AvatarTint::indexOf(std::string_view name) {
  auto ws = words(name);
  // "Ana Ruiz" and "ana" both hash "ana" and share a tint. A name without words is hashed as it
  // stands.
  std::string_view key = ws.empty() ? name : ws.front();
  std::string lowered;
  // The root locale keeps the tint the same under any user language; Turkish rules, for one,
  // lower-case "I" differently.
  icu::UnicodeString::fromUTF8(icu::StringPiece(key.data(), static_cast<int32_t>(key.size())))
      .toLower(icu::Locale::getRoot())
      .toUTF8String(lowered);
  return fnv1a32(lowered) % palette().size();
}

AvatarTint AvatarTint::of(std::string_view name) { return palette()[indexOf(name)]; }

std::optional<std::string> initials(std::string_view name) {
  for (std::string_view word : words(name)) {
    const auto* s = reinterpret_cast<const uint8_t*>(word.data());
    auto length = static_cast<int32_t>(word.size());
    int32_t i = 0;
    UChar32 c;
    U8_NEXT(s, i, length, c);
    // For "(5) Ana" the word "(5)" is passed over and the result is "A".
    if (c < 0 || !u_isalpha(c)) continue;
    // The whole first user-perceived character, its marks composed with the letter.
    std::string first = text::graphemePrefix(word, 1);
    // Upper-casing may lengthen the text: "ß" becomes "SS".
    icu::UnicodeString upper = icu::UnicodeString::fromUTF8(first).toUpper(icu::Locale::getRoot());
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_SUCCESS(status)) {
      icu::UnicodeString composed = nfc->normalize(upper, status);
      // If ICU cannot normalize, the upper-cased text is used uncomposed.
      if (U_SUCCESS(status)) upper = composed;
    }
    std::string out;
    upper.toUTF8String(out);
    return out;
  }
  return std::nullopt;
}

AvatarFace avatarFace(std::string_view name, bool hasPhoto, double size, bool stopsReading) {
  // The order of the tests is the precedence: stopsReading hides even a photo, and a photo hides
  // the letter.
  if (stopsReading) return {AvatarFaceKind::stopsReading, VornColor::stopShade, VornColor::redInk, "eye.slash", size * 0.42};
  if (hasPhoto) return {AvatarFaceKind::photo, VornColor::clear, VornColor::clear, "", 0};
  if (auto letter = initials(name)) {
    AvatarTint tint = AvatarTint::of(name);
    return {AvatarFaceKind::initial, tint.background, tint.ink, *letter, size * 0.46};
  }
  const AvatarTint& u = AvatarTint::unknown();
  return {AvatarFaceKind::unknown, u.background, u.ink, "person.fill", size * 0.44};
}

std::optional<StarBadge> starBadge(double size, bool isImportant, bool stopsReading) {
  if (!isImportant || stopsReading) return std::nullopt;
  // The floor of 9 applies below a size of about 26.5: size 20 would give 6.8 and gets 9, while
  // size 50 gives 17 with a box of 21.
  double s = std::max(size * 0.34, 9.0);
  return StarBadge{s, s + 4, s * 0.78, 0.28 * s, 0.22 * s};
}

std::optional<std::string> avatarTooltip(std::string_view name, double size, bool namesOnHover) {
  if (!namesOnHover || size >= 60) return std::nullopt;
  std::string shortName = ShortName::of(name);
  if (shortName.empty()) return std::nullopt;
  return shortName;
}

std::string avatarAccessibilityValue(bool isImportant, bool stopsReading) {
  if (stopsReading) return "Vorn doesn't read them";
  if (isImportant) return "Important";
  return "";
}

bool avatarShouldLoad(std::optional<std::string_view> photo, bool hasLoader, bool stopsReading) {
  return photo.has_value() && hasLoader && !stopsReading;
}

}  // namespace vorn::design
