#pragma once
// The tour's overlay for QML: the phase, the scene of a size (hole, tip, words) from the frames
// the marked views report, the dialogs' words, and the clicks and buttons as the tour's decisions.
//
//   GuideOverlayViewModel overlay(home.guide(), anchors);
//   // QML: readonly property var scene: root.overlay.scene(root.width, root.height, root.overlay.revision)

#include <QObject>

#include <array>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QQuickItem>

#include "state/guide/guide_anchor_board.h"
#include "state/guide/guide_model.h"
#include "surfaces/guide/guide_scene.h"
#include "ui/bridge/guide_mark.h"
#include "ui/bridge/view_model_scope.h"

namespace vorn::ui {

class GuideOverlayViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by GuideEntry")
  Q_PROPERTY(bool shown READ shown NOTIFY phaseChanged)
  Q_PROPERTY(bool offering READ offering NOTIFY phaseChanged)
  Q_PROPERTY(bool closing READ closing NOTIFY phaseChanged)
  Q_PROPERTY(bool stepping READ stepping NOTIFY phaseChanged)
  // Raised whenever the phase, the steps or the reported frames change.
  Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
  // Which of the two tip slots holds the current step's tip; -1 while no step shows. Each new
  // step takes the other slot, so the old tip can fade out where it was while the new one grows.
  Q_PROPERTY(int tipSlot READ tipSlot NOTIFY revisionChanged)

  Q_PROPERTY(QString openingTitle READ openingTitle CONSTANT)
  Q_PROPERTY(QString openingMessage READ openingMessage CONSTANT)
  Q_PROPERTY(QString notNowTitle READ notNowTitle CONSTANT)
  Q_PROPERTY(QString startTourTitle READ startTourTitle CONSTANT)
  Q_PROPERTY(QString closingTitle READ closingTitle CONSTANT)
  Q_PROPERTY(QVariantList closingRows READ closingRows CONSTANT)
  Q_PROPERTY(QString startUsingTitle READ startUsingTitle CONSTANT)
  Q_PROPERTY(QString backTitle READ backTitle CONSTANT)
  Q_PROPERTY(QString endTourTitle READ endTourTitle CONSTANT)
  Q_PROPERTY(QString closeSymbol READ closeSymbol CONSTANT)
  Q_PROPERTY(QString doneSymbol READ doneSymbol CONSTANT)

 public:
  GuideOverlayViewModel(state::GuideModel& guide, state::GuideAnchorBoard& anchors, GuideBoard* board = nullptr,
                        QObject* parent = nullptr);

  bool shown() const { return !scope_.read(guide_.phase).isOff(); }
  bool offering() const { return scope_.read(guide_.phase).kind == state::GuideModel::Phase::Kind::offer; }
  bool closing() const { return scope_.read(guide_.phase).kind == state::GuideModel::Phase::Kind::closing; }
  bool stepping() const { return guide_.index().has_value(); }
  int revision() const { return revision_; }
  int tipSlot() const { return slot_; }

  QString openingTitle() const;
  QString openingMessage() const;
  QString notNowTitle() const;
  QString startTourTitle() const;
  QString closingTitle() const;
  QVariantList closingRows() const;
  QString startUsingTitle() const;
  QString backTitle() const;
  QString endTourTitle() const;
  QString closeSymbol() const;
  QString doneSymbol() const;

  // The scene for the overlay's size: hasTip, tipX/Y/Width/Height, edge, arrow, originX/Y,
  // inset{Left,Top,Right,Bottom} (the arrow's room), holeX/Y/Width/Height/Radius, identity,
  // symbol, title, message, counter, showsBack, forwardTitle. `revision` only makes the
  // binding re-read.
  Q_INVOKABLE QVariantMap scene(double width, double height, int revision = 0) const;
  surfaces::GuideScene sceneOf(double width, double height) const;
  // The scene a tip slot draws: the live scene for the current slot, else the last one that
  // slot drew (its step's frames are no longer reported).
  Q_INVOKABLE QVariantMap tipScene(int slot, double width, double height, int revision = 0);

  // The overlay's item becomes the space the marked views report in.
  Q_INVOKABLE void useSpace(QQuickItem* item);
  // A click on the shade: declines the offer, finishes at the close, nothing during a step.
  Q_INVOKABLE void shadeClicked();
  Q_INVOKABLE void start() { guide_.start(); }
  Q_INVOKABLE void decline() { guide_.decline(); }
  Q_INVOKABLE void finish() { guide_.finish(); }
  Q_INVOKABLE void back() { guide_.backward(); }
  Q_INVOKABLE void next() { guide_.forward(); }
  Q_INVOKABLE void endTour() { guide_.end(); }

 Q_SIGNALS:
  void phaseChanged();
  void revisionChanged();

 private:
  void bump();
  void follow();

  state::GuideModel& guide_;
  state::GuideAnchorBoard& anchors_;
  QPointer<GuideBoard> board_;
  int revision_ = 0;
  int slot_ = -1;
  int lastSlot_ = 1;
  std::array<QString, 2> slotStep_;
  std::array<QVariantMap, 2> frozen_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
