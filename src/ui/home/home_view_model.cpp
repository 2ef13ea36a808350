/*
 * Turns the home model, the navigator's layers and the stores into the properties and list rows
 * the home's QML shows, and carries clicks and keys back to them. Observed changes go through
 * schedule(), which gathers them into one refresh(). That pass rebuilds the source choices,
 * status, current toast, ask bar and layer rows, offers the tour and the release notes their
 * moment, and then emits the change signals. Values read through scope_ are followed, so a getter
 * or a refresh step that reads a new store value this way also brings its changes back here.
 */
#include "ui/home/home_view_model.h"

#include <QRectF>
#include <QVariantMap>

#include <algorithm>

#include "actions/item_actions.h"
#include "state/accounts/accounts_store.h"
#include "state/accounts/connections_store.h"
#include "state/calendar/calendar_store.h"
#include "state/items/items_store.h"
#include "state/reminders/reminders_store.h"
#include "state/root/root_stores.h"
#include "state/root/toast_queue.h"
#include "state/settings/settings_store.h"
#include "state/signin/oauth_flow.h"
#include "state/status/readiness_store.h"
#include "state/status/status_store.h"
#include "surfaces/home/confirm_google.h"
#include "surfaces/loops/loop_card_rules.h"
#include "ui/ask/ask_bar_view_model.h"

