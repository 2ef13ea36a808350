/*
 * Turns one chat turn and the shared conversation state into plain values and variant maps that
 * QML can bind to. setTurn stores the turn and its place and calls refresh, which gathers the
 * input, has presentTurn work out sections_ and emits changed; the getters then translate
 * sections_ for the view. What is read through scope_ is followed, so a later change in a store
 * leads back to refresh without a new setTurn. The press handlers work the other way: they alter
 * the shared model or start work on the executor, and the outcome returns by that same path.
 * Getters before the first refresh see empty sections_, so setTurn comes first.
 */
#include "ui/conversation/turn_view_model.h"

#include <QDateTime>
#include <QQmlEngine>

#include "design/color.h"
#include "design/when_formatter.h"
#include "surfaces/reminders/reminder_chat_card.h"
#include "surfaces/reminders/reminder_later_menu.h"
#include "ui/design/component_looks.h"
#include "ui/design/when_wording.h"

namespace vorn::ui {
namespace {

namespace conv = surfaces::conversation;
using Rules = conv::TurnRules;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Anything finer than a millisecond is cut off, and the result is in local time, as QDateTime
// makes it by default.
QDateTime dateOf(std::chrono::system_clock::time_point t) {
  return QDateTime::fromMSecsSinceEpoch(std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count());
}

QDateTime dateOfMillis(std::int64_t ms) { return QDateTime::fromMSecsSinceEpoch(ms); }

}  // namespace

// With no WhenSources installed the calendar is UTC, so day boundaries then do not follow the
// desktop's time zone.
design::Calendar ConversationContext::installedCalendar() {
  if (WhenSources* sources = WhenSources::installed()) return sources->calendars().currentCalendar();
  return design::Calendar("UTC");
}

// The null test comes first in the &&: without installed sources the answer is false, a 12-hour
// clock, and neither the defaults nor the locale is touched.
bool ConversationContext::installedUses24Hour() {
  WhenSources* sources = WhenSources::installed();
  return sources && design::WhenFormatter::desktopUses24Hour(sources->defaults(), sources->calendars().currentLocale());
}

// A fixed now wins over the clock. Times shown and the undo deadline both go through here, so a
// turn under a fixed now measures everything against the same instant.
std::chrono::system_clock::time_point ConversationContext::now() const {
  if (auto fixed = fixedNow()) return *fixed;
  return clock.wallNow();
}

// The channels are narrowed to float because that is what Qt 6's QColor takes.
QColor colorOf(const design::Rgba& c) { return QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), static_cast<float>(c.a)); }

// The default branch serves quaternary and also any tone added later, so a new tone without a case
// of its own is drawn as quaternary with no error.
QColor toneColor(conv::TextTone tone) {
  switch (tone) {
    case conv::TextTone::primary: return colorOf(design::VornColor::primary);
    case conv::TextTone::secondary: return colorOf(design::VornColor::secondary);
    case conv::TextTone::tertiary: return colorOf(design::VornColor::tertiary);
    default: return colorOf(design::VornColor::quaternary);
  }
}

