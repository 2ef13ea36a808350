/*
 * Builds sample contacts and groups and wires a real store, a toast queue and the contacts entry
 * to one manual clock and executor. The members are initialized in the order they are declared,
 * and later ones take earlier ones as arguments, so that order must be kept. A test sets the
 * client's onSend for the routes it needs, calls fill(), and then asks the entry for view models.
 */
#pragma once
// A people surface over a real contacts store on the design kit's manual executor and clock,
// a scripted client (every route refused with 404 unless given), the toast queue and
// in-memory defaults. fill() puts a small book in the store without a request.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/collation.h"
#include "platform/user_defaults.h"
#include "state/contacts/contacts_store.h"
#include "state/root/feedback_log.h"
#include "state/root/toast_queue.h"
#include "support/client_scripted_api.h"
#include "ui/contacts/contacts_entry.h"
#include "ui/design/design_test_kit.h"

namespace vorn::ui::testing {

// Passing nullopt as the handle makes a contact with no chat address, as for Cleo. Everyone gets
// the same lastSeen, so it cannot tell two people apart.
inline api::ContactBookEntry samplePerson(std::string id, std::string name, std::optional<std::string> handle,
                                          std::string tier = "normal", bool notRead = false) {
  api::ContactBookEntry e;
  e.id = std::move(id);
  e.displayName = std::move(name);
  e.handle = std::move(handle);
  e.tier = api::PersonTier(std::move(tier));
  e.notRead = notRead;
  e.emailState = api::ContactBookEntry::EmailState("observed");
  e.source = "chat";
  e.lastSeen = 1'700'000'000'000;
  return e;
}

inline api::DontReadGroup sampleGroup(std::string handle, std::string name, bool notRead) {
  api::DontReadGroup g;
  g.handle = std::move(handle);
  g.name = std::move(name);
  g.notRead = notRead;
  return g;
}

struct PeopleSample {
  DesignTestKit kit;
  vorn::testing::ScriptedAPIClient client;
  state::FeedbackLog feedback{kit.clock};
  state::ContactsStore store{client, kit.executor, kit.clock, feedback,
                             [](std::string_view a, std::string_view b) { return platform::localizedStandardCompare(a, b, ""); }};
  state::ToastQueue toasts{kit.executor, kit.clock};
  platform::MemoryUserDefaults defaults;
  // The calendar is fixed to UTC so that days and times do not depend on the machine's time zone.
  ContactsEntry entry{ContactsDeps{store, toasts, kit.executor, kit.clock, defaults, [] { return design::Calendar("UTC"); }},
                      std::nullopt};

  void fill() {
    // The notes page is expected to title this person "About Ana Ruiz", without the "(work)" of
    // the stored name. The handle and id are used by the notes tests as well.
    auto ana = samplePerson("contact-1", "Ana Ruiz (work)", "4915100000001@s.whatsapp.net", "important");
    ana.phone = "+49 151 0000 0001";
    ana.email = "ana@example.com";
    ana.relations = std::vector<api::ContactRelation>{{0.9, "Ana"}, {0.7, "Annie"}};
    auto ben = samplePerson("contact-2", "Ben Okafor", "4915100000002@s.whatsapp.net");
    // Ben has no confirmed email, only a candidate with a reason, which makes him the case to
    // review.
    ben.emailState = api::ContactBookEntry::EmailState("needs_review");
    ben.candidateEmail = "ben@example.com";
    ben.candidateReason = "hedged";
    auto cleo = samplePerson("contact-3", "Cleo", std::nullopt);
    auto dev = samplePerson("contact-4", "Dev Low", "4915100000004@s.whatsapp.net", "low");
    // Eli is important and not read at once, so the two settings meet in one person.
    auto eli = samplePerson("contact-5", "Eli Quiet", "4915100000005@s.whatsapp.net", "important", true);
    store.contacts = std::vector<api::ContactBookEntry>{ana, ben, cleo, dev, eli};
    store.groups = std::vector<api::DontReadGroup>{sampleGroup("120363000000000001@g.us", "Family", true),
                                                  sampleGroup("120363000000000002@g.us", "Climbing", false)};
    auto saved = samplePerson("saved-1", "Fay Phone", "4915100000009@s.whatsapp.net");
    saved.source = "phone";
    store.saved = std::vector<api::ContactBookEntry>{saved};
    // Marks the book as loaded, so the store does not look as if its first load were still to
    // come.
    store.phase = state::LoadPhase::loaded();
  }
};

}  // namespace vorn::ui::testing
