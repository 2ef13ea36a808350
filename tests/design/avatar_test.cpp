/*
 * Checks the pure functions behind an avatar: the letter, tint and face picked from a name, then
 * the star badge, tooltip, spoken value and load decision. The cases share no state and need no
 * order. Expected values are literals or come from the same hash and tint helpers, which ties a
 * face's colour to its name.
 */
#include "design/avatar.h"

#include <gtest/gtest.h>

namespace vorn::design {
namespace {

TEST(AvatarTest, Initials) {
  struct Case {
    const char* name;
    std::optional<std::string> letter;
  };
  // Digits, spaces and flags are passed over until a letter turns up, so "2 Pac" gives P.
  // Upper-casing may lengthen the result, as ß becomes SS.
  for (const auto& c : {Case{"ana ruiz", "A"}, Case{"  ", std::nullopt}, Case{"+44 20 7946 0958", std::nullopt},
                        Case{"2 Pac", "P"}, Case{"élodie", "É"}, Case{"ßven", "SS"}, Case{"\n\tnina", "N"},
                        Case{"", std::nullopt}, Case{"李 小龍", "李"},
                        // The first user-perceived character, marks and all, composed.
                        Case{"e\u0301lodie", "\u00C9"}, Case{"a\u0308\u0323na", "\u1EA0\u0308"},
                        Case{"\U0001F1E6\U0001F1F7 Ana", "A"}}) {
    EXPECT_EQ(initials(c.name), c.letter) << c.name;
  }
}

TEST(AvatarTest, TintsComeFromTheLowerCasedFirstWord) {
  EXPECT_EQ(fnv1a32(""), 2166136261u);
  EXPECT_EQ(AvatarTint::indexOf(""), 5u);
  EXPECT_EQ(AvatarTint::of("Ana Ruiz"), AvatarTint::of("ANA Pérez"));
  EXPECT_EQ(AvatarTint::indexOf("ana"), fnv1a32("ana") % 8);
  // Two spaces hash as the unchanged key.
  EXPECT_EQ(AvatarTint::indexOf("  "), fnv1a32("  ") % 8);
  // The tint key keeps the digit that the initial skips: "2 Pac" shows P but hashes "2".
  EXPECT_EQ(AvatarTint::indexOf("2 Pac"), fnv1a32("2") % 8);
  EXPECT_EQ(AvatarTint::unknown(), AvatarTint::palette()[3]);
}

TEST(AvatarTest, FaceOrder) {
  // Stop reading wins although a photo is there too; the symbol is 0.42 of the side, 40 * 0.42 =
  // 16.8.
  auto stop = avatarFace("Ana", true, 40, true);
  EXPECT_EQ(stop.kind, AvatarFaceKind::stopsReading);
  EXPECT_EQ(stop.text, "eye.slash");
  EXPECT_DOUBLE_EQ(stop.fontSize, 16.8);
  EXPECT_EQ(avatarFace("Ana", true, 40, false).kind, AvatarFaceKind::photo);
  auto letter = avatarFace("Ana", false, 40, false);
  EXPECT_EQ(letter.text, "A");
  EXPECT_EQ(letter.background, AvatarTint::of("Ana").background);
  EXPECT_DOUBLE_EQ(letter.fontSize, 18.4);
  auto unknown = avatarFace("  ", false, 50, false);
  EXPECT_EQ(unknown.text, "person.fill");
  EXPECT_EQ(unknown.foreground, AvatarTint::unknown().ink);
  EXPECT_DOUBLE_EQ(unknown.fontSize, 22);
}

TEST(AvatarTest, StarTipAndAccessibility) {
  auto star = starBadge(20, true, false);
  ASSERT_TRUE(star);
  // A plain 0.34 share of 20 would be 6.8, yet the side is 9; at 100 the share gives 34.
  EXPECT_DOUBLE_EQ(star->side, 9);
  EXPECT_DOUBLE_EQ(star->box, 13);
  EXPECT_NEAR(star->offsetX, 2.52, 1e-9);
  EXPECT_NEAR(star->offsetY, 1.98, 1e-9);
  EXPECT_FALSE(starBadge(20, true, true));
  EXPECT_NEAR(starBadge(100, true, false)->side, 34, 1e-9);

  // The bracketed note is dropped, and the tip ends at size 60.
  EXPECT_EQ(avatarTooltip("Ana (gym)", 59.5, true), "Ana");
  EXPECT_EQ(avatarTooltip("Ana", 60, true), std::nullopt);
  EXPECT_EQ(avatarTooltip("Ana", 20, false), std::nullopt);
  EXPECT_EQ(avatarTooltip("  ", 20, true), std::nullopt);
  EXPECT_EQ(avatarAccessibilityValue(true, true), "Vorn doesn't read them");
  EXPECT_EQ(avatarAccessibilityValue(true, false), "Important");
  EXPECT_EQ(avatarAccessibilityValue(false, false), "");
  EXPECT_FALSE(avatarShouldLoad("p", false, false));
  EXPECT_FALSE(avatarShouldLoad("p", true, true));
  EXPECT_FALSE(avatarShouldLoad(std::nullopt, true, false));
  EXPECT_TRUE(avatarShouldLoad("p", true, false));
}

}  // namespace
}  // namespace vorn::design
