/*
 * Shows one chat picture in the best resolution held so far and asks to be closed once that
 * picture stops being ready. The constructor opens two paths: the loader's states run follow(),
 * and a task puts the full-resolution copy into full_. Both end in pictureChanged, on which the
 * bound properties read shown() again.
 */
#include "ui/history/picture_viewer_view_model.h"

#include "ui/history/chat_image_item.h"

namespace vorn::ui {

PictureViewerViewModel::PictureViewerViewModel(Executor& executor, state::ChatPictures& pictures, std::string id,
                                               std::function<void()> onClose, QObject* parent)
    : QObject(parent), pictures_(pictures), id_(std::move(id)), onClose_(std::move(onClose)) {
  scope_.observe(pictures_.states(), [this](const state::ChatPictures::States&) { follow(); });
  scope_.spawn(executor, [this]() -> Task<void> {
    state::ChatPictures::Picture full = co_await pictures_.full(id_);
    // Nothing decoded leaves the display copy.
    if (!full) co_return;
    full_ = std::move(full);
    Q_EMIT pictureChanged();
  });
  // A picture that is not ready at this point calls onClose_ before the constructor returns, so
  // the callback must not count on a finished object.
  follow();
}

void PictureViewerViewModel::follow() {
  Q_EMIT pictureChanged();
  if (!ready()) close();
}

bool PictureViewerViewModel::ready() const {
  return pictures_.state(id_).kind == state::PictureState::ready && pictures_.state(id_).picture != nullptr;
}

// Readiness is asked before full_: a decoded copy is no longer handed out once the loader's state
// has left ready.
state::ChatPictures::Picture PictureViewerViewModel::shown() const {
  if (!ready()) return nullptr;
  return full_ ? full_ : pictures_.state(id_).picture;
}

QVariant PictureViewerViewModel::picture() const {
  auto picture = shown();
  return QVariant::fromValue(PictureRef{picture ? picture->image : nullptr});
}

// The picture's own point size: never shown larger.
qreal PictureViewerViewModel::pictureWidth() const {
  auto picture = shown();
  return picture ? picture->displayWidth : 0;
}
qreal PictureViewerViewModel::pictureHeight() const {
  auto picture = shown();
  return picture ? picture->displayHeight : 0;
}

void PictureViewerViewModel::close() {
  if (closed_) return;
  // Set before the callback, so a second close() from inside onClose_ or from a later state change
  // does nothing.
  closed_ = true;
  if (onClose_) onClose_();
}

QVariantMap PictureViewerViewModel::look() const {
  return {
      {QStringLiteral("padding"), 20},
      {QStringLiteral("radius"), 32},
      {QStringLiteral("closeInset"), 8},
      {QStringLiteral("closeDiameter"), 30},
      {QStringLiteral("closeTitle"), QStringLiteral("Close")},
      {QStringLiteral("closeSymbol"), QStringLiteral("xmark")},
      {QStringLiteral("closeVariant"), QStringLiteral("icon")},
      {QStringLiteral("label"), QStringLiteral("Picture, full size")},
  };
}

}  // namespace vorn::ui