QVariantMap conversationLook() {
  // Both maps are function statics: they are built at the first call and shared by later ones, so
  // nothing that changes while the program runs belongs in them.
  static const QVariantMap fonts{
      {"welcomeFont", kitFont(17)},
      {"questionFont", kitFont(13.5, QFont::Medium)},
      {"reminderTitleFont", kitFont(15, QFont::Medium)},
      {"reminderTimeFont", kitFont(13, QFont::Medium)},
      {"stampFont", kitFont(11.5, QFont::Medium)},
      {"workingFont", kitFont(13)},
  };
  // The values are of mixed types: whole numbers, fractions and a style name. Some text sizes also
  // stand in the fonts above, such as 17 in welcomeSize and welcomeFont or 11.5 in stampSize and
  // stampFont, so change both together.
  static const QVariantMap numbers{
      {"maxWidth", 800},          {"turnSpacing", 30},       {"sectionSpacing", 12},   {"sidePadding", 16},
      {"topPadding", 12},         {"bottomPadding", 24},     {"composerGap", 8},       {"bubbleWidth", 480},
      {"questionSize", 15},       {"stampSize", 11.5},       {"stampLift", 20},        {"answerSpacing", 8},
      {"rowSpacing", 4},          {"stepSpacing", 7},        {"stepCheckSize", 10},    {"stepCheckWidth", 14},
      {"workingSize", 13},        {"loaderSize", 14},        {"footerSpacing", 8},     {"footerRowSpacing", 12},
      {"paneRadius", 12},         {"paneSide", 14},          {"paneTop", 12},          {"sourceRowSpacing", 14},
      {"sourceAvatar", 22},       {"sourceGap", 10},         {"citeLines", 3},         {"citeOpacity", 0.86},
      {"chevronSize", 8},         {"thumbSize", 11},         {"thumbWidth", 22},       {"thumbHeight", 20},
      {"rowPull", 10},            {"memorySpacing", 3},      {"memoryGap", 6},         {"memoryIcon", 11},
      {"failureIcon", 12},        {"failureGap", 6},         {"cardRadius", 18},       {"cardPadding", 12},
      {"cardSpacing", 12},        {"draftMin", 360},         {"draftMax", 520},        {"draftBubbleRadius", 16},
      {"draftHeaderV", 10},       {"draftBodyTop", 16},      {"draftBubbleGap", 24},   {"draftAvatar", 28},
      {"draftFillOpacity", 0.32}, {"headerFillOpacity", 0.05}, {"menuPadH", 6},        {"menuPadV", 3},
      {"menuHoverFill", 0.1},     {"choiceMin", 280},        {"choiceMax", 360},       {"choicePadding", 8},
      {"choiceRowH", 4},          {"choiceRowV", 6},         {"choiceCheck", 12},      {"reminderIcon", 16},
      {"reminderCircle", 36},     {"reminderIndent", 48},    {"reminderButtons", 40},  {"reminderTitle", 15},
      {"reminderTint", 0.18},     {"changesIcon", 12},       {"changesInset", 18},     {"changesChevron", 9},
      {"headlineGap", 5},         {"reminderLineGap", 5},    {"reminderLinkGap", 3},       {"choiceSpacing", 2},      {"choiceLineGap", 1},
      {"welcomeRing", 44},        {"welcomeSize", 17},       {"welcomeMin", 240},      {"questionHeight", 32},
      {"welcomeSpacing", 16},     {"welcomeSide", 24},       {"questionsTop", 8},
      {"questionPad", 14},        {"questionFont", 13.5},    {"questionFill", 0.06},   {"questionHoverFill", 0.10},
      {"pillPadding", 12},        {"fadeHeight", 64},        {"historyIcon", 11},       {"citeLineHeight", 1.3},
      {"momentStyle", "moment"}, {"capsule", 0.5}, {"hoverDuration", 160},
      {"menuWidth", 200},         {"menuTextInset", 22},
      // A draft's recipient name keeps at least this share of the header's room for words.
      {"nameShare", 0.5},
  };
  QVariantMap look = numbers;
  // On a shared key the inserted map wins. questionFont is in both maps, so the caller gets the
  // font under it and not 13.5; inserting the numbers over the fonts would turn that round.
  look.insert(fonts);
  return look;
}

TurnViewModel::TurnViewModel(ConversationContext& context, QObject* parent) : QObject(parent), context_(context) {
  // Without proposal cards in the context the list stays null, which is why refresh tests it
  // before handing over ids.
  if (context_.proposalCards) proposalCards_ = std::make_unique<ProposalCardList>(*context_.proposalCards);
  // A change of anything a refresh read refreshes the turn once, on the next turn of the loop.
  scope_.followWith([this] {
    // One flag folds a burst of changes together: if three stores change before the posted task
    // runs, the first sets the flag and spawns, the other two return here, and the turn is
    // refreshed once.
    if (refreshDue_) return;
    refreshDue_ = true;
    scope_.spawn(context_.executor, [this]() -> Task<void> {
      // Cleared before the refresh and not after it, so a change that arrives while refresh runs
      // can still post another one instead of being lost.
      refreshDue_ = false;
      // An empty id means setTurn has not delivered a turn yet, so there is nothing to present.
      if (!turn_.id.empty()) refresh();
      co_return;
    });
  });
}

void TurnViewModel::setTurn(const state::ChatStore::Turn& turn, Place place) {
  // An unchanged turn in an unchanged place costs no refresh and no signal. The id test lets the
  // first call through even if what it brings equals the default members.
  if (turn == turn_ && place == place_ && !turn_.id.empty()) return;
  turn_ = turn;
  place_ = std::move(place);
  refresh();
}

