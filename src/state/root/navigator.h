#pragma once
// The panel's layers above home, where keyboard focus belongs, attention targets held while
// the panel is hidden or the user writes, and the panel's visibility.
//
//   Navigator nav(clock, [](bool visible) { services.panelVisibilityChanged(visible); });
//   nav.show(Layer::listSheet(ListKind::waiting));
//   nav.show(Layer::itemCard(ItemRef::loop("a"), CardIntent::view));  // stacks on the sheet
//   nav.escape();                                                     // closes the card
//   nav.receive(AttentionTarget::reminders());                        // lands, holds or defers
//
// Layers come in four tiers; showing a layer closes everything at its tier or above. Tracked
// values are Observables (notify only on change). Main thread only.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "design/window_objects.h"
#include "runtime/clock.h"
#include "runtime/observable.h"
#include "state/root/attention_target.h"

namespace vorn::state {

enum class ListKind { upToYou, waiting, reminders, done };
enum class SettingsSection { general, notifications, connections };
enum class CardIntent { view, compose, later };
enum class AddAccount { choose, whatsApp, google };
enum class External { connections, signIn };

struct ItemRef {
  enum class Kind { loop, reminder };
  Kind kind = Kind::loop;
  std::string id;
  static ItemRef loop(std::string id) { return {Kind::loop, std::move(id)}; }
  static ItemRef reminder(std::string id) { return {Kind::reminder, std::move(id)}; }
  bool operator==(const ItemRef&) const = default;
};

struct Layer {
  enum class Kind { conversation, listSheet, contacts, settings, feedback, itemCard, meetingCard, report, picture,
                    addAccount, whatsNew };
  Kind kind = Kind::conversation;
  ListKind list = ListKind::upToYou;                      // listSheet
  SettingsSection section = SettingsSection::general;    // settings
  ItemRef item;                                           // itemCard, report
  CardIntent intent = CardIntent::view;                   // itemCard
  std::string id;                                         // meetingCard, picture
  AddAccount add = AddAccount::choose;                    // addAccount

  static Layer conversation() { return {}; }
  static Layer listSheet(ListKind kind) { Layer l; l.kind = Kind::listSheet; l.list = kind; return l; }
  static Layer contacts() { Layer l; l.kind = Kind::contacts; return l; }
  static Layer settings(SettingsSection s) { Layer l; l.kind = Kind::settings; l.section = s; return l; }
  static Layer feedback() { Layer l; l.kind = Kind::feedback; return l; }
  static Layer itemCard(ItemRef ref, CardIntent intent) {
    Layer l; l.kind = Kind::itemCard; l.item = std::move(ref); l.intent = intent; return l;
  }
  static Layer meetingCard(std::string eventId) { Layer l; l.kind = Kind::meetingCard; l.id = std::move(eventId); return l; }
  static Layer report(ItemRef ref) { Layer l; l.kind = Kind::report; l.item = std::move(ref); return l; }
  static Layer picture(std::string pictureId) { Layer l; l.kind = Kind::picture; l.id = std::move(pictureId); return l; }
  static Layer addAccount(AddAccount a) { Layer l; l.kind = Kind::addAccount; l.add = a; return l; }
  static Layer whatsNew() { Layer l; l.kind = Kind::whatsNew; return l; }

  int tier() const;
  bool operator==(const Layer&) const = default;
};

struct Focus {
  enum class Kind { list, askBar, calendar, card };
  Kind kind = Kind::askBar;
  ListKind list = ListKind::upToYou;  // list only

  static Focus listOf(ListKind kind) { return {Kind::list, kind}; }
  static Focus askBar() { return {Kind::askBar, ListKind::upToYou}; }
  static Focus calendar() { return {Kind::calendar, ListKind::upToYou}; }
  static Focus card() { return {Kind::card, ListKind::upToYou}; }
  bool operator==(const Focus&) const = default;
};

struct Raised {
  std::string id;
  std::chrono::system_clock::time_point at;
  bool operator==(const Raised&) const = default;
};

// The layer escape() closed; empty when none was open.
using Dismissal = std::optional<Layer>;

// The focus a top layer takes when no saved focus fits; askBar on home.
Focus defaultFocus(const std::optional<Layer>& top);
bool focusFits(const Focus& focus, const std::optional<Layer>& top);

class Navigator {
 public:
  Navigator(VornClock& clock, std::function<void(bool)> onVisibilityChange);
  Navigator(const Navigator&) = delete;
  Navigator& operator=(const Navigator&) = delete;

  void show(const Layer& layer);
  void close(const Layer& layer);
  Dismissal escape();
  void goHome();
  void open(External command);
  void raise(const std::string& reminderID);
  void clearRaised(const std::string& reminderID);
  void receive(const AttentionTarget& target);
  void land(const AttentionTarget& target);

  void setDraftOpen(bool open);
  bool isWriting() const;

  void panelDidShow();
  void panelDidHide();
  void screenWentAway();
  void screenCameBack();

  // Tracked state, read by views.
  Observable<std::vector<Layer>> layers;
  Observable<std::optional<Focus>> focus{Focus::askBar()};
  Observable<bool> isPresented{false};
  Observable<int> summonCount{0};
  Observable<std::optional<AttentionTarget>> pending;
  Observable<std::optional<AttentionTarget>> deferred;
  Observable<std::optional<Raised>> raised;
  Observable<std::optional<Layer>> draftOwner;
  Observable<std::optional<External>> deferredCommand;

  design::EditingSet editing;
  design::EscapeStack escapeStack;

  std::function<void()> onSignIn = [] {};
  std::function<void(const Layer&)> onLanding = [](const Layer&) {};

  std::optional<Layer> top() const;
  // A layer is closing (close, escape, goHome): its layers and focus are being set back. A view
  // that puts the keyboard on a row of its list when the focus becomes that list leaves this
  // one to the panel's layer host, which gives the keyboard back to the very control that
  // opened the layer.
  bool closing() const { return closing_; }
  bool homeDraft() const { return homeDraft_.get(); }

 private:
  Focus focusAfterClosing(const Layer& closed);
  void dropStaleOpeners();
  void layersChanged();
  void releaseDeferred();
  void reportVisibility(bool visible);

  VornClock& clock_;
  std::function<void(bool)> onVisibilityChange_;
  std::vector<std::pair<Layer, Focus>> openers_;
  bool closing_ = false;
  Observable<bool> homeDraft_{false};
  std::optional<bool> lastVisibility_;
};

}  // namespace vorn::state
