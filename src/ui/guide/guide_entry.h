#pragma once
// Vorn.Guide's entry object: the tour's overlay over one panel's home, the board its marked
// views report to (wanting exactly what the current step wants), and the action that starts
// the tour from the settings.
//
//   GuideEntry guide(home.guide());
//   // QML, in the home:  GuideOverlay { anchors.fill: parent; overlay: root.guide.overlay }   // reports in its space
//   //   a marked view:   GuideMark.target: "askBar"; GuideMark.board: root.guide.board
//   //   settings:        onTakeTheTour: root.guide.takeTheTour()

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "state/guide/guide_anchor_board.h"
#include "state/guide/guide_model.h"
#include "ui/bridge/guide_mark.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/guide/guide_overlay_view_model.h"

namespace vorn::ui {

class GuideEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("GuideEntry is made by the composition root.")
  Q_PROPERTY(vorn::ui::GuideOverlayViewModel* overlay READ overlay CONSTANT)
  Q_PROPERTY(vorn::ui::GuideBoard* board READ board CONSTANT)
 public:
  explicit GuideEntry(state::GuideModel& guide, QObject* parent = nullptr);
  ~GuideEntry() override;

  GuideOverlayViewModel* overlay() { return overlay_.get(); }
  GuideBoard* board() { return board_.get(); }
  state::GuideAnchorBoard& anchors() { return anchors_; }

  Q_INVOKABLE void takeTheTour() { guide_.start(); }

 private:
  void want();

  state::GuideModel& guide_;
  state::GuideAnchorBoard anchors_;
  std::unique_ptr<GuideBoard> board_;
  std::unique_ptr<GuideOverlayViewModel> overlay_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