// The order matters: the input is completed first, presentTurn then replaces sections_, and the
// later menus, pictures, compact rows, selection and tick loop are brought in line with the new
// sections_ before changed tells the view. Emitting earlier would let QML read new sections beside
// old helper objects.
void TurnViewModel::refresh() {
  state::ConversationModel& model = context_.model;
  conv::TurnInput in;
  in.turn = turn_;
  in.isNewest = place_.isNewest;
  in.commandReturnDraft = place_.commandReturnDraft;
  // Read through scope_, so that opening or closing the sources elsewhere also brings a refresh; a
  // plain read would show the right value once and then go stale.
  in.sourcesOpen = scope_.read(model.openSources).contains(turn_.id);
  in.allItems = scope_.read(model.allItemCites).contains(turn_.id);
  // The loops under an answer are the loops store's current rows.
  scope_.follow(model.items.all);
  // itemsFor is not handed the scope, so this follow and the one before it are what bring a change
  // of the loops back to this turn.
  scope_.follow(model.items.phase);
  in.items = model.itemsFor(turn_);
  context_.followProposals(scope_);
  // The turn keeps the proposal ids it was answered with; the presented ids are looked up anew at
  // each refresh, after followProposals has put them under the scope.
  in.proposalIDs = context_.currentProposals(turn_.proposalIDs);
  // Only a turn of local source carries its proposal in the input. The emptiness test must stay in
  // front of front(), and newestID leads from the first recorded id to the one to show.
  if (turn_.source.kind == state::ChatStore::Source::Kind::local && !turn_.proposalIDs.empty()) {
    in.localProposal = context_.proposal(model.proposals.newestID(turn_.proposalIDs.front()));
  }
  in.now = context_.now();
  sections_ = conv::presentTurn(in);
  if (proposalCards_) proposalCards_->setIDs(turn_.proposalIDs);
  syncLaterMenus();
  // The picture row is rebuilt only when the list of pictures differs from the last one, so an
  // unrelated refresh leaves the row on screen alone. With no pictures, or no factory in the
  // context, pictures_ stays null.
  if (sections_.pictures != pictured_) {
    pictured_ = sections_.pictures;
    pictures_.reset();
    if (!pictured_.empty() && context_.pictureRow) pictures_ = context_.pictureRow(pictured_);
  }
  if (context_.compactRow) {
    for (const auto& item : sections_.items) {
      // The subscript adds a null entry for an id seen for the first time, and the next line fills
      // it. A known id keeps its row object, so delegates hold the same pointer from one refresh
      // to the next.
      auto& row = compactRows_[item.loop.id];
      if (!row) row = context_.compactRow(item.loop);
    }
  }
  // A selection outlives a refresh only while its person is still among the choices; otherwise the
  // message button would stay up for someone no longer listed.
  if (selected_ && !Rules::picked(sections_.choose, selected_)) selected_.reset();
  // ticking_ keeps it to one loop per turn: refresh may run many times while the undo button is
  // up, and each run would otherwise start another loop.
  if (ticks() && !ticking_) {
    ticking_ = true;
    scope_.spawn(context_.executor, ticking());
  }
  Q_EMIT changed();
}

// Builds the new map beside the old one. Menus still wanted are moved across with their state, new
// ones are made, and the rest are destroyed by the final assignment. It reads sections_.reminders,
// so it has to follow presentTurn.
void TurnViewModel::syncLaterMenus() {
  scope_.follow(context_.model.laterMenusChanged);
  std::map<std::string, std::unique_ptr<LaterMenuModel>> kept;
  for (const auto& reminder : sections_.reminders) {
    // With no day clock a menu cannot be built, so kept stays empty and no later menu is offered
    // for this turn.
    if (!context_.dayClock) break;
    auto open = context_.model.laterMenus().find(reminder.id);
    if (open == context_.model.laterMenus().end()) continue;
    // An open menu of another type is passed over, and its reminder then has no later menu here.
    auto* menu = dynamic_cast<surfaces::reminders::ReminderLaterMenu*>(open->second.get());
    if (!menu) continue;
    // The same reminder keeps its existing model, since a new one would replace the object QML is
    // bound to. The moved-from entry in laterMenus_ is null until the assignment at the end.
    if (auto it = laterMenus_.find(reminder.id); it != laterMenus_.end()) {
      kept.emplace(reminder.id, std::move(it->second));
      continue;
    }
    auto model = std::make_unique<LaterMenuModel>(menu->card, *context_.dayClock, context_.executor);
    // Handed to QML by an invokable: kept from the collector, which would take a parentless one.
    QQmlEngine::setObjectOwnership(model.get(), QQmlEngine::CppOwnership);
    // Copied for the lambda: reminder refers into sections_, which the next refresh replaces while
    // the connection is still alive.
    api::ReminderItem answered = reminder;
    // The menu's Cancel closes it again.
    connect(model.get(), &LaterMenuModel::cancelled, this, [this, answered] { context_.model.toggleChangeTime(answered); });
    kept.emplace(reminder.id, std::move(model));
  }
  // Models that were not moved across die here. A Cancel reaches this point through the posted
  // refresh, so the model is not destroyed inside its own cancelled signal.
  laterMenus_ = std::move(kept);
}

// Null when the reminder has no open menu. The pointer stays owned by laterMenus_ and is good
// until a refresh drops that menu.
LaterMenuModel* TurnViewModel::laterMenu(const QString& reminderId) const {
  auto it = laterMenus_.find(reminderId.toStdString());
  return it == laterMenus_.end() ? nullptr : it->second.get();
}

// True while time alone can change what is shown: there are changes, and their undo button is
// still up. Under a fixed now time stands still, so a loop would repeat without ever reaching an
// end.
bool TurnViewModel::ticks() const {
  return sections_.changes && !context_.fixedNow() &&
         Rules::undoPart(turn_.undo, context_.now()) == conv::UndoPart::button;
}

