#pragma once
// ChatImage draws a decoded chat picture: filling its box (cropped, top-aligned) or fitted
// inside it (centred), clipped to a rounded rectangle.
//
//   ChatImage { picture: model.picture; fill: true; radius: 6; width: 160; height: 110 }
//
// `picture` holds a PictureRef, which a view model's role or property hands out.

#include <QImage>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "client/photo_loader.h"

namespace vorn::ui {

// A decoded picture as a QML value; equal when it is the same picture.
struct PictureRef {
  Q_GADGET
 public:
  client::ThumbnailRef image;
  bool operator==(const PictureRef& other) const { return image == other.image; }
  bool operator!=(const PictureRef& other) const { return !(*this == other); }
};

class ChatImageItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(ChatImage)
  Q_PROPERTY(QVariant picture READ picture WRITE setPicture NOTIFY pictureChanged)
  Q_PROPERTY(bool fill READ fill WRITE setFill NOTIFY lookChanged)
  Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY lookChanged)

 public:
  explicit ChatImageItem(QQuickItem* parent = nullptr);

  QVariant picture() const { return picture_; }
  void setPicture(const QVariant& picture);
  bool fill() const { return fill_; }
  void setFill(bool fill);
  qreal radius() const { return radius_; }
  void setRadius(qreal radius);

  void paint(QPainter* painter) override;

  // The picture's bitmap (shares the decoded bytes); null without one.
  static QImage imageOf(const client::ThumbnailRef& image);

 Q_SIGNALS:
  void pictureChanged();
  void lookChanged();

 private:
  QVariant picture_;
  client::ThumbnailRef held_;
  QImage image_;
  bool fill_ = true;
  qreal radius_ = 0;
};

}  // namespace vorn::ui

Q_DECLARE_METATYPE(vorn::ui::PictureRef)
