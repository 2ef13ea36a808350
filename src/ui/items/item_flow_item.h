#pragma once
// A wrapping row: places its visible children at their own sizes, line after line, with the
// item walk; its implicit size is the walk's.
//
//   ItemFlow { width: parent.width; spacing: 6; lineSpacing: 6; Repeater { ... } }

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace vorn::ui {

class ItemFlowItem : public QQuickItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(ItemFlow)
  Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY changed)
  Q_PROPERTY(qreal lineSpacing READ lineSpacing WRITE setLineSpacing NOTIFY changed)

 public:
  explicit ItemFlowItem(QQuickItem* parent = nullptr);

  qreal spacing() const { return spacing_; }
  void setSpacing(qreal spacing);
  qreal lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(qreal spacing);

 Q_SIGNALS:
  void changed();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void geometryChange(const QRectF& next, const QRectF& last) override;
  void updatePolish() override;

 private:
  qreal spacing_ = 0;
  qreal lineSpacing_ = 0;
};

}  // namespace vorn::ui