Task<void> TurnViewModel::ticking() {
  // changed is emitted after each sleep and before the next test, so the view also hears of the
  // button's end. If the button lapses 2 seconds into a sleep, the signal at 5 seconds takes it
  // away and the loop then stops; the view can thus lag by up to about 5 seconds.
  while (ticks()) {
    co_await context_.clock.sleep(std::chrono::seconds(5));
    Q_EMIT changed();
  }
  // Lets a later refresh start a new loop, for example when an undo button comes up again.
  ticking_ = false;
}

// A constant map that does not depend on the turn. Besides the visible wording it carries symbol,
// weight and style names, which are keys for QML and not text to translate.
QVariantMap TurnViewModel::words() const {
  return {{"editRequest", "Edit request"},     {"editSymbol", "pencil"},
          {"conversation", "Who did you mean?"}, {"changeTime", "Change time"},
          {"delete", "Delete"},                {"cancel", "Cancel"},
          {"whatsapp", "WhatsApp"},            {"sending", "Sending\u2026"},
          {"sendKey", "Ctrl+Return"},          {"movedTo", "Moved to"},
          {"noTime", "No time yet"},           {"fromTip", "The number it goes from"},
          {"undo", "Undo"},                    {"undoing", "Undoing\u2026"},
          {"undone", "Undone"},                {"check", "checkmark"},
          {"changesSymbol", "checkmark.circle"}, {"chevron", "chevron.right"},
          {"failureSymbol", "exclamationmark.circle"}, {"menuSymbol", "chevron.down"},
          {"yours", "yours"},                  {"moment", "moment"},
          {"quiet", "quiet"},                  {"primary", "primary"},
          {"secondary", "secondary"},          {"vorn", "vorn"},
          {"medium", "medium"},                {"semibold", "semibold"},
          {"bold", "bold"},                    {"regular", "regular"},
          {"loopSymbol", "bubble.left"},       {"snappy", "snappy"},
          {"appear", "appear"},                {"quick", "quick"},
          {"plain", "plain"}};
}

// Calendar and hour style are fetched at each call, so the stamp takes up a changed setting the
// next time it is read.
QString TurnViewModel::stamp() const {
  return qs(Rules::stamp(turn_.askedAt, context_.calendar(), context_.uses24Hour()));
}

// Hover has its own signal, so moving the pointer over a turn does not make QML read all the
// section lists again.
void TurnViewModel::setHovering(bool on) {
  if (on == hovering_) return;
  hovering_ = on;
  Q_EMIT hoverChanged();
}

// Depends on both the place and the hover, so the value can move with either changed or
// hoverChanged.
qreal TurnViewModel::opacity() const { return conv::TranscriptRules::earlierOpacity(place_.isEarlier, hovering_); }
QString TurnViewModel::hint() const { return qs(conv::TranscriptRules::earlierHint(place_.isEarlier)); }

QVariantList TurnViewModel::steps() const {
  QVariantList out;
  for (const auto& s : sections_.steps) {
    // A step without text gives an empty string, and running is simply the opposite of done, so
    // exactly one of the two is true.
    out.push_back(QVariantMap{{"id", static_cast<qlonglong>(s.id)}, {"text", qs(s.text.value_or(""))},
                              {"done", s.isDone}, {"running", !s.isDone}});
  }
  return out;
}

// This and the next three tests compare the same answer kind, so at most one of them is true at a
// time. The answer line stands for an answer that was stopped while empty.
bool TurnViewModel::showsWorking() const { return sections_.answer == conv::AnswerKind::working; }
bool TurnViewModel::showsSchedule() const { return sections_.answer == conv::AnswerKind::schedule; }
bool TurnViewModel::showsAnswerLine() const {
  return sections_.answer == conv::AnswerKind::stoppedEmpty;
}
bool TurnViewModel::showsText() const { return sections_.answer == conv::AnswerKind::text; }

QVariantList TurnViewModel::runs() const {
  QVariantList out;
  for (const auto& run : sections_.rich.runs) {
    QColor color = run.ink == conv::AnswerInk::violet ? colorOf(design::VornColor::violet) : toneColor(conv::TextTone::primary);
    // The run's alpha multiplies the colour's own instead of replacing it: a colour at 0.8 in a
    // run at 0.5 comes out at 0.4.
    color.setAlphaF(static_cast<float>(color.alphaF() * run.alpha));
    QVariantMap map{{"text", qs(run.text)}, {"size", run.size}, {"weight", run.weight}, {"italic", run.italic},
                    {"color", color}};
    // The link key exists only on runs that have one; for the others QML reads undefined, not an
    // empty string.
    if (run.link) map.insert("link", qs(*run.link));
    out.push_back(map);
  }
  return out;
}

