/*
 * Keeps a board's record of an item's rectangle current: size and visibility changes, ancestor
 * moves, property changes and board signals lead to update(), which decides afresh whether to
 * report or withdraw. The board that issued the reporter id is remembered apart from the current
 * one, so a withdrawal goes to the board that got the report.
 */
#include "ui/bridge/guide_mark.h"

namespace vorn::ui {

GuideBoard::GuideBoard(state::GuideAnchorBoard& board, QObject* parent) : QObject(parent), board_(board) {
  wanted_ = board_.wanted.observe([this](const std::set<state::GuideTarget>&) { Q_EMIT wantedChanged(); });
}

void GuideBoard::setSpace(QQuickItem* space) {
  if (space_ == space) return;
  space_ = space;
  Q_EMIT spaceChanged();
}

GuideMark::GuideMark(QObject* attachee) : QObject(attachee), item_(qobject_cast<QQuickItem*>(attachee)) {
  if (!item_) return;
  for (auto signal : {&QQuickItem::widthChanged, &QQuickItem::heightChanged, &QQuickItem::visibleChanged}) {
    connect(item_, signal, this, &GuideMark::update);
  }
  follow();
}

GuideMark::~GuideMark() { withdraw(); }

void GuideMark::setTarget(const QString& target) {
  if (target_ == target) return;
  target_ = target;
  Q_EMIT targetChanged();
  update();
}

void GuideMark::setWhen(bool when) {
  if (when_ == when) return;
  when_ = when;
  Q_EMIT whenChanged();
  update();
}

void GuideMark::setBoard(GuideBoard* board) {
  if (board_ == board) return;
  withdraw();
  // Dropped so that the former board's signals no longer trigger updates here.
  disconnect(boardWanted_);
  disconnect(boardSpace_);
  board_ = board;
  if (board_) {
    boardWanted_ = connect(board_, &GuideBoard::wantedChanged, this, &GuideMark::update);
    boardSpace_ = connect(board_, &GuideBoard::spaceChanged, this, &GuideMark::update);
  }
  Q_EMIT boardChanged();
  update();
}

void GuideMark::follow() {
  // The old connections go first: otherwise a former ancestor would keep triggering updates, and
  // one still in the chain would trigger them twice.
  for (const auto& c : ancestors_) disconnect(c);
  ancestors_.clear();
  // The item and every ancestor: a move of any of them (a scroll moves a content item) moves
  // the frame; a new parent changes the chain.
  for (QQuickItem* i = item_; i; i = i->parentItem()) {
    ancestors_.push_back(connect(i, &QQuickItem::xChanged, this, &GuideMark::update));
    ancestors_.push_back(connect(i, &QQuickItem::yChanged, this, &GuideMark::update));
    ancestors_.push_back(connect(i, &QQuickItem::parentChanged, this, [this] {
      follow();
      update();
    }));
  }
}

void GuideMark::withdraw() {
  // Null once that board is destroyed; then just the local record is cleared.
  GuideBoard* owner = reporterBoard_.data();
  if (reported_ && owner != nullptr) owner->board().withdraw(*reported_, reporter_);
  reported_.reset();
}

void GuideMark::update() {
  GuideBoard* board = board_.data();
  QQuickItem* item = item_.data();
  const auto target = state::guideTargetFrom(target_.toStdString());
  if (board == nullptr || item == nullptr || !target || !when_ || !item->isVisible() || !board->board().wants(*target)) {
    withdraw();
    return;
  }
  // reported_ holds a single target, so the old report is withdrawn before a new target or board
  // overwrites it.
  if (reported_ && (*reported_ != *target || reporterBoard_.data() != board)) withdraw();
  // A reporter id belongs to the board that issued it: one is taken for the first report or after
  // a board switch, and reused while the item moves.
  if (reporterBoard_.data() != board || reporter_ == 0) {
    reporter_ = board->board().newReporter();
    reporterBoard_ = board;
  }
  const QRectF own(0, 0, item->width(), item->height());
  QQuickItem* space = board->space();
  const QRectF r = space != nullptr ? item->mapRectToItem(space, own) : item->mapRectToScene(own);
  reported_ = *target;
  board->board().report(*target, reporter_, design::Rect{r.x(), r.y(), r.width(), r.height()});
}

}  // namespace vorn::ui
