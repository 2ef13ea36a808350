/*
 * Shows hover tips: a tip's timer decides when it shows, and the host's list holds its row until
 * the fade-out is over. Hovering feeds the timer, the timer's change comes back through onShows,
 * and that finds the host in the item's environment and adds, fades or removes the row there.
 * While there are rows, the host measures their owners again as the window animates. Rows are
 * found by the tip's pointer, so a tip leaves the list in its destructor, while that pointer still
 * matches.
 */
#include "ui/design/tooltips.h"

#include "ui/design/design_context.h"

namespace vorn::ui {

TooltipRequests::TooltipRequests(QObject* parent) : QObject(parent) {
  connect(&list_, &QAbstractItemModel::rowsInserted, this, &TooltipRequests::countChanged);
  connect(&list_, &QAbstractItemModel::rowsRemoved, this, &TooltipRequests::countChanged);
}

void TooltipRequests::setHost(QQuickItem* host) {
  if (host == host_) return;
  if (host_) disconnect(host_, nullptr, this, nullptr);
  host_ = host;
  if (host_) connect(host_, &QQuickItem::windowChanged, this, &TooltipRequests::follow);
  // The host may already sit in a window, in which case windowChanged would not fire for it.
  follow();
  Q_EMIT hostChanged();
}

// Keeps one frame connection, to the window the host is in now; the old one is cut first so that a
// window left behind no longer triggers relayout.
void TooltipRequests::follow() {
  QQuickWindow* window = host_ ? host_->window() : nullptr;
  if (window == window_) return;
  QObject::disconnect(frames_);
  window_ = window;
  if (window_) frames_ = connect(window_, &QQuickWindow::afterAnimating, this, &TooltipRequests::relayout);
}

// Runs on each animated frame, so it does nothing while the list is empty.
void TooltipRequests::relayout() {
  if (list_.rowCount() > 0 && host_) list_.retarget(host_);
}

void TooltipRequests::show(TooltipTip* tip) { list_.show(tip, tip->targetIn(host_)); }

void TooltipRequests::leaveAll() {
  // Walks a copy from tips(): a leave may take a row out of the list at once, which would upset a
  // loop over the rows themselves.
  for (TooltipTip* tip : list_.tips()) tip->pointerTaken();
}

QEasingCurve TooltipRequests::fadeEasing() const {
  // The curve takes seconds: 160 ms goes in as 0.16.
  return toEasing(design::Animations::ease(design::Curve::easeOut, fadeInMs() / 1000.0));
}

std::vector<TooltipTip*> TooltipRequestList::tips() const {
  std::vector<TooltipTip*> out;
  for (const auto& e : entries_)
    if (e.tip) out.push_back(e.tip.data());
  return out;
}

void TooltipRequestList::retarget(QQuickItem* host) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    TooltipTip* tip = entries_[i].tip.data();
    if (!tip) continue;
    const QRectF now = tip->targetIn(host);
    // A null rectangle means the item is gone or has no size; the row then keeps its last target,
    // so a fading tip stays where it was.
    if (now.isNull() || now == entries_[i].target) continue;
    entries_[i].target = now;
    const int row = static_cast<int>(i);
    Q_EMIT dataChanged(index(row), index(row), {targetXRole, targetYRole, targetWidthRole, targetHeightRole});
  }
}

int TooltipRequestList::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant TooltipRequestList::data(const QModelIndex& index, int role) const {
  // The index comes from outside, so a row past the end gives an empty value instead of reading
  // beyond the vector.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Entry& e = entries_[static_cast<std::size_t>(index.row())];
  // The tip can be gone while its row remains; the text then reads empty, and the target and shown
  // state still come from the row.
  TooltipTip* tip = e.tip.data();
  switch (role) {
    case textRole: return tip ? tip->text() : QString();
    case targetXRole: return e.target.x();
    case targetYRole: return e.target.y();
    case targetWidthRole: return e.target.width();
    case targetHeightRole: return e.target.height();
    case edgeTopRole: return tip ? tip->edgeTop() : false;
    case shownRole: return e.shown;
    default: return {};
  }
}

QHash<int, QByteArray> TooltipRequestList::roleNames() const {
  return {{textRole, "text"},           {targetXRole, "targetX"}, {targetYRole, "targetY"},
          {targetWidthRole, "targetWidth"}, {targetHeightRole, "targetHeight"}, {edgeTopRole, "edgeTop"},
          {shownRole, "shown"}};
}

int TooltipRequestList::indexOf(TooltipTip* tip) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].tip == tip) return static_cast<int>(i);
  }
  return -1;
}

// A tip has at most one row. One that shows again during its fade-out takes its old row back, with
// shown set to true, and keeps its place in the drawing order.
void TooltipRequestList::show(TooltipTip* tip, QRectF target) {
  int i = indexOf(tip);
  if (i >= 0) {
    entries_[static_cast<std::size_t>(i)] = {tip, target, true};
    Q_EMIT dataChanged(index(i), index(i));
    return;
  }
  // Later requests are drawn above earlier ones.
  int row = rowCount();
  // The model's begin and end calls must enclose the change to the vector, or attached views lose
  // track of the rows.
  beginInsertRows({}, row, row);
  entries_.push_back({tip, target, true});
  endInsertRows();
}