namespace vorn::ui {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// Gives a layer the identity its list row is matched by, so a changed key means a new row. A
// report on item "a7" becomes the layer kind's number, the item kind's number and "a7".
std::string layerKey(const state::Layer& layer) {
  using K = state::Layer::Kind;
  std::vector<std::string> parts{std::to_string(static_cast<int>(layer.kind))};
  switch (layer.kind) {
    case K::listSheet: parts.emplace_back(surfaces::LayerContent::listName(layer.list)); break;
    // The settings sheet follows its section in place: a section change keeps the row.
    case K::settings: break;
    // The intent is part of the key: the same item opened to compose and opened to view are two
    // different rows.
    case K::itemCard:
      parts.push_back(std::to_string(static_cast<int>(layer.item.kind)));
      parts.push_back(layer.item.id);
      parts.push_back(std::to_string(static_cast<int>(layer.intent)));
      break;
    case K::report:
      parts.push_back(std::to_string(static_cast<int>(layer.item.kind)));
      parts.push_back(layer.item.id);
      break;
    case K::meetingCard:
    // Meeting and picture share this step; the kind's number at the front keeps a meeting and a
    // picture with equal ids apart.
    case K::picture: parts.push_back(layer.id); break;
    case K::addAccount: parts.push_back(std::to_string(static_cast<int>(layer.add))); break;
    // The kind's number alone identifies the remaining layers.
    default: break;
  }
  std::string key;
  for (const auto& part : parts) {
    // Each part ends with a newline, so neighbours cannot run together: "1" with "23" and "12"
    // with "3" would otherwise both read "123".
    key.append(part);
    key.push_back('\n');
  }
  return key;
}

// The loop card's opening intent as the items entry takes it.
QString intentName(state::CardIntent intent) {
  // There is no default case; view, and a value outside the enum, reach the return below.
  switch (intent) {
    case state::CardIntent::compose: return QStringLiteral("compose");
    case state::CardIntent::later: return QStringLiteral("later");
    case state::CardIntent::view: break;
  }
  return QStringLiteral("view");
}

// The settings layer's section and the add-account layer's first page, as their factories name them.
QString sectionName(state::SettingsSection section) {
  switch (section) {
    case state::SettingsSection::notifications: return QStringLiteral("notifications");
    case state::SettingsSection::connections: return QStringLiteral("connections");
    case state::SettingsSection::general: break;
  }
  return QStringLiteral("general");
}

QString addStartName(state::AddAccount start) {
  switch (start) {
    case state::AddAccount::whatsApp: return QStringLiteral("whatsApp");
    case state::AddAccount::google: return QStringLiteral("google");
    case state::AddAccount::choose: break;
  }
  return QStringLiteral("choose");
}

bool isView(const HomeLayerRow& r, surfaces::LayerView v) { return r.content.view == v; }

// The fields a layer's QML view may read. A role is filled whatever the layer's kind, so a view
// asks the matching is... role before it relies on a payload. An unset length reads as 0 with its
// has... role false: viewWidth 0 alone does not mean a width of zero.
std::vector<ListRole<HomeLayerRow>> layerRoles() {
  using V = surfaces::LayerView;
  return {
      {"layerKey", [](const HomeLayerRow& r) { return QVariant(q(r.key)); }},
      {"view", [](const HomeLayerRow& r) { return QVariant(q(std::string(surfaces::LayerContent::name(r.content.view)))); }},
      {"isTop", [](const HomeLayerRow& r) { return QVariant(r.shown.isTop); }},
      {"layerOpacity", [](const HomeLayerRow& r) { return QVariant(r.shown.opacity); }},
      {"backdrop", [](const HomeLayerRow& r) { return QVariant(r.shown.backdrop); }},
      {"instant", [](const HomeLayerRow& r) { return QVariant(r.shown.transition == surfaces::LayerTransition::instant); }},
      {"transition", [](const HomeLayerRow& r) {
         return QVariant(r.shown.transition == surfaces::LayerTransition::instant ? QStringLiteral("instant")
                                                                                  : QStringLiteral("zoom"));
       }},
      {"viewWidth", [](const HomeLayerRow& r) { return QVariant(r.content.width.value_or(0)); }},
      {"hasWidth", [](const HomeLayerRow& r) { return QVariant(r.content.width.has_value()); }},
      {"viewMaxHeight", [](const HomeLayerRow& r) { return QVariant(r.content.maxHeight.value_or(0)); }},
      {"hasMaxHeight", [](const HomeLayerRow& r) { return QVariant(r.content.maxHeight.has_value()); }},
      {"viewHeight", [](const HomeLayerRow& r) { return QVariant(r.content.height.value_or(0)); }},
      {"hasHeight", [](const HomeLayerRow& r) { return QVariant(r.content.height.has_value()); }},
      {"list", [](const HomeLayerRow& r) { return QVariant(q(std::string(surfaces::LayerContent::listName(r.shown.layer.list)))); }},
      {"itemId", [](const HomeLayerRow& r) { return QVariant(q(r.shown.layer.item.id)); }},
      {"composes", [](const HomeLayerRow& r) { return QVariant(r.content.composes); }},
      {"intent", [](const HomeLayerRow& r) { return QVariant(intentName(r.shown.layer.intent)); }},
      {"itemKind", [](const HomeLayerRow& r) {
         return QVariant(r.shown.layer.item.kind == state::ItemRef::Kind::reminder ? QStringLiteral("reminder")
                                                                                 : QStringLiteral("loop"));
       }},
      {"payloadId", [](const HomeLayerRow& r) { return QVariant(q(r.shown.layer.id)); }},
      {"section", [](const HomeLayerRow& r) { return QVariant(sectionName(r.shown.layer.section)); }},
      {"addStart", [](const HomeLayerRow& r) { return QVariant(addStartName(r.shown.layer.add)); }},
      {"isItemsSheet", [](const HomeLayerRow& r) { return QVariant(isView(r, V::itemsSheet)); }},
      {"isRemindersSheet", [](const HomeLayerRow& r) { return QVariant(isView(r, V::remindersSheet)); }},
      {"isReminderCard", [](const HomeLayerRow& r) { return QVariant(isView(r, V::reminderCard)); }},
      {"isMeetingCard", [](const HomeLayerRow& r) { return QVariant(isView(r, V::meetingCard)); }},
      {"isPicture", [](const HomeLayerRow& r) { return QVariant(isView(r, V::picture)); }},
      {"isContacts", [](const HomeLayerRow& r) { return QVariant(isView(r, V::contacts)); }},
      {"isLoopCard", [](const HomeLayerRow& r) { return QVariant(isView(r, V::loopCard)); }},
      {"isSettings", [](const HomeLayerRow& r) { return QVariant(isView(r, V::settings)); }},
      {"isReport", [](const HomeLayerRow& r) { return QVariant(isView(r, V::report)); }},
      {"isAddAccount", [](const HomeLayerRow& r) { return QVariant(isView(r, V::addAccount)); }},
      {"isFeedback", [](const HomeLayerRow& r) { return QVariant(isView(r, V::feedback)); }},
      {"isWhatsNew", [](const HomeLayerRow& r) { return QVariant(isView(r, V::whatsNew)); }},
  };
}

std::vector<ListRole<surfaces::ToastView>> toastRoles() {
  using T = surfaces::ToastView;
  // The id goes to QML as text: a JavaScript number is exact only up to 2^53, and undoToast(),
  // pickToastReason() and dismissToast() parse the text back to 64 bits.
  return {
      {"key", [](const T& t) { return QVariant(QString::number(t.id)); }},
      {"message", [](const T& t) { return QVariant(q(t.message)); }},
      {"systemImage", [](const T& t) { return QVariant(q(t.systemImage.value_or(""))); }},
      {"meaning", [](const T& t) { return QVariant(q(t.meaning.value_or(""))); }},
      {"offersUndo", [](const T& t) { return QVariant(t.offersUndo); }},
      {"reasonsPrompt", [](const T& t) { return QVariant(q(t.reasonsPrompt.value_or(""))); }},
      {"hasPrompt", [](const T& t) { return QVariant(t.reasonsPrompt.has_value()); }},
      {"reasons", [](const T& t) {
         QVariantList out;
         for (const auto& r : t.reasons)
           out.push_back(QVariantMap{{QStringLiteral("id"), q(r.id)}, {QStringLiteral("title"), q(r.title)}});
         return QVariant(out);
       }},
      // The send hold's end (milliseconds since the epoch) and its full length in seconds.
      {"holdsSend", [](const T& t) { return QVariant(t.holdUntil.has_value()); }},
      {"holdUntil", [](const T& t) {
         using namespace std::chrono;
         // A double because a JavaScript number is one, and milliseconds since the epoch fit it
         // exactly. A hold ending 1.5 seconds after the epoch would read 1500; without a hold it
         // is 0.0, which holdsSend tells apart.
         return QVariant(t.holdUntil ? double(duration_cast<milliseconds>(t.holdUntil->time_since_epoch()).count()) : 0.0);
       }},
      {"holdDuration", [](const T& t) { return QVariant(t.holdDuration); }},
  };
}

}  // namespace