// A paragraph without a tab stop gets 0, so the view cannot tell a missing stop from one at 0.
QVariantList TurnViewModel::paragraphs() const {
  QVariantList out;
  for (const auto& p : sections_.rich.paragraphs) {
    out.push_back(QVariantMap{{"start", static_cast<int>(p.start)},
                              {"length", static_cast<int>(p.length)},
                              {"lineSpacing", p.lineSpacing},
                              {"spacingBefore", p.spacingBefore},
                              {"headIndent", p.headIndent},
                              {"firstLineIndent", p.firstLineHeadIndent},
                              {"tabStop", p.tabStop.value_or(0)}});
  }
  return out;
}

QVariantList TurnViewModel::sources() const {
  QVariantList out;
  auto owner = context_.model.ownerFace();
  for (const auto& source : sections_.sources) {
    std::optional<std::string> ownerName;
    std::optional<std::string> photo;
    // The label "You" marks the owner, whose name and photo come from the model. An empty owner
    // name is not passed on, which leaves sourceName to work from the label; the photo is taken
    // either way.
    if (source.label == "You") {
      if (!owner.first.empty()) ownerName = owner.first;
      photo = owner.second;
    } else {
      // Other people are looked up by name alone, since no handle is at hand for a source.
      photo = context_.model.facePhoto(std::nullopt, state::plainName(source.label));
    }
    QVariantList lines;
    for (const auto& cite : source.cites) lines.push_back(qs(cite.detail.value_or(cite.label)));
    // The newest cite may be missing. hasTime then says so, and the QDateTime beside it is invalid
    // and not to be formatted.
    auto newest = Rules::newest(source.cites);
    out.push_back(QVariantMap{{"id", qs(source.id)},
                              {"name", qs(Rules::sourceName(ownerName, source.label))},
                              {"photo", qs(photo.value_or(""))},
                              {"hasTime", newest.has_value()},
                              {"time", newest ? dateOf(*newest) : QDateTime()},
                              {"lines", lines}});
  }
  return out;
}

QVariantList TurnViewModel::thumbs() const {
  QVariantList out;
  // Up comes first, and the position is the contract: rate and thumbColor take index 0 as up.
  for (auto which : {state::ChatStore::Rating::up, state::ChatStore::Rating::down}) {
    auto look = Rules::thumb(which, turn_.rating, false);
    // The look is worked out a second time as hovered, but only its tone is used; symbol, words
    // and weight stay those of the resting state.
    auto hovered = Rules::thumb(which, turn_.rating, true);
    out.push_back(QVariantMap{{"symbol", qs(look.symbol)},
                              {"words", qs(look.words)},
                              {"chosen", look.chosen},
                              {"weight", look.semibold ? "semibold" : "regular"},
                              {"color", toneColor(look.tone)},
                              {"hoverColor", toneColor(hovered.tone)}});
  }
  return out;
}

// The ref is what the view hands back to openMeeting, which derives the meeting's id from it.
QVariantList TurnViewModel::meetings() const {
  QVariantList out;
  for (const auto& m : sections_.meetings) {
    out.push_back(QVariantMap{{"ref", qs(m.ref)},
                              {"title", qs(m.title)},
                              {"detail", qs(m.detail.value_or(""))},
                              {"symbol", qs(m.symbol)},
                              {"when", dateOf(m.start)}});
  }
  return out;
}

QVariantList TurnViewModel::items() const {
  QVariantList out;
  for (const auto& item : sections_.items) {
    // find and not the subscript, which a const method cannot use and which would add empty rows.
    // An item without a compact row is still listed, with hasRow false and a null row.
    const auto row = compactRows_.find(item.loop.id);
    // Held as a plain QObject pointer so that the variant carries a type QML can use.
    QObject* compact = row == compactRows_.end() ? nullptr : row->second.get();
    out.push_back(QVariantMap{{"id", qs(item.loop.id)},
                              {"title", qs(item.loop.title)},
                              {"hasRow", compact != nullptr},
                              {"row", QVariant::fromValue(compact)}});
  }
  return out;
}