void TooltipRequestList::retell(TooltipTip* tip) {
  int i = indexOf(tip);
  if (i < 0) return;
  Q_EMIT dataChanged(index(i), index(i), {textRole, edgeTopRole});
}

// Only marks the row as not shown, so that the view can animate it; the row itself goes later,
// through remove.
void TooltipRequestList::fade(TooltipTip* tip) {
  int i = indexOf(tip);
  if (i < 0) return;
  entries_[static_cast<std::size_t>(i)].shown = false;
  Q_EMIT dataChanged(index(i), index(i), {shownRole});
}

void TooltipRequestList::remove(TooltipTip* tip) {
  int i = indexOf(tip);
  if (i < 0) return;
  beginRemoveRows({}, i, i);
  entries_.erase(entries_.begin() + i);
  endRemoveRows();
}

QPointF TooltipRequests::place(double x, double y, double w, double h, bool edgeTop, double lw, double lh) const {
  // Without a host the label is placed in a 0 by 0 area.
  design::Size hostSize{host_ ? host_->width() : 0, host_ ? host_->height() : 0};
  auto p = design::tooltipPlacement(hostSize, {lw, lh}, {x, y, w, h},
                                    edgeTop ? design::VerticalEdge::top : design::VerticalEdge::bottom);
  return {p.x, p.y};
}

TooltipTip::TooltipTip(QObject* parent) : QObject(parent) {
  timer_ = std::make_unique<design::TooltipTimer>(DesignContext::current().clock());
  showsConnection_ = timer_->shows().observe([this](const bool& s) { onShows(s); });
}

TooltipTip::~TooltipTip() {
  // The connection goes first, so that the timer cannot call onShows on a half-destroyed tip.
  showsConnection_ = {};
  if (shownIn_) shownIn_->remove(this);
}

void TooltipTip::setItem(QQuickItem* item) {
  if (item == item_) return;
  if (item_) {
    disconnect(item_, nullptr, this, nullptr);
    // The environment belongs to the old item and has its own connection, which the line above
    // does not cut.
    disconnect(DesignEnvironmentAttached::of(item_), nullptr, this, nullptr);
  }
  item_ = item;
  if (item_) {
    connect(item_, &QQuickItem::visibleChanged, this, [this] {
      if (item_ && !item_->isVisible()) timer_->disappear();
    });
    // A destroyed item sends no leave, so the timer is told here that its view went away.
    connect(item_, &QObject::destroyed, this, [this] { timer_->disappear(); });
    // A layer over the owner takes the pointer from it, as a leave: a view no longer live fades
    // its tip out.
    if (auto* env = DesignEnvironmentAttached::of(item_)) {
      connect(env, &DesignEnvironmentAttached::changed, this, [this, env] {
        if (!env->live()) pointerTaken();
      });
    }
  }
  Q_EMIT itemChanged();
}

void TooltipTip::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  // A text that becomes blank counts as the view going away.
  if (!active()) timer_->disappear();
  // A shown tip says the new words.
  if (shownIn_) shownIn_->retell(this);
  Q_EMIT textChanged();
}

void TooltipTip::setEdgeTop(bool edgeTop) {
  if (edgeTop == edgeTop_) return;
  edgeTop_ = edgeTop;
  if (shownIn_) shownIn_->retell(this);
  // The edgeTop property shares textChanged as its notify signal.
  Q_EMIT textChanged();
}

bool TooltipTip::active() const {
  std::string t = text_.toStdString();
  return design::tooltipIsShown(std::string_view(t));
}

void TooltipTip::setHovering(bool hovering) {
  if (hovering == hovering_) return;
  hovering_ = hovering;
  // A blank text has no tip to show, so the timer hears nothing, though the hover state is still
  // recorded.
  if (active()) {
    if (hovering) timer_->enter();
    else timer_->leave();
  }
  Q_EMIT hoveringChanged();
}

TooltipRequests* TooltipTip::requests() const {
  auto* env = DesignEnvironmentAttached::of(item_);
  return env ? env->tooltipHost() : nullptr;
}

void TooltipTip::pointerTaken() { timer_->leave(); }

QRectF TooltipTip::targetIn(QQuickItem* host) const {
  if (!item_ || !host) return {};
  return item_->mapRectToItem(host, QRectF(0, 0, item_->width(), item_->height()));
}

void TooltipTip::onShows(bool shows) {
  Q_EMIT showsChanged();
  if (shows) {
    // The host is looked up at each showing and kept, so that the fade and the removal reach the
    // list that got the row, even if the environment names another host by then.
    shownIn_ = requests();
    if (shownIn_) shownIn_->show(this);
    return;
  }
  if (!shownIn_) return;
  if (timer_->lastChange().animates()) {
    // Fades out, then leaves the host's list.
    shownIn_->fade(this);
    // Tip and host can each be destroyed before the scheduled call runs, so it holds guarded
    // pointers and checks both. It also checks shows() again: a tip that came back during the fade
    // keeps its row.
    QPointer<TooltipRequests> in = shownIn_;
    QPointer<TooltipTip> self = this;
    DesignContext::current().clock().schedule(fromSeconds(timer_->lastChange().duration), [in, self] {
      TooltipRequests* requests = in.data();
      TooltipTip* tip = self.data();
      if (requests && tip && !tip->shows()) requests->remove(tip);
    });
  } else {
    // A change without animation has no fade to wait for, so the row goes at once.
    shownIn_->remove(this);
  }
}

}  // namespace vorn::ui