// Initialisers after d_ read d_, since deps has been moved from. The body picks the tour's boards,
// subscribes to what can change the home, and ends with a direct refresh().
HomeViewModel::HomeViewModel(Deps deps, QObject* parent)
    : QObject(parent),
      d_(std::move(deps)),
      sources_(d_.home.sources()),
      layers_(layerRoles(), [](const HomeLayerRow& r) { return r.key; }),
      toasts_(toastRoles(), [](const surfaces::ToastView& t) { return std::to_string(t.id); }),
      escapeStack_(d_.model.navigator().escapeStack),
      editing_(d_.model.navigator().editing) {
  // The handed-in boards are taken as a pair; if either is missing, both are replaced by the view
  // model's own, since a board reports to the anchors it was made over.
  if (d_.guideAnchors && d_.guideBoard) {
    anchors_ = d_.guideAnchors;
    guideBoard_ = d_.guideBoard;
  } else {
    ownAnchors_ = std::make_unique<state::GuideAnchorBoard>();
    ownBoard_ = std::make_unique<GuideBoard>(*ownAnchors_);
    anchors_ = ownAnchors_.get();
    guideBoard_ = ownBoard_.get();
  }
  connect(&putAway_, &PutAwayAction::requested, this, [this] {
    if (d_.putAway) d_.putAway();
  });
  // Whatever the view model reads through its scope comes back here when it changes.
  scope_.followWith([this] { schedule(); });
  state::Navigator& nav = d_.model.navigator();
  auto later = [this](const auto&...) { schedule(); };
  scope_.observe(nav.layers, [this](const std::vector<state::Layer>& layers) {
    // The tour hears of layer changes while it runs; with the phase off, opening a card does not
    // reach it.
    if (!d_.home.guide().phase->isOff()) d_.home.guide().layersChanged(layers);
    // Where the keyboard goes as a layer closes is the layer host's rule (back to what opened
    // it, else the ask field); the conversation coming or going gives it to the ask field.
    const bool open = conversationOpen();
    // Compares with the last known value, so a card opening or closing above the conversation does
    // not move the keyboard.
    if (open != wasConversationOpen_) {
      wasConversationOpen_ = open;
      // The ask field shown after the change takes the keyboard.
      scope_.spawn(d_.executor, [this]() -> Task<void> {
        d_.home.ask().raiseFocusRequest();
        co_return;
      });
    }
    schedule();
  });
  scope_.observe(nav.summonCount, [this](int) {
    d_.home.summoned();
    schedule();
  });
  scope_.observe(nav.isPresented, [this](bool presented) {
    // Hiding the panel ends the hover, or the status line would still be chosen as hovered at the
    // next showing. The read first avoids a write, and its notification, when nothing changes.
    if (!presented && scope_.read(d_.home.isHoveringZuduvi)) d_.home.isHoveringZuduvi = false;
    schedule();
  });
  scope_.observe(d_.home.showsConfirmGoogle, later);
  scope_.observe(d_.home.isHoveringZuduvi, later);
  // The tour's wanted parts: the marked views report their frames only while wanted.
  scope_.observe(d_.home.guide().phase, [this](const state::GuideModel::Phase&) {
    // Handed-in anchors are left alone here; ownAnchors_ is set just when the view model made its
    // own pair.
    if (ownAnchors_) ownAnchors_->setWanted(d_.home.guide().wantedTargets());
    schedule();
  });
  scope_.observe(d_.home.whatsNew().release, later);
  if (auto* s = sources_.status) {
    // These inputs also go to the home model's statusChanged() before the refresh; thinking,
    // observed below with the plain handler, causes a refresh alone.
    auto statusLater = [this](const auto&...) {
      d_.home.statusChanged();
      schedule();
    };
    scope_.observe(s->whatsappState, statusLater);
    scope_.observe(s->calendarNeedsReconnect, statusLater);
    scope_.observe(s->readingPausedUntil, statusLater);
    scope_.observe(s->consent, statusLater);
    scope_.observe(s->serviceRefused(), statusLater);
    scope_.observe(s->serviceDown(), statusLater);
    scope_.observe(s->everAnswered(), statusLater);
    scope_.observe(s->startupOver(), statusLater);
    scope_.observe(s->thinking, later);
    if (auto* readiness = sources_.readiness) {
      scope_.observe(readiness->phase(), statusLater);
      scope_.observe(readiness->progress(), statusLater);
    }
  }
  if (d_.oauth) {
    scope_.observe(d_.oauth->phase, [this](const state::OAuthPhase&) {
      // Runs before the refresh is queued, so a sheet closed by a finished sign-in is already down
      // when the status is chosen again.
      confirmPhaseChanged();
      schedule();
    });
  }
  // The listed loops and the headline depend on the time, so the clock's change must refresh as
  // well.
  scope_.follow(d_.dayClock.now());
  if (ownAnchors_) ownAnchors_->setWanted(d_.home.guide().wantedTargets());
  // The home comes on screen: the status line is checked once.
  d_.home.statusChanged();
  // Called directly and not through schedule(): the choices, status and rows must be filled before
  // QML reads the first property.
  refresh();
}

HomeViewModel::~HomeViewModel() = default;

// Connects the ask bar both ways: unhandled keys and hover come from the bar to the home model,
// while refresh() and resize() push its state and width. The refresh at the end fills a newly
// attached bar at once.
void HomeViewModel::attachAskBar(AskBarViewModel* bar) {
  bar_ = bar;
  if (!bar_) return;
  bar_->onUnhandled = [this](const state::AskModel::Key& key) {
    state::HomeAsk::Key k;
    // Converted by number, so the two key enums must list their kinds in the same order; a kind
    // inserted in one alone would turn keys into others.
    k.kind = static_cast<state::HomeAsk::KeyKind>(static_cast<int>(key.kind));
    k.shift = key.shift;
    k.composing = key.composing;
    k.backward = key.backward;
    return d_.home.barKey(k);
  };
  connect(bar_, &AskBarViewModel::zuduviHover, this, [this](bool hovering) {
    if (scope_.read(d_.home.isHoveringZuduvi) != hovering) d_.home.isHoveringZuduvi = hovering;
  });
  refresh();
}

