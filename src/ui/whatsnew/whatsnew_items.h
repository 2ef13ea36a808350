#pragma once
// The release-notes cover: the release's backdrop drawn at the window's scale (never below 1),
// stretched over the item; the flat ground colour when there is no picture.
//
//   WhatsNewCover { width: 520; height: 84; dialog: root.dialog }

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include "ui/whatsnew/whatsnew_dialog_view_model.h"

namespace vorn::ui {

class WhatsNewCover : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(vorn::ui::WhatsNewDialogViewModel* dialog READ dialog WRITE setDialog NOTIFY dialogChanged)
  // The card's corner radius: the cover rounds its top corners.
  Q_PROPERTY(double radius MEMBER radius_ NOTIFY dialogChanged)
 public:
  explicit WhatsNewCover(QQuickItem* parent = nullptr);
  WhatsNewDialogViewModel* dialog() const { return dialog_; }
  void setDialog(WhatsNewDialogViewModel* dialog);
  void paint(QPainter* painter) override;
  // The scale the picture is drawn at.
  double scale() const;
 Q_SIGNALS:
  void dialogChanged();

 private:
  QPointer<WhatsNewDialogViewModel> dialog_;
  double radius_ = 0;
  QMetaObject::Connection changed_;
};

}  // namespace vorn::ui
