/*
 * Presents one message history to QML as a list of rows and carries out what the user does with
 * its pictures, attachments and voice notes. A change in the model's phase, the picture states,
 * the media or the voice player leads to republish, which rebuilds every row as a HistoryRowRecord
 * and publishes the whole list. The roles compute their values from such a record through the
 * small helpers at the top, and the click handlers use some of the same helpers, so what is
 * offered and what is accepted agree. Picture loads follow visibility: pictureShown starts a task
 * for an id and pictureHidden cancels it.
 */
#include "ui/history/item_history_view_model.h"

#include <chrono>
#include <cmath>

#include "design/avatar.h"
#include "design/path.h"
#include "runtime/cancellation.h"
#include "ui/design/design_context.h"
#include "ui/history/chat_image_item.h"

namespace vorn::ui {

namespace {

using surfaces::BubbleKind;
using surfaces::HistoryRow;
using state::PictureState;

QString q(const std::string& text) { return QString::fromStdString(text); }
// An absent text becomes a null QString, which QML sees as an empty string.
QString q(const std::optional<std::string>& text) { return text ? QString::fromStdString(*text) : QString(); }

bool isBubble(const HistoryRowRecord& r) { return r.row.kind == HistoryRow::Kind::bubble; }
// Tests the row's kind first, so a reaction row never matches, whatever its bubble field holds.
bool is(const HistoryRowRecord& r, BubbleKind kind) { return isBubble(r) && r.row.bubble == kind; }
surfaces::StickerFace stickerFace(const HistoryRowRecord& r) { return surfaces::stickerFace(r.picture.kind); }
// A sticker row counts as a sticker while its face is the image or the placeholder. Once the face
// turns into an attachment, showsAttachment takes the row over, so exactly one of the two is true
// for it.
bool showsSticker(const HistoryRowRecord& r) {
  return is(r, BubbleKind::sticker) && stickerFace(r) != surfaces::StickerFace::attachment;
}
// Voice notes show as attachments until a voice player is at hand.
bool showsAttachment(const HistoryRowRecord& r) {
  return is(r, BubbleKind::attachment) ||
         (is(r, BubbleKind::sticker) && stickerFace(r) == surfaces::StickerFace::attachment);
}
// A sticker that is gone shows as an attachment without caption.
std::optional<std::string> caption(const HistoryRowRecord& r) {
  // This covers stickers in every picture state, so a caption does not appear and then vanish as
  // the state changes.
  if (is(r, BubbleKind::sticker)) return std::nullopt;
  return r.row.media.caption;
}
// Gives rows without an attachment a default one, because the roles for symbol, title and detail
// are evaluated for any row.
api::LoopAttachment attachment(const HistoryRowRecord& r) { return r.row.media.attachment.value_or(api::LoopAttachment{}); }
// The frame depends on whether a sticker is showing, so a sticker bubble that turns into an
// attachment also changes its insets, corners and fill. It is computed afresh for each role that
// asks.
surfaces::BubbleFrame frame(const HistoryRowRecord& r) { return surfaces::BubbleFrame::of(r.row.spot, showsSticker(r)); }
std::optional<design::Size> pictureSize(const HistoryRowRecord& r) {
  if (!r.picture.picture) return std::nullopt;
  return design::Size{r.picture.picture->displayWidth, r.picture.picture->displayHeight};
}
design::Size shownPicture(const HistoryRowRecord& r) {
  // The real size counts only once the picture is ready. Until then, and when a ready state comes
  // without a picture, the bubble has the placeholder's size, so it may resize when the picture
  // arrives.
  if (auto size = pictureSize(r); size && r.picture.kind == PictureState::ready) return surfaces::pictureBubbleSize(*size);
  return surfaces::kPicturePlaceholder;
}
std::optional<std::string> notice(const HistoryRowRecord& r) {
  // Judges the message's age against the record's nowMs, so a notice is as fresh as the last
  // republish and does not change between two of them.
  return surfaces::pictureNotice(r.picture.kind, r.row.message.timestamp, r.nowMs);
}
std::optional<surfaces::AttachmentAction> action(const HistoryRowRecord& r) {
  if (is(r, BubbleKind::sticker)) return std::nullopt;  // a gone sticker offers nothing
  return surfaces::attachmentAction(attachment(r), r.hasMedia);
}
surfaces::MediaStatus mediaStatus(const HistoryRowRecord& r) {
  // A row that offers no action gets a default status, which keeps a stored media status from
  // reaching the detail line, the glyph or the tooltip.
  return action(r) ? r.media : surfaces::MediaStatus{};
}
bool voiceActive(const HistoryRowRecord& r) {
  // Paused counts as active, while loading and failed do not.
  return r.voice.phase == surfaces::VoiceStatus::Phase::playing || r.voice.phase == surfaces::VoiceStatus::Phase::paused;
}

bool hasCaptionMentions(const HistoryRowRecord& r) {
  auto text = caption(r);
  // An absent caption has no mentions. The roles captionHasMentions and captionPlain split on
  // this, so at most one of them is true for a row.
  return text && design::MentionText::hasMentions(*text, r.row.spot.mentions);
}

QVariantList mentions(const HistoryRowRecord& r) {
  QVariantList list;
  for (const design::MentionFace& face : r.row.spot.mentions) {
    // Only the token is certain to be there. The name and photo keys are left out when unknown, so
    // QML reads them as undefined and not as empty strings.
    QVariantMap map{{QStringLiteral("token"), q(face.token)}};
    if (face.name) map.insert(QStringLiteral("name"), q(*face.name));
    if (face.photo) map.insert(QStringLiteral("photo"), q(*face.photo));
    list.push_back(map);
  }
  return list;
}

// The words for what a bubble contains, which label then combines with the spot. The order
// matters: deleted, text and visible stickers return early, and whatever is left is described by
// its attachment.
std::string holds(const HistoryRowRecord& r) {
  const surfaces::BubbleSpot& spot = r.row.spot;
  if (is(r, BubbleKind::deleted)) return surfaces::deletedWords(spot.fromMe);
  if (is(r, BubbleKind::text)) return design::MentionText::spoken(r.row.message.text, spot.mentions);
  if (showsSticker(r)) return "Sticker";
  std::string words = surfaces::attachmentSpoken(attachment(r));
  // Joins the caption after a comma: attachment words "Photo" with the caption "Menu" give "Photo,
  // Menu". A voice row also gets this far but fails showsAttachment, so its caption is not added.
  if (auto text = caption(r); text && showsAttachment(r)) words.append(", ").append(*text);
  return words;
}

// The accessible label of a row. Reactions use their own words and pictures a label of their own,
// so neither reaches holds.
QVariant label(const HistoryRowRecord& r) {
  if (!isBubble(r)) return q(r.row.reactionWords);
  if (is(r, BubbleKind::picture)) return q(surfaces::pictureLabel(r.row.message, r.row.spot));
  // Has to come before the general case, where holds would call the row "Sticker" although its
  // image is not there yet.
  if (showsSticker(r) && stickerFace(r) == surfaces::StickerFace::placeholder) return QStringLiteral("Loading the sticker");
  return q(surfaces::bubbleLabel(r.row.spot, holds(r)));
}

template <class F>
ListRole<HistoryRowRecord> role(const char* name, F f) {
  // Wraps the result in a QVariant, so each role's function can return its own type: a bool, a
  // string, a number, a colour or a list.
  return {QByteArray(name), [f](const HistoryRowRecord& r) { return QVariant(f(r)); }};
}

}  // namespace

// The role names are what QML delegates bind to, so renaming one breaks its bindings without a C++
// error. Each function is given any row, reactions included, and must return a usable value even
// where the role does not apply. Everything comes from the record alone, so a value that depends
// on other state has to be put into the record by republish first.
std::vector<ListRole<HistoryRowRecord>> historyRowRoles() {
  using R = HistoryRowRecord;
  return {
      role("id", [](const R& r) { return q(r.row.id); }),
      role("showsSkipped", [](const R& r) { return r.row.skipped.has_value(); }),
      role("skipped", [](const R& r) { return q(r.row.skipped); }),
      role("showsDayPill", [](const R& r) { return r.row.dayPill.has_value(); }),
      role("dayPill", [](const R& r) { return q(r.row.dayPill); }),
      role("isReaction", [](const R& r) { return !isBubble(r); }),
      role("reactionWords", [](const R& r) { return q(r.row.reactionWords); }),
      role("isBubble", [](const R& r) { return isBubble(r); }),
      role("showsText", [](const R& r) { return is(r, BubbleKind::text); }),
      role("showsDeleted", [](const R& r) { return is(r, BubbleKind::deleted); }),
      role("showsPicture", [](const R& r) { return is(r, BubbleKind::picture); }),
      role("showsSticker", [](const R& r) { return showsSticker(r); }),
      role("showsAttachment", [](const R& r) { return showsAttachment(r); }),
      role("loadsPicture", [](const R& r) { return is(r, BubbleKind::picture) || is(r, BubbleKind::sticker); }),
      role("isSticker", [](const R& r) { return is(r, BubbleKind::sticker); }),
      role("fromMe", [](const R& r) { return r.row.spot.fromMe; }),
      role("time", [](const R& r) { return q(r.row.spot.time); }),
      role("showsSender", [](const R& r) { return r.row.spot.sender.has_value(); }),
      role("sender", [](const R& r) { return q(r.row.spot.sender); }),
      role("senderColor", [](const R& r) { return toQColor(design::AvatarTint::of(r.row.spot.sender.value_or("")).bright); }),
      role("above", [](const R& r) { return frame(r).above; }),
      role("below", [](const R& r) { return frame(r).below; }),
      role("insetLeft", [](const R& r) { return frame(r).insetLeft; }),
      role("insetRight", [](const R& r) { return frame(r).insetRight; }),
      role("insetTop", [](const R& r) { return frame(r).insetTop; }),
      role("insetBottom", [](const R& r) { return frame(r).insetBottom; }),
      role("radiusTopLeft", [](const R& r) { return frame(r).topLeft; }),
      role("radiusTopRight", [](const R& r) { return frame(r).topRight; }),
      role("radiusBottomRight", [](const R& r) { return frame(r).bottomRight; }),
      role("radiusBottomLeft", [](const R& r) { return frame(r).bottomLeft; }),
      role("fill", [](const R& r) { return toQColor(frame(r).fill); }),
      role("columnTrailing", [](const R& r) { return frame(r).trailingColumn; }),
      role("showsPill", [](const R& r) { return !r.row.spot.reactions.empty(); }),
      role("pill", [](const R& r) { return q(surfaces::bubblePill(r.row.spot.reactions)); }),
      role("pillLabel", [](const R& r) { return q(surfaces::bubblePillLabel(r.row.spot.reactions)); }),
      role("pillShiftX", [](const R& r) { return frame(r).pillShiftX; }),
      role("pillShiftY", [](const R& r) { return frame(r).pillShiftY; }),
      role("text", [](const R& r) { return q(r.row.message.text); }),
      role("mentions", [](const R& r) { return mentions(r); }),
      role("label", [](const R& r) { return label(r); }),
      role("isContext", [](const R& r) { return isBubble(r) && r.row.context; }),
      role("contextHint", [](const R& r) { return q(surfaces::contextHint(isBubble(r) && r.row.context)); }),
      role("deletedText", [](const R& r) { return q(surfaces::deletedWords(r.row.spot.fromMe)); }),
      role("attachmentSymbol", [](const R& r) { return q(surfaces::attachmentSymbol(attachment(r))); }),
      role("attachmentTitle", [](const R& r) { return q(surfaces::attachmentTitle(attachment(r))); }),
      role("showsAttachmentDetail",
           [](const R& r) { return surfaces::attachmentDetailLine(attachment(r), action(r), mediaStatus(r)).has_value(); }),
      role("attachmentDetail",
           [](const R& r) { return q(surfaces::attachmentDetailLine(attachment(r), action(r), mediaStatus(r))); }),
      role("hasAction", [](const R& r) { return action(r).has_value(); }),
      role("attachmentGlyph",
           [](const R& r) { return action(r) ? q(surfaces::attachmentGlyph(*action(r), mediaStatus(r))) : QString(); }),
      role("attachmentTooltip",
           [](const R& r) { return action(r) ? q(surfaces::attachmentTooltip(*action(r), mediaStatus(r))) : QString(); }),
      role("showsVoice", [](const R& r) { return is(r, BubbleKind::voice); }),
      role("voiceSymbol", [](const R& r) { return q(surfaces::voiceSymbol(r.voice)); }),
      role("voiceTooltip", [](const R& r) { return q(surfaces::voiceTooltip(r.voice)); }),
      role("voiceButtonLabel", [](const R& r) { return q(surfaces::voiceButtonLabel(r.voice)); }),
      role("voiceLoading", [](const R& r) { return r.voice.phase == surfaces::VoiceStatus::Phase::loading; }),
      role("voiceActive", [](const R& r) { return voiceActive(r); }),
      role("voiceProgress", [](const R& r) { return surfaces::voiceProgress(r.voice); }),
      role("voicePosition", [](const R& r) { return q(surfaces::voicePositionValue(surfaces::voiceProgress(r.voice))); }),
      role("voiceTimeLine", [](const R& r) { return q(surfaces::voiceTimeLine(r.voice, attachment(r).seconds)); }),
      role("voiceFailed", [](const R& r) { return r.voice.phase == surfaces::VoiceStatus::Phase::failed; }),
      role("voiceFailure", [](const R& r) { return q(r.voice.failure); }),
      role("showsCaption", [](const R& r) { return caption(r).has_value(); }),
      role("caption", [](const R& r) { return q(caption(r)); }),
      role("captionHasMentions", [](const R& r) { return hasCaptionMentions(r); }),
      role("captionPlain", [](const R& r) { return caption(r).has_value() && !hasCaptionMentions(r); }),
      role("pictureReady", [](const R& r) { return r.picture.kind == PictureState::ready && r.picture.picture != nullptr; }),
      role("picturePlaceholder",
           [](const R& r) {
             // A ready state without a picture counts as a placeholder, while pictureReady demands
             // both. A ready row therefore shows exactly one of the two.
             return r.picture.kind == PictureState::loading || r.picture.kind == PictureState::busy ||
                    (r.picture.kind == PictureState::ready && !r.picture.picture);
           }),
      role("showsPictureNotice", [](const R& r) { return notice(r).has_value(); }),
      role("pictureNotice", [](const R& r) { return q(notice(r)); }),
      role("picture", [](const R& r) { return QVariant::fromValue(PictureRef{r.picture.picture ? r.picture.picture->image : nullptr}); }),
      role("pictureWidth", [](const R& r) { return shownPicture(r).width; }),
      role("pictureHeight", [](const R& r) { return shownPicture(r).height; }),
      role("captionWidth", [](const R& r) { return surfaces::pictureCaptionWidth(r.picture.kind, pictureSize(r)); }),
      role("pictureOpens", [](const R& r) { return r.opens && r.picture.kind == PictureState::ready; }),
      role("pictureTooltip",
           [](const R& r) { return r.opens && r.picture.kind == PictureState::ready ? QStringLiteral("Open full size") : QString(); }),
      role("pictureHint",
           [](const R& r) { return r.opens && r.picture.kind == PictureState::ready ? QStringLiteral("Opens it full size") : QString(); }),
      role("placeholderLabel", [](const R& r) { return q(surfaces::picturePlaceholderLabel(r.row.message)); }),
      role("stickerReady", [](const R& r) { return showsSticker(r) && stickerFace(r) == surfaces::StickerFace::image; }),
      role("stickerPlaceholder",
           [](const R& r) { return showsSticker(r) && stickerFace(r) == surfaces::StickerFace::placeholder; }),
  };
}

// The parameter is moved into deps_, so model_ must take its reads and client from the member,
// which has to be initialised before it. The row id handed to rows_ is the key of each record.
ItemHistoryViewModel::ItemHistoryViewModel(HistoryDeps deps, std::string loopID, std::vector<api::LoopMessage> fallback,
                                           std::optional<surfaces::HistoryChat> chat, QObject* parent)
    : QObject(parent),
      deps_(std::move(deps)),
      model_(std::move(loopID), std::move(fallback), deps_.reads, deps_.client, std::move(chat)),
      rows_(historyRowRoles(), [](const HistoryRowRecord& r) { return r.row.id; }) {
  scope_.observe(model_.phase, [this](const surfaces::HistoryPhase&) {
    // Goes out before the rows are rebuilt, so a directly connected handler still finds the
    // previous rows.
    Q_EMIT phaseChanged();
    republish();
  });
  // Each service is optional and is observed only when present. Any change to the loader's states
  // rebuilds all rows, not just the one whose picture changed.
  if (deps_.pictures) scope_.observe(deps_.pictures->states(), [this](const state::ChatPictures::States&) { republish(); });
  if (deps_.media) scope_.observe(deps_.media->changed, [this] { republish(); });
  if (deps_.voice) scope_.observe(deps_.voice->changed, [this] { republish(); });
  // Fills the list once from what the model shows at this point, so the rows do not have to wait
  // for start.
  republish();
}

// The voice player is only pointed to and can live on after this object, so a note must be stopped
// here or it could keep playing with no history on screen.
ItemHistoryViewModel::~ItemHistoryViewModel() { stopVoice(); }

void ItemHistoryViewModel::stopVoice() {
  if (deps_.voice) deps_.voice->stop();
}

void ItemHistoryViewModel::start() {
  // The task belongs to scope_ and uses this. Nothing is returned to the caller: the outcome
  // reaches the rows through the phase observer.
  scope_.spawn(deps_.executor, [this]() -> Task<void> { co_await model_.load(); });
}

void ItemHistoryViewModel::tryAgain() {
  // The model is told about the retry before the new load is spawned, so that load begins from the
  // state retry leaves.
  model_.retry();
  start();
}

// Rebuilds the complete list on every call. One formatter is fetched per pass, so all rows share
// the same idea of now, both in their times and in nowMs.
void ItemHistoryViewModel::republish() {
  const design::WhenFormatter formatter = deps_.formatter();
  // The clock's time becomes whole milliseconds, rounded and not cut off: 1.2346 s after the epoch
  // is 1234.6 ms and gives 1235.
  const long long nowMs = std::llround(
      std::chrono::duration<double, std::milli>(formatter.now.time_since_epoch()).count());
  const surfaces::MentionFacer faces = [this](const std::optional<std::vector<api::LoopMention>>& mentions) {
    // Mentions are resolved with the people this history was given, which may differ from those of
    // another history.
    return surfaces::items::ItemText::mentionFaces(mentions, deps_.people);
  };
  // The two flags tell the rules which services exist, so the kind of bubble a message gets
  // depends on them as well as on the message.
  std::vector<surfaces::HistoryRow> rows =
      surfaces::HistoryRules::rows(model_.shownMessages(), model_.shownAsGroup(), formatter, faces,
                                   {.pictures = deps_.pictures != nullptr, .voice = deps_.voice != nullptr});
  std::vector<HistoryRowRecord> records;
  records.reserve(rows.size());
  for (surfaces::HistoryRow& row : rows) {
    // The fields are positional. The empty braces stand for the picture, media and voice states,
    // which keep their defaults when the matching service is absent.
    HistoryRowRecord record{std::move(row), {}, nowMs, static_cast<bool>(deps_.openPicture), deps_.media != nullptr, {}, {}};
    // The row has just been moved into the record, so this and the next two lookups must take the
    // id from there and not from the loop variable.
    if (deps_.pictures) record.picture = deps_.pictures->state(record.row.id);
    if (deps_.media) record.media = deps_.media->status(record.row.id);
    if (deps_.voice) record.voice = deps_.voice->status(record.row.id);
    records.push_back(std::move(record));
  }
  rows_.publish(std::move(records));
}

// Called when a bubble appears. At most one task per id is running at a time, and a bubble that
// shows again after its task has ended asks for the picture once more.
void ItemHistoryViewModel::pictureShown(const QString& id, bool sticker) {
  if (!deps_.pictures) return;
  const std::string key = id.toStdString();
  // A finished task stays in the map until it is replaced or hidden, so finding an entry is not
  // enough; it must also still be running.
  if (auto running = pictureTasks_.find(key); running != pictureTasks_.end() && !running->second.isDone()) return;
  pictureTasks_[key] = scope_.spawn(deps_.executor, showPicture(key, sticker));
}

void ItemHistoryViewModel::pictureHidden(const QString& id) {
  auto running = pictureTasks_.find(id.toStdString());
  if (running == pictureTasks_.end()) return;
  // Cancelling wakes a task that is waiting between two attempts. Erasing the entry as well lets
  // the next pictureShown start a new task straight away. An id without a task is ignored.
  running->second.cancel();
  pictureTasks_.erase(running);
}

// The id is taken by value because the coroutine suspends and continues after the caller's string
// is gone. pictureShown has already checked that the loader exists.
Task<void> ItemHistoryViewModel::showPicture(std::string id, bool sticker) {
  state::ChatPictures& pictures = *deps_.pictures;
  const std::string route(sticker ? state::ChatPictures::stickers : state::ChatPictures::photos);
  // The state is read only after this load has finished, since the loop below decides by the
  // outcome.
  co_await pictures.load(id, route);
  // A sticker asks once; a picture asks again every 60 s while the service is busy.
  while (!sticker && pictures.state(id).kind == PictureState::busy) {
    // The interval is given in seconds as a floating-point value, and turning that into whole
    // nanoseconds needs an explicit cast: 60 s becomes 60,000,000,000 ns.
    const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(surfaces::kPictureAskAgainSeconds));
    co_await deps_.clock.sleepContinuous(wait);  // a hidden bubble's cancellation ends the task here
    // The loop then checks the state again. A picture that is busy at first and ready on the
    // second attempt goes round once, and any state other than busy ends the task.
    co_await pictures.load(id, route);
  }
}