// Getters that read the home model go through this, which follows answersChanged; a getter that
// used d_.home directly would go stale. ask() does the same for the ask model.
surfaces::HomeModel& HomeViewModel::answers() const {
  scope_.follow(d_.home.answersChanged);
  return d_.home;
}

state::HomeAsk& HomeViewModel::ask() const {
  scope_.follow(d_.home.ask().changes());
  return d_.home.ask();
}

void HomeViewModel::keyboardToAsk() { d_.home.ask().raiseFocusRequest(); }

// Folds many changes into one pass: if five stores change before the task runs, the first call
// queues it and the other four return at the flag.
void HomeViewModel::schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  scope_.spawn(d_.executor, [this]() -> Task<void> {
    // Cleared before refresh(), so a change made while refreshing queues another pass and is not
    // lost.
    scheduled_ = false;
    refresh();
    co_return;
  });
}

surfaces::HomeMetrics HomeViewModel::metrics() const {
  return surfaces::HomeMetrics{{width_, height_}, 0, answers().homeContentHeight()};
}

// A size change skips the full refresh: the bar's width is pushed and the layout properties are
// read again. The stored size must be set first, because askBarWidth() is worked out from it.
void HomeViewModel::resize(double width, double height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  if (bar_) bar_->setWidth(askBarWidth());
  Q_EMIT layoutChanged();
}

void HomeViewModel::place(QQuickItem* home) {
  if (!home) return;
  // Only the view model's own board is given its space here.
  if (ownBoard_) ownBoard_->setSpace(home);
  resize(home->width(), home->height());
}

// In the conversation the bar is 24 narrower than the middle column, so 600 gives 576, and a
// column under 24 gives 0 instead of a negative width. On the bare home it takes the band's width.
double HomeViewModel::askBarWidth() const {
  return conversationOpen() ? std::max(0.0, middleWidth() - 24) : bandWidth();
}

double HomeViewModel::sideWidth() const {
  // Half of what the middle leaves, less a gap of 24, held between 0 and 340. Content 1200 with a
  // middle of 600 gives 276; content 1500 gives 426, cut to 340; content no wider than the middle
  // gives 0.
  return std::clamp((contentWidth() - middleWidth()) / 2 - 24, 0.0, 340.0);
}
// A panel 900 high with the greeting at 100 leaves 558 for the columns, and the chat column below
// gets 756. Before the first resize a height of 0 would go negative, hence the floor.
double HomeViewModel::columnHeight() const { return std::max(0.0, panelHeight() - greetingTop() - 242); }
double HomeViewModel::chatColumnHeight() const { return std::max(0.0, panelHeight() - 144); }
double HomeViewModel::starFieldHeight() const { return std::max(0.0, metrics().starFieldHeight()); }
double HomeViewModel::cornerBarWidth() const { return std::max(0.0, panelWidth() - 64); }

QVariantList HomeViewModel::starsKeepClear() const {
  QVariantList out;
  for (const auto& r : metrics().starsKeepClear()) {
    out.push_back(QRectF(r.x, r.y, r.width, r.height));
  }
  return out;
}

// Looks through all layers, not just the top one, so a card lying over the conversation leaves
// this true. hasOpenLayer() looks at the top alone, and in that case both are true.
bool HomeViewModel::conversationOpen() const {
  for (const auto& layer : scope_.read(d_.model.navigator().layers))
    if (layer.kind == state::Layer::Kind::conversation) return true;
  return false;
}

// The flag is not enough: the status line must still ask for the confirmation. Once the line moves
// on, the sheet goes down even with the flag set.
bool HomeViewModel::confirmSheetUp() const {
  if (!scope_.read(d_.home.showsConfirmGoogle) || !sources_.status) return false;
  const auto line = sources_.status->line();
  return line && line->kind == state::StatusKind::confirmGoogle;
}

bool HomeViewModel::hasOpenLayer() const {
  const auto top = d_.model.navigator().top();
  return top && top->kind != state::Layer::Kind::conversation;
}

bool HomeViewModel::homeSetBack() const { return hasOpenLayer() || confirmSheetUp(); }
// On the bare home an open ask list also sets the columns back; in the conversation the list
// leaves them as they are.
bool HomeViewModel::columnsSetBack() const {
  return homeSetBack() || (!conversationOpen() && ask().showsList());
}
bool HomeViewModel::tourOff() const { return scope_.read(d_.home.guide().phase).isOff(); }
bool HomeViewModel::showsToday() const { return answers().showsToday(); }
bool HomeViewModel::onScreen() const { return scope_.read(d_.model.navigator().isPresented); }
bool HomeViewModel::accessoryShows() const {
  return ask().mode().has_value() || (bar_ && bar_->pane() && bar_->pane()->showsNotice());
}

QString HomeViewModel::headline() const { return q(answers().headline(scope_.read(d_.dayClock.now()))); }

QString HomeViewModel::conversationTitle() const {
  return conversationOpen() ? QStringLiteral("Back") : QStringLiteral("Your conversation");
}
QString HomeViewModel::conversationSymbol() const {
  return conversationOpen() ? QStringLiteral("chevron.left") : QStringLiteral("bubble.left.and.bubble.right");
}

