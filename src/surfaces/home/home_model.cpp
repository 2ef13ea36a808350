/*
 * Runs one panel's home: it wires the ask bar, conversation and tour to the navigator and stores,
 * then answers summons, keys and clicks from their current state. The navigator's layers and the
 * tour's phase act as gates, so key and focus actions stand back while something else has the
 * panel. The navigator's summonCount marks how long a cached answer holds. The loops tab and the
 * put-away today snapshot live in the defaults and are read back at construction.
 */
#include "surfaces/home/home_model.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "state/accounts/account_names.h"
#include "state/accounts/accounts_store.h"
#include "state/calendar/calendar_store.h"
#include "state/contacts/contacts_store.h"
#include "state/items/items_store.h"
#include "state/reminders/reminders_store.h"
#include "state/settings/settings_store.h"
#include "state/status/status_store.h"
#include "surfaces/calendar/meeting_rules.h"
#include "surfaces/home/headline_words.h"
#include "surfaces/home/home_metrics.h"

namespace vorn::surfaces {

namespace {

// Space separators and tabs; line breaks stay.
bool blankScalar(UChar32 c) { return c == '\t' || u_charType(c) == U_SPACE_SEPARATOR; }

// The text holds a control or format character, a private-use key code, or broken UTF-8.
bool holdsKeyCodes(const std::string& text, bool& allBlank) {
  // allBlank means something only when the result is false, because an early return leaves the
  // rest of the text unread.
  allBlank = true;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (i < length) {
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    // U8_NEXT moves i past the character it read and gives a negative value for malformed UTF-8.
    if (c < 0) return true;
    const auto type = u_charType(c);
    if (type == U_CONTROL_CHAR) return true;
    if (type == U_FORMAT_CHAR || (c >= 0xE000 && c <= 0xF8FF)) return true;
    if (!blankScalar(c)) allBlank = false;
  }
  return false;
}

}  // namespace

HomeModel::HomeModel(state::NativeVorn& model, HomeParts parts)
    : model_(model),
      sources_(std::move(parts.sources)),
      conversation_(parts.conversation ? std::move(parts.conversation) : std::make_unique<state::QuietConversation>()),
      ask_(parts.ask ? std::move(parts.ask) : std::make_unique<state::PlainAsk>()) {
  // The tour and the release notes share this flag, which is false in a demo or without live
  // services.
  const bool offers = model_.services().isLive() && !model_.isDemo;
  guide_ = std::make_unique<state::GuideModel>(model_.navigator(), model_.defaults, sources_, model_.clock, offers);
  whatsNew_ = std::make_unique<state::WhatsNewModel>(model_.navigator(), model_.defaults,
                                              parts.version.value_or(state::WhatsNewModel::bundleVersion()), offers,
                                              parts.releases.value_or(state::WhatsNewNotes::releases()));
  todayAway = state::TodayAway::read(model_.defaults);
  // Going through the setter writes the tab back, so an absent or unknown stored value is saved as
  // "yours".
  setLoopsTab(loopsTabFrom(model_.defaults.string(loopsTabKey)));
  wireConversation();
  guide_->onStop = [weak = guard_.weak(), this] {
    if (!weak.alive()) return;
    ask_->raiseFocusRequest();
    statusChanged();
  };
  // Needs guide_ in place, since wireToday() observes its phase straight away.
  wireToday();
}

HomeModel::~HomeModel() {
  // The guard goes first, so a callback held elsewhere finds the model gone before the connections
  // and members are torn down.
  guard_.reset();
  connections_.clear();
}

std::string_view HomeModel::name(HomeLoopsTab tab) {
  switch (tab) {
    case HomeLoopsTab::yours: return "yours";
    case HomeLoopsTab::waiting: return "waiting";
    case HomeLoopsTab::later: return "later";
  }
  return "yours";
}

HomeLoopsTab HomeModel::loopsTabFrom(const std::optional<std::string>& stored) {
  if (stored == "waiting") return HomeLoopsTab::waiting;
  if (stored == "later") return HomeLoopsTab::later;
  return HomeLoopsTab::yours;
}

void HomeModel::setLoopsTab(HomeLoopsTab tab) {
  loopsTab_ = tab;
  model_.defaults.set(loopsTabKey, std::string(name(tab)));
}

std::vector<state::DraftNumber> HomeModel::sendingNumbers(const std::vector<api::WhatsAppAccount>& numbers) {
  std::vector<state::DraftNumber> out;
  // With fewer than two numbers there is no choice to offer, so even a connected one gives an
  // empty list.
  if (numbers.size() < 2) return out;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const auto& n = numbers[i];
    if (n.status == "connected" || n.status == "linked" || n.status == "open") {
      // i == 0 is the place in the full list, not in the result: when the first number is not
      // connected, no entry gets true here.
      out.push_back({n.id, state::accountLabel(n, i == 0)});
    }
  }
  return out;
}

