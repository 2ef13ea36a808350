#pragma once
// The code of a QR payload, drawn with hard module edges from the process-wide cache.
//
//   QRCodeCanvas { anchors.fill: parent; payload: linking.code }

#include <QColor>
#include <QQuickPaintedItem>

#include <memory>

#include "design/qr_code.h"

namespace vorn::ui {

class QrCodeItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(QRCodeCanvas)
  Q_PROPERTY(QString payload READ payload WRITE setPayload NOTIFY payloadChanged)
  Q_PROPERTY(bool hasCode READ hasCode NOTIFY payloadChanged)
  // Drawn blurred by this many points (a Gaussian of half that deviation), painted once per value.
  Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY blurChanged)
  // Drawn inside a rounded rectangle of this corner radius, in points (0: square).
  Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
  // The card under the code, filling that rectangle (clear: none), drawn also where there is no
  // code; the code `inset` points inside it. Blurred, the card's edge is blurred with the code.
  Q_PROPERTY(QColor card MEMBER card_ NOTIFY cardChanged)
  Q_PROPERTY(double inset MEMBER inset_ NOTIFY cardChanged)

 public:
  explicit QrCodeItem(QQuickItem* parent = nullptr);
  QString payload() const { return payload_; }
  void setPayload(const QString& payload);
  bool hasCode() const { return image_ != nullptr; }
  double blur() const { return blur_; }
  void setBlur(double blur);
  double radius() const { return radius_; }
  void setRadius(double radius);
  void paint(QPainter* painter) override;

 Q_SIGNALS:
  void payloadChanged();
  void blurChanged();
  void radiusChanged();
  void cardChanged();

 private:
  QString payload_;
  double blur_ = 0;
  double radius_ = 0;
  QColor card_ = Qt::transparent;
  double inset_ = 0;
  std::shared_ptr<const design::QrImage> image_;
};

}  // namespace vorn::ui
