/*
 * Checks the pure functions that turn account records into the names, tags, phone numbers and
 * photos shown for them. Labels win over fallbacks, and a fallback depends on the account's
 * position in the list or on its e-mail. Lookups by id give nothing for an unknown id, except the
 * owner photo, which falls back to the profile picture.
 */
#include "state/accounts/account_names.h"

#include <gtest/gtest.h>

namespace vorn::state {
namespace {

api::WhatsAppAccount number(std::string id, std::string label = "", std::optional<std::string> phone = std::nullopt,
                            std::optional<std::string> photo = std::nullopt) {
  api::WhatsAppAccount a;
  a.id = std::move(id);
  a.label = std::move(label);
  a.number = std::move(phone);
  a.photo = std::move(photo);
  return a;
}

TEST(AccountNames, NumbersAndGoogleAccounts) {
  // A label of nothing but white space counts as missing. The flag then picks the fallback: true
  // gives Personal, false gives Work.
  EXPECT_EQ(accountLabel(number("a", "  \n"), true), "Personal");
  EXPECT_EQ(accountLabel(number("a", " \t"), false), "Work");
  EXPECT_EQ(accountLabel(number("a", " Shop \n"), false), "Shop");
  // Trimming covers Unicode spaces too, here a no-break space and an em space.
  EXPECT_EQ(accountLabel(number("a", "\u00a0Caf\u00e9\u2003"), true), "Caf\u00e9");
  api::CalendarAccount google;
  EXPECT_EQ(accountName(google), "Google Calendar");
  google.email = "";
  EXPECT_EQ(accountName(google), "Google Calendar");
  google.email = " ana@example.com";
  google.label = "  ";
  // A blank label is passed over for the e-mail, which is returned as it is, leading space
  // included, whereas a label is trimmed.
  EXPECT_EQ(accountName(google), " ana@example.com");
  google.label = " Work ";
  EXPECT_EQ(accountName(google), "Work");
}

TEST(AccountNames, PhoneNumbersAreGroupedOnlyForPlus91AndPlus1) {
  struct Row {
    std::string in, out;
  };
  // Ten digits must follow the prefix: +91 is grouped 5 and 5, +1 is grouped 3, 3 and 4. With one
  // digit more or fewer, another prefix or no plus, the input comes back unchanged, punctuation
  // included. Digits of other scripts count, but only the prefix is rewritten in ASCII.
  const Row rows[] = {
      {"+919876543210", "+91 98765 43210"},
      {"+91 98765-43210", "+91 98765 43210"},
      {"+91 (987) 654 3210", "+91 98765 43210"},
      {"+1 (415) 555-0134", "+1 415 555 0134"},
      {"+14155550134", "+1 415 555 0134"},
      {"+\u0669\u0661\u0669\u0668\u0667\u0666\u0665\u0664\u0663\u0662\u0661\u0660",
       "+91 \u0669\u0668\u0667\u0666\u0665 \u0664\u0663\u0662\u0661\u0660"},
      {"+\uff11 415 555 0134", "+1 415 555 0134"},
      {"919876543210", "919876543210"},
      {"+9198765432101", "+9198765432101"},
      {"+91 98765 4321", "+91 98765 4321"},
      {"+1 (415) 555-013", "+1 (415) 555-013"},
      {"+1 (415) 555-01345", "+1 (415) 555-01345"},
      {"+44 20 7946 0958", "+44 20 7946 0958"},
      {"", ""},
      {"+", "+"},
  };
  for (const auto& row : rows) EXPECT_EQ(WhatsAppNumber::spaced(row.in), row.out) << row.in;
}

TEST(AccountNames, LookupsById) {
  Numbers one{number("n1", "", "+14155550134")};
  Numbers two{number("n1", "", "+14155550134"), number("n2", "", std::nullopt)};
  const std::optional<std::string> none;
  EXPECT_EQ(numberName(two, "n2"), "Work");
  EXPECT_EQ(numberName(two, "n1"), "Personal");
  EXPECT_EQ(numberName(two, "zz"), none);
  EXPECT_EQ(numberName(two, none), none);
  EXPECT_EQ(numberName(one, "n1"), "Personal");

  // With a single number there is nothing to tell apart, so tag and place are empty.
  EXPECT_EQ(numberTag(one, none, "n1"), std::nullopt);
  EXPECT_EQ(numberPlace(one, "n1"), std::nullopt);
  // The 1 is the number's position in the list; n1 below gets 0.
  EXPECT_EQ(numberTag(two, none, "n2"), (design::NumberTagLook{"Work", 1}));
  // A number in the second argument suppresses the tag.
  EXPECT_EQ(numberTag(two, "n1", "n2"), std::nullopt);
  EXPECT_EQ(numberTag(two, none, "zz"), std::nullopt);
  EXPECT_EQ(numberPlace(two, "n1"), (NumberPlace{"Personal", "+1 415 555 0134", 0}));
  EXPECT_EQ(numberPlace(two, "n2"), (NumberPlace{"Work", std::nullopt, 1}));
  EXPECT_EQ(numberPlace(two, "zz"), std::nullopt);
  EXPECT_EQ(numberPlace(two, none), std::nullopt);

  const std::optional<std::string> profile = "profile.jpg";
  Numbers photos{number("n1"), number("n2"), number("n3", "", std::nullopt, "n3.jpg"), number("whatsapp:local")};
  EXPECT_EQ(ownerPhoto(photos, "n1", profile, "n1"), profile);
  // Another number without a photo gets none rather than the owner's picture, which would show the
  // wrong person.
  EXPECT_EQ(ownerPhoto(photos, "n1", profile, "n2"), none);
  EXPECT_EQ(ownerPhoto(photos, "n1", profile, "n3"), "n3.jpg");
  EXPECT_EQ(ownerPhoto(photos, "n1", profile, "whatsapp:local"), profile);
  EXPECT_EQ(ownerPhoto(photos, "n1", profile, "zz"), profile);
  EXPECT_EQ(ownerPhoto(photos, "n1", profile, none), profile);
}

}  // namespace
}  // namespace vorn::state