void HomeModel::wireConversation() {
  auto weak = guard_.weak();
  ask_->onFeedback = [weak, this](const std::string& text) {
    if (!weak.alive()) return;
    if (sources_.startFeedback) sources_.startFeedback(text);
    model_.navigator().show(state::Layer::feedback());
  };
  ask_->onOpenPerson = [weak, this](const api::ContactBookEntry& entry) {
    if (!weak.alive()) return;
    if (sources_.contacts) sources_.contacts->profileToOpen = entry.id;
    model_.navigator().show(state::Layer::contacts());
  };
  auto openMeeting = [weak, this](const std::string& eventID) {
    if (!weak.alive()) return;
    model_.navigator().show(state::Layer::meetingCard(eventID));
  };
  ask_->onOpenMeeting = openMeeting;
  conversation_->onOpenMeeting = openMeeting;
  state::ContactsStore* contacts = sources_.contacts;
  // The callbacks from here on capture store pointers instead of this, so they test for null
  // rather than the guard, and the stores must outlive the conversation.
  conversation_->facePhoto = [contacts](const std::optional<std::string>& handle,
                                        const std::optional<std::string>& name) -> std::optional<std::string> {
    return contacts ? contacts->photo(handle, name) : std::nullopt;
  };
  state::SettingsStore* settings = sources_.settings;
  conversation_->ownerFace = [settings]() -> std::pair<std::string, std::optional<std::string>> {
    if (!settings) return {std::string(), std::nullopt};
    return {settings->ownerName(), settings->whatsAppPhoto()};
  };
  conversation_->loopFace = [contacts](const api::CommitmentRow& row) -> std::optional<state::LoopFace> {
    if (!contacts) return std::nullopt;
    return contacts->face(row);
  };
  state::AccountsStore* accounts = sources_.accounts;
  conversation_->sendingNumbers = [accounts] {
    return accounts ? sendingNumbers(accounts->numbers.get()) : std::vector<state::DraftNumber>{};
  };
}

// Looks at the top layer alone: a conversation lying over settings gives false.
bool HomeModel::layerOpenBesidesConversation() const {
  const auto top = model_.navigator().top();
  return top && top->kind != state::Layer::Kind::conversation;
}

void HomeModel::statusChanged() {
  std::optional<state::StatusLine> line = sources_.status ? sources_.status->line() : std::nullopt;
  // The returns inside this branch leave the sheet flag as it stands; a different or absent status
  // line lowers it.
  if (line && line->kind == state::StatusKind::confirmGoogle) {
    if (confirmGoogleDismissed) return;
    if (!model_.navigator().layers->empty()) return;
    if (!guide_->phase->isOff()) return;
    showsConfirmGoogle = true;
    return;
  }
  showsConfirmGoogle = false;
}

void HomeModel::summoned() {
  // Cleared before statusChanged(), which would otherwise stop at the dismissed flag and not raise
  // the sheet on this summon.
  confirmGoogleDismissed = false;
  statusChanged();
  // isOutgrown() caches by summonCount, so a fresh comparison needs the count raised before this
  // call. Dropping the snapshot also drops the cached result, which belonged to it.
  if (todayAway.get() && isOutgrown(*todayAway.get())) {
    todayAway = std::nullopt;
    outgrown_.reset();
    state::TodayAway::write(std::nullopt, model_.defaults);
  }
  if (layerOpenBesidesConversation()) return;
  if (guide_->phase->isOff()) ask_->raiseFocusRequest();
}

bool HomeModel::chooseMode(state::HomeAsk::Mode mode) {
  if (!model_.navigator().layers->empty()) return false;
  if (!guide_->phase->isOff()) return false;
  ask_->choose(mode);
  ask_->raiseFocusRequest();
  return true;
}

// Peels one thing per call, in a fixed order: an escape handler (for the escape key only), the ask
// bar's list, then a layer. The list is passed over while a layer other than the conversation is
// on top, so the call goes to that layer instead.
GlassOutcome HomeModel::closeTop(bool escape) {
  state::Navigator& nav = model_.navigator();
  if (escape && nav.escapeStack.handle()) return GlassOutcome::escapeHandled;
  if (!layerOpenBesidesConversation() && ask_->dismissList()) return GlassOutcome::listDismissed;
  return nav.escape() ? GlassOutcome::layerClosed : GlassOutcome::nothingToClose;
}

