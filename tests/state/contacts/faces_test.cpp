/*
 * Checks how the contact store turns handles, chat names and group names into a face to show: a
 * name, the wording of the group or chat, a photo and a contact id. The fixture loads three people
 * and one group before each of its tests, which then query the shared store through contactID,
 * photo and two overloads of face. Expected faces are written as whole LoopFace values, so one
 * comparison covers all four fields and also catches a value that should be missing.
 */
#include "contacts_fixture.h"

namespace vorn::state {
namespace {

// The title is fixed by default, so an expected name of "Send the deck" means that no earlier
// source gave a name.
api::CommitmentRow row(std::optional<std::string> personHandle, std::string threadId, std::optional<std::string> chatName,
                       std::optional<std::string> groupName = std::nullopt, std::string title = "Send the deck") {
  api::CommitmentRow r;
  r.personHandle = std::move(personHandle);
  r.threadId = std::move(threadId);
  r.chatName = std::move(chatName);
  r.groupName = std::move(groupName);
  r.title = std::move(title);
  return r;
}

// Ana has a handle and a photo, Bo a handle but no photo, and Cy a photo but no handle, so Cy can
// be found only by name. The expected faces rest on these gaps: a photo for Bo would break the
// group case.
struct Faces : ContactsFixture {
  Faces() {
    auto ana = person("c-ana", "Ana Ruiz (work)", "111@s.whatsapp.net", 5, "p/ana");
    auto bo = person("c-bo", "Bo Li", "222@s.whatsapp.net", 4);
    auto cy = person("c-cy", "Cy Moss", std::nullopt, 3, "p/cy");
    load({ana, bo, cy}, {chatGroup("fam@g.us", "Family", "p/fam")});
  }
};

TEST_F(Faces, ContactIdOfAHandle) {
  EXPECT_EQ(store->contactID(std::string("111@s.whatsapp.net")), "c-ana");
  EXPECT_EQ(store->contactID(std::string("")), std::nullopt);
  EXPECT_EQ(store->contactID(std::nullopt), std::nullopt);
  // A handle the store has not loaded gives null, just as a missing handle does.
  EXPECT_EQ(store->contactID(std::string("999@s.whatsapp.net")), std::nullopt);
  // A group handle is never a person, even when the index holds it.
  store->idsByHandle = ContactsStore::Map{{"fam@g.us", "c-ana"}};
  EXPECT_EQ(store->contactID(std::string("fam@g.us")), std::nullopt);
}

TEST_F(Faces, PhotoByHandleGroupThenName) {
  using O = std::optional<std::string>;
  struct Case {
    O handle, name, photo;
  };
  // The handle is tried first, for people and groups alike, and then the name. Names are compared
  // trimmed and without regard to case, so " CY MOSS\n" finds Cy once the unknown handle has
  // failed. A blank name matches nobody.
  for (const auto& c : std::vector<Case>{{"111@s.whatsapp.net", O(), "p/ana"},
                                         {"fam@g.us", O(), "p/fam"},
                                         {"nobody@s.whatsapp.net", " CY MOSS\n", "p/cy"},
                                         {O(), "cy moss", "p/cy"},
                                         {"nobody@s.whatsapp.net", "  ", O()},
                                         {O(), O(), O()},
                                         {"", "Bo Li", O()}}) {
    SCOPED_TRACE(c.handle.value_or("-") + "/" + c.name.value_or("-"));
    EXPECT_EQ(store->photo(c.handle, c.name), c.photo);
  }
}

TEST_F(Faces, WhatsAppNumberWords) {
  EXPECT_EQ(WhatsAppNumber::words("4915123456789@s.whatsapp.net"), "+4915123456789");
  // The lower limit lies here: eight digits get a plus sign, while the seven in the next case give
  // nothing.
  EXPECT_EQ(WhatsAppNumber::words("12345678@s.whatsapp.net"), "+12345678");
  EXPECT_EQ(WhatsAppNumber::words("1234567@s.whatsapp.net"), std::nullopt);
  EXPECT_EQ(WhatsAppNumber::words("12345678@g.us"), std::nullopt);
  EXPECT_EQ(WhatsAppNumber::words("1234x678@s.whatsapp.net"), std::nullopt);
  // Leading @ signs do not end the number part; the digits after them are still read.
  EXPECT_EQ(WhatsAppNumber::words("@@12345678@s.whatsapp.net"), "+12345678");
}

TEST_F(Faces, LoopWithAPersonHandle) {
  struct Case {
    std::string name;
    api::CommitmentRow row;
    LoopFace face;
  };
  using O = std::optional<std::string>;
  // A person in the book gives the name, without the part in brackets. Otherwise the handle worded
  // as a number is tried, then the trimmed chat name, then the title. The second field takes the
  // group name, or the chat name if there is no group, and a blank chat name counts as none.
  for (const auto& c : std::vector<Case>{
           {"in the book: short name, photo by handle",
            row("111@s.whatsapp.net", "111@s.whatsapp.net", O()), {"Ana Ruiz", O(), "p/ana", "c-ana"}},
           {"the chat name stands in for the group",
            row("111@s.whatsapp.net", "111@s.whatsapp.net", "Ana"), {"Ana Ruiz", "Ana", "p/ana", "c-ana"}},
           {"a number not in the book beats the chat name",
            row("4915123456789@s.whatsapp.net", "x", "Someone"), {"+4915123456789", "Someone", O(), O()}},
           {"seven digits: the chat name", row("1234567@s.whatsapp.net", "x", " Someone "), {"Someone", "Someone", O(), O()}},
           {"nothing else: the title", row("1234567@s.whatsapp.net", "x", " "), {"Send the deck", O(), O(), O()}},
           {"in a group", row("222@s.whatsapp.net", "fam@g.us", "Bo", "Family"), {"Bo Li", "Family", O(), "c-bo"}}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(store->face(c.row), c.face);
  }
}

TEST_F(Faces, LoopWithoutAPersonHandle) {
  using O = std::optional<std::string>;
  auto groupOnly = store->face(row(O(), "fam@g.us", O(), "Family"));
  EXPECT_EQ(groupOnly, (LoopFace{"Family", "Family", "p/fam", O()}));
  // Name and group are the same word here, so who() says it once instead of "Family in Family".
  EXPECT_EQ(groupOnly.who(), "Family");
  // With a chat name in the group: the chat name alone.
  EXPECT_EQ(store->face(row(O(), "fam@g.us", "Dad", "Family")), (LoopFace{"Dad", O(), O(), O()}));
  // A one-to-one thread not indexed, whose chat name is a unique contact name.
  EXPECT_EQ(store->face(row(O(), "333@s.whatsapp.net", " cy moss")), (LoopFace{"cy moss", O(), "p/cy", "c-cy"}));
  // The thread id is Ana's handle and yields her photo and id, but not her name: with no chat
  // name, the title is used.
  EXPECT_EQ(store->face(row(O(), "111@s.whatsapp.net", O())), (LoopFace{"Send the deck", O(), "p/ana", "c-ana"}));
}

TEST_F(Faces, SenderFaces) {
  using O = std::optional<std::string>;
  // Unlike a row, a sender has no title to fall back on, so this overload can return no face at
  // all.
  EXPECT_EQ(store->face(O(""), O("   ")), std::nullopt);
  EXPECT_EQ(store->face(O(), O()), std::nullopt);
  EXPECT_EQ(store->face(O("111@s.whatsapp.net"), O("whoever")), (LoopFace{"Ana Ruiz", O(), "p/ana", "c-ana"}));
  // The name match lends its photo but not the contact id, because the handle belongs to nobody in
  // the book. The one-to-one thread above does get the id from a name.
  EXPECT_EQ(store->face(O("999@s.whatsapp.net"), O(" Cy Moss ")), (LoopFace{"Cy Moss", O(), "p/cy", O()}));
  EXPECT_EQ(store->face(O("4915123456789@s.whatsapp.net"), O()), (LoopFace{"+4915123456789", O(), O(), O()}));
  EXPECT_EQ(store->face(O("1234567@s.whatsapp.net"), O()), std::nullopt);
}

TEST(LoopFaceWho, WordsTheGroup) {
  using O = std::optional<std::string>;
  EXPECT_EQ((LoopFace{"Ana Ruiz", O(), O(), O()}.who()), std::nullopt);
  EXPECT_EQ((LoopFace{"Family", "Family", O(), O()}.who()), "Family");
  // Family Chat is not equal to Family and still gives the group alone, so equality is not the
  // whole test.
  EXPECT_EQ((LoopFace{"Family Chat", "Family", O(), O()}.who()), "Family");
  EXPECT_EQ((LoopFace{"Ana Ruiz", "Family", O(), O()}.who()), "Ana in Family");
  // Just the first word of the name is used, and the spaces before it are skipped.
  EXPECT_EQ((LoopFace{"  Ana  Ruiz", "Team", O(), O()}.who()), "Ana in Team");
  EXPECT_EQ((LoopFace{"", "Team", O(), O()}.who()), " in Team");
}

}  // namespace
}  // namespace vorn::state
