/*
 * Keeps a display-ready look of one loop and serves it to QML. refresh() rebuilds the whole look
 * from the loop, the store, the face and the present time, then emits changed(), and the getters
 * read only that result. It runs once on construction and again on each store notice, so passing
 * time alone changes nothing.
 */
#include "ui/items/compact_item_row_model.h"

#include "api/epoch_milliseconds.h"

namespace vorn::ui {

namespace items = surfaces::items;

CompactItemRowModel::CompactItemRowModel(api::CommitmentRow loop, CompactRowSources sources,
                                         std::optional<state::LoopFace> face, QObject* parent)
    : QObject(parent), loop_(std::move(loop)), sources_(std::move(sources)), face_(std::move(face)) {
  // Reads sources_, because the parameter has already been moved from.
  if (sources_.items) scope_.observe(sources_.items->all, [this](const auto&) { refresh(); });
  refresh();
}

void CompactItemRowModel::refresh() {
  // A fixed time wins over the clock; with neither, the default Instant is used.
  items::Instant now = sources_.fixedNow ? *sources_.fixedNow
                                         : (sources_.clock ? sources_.clock->wallNow() : items::Instant());
  design::Calendar calendar("UTC");
  if (sources_.formatter) calendar = sources_.formatter(now).calendar;
  look_ = items::CompactItemRow::of(loop_, sources_.items, face_, now, calendar);
  Q_EMIT changed();
}

QDateTime CompactItemRowModel::when() const {
  return QDateTime::fromMSecsSinceEpoch(epochMilliseconds(look_.moment.date), Qt::UTC);
}

QString CompactItemRowModel::whenStyle() const {
  return QString::fromUtf8(design::whenStyleName(look_.moment.style).data());
}

QString CompactItemRowModel::whenMeaning() const {
  if (!look_.moment.meaning) return {};
  auto raw = design::rawValue(*look_.moment.meaning);
  return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

QString CompactItemRowModel::icon() const { return look_.closed ? QStringLiteral("checkmark") : QString(); }
QString CompactItemRowModel::iconMeaning() const { return look_.closed ? QStringLiteral("done") : QString(); }
// An invalid QVariant reaches QML as undefined, which differs from an empty name.
QVariant CompactItemRowModel::avatarName() const {
  return look_.closed ? QVariant() : QVariant(QString::fromStdString(look_.avatarName));
}
QString CompactItemRowModel::avatarPhoto() const {
  return look_.closed ? QString() : QString::fromStdString(look_.avatarPhoto.value_or(""));
}

void CompactItemRowModel::open() {
  // The book is written before onOpen runs, so whatever that opens can already find the entry.
  if (sources_.book) items::CompactItemRow::open(loop_, *sources_.book);
  if (sources_.onOpen) sources_.onOpen(loop_);
}

}  // namespace vorn::ui