// Hands back a reference, so use it at once: refresh() assigns choices_ anew, and an entry of the
// old list does not outlive that. Without an accounts store the choice is made from zero numbers
// and no stored filter.
const surfaces::SourceChoice& HomeViewModel::currentSource() const {
  const std::size_t numbers = sources_.accounts ? scope_.read(sources_.accounts->numbers).size() : 0;
  const auto stored = sources_.accounts ? scope_.read(sources_.accounts->filter) : std::nullopt;
  return surfaces::SourceChoices::current(choices_, surfaces::SourceChoices::filterOf(numbers, stored));
}

QString HomeViewModel::sourceTitle() const { return q(currentSource().title); }
QString HomeViewModel::sourceTooltip() const { return q(surfaces::SourceChoices::tooltip(choices_)); }
QString HomeViewModel::sourceLabel() const { return QStringLiteral("Showing ") + sourceTitle(); }
namespace {

QVariantList facesOf(const std::vector<surfaces::SourceFace>& faces) {
  QVariantList out;
  for (const auto& f : faces) {
    out.push_back(QVariantMap{{QStringLiteral("name"), q(f.name)}, {QStringLiteral("photo"), q(f.photo.value_or(""))}});
    // Stops at two faces, so a choice with five shows its first two.
    if (out.size() == 2) break;
  }
  return out;
}

// Fills in every key a row can have, so QML finds no undefined value in a divider. The choice of
// -1 marks a row that stands for no entry of choices_.
QVariantMap menuRow(const QString& kind) {
  return {{QStringLiteral("kind"), kind},          {QStringLiteral("title"), QString()},
          {QStringLiteral("detail"), QString()},   {QStringLiteral("faces"), QVariantList()},
          {QStringLiteral("twoFaces"), false},     {QStringLiteral("checked"), false},
          {QStringLiteral("systemImage"), QString()}, {QStringLiteral("choice"), -1}};
}

}  // namespace

QVariantList HomeViewModel::sourceFaces() const { return facesOf(currentSource().faces); }


// Lists the choices in order, with dividers and the add row among them, so a row's position
// differs from its index in choices_; the choice field carries that index. Choices of one without
// an id, then A and B, give six rows: choice 0, divider, choice 1, choice 2, divider, add.
QVariantList HomeViewModel::sourceMenu() const {
  QVariantList out;
  const auto& current = currentSource();
  for (std::size_t i = 0; i < choices_.size(); ++i) {
    const auto& choice = choices_[i];
    QVariantMap row = menuRow(QStringLiteral("choice"));
    row[QStringLiteral("title")] = q(choice.title);
    row[QStringLiteral("detail")] = q(choice.detail.value_or(""));
    row[QStringLiteral("faces")] = facesOf(choice.faces);
    row[QStringLiteral("twoFaces")] = choice.faces.size() >= 2;
    row[QStringLiteral("checked")] = choice == current;
    row[QStringLiteral("choice")] = static_cast<int>(i);
    out.push_back(row);
    // With a single choice this divider is left out, since the one before the add row would follow
    // it directly.
    if (!choice.id && choices_.size() > 1) out.push_back(menuRow(QStringLiteral("divider")));
  }
  out.push_back(menuRow(QStringLiteral("divider")));
  QVariantMap add = menuRow(QStringLiteral("add"));
  add[QStringLiteral("title")] = QStringLiteral("Add another account\u2026");
  add[QStringLiteral("systemImage")] = QStringLiteral("plus");
  out.push_back(add);
  return out;
}

// Takes a row position and rebuilds the menu to find what stands there. In the six-row example
// position 3 is choice 2, position 5 opens the add-account layer, and positions 1 and 4 are
// dividers and do nothing.
void HomeViewModel::chooseSource(int index) {
  const QVariantList rows = sourceMenu();
  if (index < 0 || index >= rows.size()) return;
  const QVariantMap row = rows[index].toMap();
  const QString kind = row.value(QStringLiteral("kind")).toString();
  if (kind == QLatin1String("add")) {
    openAddAccount();
    return;
  }
  const int choice = row.value(QStringLiteral("choice")).toInt();
  if (kind == QLatin1String("choice") && choice >= 0 && choice < static_cast<int>(choices_.size()))
    pickSource(choices_[static_cast<std::size_t>(choice)].id);
}

void HomeViewModel::pickSource(const std::optional<std::string>& id) {
  if (!surfaces::SourceChoices::picks(choices_) || !sources_.accounts) return;
  sources_.accounts->pick(id);
}

// The loops shown as cards in either list, as a set, so an id found in both counts once. The
// home's reminders agenda leaves these ids out; without an items store the set is empty and
// nothing is left out.
std::set<std::string> HomeViewModel::listedLoops() const {
  std::set<std::string> ids;
  if (!sources_.items) return ids;
  const auto now = scope_.read(d_.dayClock.now());
  for (const auto* list : {&scope_.read(sources_.items->yours), &scope_.read(sources_.items->waiting)})
    for (const auto* row : surfaces::loops::LoopCardRules::cardRefs(*list, now)) ids.insert(row->id);
  return ids;
}