// Searches the whole stack, so a conversation lying under another layer is closed rather than
// shown a second time.
void HomeModel::toggleConversation() {
  state::Navigator& nav = model_.navigator();
  for (const auto& layer : nav.layers.get()) {
    if (layer.kind == state::Layer::Kind::conversation) {
      nav.close(state::Layer::conversation());
      return;
    }
  }
  conversation_->loadIfNeeded();
  conversation_->startAtLatest();
  nav.show(state::Layer::conversation());
}

// Down moves the focus to the list only from an empty ask bar, with no layer open and the tour
// off. False tells the caller that the key was not used.
bool HomeModel::barKey(const state::HomeAsk::Key& key) {
  if (key.kind != state::HomeAsk::KeyKind::down) return false;
  if (!ask_->text().empty()) return false;
  if (!model_.navigator().layers->empty()) return false;
  if (!guide_->phase->isOff()) return false;
  model_.navigator().focus = state::Focus::listOf(state::ListKind::upToYou);
  return true;
}

// Passes typing from elsewhere on the panel to the ask bar, unless the tour, a layer or another
// text field comes first. A lone space gives false, while "a b" is passed on whole, blank
// included.
bool HomeModel::typed(const std::string& characters) {
  if (ask_->fieldHasFocus()) return false;
  if (!guide_->phase->isOff()) return false;
  if (layerOpenBesidesConversation()) return false;
  if (textFieldHasKeyboard && textFieldHasKeyboard()) return false;
  bool allBlank = true;
  if (holdsKeyCodes(characters, allBlank)) return false;
  if (allBlank) return false;
  ask_->typeElsewhere(characters);
  return true;
}

design::WhenFormatter HomeModel::formatter(std::chrono::system_clock::time_point at) const {
  // A supplied formatter wins; otherwise the calendar store's calendar is used, with UTC standing
  // in when there is no store.
  if (sources_.formatter) return sources_.formatter(at);
  design::Calendar calendar = sources_.calendar ? sources_.calendar->calendar() : design::Calendar("UTC");
  return design::WhenFormatter{at, std::move(calendar), true};
}

void HomeModel::askAboutMeeting(const api::CalendarEvent& event) {
  const auto when = formatter(now());
  conversation_->ask(surfaces::calendar::MeetingRules::askPrompt(event, when), std::nullopt);
}

state::HomeConversation::AskOutcome HomeModel::askAboutLoop(const std::string& prompt, const std::string& loopID) {
  const auto outcome = conversation_->ask(prompt, loopID);
  if (outcome == state::HomeConversation::AskOutcome::stillAnswering) {
    conversation_->loadIfNeeded();
    conversation_->startAtLatest();
    model_.navigator().show(state::Layer::conversation());
  }
  return outcome;
}

double HomeModel::homeContentHeight() {
  const bool loaded = sources_.items && sources_.items->phase->kind == state::LoadPhase::Kind::loaded;
  const ContentKey key{model_.navigator().summonCount.get(), showsToday(), loaded};
  // While the key is unchanged the first height stays, whatever happens to the cards. Two cards
  // without the today side give 262, and a third arriving in the same summon leaves it at 262
  // until the summon, the today side or the loaded flag changes.
  if (content_ && content_->key == key) return content_->height;
  const double height = surfaces::HomeLayout::contentHeight(sources_.cards(now()).size(), key.today);
  content_ = Content{key, height};
  return height;
}

std::string HomeModel::headline(std::chrono::system_clock::time_point at) const {
  // Starts as idle with no loop held, so without an items store the line is the one for a day
  // still being read.
  surfaces::HeadlineWords::LineInputs in{at, 0, state::LoadPhase::idle(), {}, std::nullopt, std::nullopt, formatter(at)};
  if (sources_.items) {
    in.loopsHeld = sources_.items->all->size();
    in.loopsPhase = sources_.items->phase.get();
  }
  if (sources_.calendar) in.today = sources_.calendar->state(now()).events;
  auto cards = sources_.cards(at);
  if (!cards.empty()) in.first = *cards.front();
  const auto groups = shownReminders();
  if (!groups.now.empty()) in.due = groups.now.front();
  return surfaces::HeadlineWords::line(in);
}

}  // namespace vorn::surfaces