void ItemHistoryViewModel::openPicture(const QString& id) {
  // Asks the loader for the current state and not the published row, so a click on a picture that
  // is no longer ready does nothing. The pictureOpens role uses the same condition.
  if (deps_.openPicture && deps_.pictures && deps_.pictures->state(id.toStdString()).kind == PictureState::ready)
    deps_.openPicture(id.toStdString());
}

void ItemHistoryViewModel::setOnScreen(bool onScreen) {
  // Only leaving the screen matters. Coming back does not resume a note that was stopped.
  if (!onScreen) stopVoice();
}

// Searches the published rows one by one and returns null for an unknown id. The pointer leads
// into rows_, so it must not be kept across a publish, which replaces the records.
const HistoryRowRecord* ItemHistoryViewModel::find(const std::string& id) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_.record(i).row.id == id) return &rows_.record(i);
  return nullptr;
}

void ItemHistoryViewModel::openAttachment(const QString& id) {
  const HistoryRowRecord* record = find(id.toStdString());
  // Checks the action again at the moment of the click, with the helper the hasAction role uses.
  // Sticker rows have no action, so they can never open anything here.
  if (!deps_.media || !record || !action(*record)) return;
  deps_.media->open(record->row.message, attachment(*record));
}

void ItemHistoryViewModel::toggleVoice(const QString& id) {
  const HistoryRowRecord* record = find(id.toStdString());
  // The id comes from QML, so a row that has gone or is not a voice bubble is ignored.
  if (!deps_.voice || !record || !is(*record, BubbleKind::voice)) return;
  deps_.voice->toggle(record->row.id, record->row.message.timestamp);
}

