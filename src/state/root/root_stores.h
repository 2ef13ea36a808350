#pragma once
// The stores behind the root model's slots, typed, as storeParts made them. A model built from
// storeParts always has every one of them (the voice player only with an audio output), so its
// readers take references:
//
//   auto model = std::make_unique<NativeVorn>(context, storeParts(deps));
//   ItemsStore& items = model->stores().items();
//
// The makers of storeParts fill it while the model builds its slots; the model checks at the
// end of its construction that nothing is missing.

#include <stdexcept>
#include <string>
#include <utility>

namespace vorn::actions {
class ItemActions;
}

namespace vorn::state {

class OutboxWatch;
class ToastQueue;

class AccountsStore;
class AccountsStoreSlot;
class CalendarStore;
class ChatMedia;
class ChatPictures;
class ChatStore;
class ConnectionsStore;
class ContactsStore;
class ItemsStore;
class LearnedRulesStore;
class OAuthFlow;
class ProposalBook;
class ReadinessStore;
class RemindersStore;
class SettingsStore;
class StatusStore;
class TidiedStore;
class VoicePlayer;
class WhatsAppLinkModel;
struct NativeVornParts;
struct StoreDeps;

class RootStores {
 public:
  ItemsStore& items() const { return *items_; }
  RemindersStore& reminders() const { return *reminders_; }
  CalendarStore& calendar() const { return *calendar_; }
  ReadinessStore& readiness() const { return *readiness_; }
  StatusStore& status() const { return *status_; }
  ChatStore& chat() const { return *chat_; }
  ProposalBook& proposals() const { return *proposals_; }
  ContactsStore& contacts() const { return *contacts_; }
  SettingsStore& settings() const { return *settings_; }
  ConnectionsStore& connections() const { return *connections_; }
  AccountsStore& accounts() const { return *accounts_; }
  // The accounts slot, which hands out the link models of the other numbers.
  AccountsStoreSlot& accountsSlot() const { return *accountsSlot_; }
  ChatPictures& pictures() const { return *pictures_; }
  ChatMedia& media() const { return *media_; }
  // None without an audio output.
  VoicePlayer* voice() const { return voice_; }
  TidiedStore& tidied() const { return *tidied_; }
  LearnedRulesStore& learned() const { return *learned_; }
  ToastQueue& toasts() const { return *toasts_; }
  actions::ItemActions& actions() const { return *actions_; }
  OutboxWatch& outbox() const { return *outbox_; }
  OAuthFlow& oauth() const { return *oauth_; }
  // The default number's link model.
  WhatsAppLinkModel& whatsAppLink() const { return *whatsAppLink_; }

  // Throws std::logic_error naming the first store a maker did not make.
  void check() const {
    const std::pair<const void*, const char*> made[] = {
        {items_, "items"},         {reminders_, "reminders"},   {calendar_, "calendar"},
        {readiness_, "readiness"}, {status_, "status"},         {chat_, "chat"},
        {proposals_, "proposals"}, {contacts_, "contacts"},     {settings_, "settings"},
        {connections_, "connections"}, {accounts_, "accounts"}, {pictures_, "pictures"},
        {media_, "media"},         {tidied_, "tidied"},         {learned_, "learned rules"},
        {toasts_, "toasts"},       {actions_, "actions"},       {oauth_, "sign-in"},
        {whatsAppLink_, "WhatsApp link"}};
    for (const auto& [store, name] : made) {
      if (!store) throw std::logic_error(std::string("root stores: no ") + name + " store was made");
    }
  }

 private:
  friend NativeVornParts storeParts(StoreDeps deps);

  ItemsStore* items_ = nullptr;
  RemindersStore* reminders_ = nullptr;
  CalendarStore* calendar_ = nullptr;
  ReadinessStore* readiness_ = nullptr;
  StatusStore* status_ = nullptr;
  ChatStore* chat_ = nullptr;
  ProposalBook* proposals_ = nullptr;
  ContactsStore* contacts_ = nullptr;
  SettingsStore* settings_ = nullptr;
  ConnectionsStore* connections_ = nullptr;
  AccountsStore* accounts_ = nullptr;
  AccountsStoreSlot* accountsSlot_ = nullptr;
  ChatPictures* pictures_ = nullptr;
  ChatMedia* media_ = nullptr;
  VoicePlayer* voice_ = nullptr;
  TidiedStore* tidied_ = nullptr;
  LearnedRulesStore* learned_ = nullptr;
  ToastQueue* toasts_ = nullptr;
  actions::ItemActions* actions_ = nullptr;
  OutboxWatch* outbox_ = nullptr;
  OAuthFlow* oauth_ = nullptr;
  WhatsAppLinkModel* whatsAppLink_ = nullptr;
};

}  // namespace vorn::state
