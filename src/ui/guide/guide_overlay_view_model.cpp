/*
 * Turns the tour model's phase, its steps and the reported anchor frames into values QML can bind
 * to. The constructor's observers first pick the tip slot through follow, then raise the revision;
 * QML hands that number back to scene and tipScene, which makes those bindings run again. The two
 * slots alternate from step to step, and tipScene keeps the last map drawn in each, so an outgoing
 * tip still has something to draw. Buttons and shade clicks go straight to the tour model, and
 * their effect returns through the same observers.
 */
#include "ui/guide/guide_overlay_view_model.h"

#include "surfaces/guide/guide_texts.h"
#include "ui/guide/guide_look.h"
#include "ui/guide/guide_tip_fit.h"

namespace vorn::ui {

namespace {

namespace Texts = surfaces::GuideTexts;
using state::GuideEdge;

// Passes the length explicitly, so the view needs no terminating zero. The result is a copy.
QString q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString edgeName(GuideEdge edge) {
  switch (edge) {
    case GuideEdge::top: return QStringLiteral("top");
    case GuideEdge::leading: return QStringLiteral("leading");
    case GuideEdge::trailing: return QStringLiteral("trailing");
    // Leaves the switch for the shared return below, which also gives a value outside the
    // enumerators a name.
    case GuideEdge::bottom: break;
  }
  return QStringLiteral("bottom");
}

}  // namespace

GuideOverlayViewModel::GuideOverlayViewModel(state::GuideModel& guide, state::GuideAnchorBoard& anchors,
                                             GuideBoard* board, QObject* parent)
    : QObject(parent), guide_(guide), anchors_(anchors), board_(board) {
  scope_.observe(guide_.phase, [this](const auto&) {
    // The slot is chosen before the signal goes out, so a handler of phaseChanged that reads
    // tipSlot already gets the new one.
    follow();
    Q_EMIT phaseChanged();
    bump();
  });
  scope_.observe(guide_.steps, [this](const auto&) { follow(); });
  scope_.followWith([this] { bump(); });
}

void GuideOverlayViewModel::follow() {
  const state::GuideStep* step = guide_.currentStep();
  if (!step) {
    // lastSlot_ keeps its value here, so the first step after a pause still takes the slot that
    // was not used last.
    slot_ = -1;
    return;
  }
  const QString id = q(state::GuideStep::name(step->id));
  // The same step keeps its slot. Without this check, any change to the steps list would move the
  // current tip to the other slot.
  if (slot_ >= 0 && slotStep_[static_cast<std::size_t>(slot_)] == id) return;
  // lastSlot_ starts at 1, so the first step gets slot 0, the second 1 - 0 = 1 and the third 0
  // again.
  slot_ = 1 - lastSlot_;
  lastSlot_ = slot_;
  slotStep_[static_cast<std::size_t>(slot_)] = id;
}

// Only the current slot is recomputed, and each call stores the result. Once slot_ moves on or
// becomes -1, that stored map is what the old slot keeps returning.
QVariantMap GuideOverlayViewModel::tipScene(int slot, double width, double height, int) {
  // An index outside the two slots, such as tipSlot's -1, gets the live scene and leaves the
  // stored maps alone.
  if (slot < 0 || slot > 1) return scene(width, height);
  auto& frozen = frozen_[static_cast<std::size_t>(slot)];
  if (slot == slot_) {
    frozen = scene(width, height);
  } else if (frozen.isEmpty()) {
    // A slot that has not drawn yet still needs every key the bindings read, so it gets a scene of
    // zero size with the tip switched off.
    frozen = scene(0, 0);
    frozen[QStringLiteral("hasTip")] = false;
  }
  return frozen;
}

void GuideOverlayViewModel::bump() {
  ++revision_;
  Q_EMIT revisionChanged();
}

QString GuideOverlayViewModel::openingTitle() const { return q(Texts::openingTitle); }
QString GuideOverlayViewModel::openingMessage() const { return q(Texts::openingMessage); }
QString GuideOverlayViewModel::notNowTitle() const { return q(Texts::notNow); }
QString GuideOverlayViewModel::startTourTitle() const { return q(Texts::startTour); }
QString GuideOverlayViewModel::closingTitle() const { return q(Texts::closingTitle); }
QString GuideOverlayViewModel::startUsingTitle() const { return q(Texts::startUsing); }
QString GuideOverlayViewModel::backTitle() const { return q(Texts::back); }
QString GuideOverlayViewModel::endTourTitle() const { return q(Texts::endTour); }
QString GuideOverlayViewModel::closeSymbol() const { return q(Texts::closeSymbol); }
QString GuideOverlayViewModel::doneSymbol() const { return q(Texts::doneSymbol); }

QVariantList GuideOverlayViewModel::closingRows() const {
  QVariantList rows;
  for (const auto& row : Texts::closingRows) {
    rows.push_back(QVariantMap{{QStringLiteral("symbol"), q(row.symbol)},
                               {QStringLiteral("title"), q(row.title)},
                               {QStringLiteral("detail"), q(row.detail)},
                               {QStringLiteral("label"), q(row.title) + QStringLiteral(", ") + q(row.detail)}});
  }
  return rows;
}

surfaces::GuideScene GuideOverlayViewModel::sceneOf(double width, double height) const {
  return surfaces::GuideScene::make(scope_.read(guide_.steps), guide_.index(), scope_.read(anchors_.frames),
                                    {width, height},
                                    [](const surfaces::GuideTipText& t) { return guideTipMeasure().size(t); });
}

QVariantMap GuideOverlayViewModel::scene(double width, double height, int) const {
  const surfaces::GuideScene s = sceneOf(width, height);
  QVariantMap out;
  const auto& v = s.set.values;
  // The values are positional: x, y, width, height, then radius.
  out[QStringLiteral("holeX")] = v[0];
  out[QStringLiteral("holeY")] = v[1];
  out[QStringLiteral("holeWidth")] = v[2];
  out[QStringLiteral("holeHeight")] = v[3];
  out[QStringLiteral("holeRadius")] = v[4];
  out[QStringLiteral("hasTip")] = s.tip.has_value();
  const state::GuideStep* step = guide_.currentStep();
  const auto index = guide_.index();
  const int count = static_cast<int>(scope_.read(guide_.steps).size());
  // With 5 steps, index 4 is the last. Without an index this is false.
  const bool isLast = index && *index == count - 1;
  out[QStringLiteral("identity")] = step ? q(state::GuideStep::name(step->id)) : QString();
  out[QStringLiteral("symbol")] = step ? QString::fromStdString(step->symbol) : QString();
  out[QStringLiteral("title")] = QString::fromStdString(s.title);
  out[QStringLiteral("message")] = QString::fromStdString(s.message);
  out[QStringLiteral("counter")] = index ? QString::fromStdString(Texts::counter(*index, count)) : QString();
  out[QStringLiteral("showsBack")] = index && *index >= 1;
  out[QStringLiteral("forwardTitle")] = q(Texts::forward(isLast));
  // Without a tip, a default placement fills the keys below, so hasTip has to be read before they
  // mean anything.
  const surfaces::GuideTipPlacement tip = s.tip.value_or(surfaces::GuideTipPlacement{});
  out[QStringLiteral("tipX")] = tip.frame.x;
  out[QStringLiteral("tipY")] = tip.frame.y;
  out[QStringLiteral("tipWidth")] = tip.frame.width;
  out[QStringLiteral("tipHeight")] = tip.frame.height;
  out[QStringLiteral("edge")] = edgeName(tip.edge);
  out[QStringLiteral("arrow")] = tip.arrow;
  const design::Point origin = surfaces::guideTipOrigin(tip);
  out[QStringLiteral("originX")] = origin.x;
  out[QStringLiteral("originY")] = origin.y;
  // The content keeps the arrow's room free on the side facing the target.
  const double room = surfaces::GuideLayout::arrowDepth;
  // The inset lies opposite the edge: a tip on the bottom edge has its target above, so insetTop
  // takes the arrow's depth and the other three stay 0.
  out[QStringLiteral("insetTop")] = tip.edge == GuideEdge::bottom ? room : 0.0;
  out[QStringLiteral("insetBottom")] = tip.edge == GuideEdge::top ? room : 0.0;
  out[QStringLiteral("insetLeft")] = tip.edge == GuideEdge::trailing ? room : 0.0;
  out[QStringLiteral("insetRight")] = tip.edge == GuideEdge::leading ? room : 0.0;
  return out;
}

void GuideOverlayViewModel::useSpace(QQuickItem* item) {
  // The pointer is null when no board was given or once the board has been destroyed; the call
  // then does nothing.
  if (GuideBoard* board = board_.data()) board->setSpace(item);
}

void GuideOverlayViewModel::shadeClicked() {
  if (offering()) {
    guide_.decline();
  } else if (closing()) {
    guide_.finish();
  }
}

}  // namespace vorn::ui
