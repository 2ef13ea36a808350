#pragma once
// Hover tips: `TooltipTip` per decorated item (its 550 ms delay on the environment's clock),
// `TooltipRequests` the host's list of the tips that show, drawn by TooltipHost.qml over a
// window's root. Without a host in the environment, tips change state but draw nothing.

#include <QAbstractListModel>
#include <QEasingCurve>
#include <QQuickWindow>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>
#include <vector>

#include "design/tooltip.h"
#include "runtime/signal.h"
#include "ui/design/design_environment.h"

namespace vorn::ui {

class TooltipTip;

// The rows of the shown tips, in tree order (later ones drawn above).
class TooltipRequestList : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { textRole = Qt::UserRole + 1, targetXRole, targetYRole, targetWidthRole, targetHeightRole, edgeTopRole, shownRole };
  explicit TooltipRequestList(QObject* parent = nullptr) : QAbstractListModel(parent) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  void show(TooltipTip* tip, QRectF target);
  // The tip's text or edge changed: its row reads them again.
  void retell(TooltipTip* tip);
  void fade(TooltipTip* tip);
  void remove(TooltipTip* tip);

 private:
  struct Entry {
    QPointer<TooltipTip> tip;
    QRectF target;
    bool shown = true;
  };
  int indexOf(TooltipTip* tip) const;
  std::vector<Entry> entries_;

 public:
  // Moves each row to where its tip's item now stands in `host`.
  void retarget(QQuickItem* host);
  std::vector<TooltipTip*> tips() const;
};

class TooltipRequests : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* host READ host WRITE setHost NOTIFY hostChanged)
  Q_PROPERTY(QObject* model READ model CONSTANT)
  Q_PROPERTY(int count READ count NOTIFY countChanged)
 public:
  explicit TooltipRequests(QObject* parent = nullptr);

  QQuickItem* host() const { return host_; }
  void setHost(QQuickItem* host);
  QObject* model() { return &list_; }
  int count() const { return list_.rowCount(); }

  void show(TooltipTip* tip);
  void retell(TooltipTip* tip) { list_.retell(tip); }
  void fade(TooltipTip* tip) { list_.fade(tip); }
  void remove(TooltipTip* tip) { list_.remove(tip); }
  // A layer opened over the content takes the pointer from every owner: each tip fades out as
  // on a leave.
  Q_INVOKABLE void leaveAll();
  // The tips' fades: in over 0.16 s and out over 0.1 s, on the kit's ease-out curve.
  Q_PROPERTY(int fadeInMs READ fadeInMs CONSTANT)
  Q_PROPERTY(int fadeOutMs READ fadeOutMs CONSTANT)
  Q_PROPERTY(QEasingCurve fadeEasing READ fadeEasing CONSTANT)
  int fadeInMs() const { return 160; }
  int fadeOutMs() const { return 100; }
  QEasingCurve fadeEasing() const;

  // The label's place for its size in the host.
  Q_INVOKABLE QPointF place(double targetX, double targetY, double targetWidth, double targetHeight, bool edgeTop,
                            double labelWidth, double labelHeight) const;

 Q_SIGNALS:
  void hostChanged();
  void countChanged();

 private:
  // The targets are resolved again on every frame the window draws while a tip shows, so a tip
  // follows its owner when the layout moves it.
  void follow();
  void relayout();

  QPointer<QQuickItem> host_;
  QPointer<QQuickWindow> window_;
  QMetaObject::Connection frames_;
  TooltipRequestList list_;
};

class TooltipTip : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  Q_PROPERTY(bool edgeTop READ edgeTop WRITE setEdgeTop NOTIFY textChanged)
  Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY hoveringChanged)
  Q_PROPERTY(bool active READ active NOTIFY textChanged)
  Q_PROPERTY(bool shows READ shows NOTIFY showsChanged)
 public:
  explicit TooltipTip(QObject* parent = nullptr);
  ~TooltipTip() override;

  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);
  QString text() const { return text_; }
  void setText(const QString& text);
  bool hovering() const { return hovering_; }
  void setHovering(bool hovering);
  bool active() const;
  bool shows() const { return timer_ && timer_->isShown(); }
  bool edgeTop() const { return edgeTop_; }
  void setEdgeTop(bool edgeTop);
  // The item's bounds in the host's coordinates.
  QRectF targetIn(QQuickItem* host) const;
  // The pointer was taken from the item (a layer over it): fades out as on a leave.
  void pointerTaken();

 Q_SIGNALS:
  void itemChanged();
  void textChanged();
  void hoveringChanged();
  void showsChanged();

 private:
  void onShows(bool shows);
  TooltipRequests* requests() const;

  QPointer<QQuickItem> item_;
  QString text_;
  bool edgeTop_ = false;
  bool hovering_ = false;
  std::unique_ptr<design::TooltipTimer> timer_;
  Connection showsConnection_;
  QPointer<TooltipRequests> shownIn_;
};

}  // namespace vorn::ui