// The status getters read the snapshot refresh() took, so text, mood and fix title belong to the
// same moment. With no status the mood is idle and the texts are empty.
QString HomeViewModel::statusText() const { return status_ ? q(status_->text) : QString(); }
QString HomeViewModel::statusMood() const {
  return q(std::string(surfaces::StatusSlotRules::name(status_ ? status_->mood : surfaces::StatusMood::idle)));
}
QString HomeViewModel::statusFixTitle() const { return status_ && status_->fixTitle ? q(*status_->fixTitle) : QString(); }

// The toast getters share one snapshot too; an empty key means that no toast is up.
QString HomeViewModel::toastKey() const { return toast_ ? QString::number(toast_->id) : QString(); }
QString HomeViewModel::toastMessage() const { return toast_ ? q(toast_->message) : QString(); }
QString HomeViewModel::toastImage() const { return toast_ ? q(toast_->systemImage.value_or("")) : QString(); }
QString HomeViewModel::toastMeaning() const { return toast_ ? q(toast_->meaning.value_or("")) : QString(); }
QString HomeViewModel::toastPrompt() const { return toast_ ? q(toast_->reasonsPrompt.value_or("")) : QString(); }
QVariantList HomeViewModel::toastReasons() const {
  QVariantList out;
  if (!toast_) return out;
  for (const auto& r : toast_->reasons)
    out.push_back(QVariantMap{{QStringLiteral("id"), q(r.id)}, {QStringLiteral("title"), q(r.title)}});
  return out;
}

QString HomeViewModel::confirmTitle() const { return q(std::string(surfaces::ConfirmGoogle::title)); }
QString HomeViewModel::confirmExplanation() const { return q(std::string(surfaces::ConfirmGoogle::explanation)); }
QString HomeViewModel::confirmAddress() const {
  const auto email = surfaces::ConfirmGoogle::email(sources_.settings ? scope_.read(sources_.settings->profile) : std::nullopt,
                                                    d_.connections ? scope_.read(d_.connections->google) : std::nullopt);
  // A missing address becomes an empty text, which is what confirmHasAddress() tests.
  return q(surfaces::ConfirmGoogle::addressLine(email).value_or(""));
}
bool HomeViewModel::confirmHasAddress() const { return !confirmAddress().isEmpty(); }
bool HomeViewModel::confirmWaiting() const {
  return d_.oauth && surfaces::ConfirmGoogle::footer(scope_.read(d_.oauth->phase)).kind == surfaces::ConfirmGoogle::Footer::waiting;
}
bool HomeViewModel::confirmConfirming() const {
  return d_.oauth &&
         surfaces::ConfirmGoogle::footer(scope_.read(d_.oauth->phase)).kind == surfaces::ConfirmGoogle::Footer::confirming;
}
// Without a sign-in flow neither waiting nor confirming can be true, so the buttons show.
bool HomeViewModel::confirmButtons() const { return !confirmWaiting() && !confirmConfirming(); }
bool HomeViewModel::confirmFailed() const { return d_.oauth && surfaces::ConfirmGoogle::footer(scope_.read(d_.oauth->phase)).failed; }

// Rebuilds the state from the stores in one pass. Its scope_ reads also keep it subscribed, so a
// store value read past scope_ needs a follow or observe of its own.
void HomeViewModel::refresh() {
  const std::string owner = sources_.settings ? sources_.settings->ownerName() : std::string();
  const auto photo = sources_.settings ? sources_.settings->whatsAppPhoto() : std::nullopt;
  // The owner's name and photo above come from plain calls on the store, not through scope_;
  // following the profile brings the pass back when it changes.
  if (sources_.settings) scope_.follow(sources_.settings->profile);
  choices_ = surfaces::SourceChoices::make(sources_.accounts ? scope_.read(sources_.accounts->numbers)
                                                             : std::vector<api::WhatsAppAccount>{},
                                           owner, photo);
  surfaces::StatusSlotInputs in;
  in.hovering = scope_.read(d_.home.isHoveringZuduvi);
  if (auto* s = sources_.status) {
    in.thinking = scope_.read(s->thinking);
    in.line = s->line();
    in.everAnswered = scope_.read(s->everAnswered());
    in.startupOver = scope_.read(s->startupOver());
  }
  if (d_.oauth) in.phase = scope_.read(d_.oauth->phase);
  status_ = surfaces::StatusSlotRules::choose(in);
  toast_.reset();
  if (sources_.toasts) {
    if (const auto& current = scope_.read(sources_.toasts->current)) toast_ = surfaces::ToastView::of(*current);
  }
  std::vector<surfaces::ToastView> shownToasts;
  // The list holds one row or none, and publishing it empty takes the shown toast away.
  if (toast_) shownToasts.push_back(*toast_);
  toasts_.publish(std::move(shownToasts));

  const bool confirmUp = confirmSheetUp();
  // Acts on the step from down to up. Without the remembered value, each refresh with the sheet up
  // and the profile still missing would start another reload.
  if (confirmUp && !wasConfirmUp_) confirmSheetShown();
  wasConfirmUp_ = confirmUp;

  if (bar_) {
    const auto thinking = sources_.status ? scope_.read(sources_.status->thinking) : std::nullopt;
    bar_->setReading(thinking ? q(thinking->text) : QString());
    bar_->setActing(!scope_.read(d_.model.stores().actions().busy).empty());
    const auto receipt = sources_.toasts ? sources_.toasts->receipt() : std::nullopt;
    // No receipt is sent as an invalid QVariant, so an id of 0 is still a receipt.
    bar_->setReceipt(receipt ? QVariant(static_cast<qlonglong>(*receipt)) : QVariant());
    // On the bare home the bar is the prominent one under the headline; while the conversation
    // is open it is the composer under the transcript, its accessory pane above it.
    const bool chat = conversationOpen();
    bar_->setProminent(!chat);
    bar_->setShowsAccessory(chat);
    bar_->setAccessoryAbove(chat);
    // Glimmers on the bare home while the panel is presented, and stops when it is hidden.
    bar_->setGlimmers(onScreen() && !chat);
    bar_->setWidth(askBarWidth());
  }
  listed_ = listedLoops();
  publishLayers();
  watchGuide();
  watchWhatsNew();
  // Emitted last, so QML reading back on these signals finds the choices, status, toast and layers
  // of the same pass.
  Q_EMIT stateChanged();
  Q_EMIT layoutChanged();
}