void ItemHistoryViewModel::seekVoice(const QString& id, qreal x, qreal width, bool active) {
  if (!deps_.voice) return;
  // No fraction means the position is not to be followed, and the player is left alone. The row is
  // not looked up here; the player gets the id as it came.
  if (auto fraction = surfaces::voiceSeekFraction(x, width, active)) deps_.voice->seek(id.toStdString(), *fraction);
}

qreal ItemHistoryViewModel::knobOffset(qreal width, qreal progress) const { return surfaces::voiceKnobOffset(width, progress); }

// Returns the bubble's outline as SVG path data, starting at the origin. The four radii are
// separate because corners of one bubble can differ, and they run clockwise from the top left.
QString ItemHistoryViewModel::framePath(qreal width, qreal height, qreal topLeft, qreal topRight, qreal bottomRight,
                                        qreal bottomLeft) const {
  design::Path path;
  path.roundedRect(design::Rect{0, 0, width, height}, topLeft, topRight, bottomRight, bottomLeft);
  return q(path.svg());
}

qreal ItemHistoryViewModel::contextOpacity(bool isContext, bool hovering) const {
  return surfaces::contextOpacity(isContext, hovering);
}

// Asks the model on each call, as do the four getters after it. Without a header the texts are
// empty and headerIsGroup is false.
QString ItemHistoryViewModel::headerName() const {
  auto header = model_.header();
  return header ? q(header->name) : QString();
}
QString ItemHistoryViewModel::headerPhoto() const {
  auto header = model_.header();
  return header ? q(header->photo) : QString();
}
QString ItemHistoryViewModel::headerKind() const {
  auto header = model_.header();
  return header ? q(surfaces::HistoryRules::headerKind(*header)) : QString();
}
QString ItemHistoryViewModel::headerLabel() const {
  auto header = model_.header();
  return header ? q(surfaces::HistoryRules::headerLabel(*header)) : QString();
}
bool ItemHistoryViewModel::headerIsGroup() const {
  auto header = model_.header();
  return header && header->isGroup;
}

