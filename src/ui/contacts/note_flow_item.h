#pragma once
// NoteFlow: sets its children like words in a paragraph, by the Qt-free arrange of the note
// chips. A child's ideal size is its implicit size; given a width it reports its implicit height.
// A child's first place is set at once; later moves are property writes a Behavior can animate.
// A child whose `leaving` property is true keeps its place and takes none: the others close up
// while it plays its leave.
//
//   NoteFlow { width: parent.width; spacing: 6; lineSpacing: 6; NoteChip {...} ... }

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <unordered_set>
#include <vector>

namespace vorn::ui {

class NoteFlowItem : public QQuickItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(NoteFlow)
  Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY layoutChanged)
  Q_PROPERTY(double lineSpacing READ lineSpacing WRITE setLineSpacing NOTIFY layoutChanged)

 public:
  explicit NoteFlowItem(QQuickItem* parent = nullptr);

  double spacing() const { return spacing_; }
  void setSpacing(double v);
  double lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(double v);

 Q_SIGNALS:
  void layoutChanged();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void geometryChange(const QRectF& now, const QRectF& before) override;
  void updatePolish() override;

 private:
  Q_SLOT void relayout() { polish(); }

  double spacing_ = 6;
  double lineSpacing_ = 6;
  bool placing_ = false;
  std::unordered_set<QQuickItem*> placed_;
};

}  // namespace vorn::ui