// Publishes a row for each layer the layer host shows. What a layer contains depends on whether
// release notes are present, so that is read here too and a new release republishes the rows.
void HomeViewModel::publishLayers() {
  const bool hasRelease = scope_.read(d_.home.whatsNew().release).has_value();
  std::vector<HomeLayerRow> rows;
  for (auto& shown : surfaces::LayerHost::shown(scope_.read(d_.model.navigator().layers))) {
    HomeLayerRow row{layerKey(shown.layer), shown, surfaces::LayerContent::of(shown.layer, hasRelease)};
    rows.push_back(std::move(row));
  }
  layers_.publish(std::move(rows));
}

void HomeViewModel::watchGuide() {
  auto& guide = d_.home.guide();
  // The moment is forgotten while the tour has no offer to make, is running or has an answer, so
  // the first pass after that is reported even if it equals the last one.
  if (!guide.offersItself() || !scope_.read(guide.phase).isOff() || guide.storedAnswer()) {
    lastGuideMoment_.reset();
    return;
  }
  state::Navigator& nav = d_.model.navigator();
  state::GuideMoment moment;
  moment.shown = scope_.read(nav.isPresented);
  // On home means no layer, no open ask list and no confirmation sheet; any of them makes it
  // false.
  moment.onHome = scope_.read(nav.layers).empty() && !ask().showsList() && !confirmSheetUp();
  moment.barEmpty = ask().text().empty() && !ask().mode();
  moment.ready = state::GuideRules::isReady(sources_);
  moment.loopsRead = sources_.items && scope_.read(sources_.items->phase).kind == state::LoadPhase::Kind::loaded;
  // refresh() runs for many unrelated changes; consider() hears only of a moment that differs from
  // the last.
  if (lastGuideMoment_ == moment) return;
  lastGuideMoment_ = moment;
  guide.consider(moment);
}

// Works like watchGuide() for the release notes, with the tour's state added to the moment, so the
// notes can weigh a tour that is up or still waiting for its answer.
void HomeViewModel::watchWhatsNew() {
  auto& notes = d_.home.whatsNew();
  if (!notes.isWaiting()) {
    lastWhatsNewMoment_.reset();
    return;
  }
  state::Navigator& nav = d_.model.navigator();
  auto& guide = d_.home.guide();
  state::WhatsNewMoment moment;
  moment.shown = scope_.read(nav.isPresented);
  moment.onHome = scope_.read(nav.layers).empty() && !ask().showsList() && !confirmSheetUp();
  moment.barEmpty = ask().text().empty() && !ask().mode();
  moment.ready = state::GuideRules::isReady(sources_);
  moment.tourUp = !scope_.read(guide.phase).isOff();
  moment.tourWaiting = guide.offersItself() && !guide.storedAnswer();
  // The count makes each summon a new moment: opening the panel again in an otherwise equal state
  // reaches consider() once more.
  moment.summon = scope_.read(nav.summonCount);
  if (lastWhatsNewMoment_ == moment) return;
  lastWhatsNewMoment_ = moment;
  notes.consider(moment);
}

void HomeViewModel::glassClicked() {
  // While the tour runs a click on the glass is dropped, so it closes no layer and does not put
  // the panel away.
  if (!tourOff()) return;
  // closeTop() is tried first and the panel goes away only when there was nothing to close: with
  // one card open, the first click closes the card and the second puts the panel away.
  if (d_.home.closeTop(false) == surfaces::GlassOutcome::nothingToClose && d_.putAway) d_.putAway();
}

void HomeViewModel::dimClicked() { glassClicked(); }

void HomeViewModel::confirmDimClicked() { confirmNotNow(); }

bool HomeViewModel::keyPressed(const QString& text, int modifiers) {
  // Shift and the third-level shift (AltGr) only choose the character.
  const int others = modifiers & ~static_cast<int>(Qt::ShiftModifier | Qt::GroupSwitchModifier);
  // Shift with A leaves no other modifier and is passed on as text; Control with A leaves the
  // Control bit and returns false, as does a key without text.
  if (others != 0 || text.isEmpty()) return false;
  return d_.home.typed(text.toStdString());
}

// The row counts in the shown list, which is built here from the navigator's current layers. The
// layer itself is then closed, whether or not it is on top; a row out of range does nothing.
void HomeViewModel::closeLayer(int row) {
  const auto shown = surfaces::LayerHost::shown(scope_.read(d_.model.navigator().layers));
  if (row < 0 || static_cast<std::size_t>(row) >= shown.size()) return;
  d_.model.navigator().close(shown[static_cast<std::size_t>(row)].layer);
}

void HomeViewModel::toggleConversation() { d_.home.toggleConversation(); }