// The pointer leads into sections_.reminders, so use it at once and do not keep it over a refresh.
// Null for an id this answer does not hold.
const api::ReminderItem* TurnViewModel::answerReminder(const std::string& id) const {
  for (const auto& r : sections_.reminders) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

QVariantList TurnViewModel::reminders() const {
  // Each reminder as the store has it now, with its card's state.
  scope_.follow(context_.model.reminders.groups);
  // Followed from inside the getter: the cards are read here and not in refresh, so without this a
  // change of a card would not bring the turn back to the view.
  scope_.follow(context_.model.reminderCards);
  QVariantList out;
  for (const auto& answered : sections_.reminders) {
    // The store's record wins, so a reminder renamed after the answer shows its new title. If the
    // store no longer has it, the one from the answer is shown.
    api::ReminderItem shown = context_.model.reminders.reminder(answered.id).value_or(answered);
    state::ConversationModel::ReminderCard card = context_.model.reminderCard(shown);
    bool hasLater = laterMenus_.contains(answered.id);
    // One footer value decides among the state line, the buttons and the later menu, so no two of
    // them show together. An error is held back once the footer says deleted or closed.
    auto footer = Rules::reminderFooter(card, shown, hasLater);
    QVariantList links;
    if (turn_.response) {
      // Links are keyed by the id in the answer, so the lookup uses answered and not the store's
      // record.
      if (auto it = turn_.response->reminderLinks.find(answered.id); it != turn_.response->reminderLinks.end()) {
        for (const auto& link : it->second) links.push_back(qs("Linked: " + link));
      }
    }
    auto origin = surfaces::reminders::ReminderChatCard::origin(shown);
    out.push_back(QVariantMap{
        {"id", qs(answered.id)},
        {"title", qs(shown.title)},
        {"label", qs("Reminder: " + shown.title)},
        {"icon", qs(Rules::reminderIcon(shown))},
        {"hasTime", shown.fireAt.has_value()},
        {"time", shown.fireAt ? dateOfMillis(*shown.fireAt) : QDateTime()},
        {"hasOrigin", origin.has_value()},
        {"origin", qs(origin ? "\u00B7 " + *origin : std::string())},
        {"links", links},
        {"showsLine", footer == conv::ReminderFooter::deleted || footer == conv::ReminderFooter::closed},
        {"line", qs(Rules::reminderFooterLine(card, shown))},
        {"showsMoved", Rules::showsMovedLine(card, footer)},
        {"movedTo", card.movedTo ? dateOfMillis(*card.movedTo) : QDateTime()},
        {"hasError", card.error.has_value() && footer != conv::ReminderFooter::deleted && footer != conv::ReminderFooter::closed},
        {"error", qs(card.error.value_or(""))},
        {"showsButtons", footer == conv::ReminderFooter::actions},
        {"showsLater", footer == conv::ReminderFooter::later},
        {"enabled", !card.busy},
        {"minWidth", Rules::reminderMinWidth(card)},
        {"maxWidth", Rules::reminderMaxWidth},
    });
  }
  return out;
}

QVariantList TurnViewModel::memory() const {
  QVariantList out;
  for (const auto& row : sections_.memory) out.push_back(QVariantMap{{"text", qs(row.text)}, {"symbol", qs(row.symbol)}});
  return out;
}

QVariantList TurnViewModel::drafts() const {
  QVariantList out;
  // Fetched once for all the drafts, so each number list and each sender in this pass rests on the
  // same set.
  auto numbers = context_.model.sendingNumbers();
  for (const auto& d : sections_.drafts) {
    const auto& c = d.confirmation;
    auto from = Rules::from(numbers, c);
    auto view = Rules::draftView(d.draft.phase);
    using Phase = state::ChatStore::Draft::Phase;
    QVariantList rows;
    QVariantList menuItems;  // the kit popup's entries: the current number checked
    for (const auto& n : numbers) {
      bool current = from && from->id == n.id;
      rows.push_back(QVariantMap{{"id", qs(n.id)}, {"name", qs(n.name)}, {"current", current}});
      menuItems.push_back(QVariantMap{{"id", qs(n.id)},
                                      {"title", qs(n.name)},
                                      {"systemImage", current ? QStringLiteral("checkmark") : QString()},
                                      {"divider", false}});
    }
    // Full, sent and cancelled come from one view value and exclude each other. Command Return is
    // passed on only for a full draft, as the others have nothing left to send.
    bool full = view == conv::DraftView::full;
    // Splits the sender into two forms: a known sender gives menu while the phase allows a switch
    // and fixedFrom once it does not. With no known sender both are false and the from texts are
    // empty.
    bool changeable = Rules::numberChangeable(d.draft.phase);
    out.push_back(QVariantMap{
        {"id", qs(c.id)},
        {"recipient", qs(c.recipient)},
        {"text", qs(c.text)},
        {"photo", qs(context_.model.facePhoto(c.to, c.recipient).value_or(""))},
        {"askedAs", qs(c.askedAs.value_or(""))},
        {"showsAskedAs", c.askedAs.has_value() && !c.askedAs->empty()},
        {"full", full},
        {"sent", view == conv::DraftView::sent},
        {"cancelled", view == conv::DraftView::cancelled},
        {"sentLine", qs(Rules::sentLine(from))},
        {"sentLabel", qs("Sent to " + c.recipient + ": " + c.text)},
        {"cancelledLine", qs(Rules::cancelledLine(d.draft, c))},
        {"label", qs("WhatsApp message to " + c.recipient)},
        {"hasFrom", from.has_value()},
        {"fromLabel", qs(from ? "From " + from->name : std::string())},
        {"fromSpoken", qs(from ? "Sends from " + from->name + ". Choose another number" : std::string())},
        {"menu", from.has_value() && changeable},
        {"fixedFrom", from.has_value() && !changeable},
        {"numbers", rows},
        {"menuItems", menuItems},
        {"sending", d.draft.phase == Phase::sending},
        {"failed", d.draft.phase == Phase::failed},
        {"failedLine", qs(Rules::failedLine(d.draft))},
        {"showsButtons", Rules::sendsOffered(d.draft.phase)},
        {"sendTitle", qs(Rules::sendTitle(d.draft.phase))},
        {"sendLabel", qs("Send to " + c.recipient + " on WhatsApp")},
        {"takesCommandReturn", d.takesCommandReturn && full},
    });
  }
  return out;
}

QVariantList TurnViewModel::choices() const {
  QVariantList out;
  const api::ChatPersonChoice* picked = Rules::picked(sections_.choose, selected_);
  for (const auto& c : sections_.choose) {
    // Matched by handle and not by name, since two people may share a name. The number shows only
    // on the marked row, and only if there is one; the shares repeat these flags as 1 or 0.
    bool marked = picked && picked->handle == c.handle;
    out.push_back(QVariantMap{{"handle", qs(c.handle)},
                              {"name", qs(c.name)},
                              {"number", qs(c.number.value_or(""))},
                              {"marked", marked},
                              {"showsNumber", marked && c.number.has_value()},
                              {"markShare", marked ? 1.0 : 0.0},
                              {"numberShare", marked && c.number.has_value() ? 1.0 : 0.0},
                              {"photo", qs(context_.model.facePhoto(c.handle, c.name).value_or(""))}});
  }
  return out;
}

bool TurnViewModel::showsMessage() const { return Rules::picked(sections_.choose, selected_) != nullptr; }

QString TurnViewModel::messageTitle() const {
  const auto* picked = Rules::picked(sections_.choose, selected_);
  return picked ? qs(Rules::messageTitle(*picked)) : QString();
}

QVariantMap TurnViewModel::changes() const {
  const state::AnswerChanges none;
  const auto& c = sections_.changes ? *sections_.changes : none;
  bool undone = turn_.undo.kind == state::ChatStore::UndoState::Kind::undone;
  bool open = scope_.read(context_.model.openChanges).contains(turn_.id);
  auto part = Rules::undoPart(turn_.undo, context_.now());
  QVariantList rest;
  // Starts at 1 because the first group goes out under its own key. With three groups and no
  // headline, first is group 0 and rest holds groups 1 and 2; with a headline rest is sent empty
  // and the groups appear in rows.
  for (std::size_t i = 1; i < c.groups.size(); ++i) rest.push_back(qs(c.groups[i].text));
  QVariantList rows;
  for (const auto& g : c.groups) {
    rows.push_back(QVariantMap{{"text", qs(g.text)},
                               {"showsCount", g.count >= 2},
                               {"count", QString::fromUtf8("\u00D7") + QString::number(g.count)}});
  }
  bool headline = c.headline.has_value();
  // Built at each call and not taken from the static look, because the strike-through depends on
  // whether this turn was undone.
  QFont callout = kitFont(13);
  callout.setStrikeOut(undone);
  QFont caption = kitFont(12);
  caption.setStrikeOut(undone);
  // Read state only when showsState is true: it says "Undone" for any part but undoing, even while
  // the undo button is still up. Likewise open needs a headline, though chevronTurn follows the
  // open flag alone.
  return {{"hasHeadline", headline},
          {"font", callout},
          {"rowFont", caption},
          {"headline", qs(c.headline.value_or(""))},
          {"headlineLabel", qs(c.headline.value_or("") + ". Show what changed")},
          {"first", qs(c.groups.empty() ? std::string() : c.groups.front().text)},
          {"rest", headline ? QVariantList() : rest},
          {"open", headline && open},
          {"rows", rows},
          {"chevronTurn", open ? 90 : 0},
          {"struck", undone},
          {"checkColor", undone ? toneColor(conv::TextTone::tertiary) : colorOf(design::VornColor::green)},
          {"textColor", toneColor(undone ? conv::TextTone::tertiary : conv::TextTone::secondary)},
          {"showsUndo", part == conv::UndoPart::button},
          {"showsState", part == conv::UndoPart::undoing || part == conv::UndoPart::undone},
          {"state", part == conv::UndoPart::undoing ? "Undoing\u2026" : "Undone"},
          {"refused", turn_.undo.kind == state::ChatStore::UndoState::Kind::refused},
          {"refusal", qs(turn_.undo.text)},
          {"ticks", ticks()}};
}

void TurnViewModel::editRequest() { context_.model.onEditRequest(turn_.question); }

void TurnViewModel::toggleSources() {
  context_.model.openSources.modify([&](std::set<std::string>& open) {
    // erase returns how many it removed, so 0 means the turn was closed and is now opened;
    // otherwise the erase has already closed it.
    if (!open.erase(turn_.id)) open.insert(turn_.id);
  });
  refresh();  // the press shows at once
}

// Index 0 is up and any other number counts as down. pressed works out the new rating from the
// button and the present one.
void TurnViewModel::rate(int index) {
  auto which = index == 0 ? state::ChatStore::Rating::up : state::ChatStore::Rating::down;
  context_.model.chat.rate(turn_.id, Rules::pressed(which, turn_.rating));
}

void TurnViewModel::openMeeting(const QString& ref) { context_.model.onOpenMeeting(Rules::meetingID(ref.toStdString())); }

// Hands over the whole loop record held by the section, not just the id. An id not among the shown
// items, or a missing callback, does nothing.
void TurnViewModel::openItem(const QString& loopId) {
  for (const auto& item : sections_.items) {
    if (item.loop.id == loopId.toStdString() && context_.model.onOpenItem) context_.model.onOpenItem(item.loop);
  }
}

// Goes one way: the id is added and not taken out again here, and adding it twice changes nothing.
void TurnViewModel::showAllItems() {
  context_.model.allItemCites.modify([&](std::set<std::string>& all) { all.insert(turn_.id); });
  refresh();  // the press shows at once
}

void TurnViewModel::changeTime(const QString& reminderId) {
  if (const auto* r = answerReminder(reminderId.toStdString())) context_.model.toggleChangeTime(*r);
}

// An unknown id is ignored. The work is spawned on the executor and not in scope_, unlike the tick
// loop; the draft actions and undo do the same.
void TurnViewModel::deleteReminder(const QString& reminderId) {
  if (const auto* r = answerReminder(reminderId.toStdString())) spawn(context_.executor, context_.model.undoReminder(*r));
}

void TurnViewModel::sendDraft(const QString& id) {
  spawn(context_.executor, context_.model.chat.sendDraft(turn_.id, id.toStdString()));
}

void TurnViewModel::discardDraft(const QString& id) {
  spawn(context_.executor, context_.model.chat.discardDraft(turn_.id, id.toStdString()));
}

void TurnViewModel::switchNumber(const QString& id, const QString& accountId) {
  // Stays empty if the draft is not shown or has no known sender, and pick then compares against
  // an empty id.
  std::string current;
  for (const auto& d : sections_.drafts) {
    if (d.confirmation.id == id.toStdString()) {
      auto from = Rules::from(context_.model.sendingNumbers(), d.confirmation);
      current = from ? from->id : std::string();
    }
  }
  auto picked = Rules::pick(current, accountId.toStdString());
  // No value from pick means there is no switch to make, so the chat store is not called.
  if (!picked) return;
  spawn(context_.executor, context_.model.chat.switchDraftNumber(turn_.id, id.toStdString(), *picked));
}

// sections_ does not depend on the selection, so signalling is enough and no refresh is needed. A
// handle that matches no choice marks nothing and is dropped at the next refresh.
void TurnViewModel::select(const QString& handle) {
  selected_ = handle.toStdString();
  Q_EMIT changed();
}

// Asks the turn's own question again, this time with the chosen person's handle and the name they
// were asked as. Without a valid pick it does nothing.
void TurnViewModel::messagePicked() {
  const auto* picked = Rules::picked(sections_.choose, selected_);
  if (!picked) return;
  context_.model.chat.ask(turn_.question, std::nullopt, picked->handle, picked->askedAs);
}

void TurnViewModel::toggleChanges() {
  // The same toggle as for the sources, but the flag is read in changes() and not in refresh.
  context_.model.openChanges.modify([&](std::set<std::string>& open) {
    if (!open.erase(turn_.id)) open.insert(turn_.id);
  });
  refresh();  // the press shows at once
}

void TurnViewModel::undo() { spawn(context_.executor, context_.model.chat.undo(turn_.id)); }

QColor TurnViewModel::sourceColor(bool hovered) const {
  return toneColor(Rules::sourceLineTone(sections_.sourcesOpen, hovered));
}

QColor TurnViewModel::thumbColor(int index, bool hovered) const {
  auto which = index == 0 ? state::ChatStore::Rating::up : state::ChatStore::Rating::down;
  return toneColor(Rules::thumb(which, turn_.rating, hovered).tone);
}

QColor TurnViewModel::menuColor(bool hovered) const {
  return toneColor(hovered ? conv::TextTone::primary : conv::TextTone::secondary);
}

// 0.1 is also menuHoverFill in conversationLook, so keep the two equal.
qreal TurnViewModel::menuFill(bool hovered) const { return hovered ? 0.1 : 0; }



}  // namespace vorn::ui