// Colours, sizes in numbers and fixed words for the delegates, looked up by key. Nothing here
// depends on this history's messages or state, so the map is the same on each call. A key that QML
// misspells reads as undefined instead of failing.
QVariantMap ItemHistoryViewModel::look() const {
  using namespace surfaces;
  // The map sorts itself by key, so the order below serves the reader only. Whole numbers are
  // stored as int and the others, such as 13.5, as double; QML treats both as numbers.
  return {
      {QStringLiteral("text"), toQColor(WhatsAppLook::text)},
      {QStringLiteral("time"), toQColor(WhatsAppLook::time)},
      {QStringLiteral("dayPill"), toQColor(WhatsAppLook::dayPill)},
      {QStringLiteral("reactionPill"), toQColor(WhatsAppLook::reactionPill)},
      {QStringLiteral("inset"), toQColor(WhatsAppLook::inset)},
      {QStringLiteral("placeholder"), toQColor(design::Rgba::white(0.06))},
      {QStringLiteral("chipFillMine"), toQColor(design::Rgba::white(0.16))},
      {QStringLiteral("chipFillTheirs"), toQColor(design::Rgba::white(0.12))},
      {QStringLiteral("skippedRule"), toQColor(WhatsAppLook::time.withOpacity(0.55))},
      {QStringLiteral("maxHeight"), HistoryRules::maxHeight},
      {QStringLiteral("side"), 16},
      {QStringLiteral("top"), 16},
      {QStringLiteral("rowSpacing"), 3},
      {QStringLiteral("fadeTop"), 16},
      {QStringLiteral("fadeBottom"), 24},
      {QStringLiteral("farGap"), 48},
      {QStringLiteral("columnSpacing"), 2},
      {QStringLiteral("senderSize"), 12},
      {QStringLiteral("textSize"), 13.5},
      {QStringLiteral("timeSize"), 10.5},
      {QStringLiteral("timeDrop"), 2},
      {QStringLiteral("pillSize"), 12},
      {QStringLiteral("pillPadX"), 6},
      {QStringLiteral("pillPadY"), 2},
      {QStringLiteral("dayPillSize"), 11},
      {QStringLiteral("dayPillPadX"), 10},
      {QStringLiteral("dayPillPadY"), 4},
      {QStringLiteral("dayPillGap"), 6},
      {QStringLiteral("lineSize"), 11},
      {QStringLiteral("linePadX"), 8},
      {QStringLiteral("linePadY"), 3},
      {QStringLiteral("lineGap"), 2},
      {QStringLiteral("skippedGap"), 8},
      {QStringLiteral("deletedSymbolSize"), 12},
      {QStringLiteral("deletedSpacing"), 6},
      {QStringLiteral("deletedTimeGap"), 4},
      {QStringLiteral("pictureSpacing"), 5},
      {QStringLiteral("pictureRadius"), 6},
      {QStringLiteral("noticeSymbolSize"), 12},
      {QStringLiteral("noticeSize"), 13},
      {QStringLiteral("noticeSpacing"), 6},
      {QStringLiteral("stickerSide"), 120},
      {QStringLiteral("stickerPlaceholderSide"), 96},
      {QStringLiteral("stickerRadius"), 10},
      {QStringLiteral("attachmentSpacing"), 10},
      {QStringLiteral("attachmentRowSpacing"), 9},
      {QStringLiteral("attachmentIconSize"), 15},
      {QStringLiteral("attachmentIconBox"), 32},
      {QStringLiteral("attachmentIconRadius"), 7},
      {QStringLiteral("attachmentTitleRoom"), 96},
      {QStringLiteral("headerNameRoom"), 180},
      {QStringLiteral("attachmentTitleSize"), 13.5},
      {QStringLiteral("attachmentDetailSize"), 11.5},
      {QStringLiteral("attachmentStackSpacing"), 6},
      {QStringLiteral("glyphSize"), 12},
      {QStringLiteral("glyphGap"), 2},
      {QStringLiteral("voiceRowSpacing"), 10},
      {QStringLiteral("voiceStackSpacing"), 5},
      {QStringLiteral("voiceTrackWidth"), 168},
      {QStringLiteral("voiceTrackHeight"), 12},
      {QStringLiteral("voiceTimeSpacing"), 8},
      {QStringLiteral("voiceTimeSize"), 11.5},
      {QStringLiteral("voiceButton"), 32},
      {QStringLiteral("voiceSymbolSize"), 14},
      {QStringLiteral("voiceLine"), 3},
      {QStringLiteral("voiceKnob"), 10},
      {QStringLiteral("voiceTrackBack"), toQColor(WhatsAppLook::time.withOpacity(0.35))},
      {QStringLiteral("voiceTrackPlayed"), toQColor(WhatsAppLook::text.withOpacity(0.9))},
      {QStringLiteral("voiceTrackLabel"), QStringLiteral("Voice note position")},
      {QStringLiteral("headerAvatar"), 20},
      {QStringLiteral("headerSpacing"), 8},
      {QStringLiteral("headerTop"), 12},
      {QStringLiteral("headerBottom"), 2},
      {QStringLiteral("statusPadding"), 16},
      {QStringLiteral("failureSpacing"), 8},
      {QStringLiteral("contextMilliseconds"), 160},
      {QStringLiteral("deletedSymbol"), QStringLiteral("nosign")},
      {QStringLiteral("pictureSymbol"), QStringLiteral("photo")},
      {QStringLiteral("roomSpace"), QStringLiteral("\u2003")},
      {QStringLiteral("thinking"), QStringLiteral("thinking")},
      {QStringLiteral("quiet"), QStringLiteral("quiet")},
      {QStringLiteral("primaryTone"), QStringLiteral("primary")},
      {QStringLiteral("semibold"), QStringLiteral("semibold")},
      {QStringLiteral("regular"), QStringLiteral("regular")},
      {QStringLiteral("medium"), QStringLiteral("medium")},
  };
}

}  // namespace vorn::ui