void HomeViewModel::openFeedback() {
  // Called before the layer is shown, so the feedback view comes up after the start.
  if (sources_.startFeedback) sources_.startFeedback("");
  d_.model.navigator().show(state::Layer::feedback());
}
void HomeViewModel::openContacts() { d_.model.navigator().show(state::Layer::contacts()); }
void HomeViewModel::openSettings() {
  d_.model.navigator().show(state::Layer::settings(state::SettingsSection::general));
}
void HomeViewModel::openAddAccount() { d_.model.navigator().show(state::Layer::addAccount(state::AddAccount::choose)); }
void HomeViewModel::openMeeting(const QString& eventID) {
  d_.model.navigator().show(state::Layer::meetingCard(eventID.toStdString()));
}
void HomeViewModel::openPicture(const QString& pictureID) {
  d_.model.navigator().show(state::Layer::picture(pictureID.toStdString()));
}
void HomeViewModel::takeTheTour() { d_.home.guide().start(); }

// Acts on the snapshot the user sees. Cancelling a sign-in comes first; a fix then either raises
// the confirmation sheet or is handed to the root model.
void HomeViewModel::statusFix() {
  if (!status_) return;
  if (status_->action == surfaces::StatusAction::cancelSignIn) {
    if (d_.oauth) d_.oauth->cancel();
    return;
  }
  if (status_->action != surfaces::StatusAction::fix || !status_->fix) return;
  if (surfaces::StatusSlotRules::route(*status_->fix) == surfaces::FixRoute::confirmGoogleSheet) {
    d_.home.showsConfirmGoogle = true;
  } else {
    // Converted by number: the surface's fix enum and StatusSlot::Fix must keep the same order, or
    // a button would perform another fix.
    d_.model.perform(static_cast<state::StatusSlot::Fix>(static_cast<int>(*status_->fix)));
  }
  schedule();
}

// The variants without a key act on the current snapshot and pass its id on as text, so both ways
// share the checks in the keyed methods.
void HomeViewModel::toastUndo() {
  if (toast_) undoToast(QString::number(toast_->id));
}

void HomeViewModel::toastReason(const QString& reason) {
  if (toast_) pickToastReason(QString::number(toast_->id), reason);
}

void HomeViewModel::toastDismiss() {
  if (toast_) dismissToast(QString::number(toast_->id));
}

void HomeViewModel::undoToast(const QString& key) {
  bool ok = false;
  // A key that is not a number clears ok, and the call ends without touching the queue.
  const std::int64_t id = key.toLongLong(&ok);
  if (!ok || !sources_.toasts) return;
  // Not started through scope_, and given the queue and id as parameters: the coroutine uses no
  // member of this object, so the undo does not lean on the view model. The queue must outlive it.
  spawn(d_.executor, [](state::ToastQueue* queue, std::int64_t toast) -> Task<void> {
    co_await queue->undo(toast);
  }(sources_.toasts, id));
}

void HomeViewModel::pickToastReason(const QString& key, const QString& reason) {
  bool ok = false;
  const std::int64_t id = key.toLongLong(&ok);
  if (!ok || !sources_.toasts) return;
  // The reason's id is turned into the queue's choice number before the task starts, so the text
  // need not live on in it.
  const int choice = surfaces::ToastView::choiceOf(reason.toStdString());
  spawn(d_.executor, [](state::ToastQueue* queue, std::int64_t toast, int pick) -> Task<void> {
    co_await queue->choose(toast, pick);
  }(sources_.toasts, id, choice));
}

void HomeViewModel::dismissToast(const QString& key) {
  bool ok = false;
  const std::int64_t id = key.toLongLong(&ok);
  if (ok && sources_.toasts) sources_.toasts->dismiss(id);
}

void HomeViewModel::confirmContinue() {
  if (d_.oauth) d_.oauth->connect(state::OAuthService::google, {}, std::nullopt);
}
void HomeViewModel::confirmCancel() {
  if (d_.oauth) d_.oauth->cancel();
}
void HomeViewModel::confirmNotNow() {
  if (scope_.read(d_.home.showsConfirmGoogle)) d_.home.showsConfirmGoogle = false;
  // Recorded even when the flag was already down, so the home model knows the sheet was turned
  // away.
  d_.home.confirmGoogleDismissed = true;
  schedule();
}

void HomeViewModel::confirmSheetShown() {
  auto* settings = sources_.settings;
  // The sheet shows the account's address, which confirmAddress() looks for in the profile. It is
  // loaded when missing; a profile already held is not fetched again.
  if (!settings || scope_.read(settings->profile)) return;
  spawn(d_.executor, [](state::SettingsStore* store) -> Task<void> { co_await store->reloader().run(); }(settings));
}

void HomeViewModel::confirmPhaseChanged() {
  if (!d_.oauth || !surfaces::ConfirmGoogle::confirms(scope_.read(d_.oauth->phase))) return;
  // Checked before the flag is cleared, since confirmSheetUp() reads it. A sign-in that finishes
  // with the sheet down changes nothing here and shows no toast.
  if (!confirmSheetUp()) return;
  d_.home.showsConfirmGoogle = false;
  d_.home.confirmGoogleDismissed = true;
  if (sources_.toasts) {
    state::ToastOptions options;
    options.seconds = surfaces::ConfirmGoogle::confirmedSeconds;
    sources_.toasts->show(state::ToastQueue::Tone::done, std::string(surfaces::ConfirmGoogle::confirmed), options);
  }
}

}  // namespace vorn::ui
