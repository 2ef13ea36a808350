#pragma once
// The tour's marks: a view marks itself with the attached GuideMark, and while the tour wants
// its target (and `when` holds and the view is visible) its rectangle, in the board's space,
// is reported to the board; otherwise it is withdrawn.
//
//   // QML, with the board passed down as a required property:
//   Rectangle { GuideMark.target: "askBar"; GuideMark.when: !conversationOpen; GuideMark.board: root.guideBoard }
//
//   ui::GuideBoard board(anchors);        // composition root, over the core's GuideAnchorBoard
//   board.setSpace(homeRoot);             // the coordinate space; none: the scene

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QVector>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "runtime/signal.h"
#include "state/guide/guide_anchor_board.h"

namespace vorn::ui {

class GuideBoard : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the composition root")
  Q_PROPERTY(QQuickItem* space READ space WRITE setSpace NOTIFY spaceChanged)

 public:
  explicit GuideBoard(state::GuideAnchorBoard& board, QObject* parent = nullptr);

  state::GuideAnchorBoard& board() { return board_; }
  QQuickItem* space() const { return space_; }
  void setSpace(QQuickItem* space);

 Q_SIGNALS:
  void wantedChanged();
  void spaceChanged();

 private:
  state::GuideAnchorBoard& board_;
  QPointer<QQuickItem> space_;
  Connection wanted_;
};

class GuideMark : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("GuideMark is an attached property")
  QML_ATTACHED(GuideMark)
  Q_PROPERTY(QString target READ target WRITE setTarget NOTIFY targetChanged)
  Q_PROPERTY(bool when READ when WRITE setWhen NOTIFY whenChanged)
  Q_PROPERTY(vorn::ui::GuideBoard* board READ board WRITE setBoard NOTIFY boardChanged)

 public:
  explicit GuideMark(QObject* attachee);
  ~GuideMark() override;

  static GuideMark* qmlAttachedProperties(QObject* object) { return new GuideMark(object); }

  QString target() const { return target_; }
  void setTarget(const QString& target);
  bool when() const { return when_; }
  void setWhen(bool when);
  GuideBoard* board() const { return board_; }
  void setBoard(GuideBoard* board);

 Q_SIGNALS:
  void targetChanged();
  void whenChanged();
  void boardChanged();

 private:
  void follow();     // (re)connects to the item's ancestors
  void update();     // reports or withdraws
  void withdraw();

  QPointer<QQuickItem> item_;
  QString target_;
  bool when_ = true;
  QPointer<GuideBoard> board_;
  std::optional<state::GuideTarget> reported_;
  state::GuideAnchorBoard::Reporter reporter_ = 0;
  QPointer<GuideBoard> reporterBoard_;
  QVector<QMetaObject::Connection> ancestors_;
  QMetaObject::Connection boardWanted_;
  QMetaObject::Connection boardSpace_;
};

}  // namespace vorn::ui
