/*
 * Gives QML what it needs to show an avatar: a handle that carries the loader, an object that
 * derives the look, and an item that paints a round image. Views write plain inputs to AvatarLook;
 * the notify signals of those properties drive refresh and startLoad through connections made in
 * its constructor, and lookChanged then tells bindings to read the derived values again. The
 * loader is reached through the environment attached to the item, so no load starts until an item
 * is set.
 */
#pragma once
// The photo loader avatars read from their environment, and the avatar's own look and keyed
// load (a load runs when the avatar appears and whenever its key changes; a stale result is
// dropped).

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickPaintedItem>

#include "design/avatar.h"
#include "design/avatar_photos.h"
#include "runtime/task.h"
#include "ui/design/design_environment.h"

namespace vorn::ui {

QImage toQImage(const client::ThumbnailRef& thumbnail);

// Holds a loader for QML (`DesignEnvironment.photoLoader`); owned by whoever installs it.
class AvatarPhotoLoaderHandle : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(AvatarPhotoLoader)
  QML_UNCREATABLE("made by the composition root")
 public:
  explicit AvatarPhotoLoaderHandle(design::AvatarPhotoLoader loader, QObject* parent = nullptr)
      : QObject(parent), loader_(std::move(loader)) {}
  // The reference points into this handle, so it must not be kept past the handle's life.
  const design::AvatarPhotoLoader& loader() const { return loader_; }

 private:
  design::AvatarPhotoLoader loader_;
};

class AvatarLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY lookChanged)
  Q_PROPERTY(QString name MEMBER name_ NOTIFY inputChanged)
  Q_PROPERTY(QString photo MEMBER photo_ NOTIFY photoChanged)
  Q_PROPERTY(double size MEMBER size_ NOTIFY inputChanged)
  Q_PROPERTY(bool isImportant MEMBER isImportant_ NOTIFY inputChanged)
  Q_PROPERTY(bool stopsReading MEMBER stopsReading_ NOTIFY inputChanged)
  Q_PROPERTY(bool namesOnHover MEMBER namesOnHover_ NOTIFY inputChanged)
  Q_PROPERTY(bool showsPhoto READ showsPhoto NOTIFY lookChanged)
  Q_PROPERTY(QImage image READ image NOTIFY lookChanged)
  Q_PROPERTY(QColor background READ background NOTIFY lookChanged)
  Q_PROPERTY(QColor foreground READ foreground NOTIFY lookChanged)
  Q_PROPERTY(QString faceText READ faceText NOTIFY lookChanged)
  Q_PROPERTY(QFont faceFont READ faceFont NOTIFY lookChanged)
  Q_PROPERTY(bool showsStar READ showsStar NOTIFY lookChanged)
  Q_PROPERTY(double starBox READ starBox NOTIFY lookChanged)
  Q_PROPERTY(double starOffsetX READ starOffsetX NOTIFY lookChanged)
  Q_PROPERTY(double starOffsetY READ starOffsetY NOTIFY lookChanged)
  Q_PROPERTY(QFont starFont READ starFont NOTIFY lookChanged)
  Q_PROPERTY(QString tooltip READ tooltip NOTIFY lookChanged)
  Q_PROPERTY(QString accessibilityValue READ accessibilityValue NOTIFY lookChanged)
 public:
  explicit AvatarLook(QObject* parent = nullptr);
  ~AvatarLook() override;

  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);
  bool showsPhoto() const { return face_.kind == design::AvatarFaceKind::photo; }
  QImage image() const { return image_; }
  QColor background() const;
  QColor foreground() const;
  QString faceText() const;
  QFont faceFont() const;
  bool showsStar() const { return star_.has_value(); }
  double starBox() const { return star_ ? star_->box : 0; }
  double starOffsetX() const { return star_ ? star_->offsetX : 0; }
  double starOffsetY() const { return star_ ? star_->offsetY : 0; }
  QFont starFont() const;
  QString tooltip() const { return tooltip_; }
  QString accessibilityValue() const;

 Q_SIGNALS:
  // The inputs are MEMBER properties without a setter of their own, so recomputing the look hangs
  // on this signal.
  void inputChanged();
  // Separate from inputChanged because a new key needs a load as well as a new look.
  void photoChanged();
  void lookChanged();

 private:
  void refresh();
  void startLoad();
  const design::AvatarPhotoLoader* loader() const;

  // Turns null by itself if the item is destroyed first, and startLoad() then starts nothing.
  QPointer<QQuickItem> item_;
  QPointer<DesignEnvironmentAttached> env_;
  QString name_;
  QString photo_;
  double size_ = 28;
  bool isImportant_ = false;
  bool stopsReading_ = false;
  bool namesOnHover_ = false;
  design::AvatarFace face_;
  std::optional<design::StarBadge> star_;
  QString tooltip_;
  QImage image_;
  // The last finished load, kept with its key when photo_ changes: once a has loaded, going to b
  // and back before b finishes shows a's image again without asking the cache.
  QImage loaded_;
  QString loadedKey_;
  bool hasLoaded_ = false;
  // Holds at most one load, and stays set after it finishes until startLoad() resets it.
  std::optional<TaskHandle<void>> loading_;
  // Shared with the load's coroutine, whose own copy keeps the flag readable after this object is
  // gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Draws an image filling a circle (cropped to cover, high-quality scaling).
class PhotoCircle : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
 public:
  explicit PhotoCircle(QQuickItem* parent = nullptr) : QQuickPaintedItem(parent) { setAntialiasing(true); }
  QImage image() const { return image_; }
  // Does not compare with the old image: each call schedules a repaint and notifies.
  void setImage(const QImage& image);
  void paint(QPainter* painter) override;
 Q_SIGNALS:
  void imageChanged();

 private:
  QImage image_;
};

}  // namespace vorn::ui
