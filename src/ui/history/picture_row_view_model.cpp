/*
 * Shows a list of picture attachments as tile rows, each row pairing an attachment with the state
 * the shared picture store currently holds for it. A tile coming on screen starts a load in that
 * store, and one going off screen cancels it. The load's own result is not read here: a change in
 * the observed states rebuilds the rows, which is how a finished picture reaches its tile. The
 * attachment's event id ties rows, loads and opening together.
 */
#include "ui/history/picture_row_view_model.h"

#include <chrono>

#include "surfaces/history/bubble_rules.h"
#include "ui/design/design_context.h"
#include "ui/history/chat_image_item.h"

namespace vorn::ui {

namespace {

using state::PictureState;

QString pictureText(const std::string& text) { return QString::fromStdString(text); }

// Sized from the picture's display measures once it is there, and until then from the attachment's
// kind alone, so a tile may change size when its picture arrives.
design::Size box(const PictureTileRecord& r) {
  if (r.state.kind == PictureState::ready && r.state.picture)
    return surfaces::pictureTileFitted({r.state.picture->displayWidth, r.state.picture->displayHeight});
  return surfaces::pictureTileWaitingBox(std::string(r.attachment.pictureKind.rawValue()));
}
// The state kind alone is not enough: a ready state with a null picture counts as not ready, which
// keeps it in step with the test in box().
bool ready(const PictureTileRecord& r) { return r.state.kind == PictureState::ready && r.state.picture != nullptr; }
std::optional<std::string> note(const PictureTileRecord& r) { return surfaces::pictureTileNote(r.state.kind); }

// The getter is captured by value because the role outlives this call.
template <class F>
ListRole<PictureTileRecord> tileRole(const char* name, F f) {
  return {QByteArray(name), [f](const PictureTileRecord& r) { return QVariant(f(r)); }};
}

std::vector<ListRole<PictureTileRecord>> tileRoles() {
  using R = PictureTileRecord;
  // "waiting" is what remains when a tile is neither ready nor has a note, so a new state without
  // a note shows as waiting.
  return {
      tileRole("id", [](const R& r) { return pictureText(r.attachment.eventId); }),
      tileRole("ready", [](const R& r) { return ready(r); }),
      tileRole("waiting", [](const R& r) { return !ready(r) && !note(r); }),
      tileRole("showsNote", [](const R& r) { return note(r).has_value(); }),
      tileRole("note", [](const R& r) { return pictureText(note(r).value_or("")); }),
      tileRole("picture", [](const R& r) { return QVariant::fromValue(PictureRef{r.state.picture ? r.state.picture->image : nullptr}); }),
      tileRole("boxWidth", [](const R& r) { return box(r).width; }),
      tileRole("boxHeight", [](const R& r) { return box(r).height; }),
      tileRole("symbol", [](const R& r) { return pictureText(surfaces::pictureTileSymbol(std::string(r.attachment.pictureKind.rawValue()))); }),
      tileRole("spoken",
               [](const R& r) { return pictureText(surfaces::pictureTileSpoken(std::string(r.attachment.pictureKind.rawValue()), r.attachment.sender)); }),
      tileRole("from", [](const R& r) { return QStringLiteral("from ") + pictureText(r.attachment.sender); }),
      tileRole("at",
               [](const R& r) {
             // The value is read as milliseconds since the epoch and handed over in UTC, so
             // turning it into local time is left to the reader of the role.
             return QDateTime::fromMSecsSinceEpoch(r.attachment.at, Qt::UTC);
           }),
  };
}

}  // namespace

PictureRowViewModel::PictureRowViewModel(Executor& executor, state::ChatPictures& pictures,
                                         std::vector<api::ChatAttachment> attachments,
                                         std::function<void(const std::string&)> onOpen, QObject* parent)
    : QObject(parent),
      executor_(executor),
      pictures_(pictures),
      attachments_(std::move(attachments)),
      onOpen_(std::move(onOpen)),
      tiles_(tileRoles(), [](const PictureTileRecord& r) { return r.attachment.eventId; }) {
  // The delivered states are ignored because republish() asks the store for each attachment's
  // state itself. The direct call below fills the rows without waiting for a first change.
  scope_.observe(pictures_.states(), [this](const state::ChatPictures::States&) { republish(); });
  republish();
}

// Depends on the number of attachments, not on how many have loaded.
int PictureRowViewModel::columns() const { return surfaces::pictureRowColumns(attachments_.size()); }

void PictureRowViewModel::republish() {
  std::vector<PictureTileRecord> records;
  records.reserve(attachments_.size());
  for (const api::ChatAttachment& attachment : attachments_)
    records.push_back({attachment, pictures_.state(attachment.eventId), !single()});
  tiles_.publish(std::move(records));
}

// Repeated calls while a load runs start nothing new. Once it is done, showing the tile again
// replaces the finished handle with a fresh load.
void PictureRowViewModel::tileShown(const QString& id) {
  const std::string key = id.toStdString();
  if (auto running = loads_.find(key); running != loads_.end() && !running->second.isDone()) return;
  loads_[key] = scope_.spawn(executor_, pictures_.load(key, std::string(state::ChatPictures::photos)));
}

// Erasing the handle as well as cancelling lets the next tileShown() start at once, even if the
// cancelled task has not wound down. An id with no load is ignored.
void PictureRowViewModel::tileHidden(const QString& id) {
  auto running = loads_.find(id.toStdString());
  if (running == loads_.end()) return;
  running->second.cancel();
  loads_.erase(running);
}

// Asks the store for the state at the moment of the press, not the published row. Without a
// handler it does nothing, since calling an empty std::function throws.
void PictureRowViewModel::open(const QString& id) {
  const std::string key = id.toStdString();
  if (onOpen_ && pictures_.state(key).kind == PictureState::ready) onOpen_(key);
}

QVariantMap PictureRowViewModel::look() const {
  return {
      {QStringLiteral("radius"), 12},
      {QStringLiteral("rowSpacing"), 14},
      {QStringLiteral("columnSpacing"), 10},
      {QStringLiteral("captionSpacing"), 6},
      {QStringLiteral("tileRatio"), 1.4},
      {QStringLiteral("tileIcon"), 18},
      {QStringLiteral("boxIcon"), 20},
      {QStringLiteral("tilePadding"), 10},
      {QStringLiteral("boxPadding"), 14},
      {QStringLiteral("waitingFill"), toQColor(design::VornColor::paneFill.withOpacity(design::VornColor::paneFill.a * 0.55))},
      {QStringLiteral("noteFill"), toQColor(design::VornColor::paneFill)},
      {QStringLiteral("separator"), QStringLiteral(" \u00B7 ")},
      {QStringLiteral("moment"), QStringLiteral("moment")},
      {QStringLiteral("regular"), QStringLiteral("regular")},
      {QStringLiteral("tooltip"), QStringLiteral("Open full size")},
      {QStringLiteral("hint"), QStringLiteral("Opens it full size")},
      {QStringLiteral("waitingLabel"), QStringLiteral("Loading the picture")},
      {QStringLiteral("captionLines"), 2},
  };
}

}  // namespace vorn::ui
