#pragma once
// The panel's keys and Escape handed to the panel's home model.
//
//   deps.makeHome = [](state::NativeVorn& m) { return surfaces::makeHomePanel(m); };   // one per panel

#include <memory>

#include "surfaces/home/home_model.h"
#include "surfaces/shell/panel_controller.h"

namespace vorn::surfaces {

class HomePanel final : public PanelHome {
 public:
  HomePanel(state::NativeVorn& model, surfaces::HomeParts parts);

  bool tourRunning() const override { return !home_.guide().phase->isOff(); }
  void tourForward() override { home_.guide().forward(); }
  void tourBackward() override { home_.guide().backward(); }
  void tourEscape() override { home_.guide().escape(); }
  bool whatsNewShowing() const override { return home_.whatsNew().isShowing(); }
  CloseOutcome closeTop(bool escape) override;
  bool chooseMessageMode() override { return home_.chooseMode(state::HomeAsk::Mode::message); }

  surfaces::HomeModel& home() { return home_; }
  const surfaces::HomeModel& home() const { return home_; }

 private:
  surfaces::HomeModel home_;
};

// A HomePanel over the root model's filled slots.
std::unique_ptr<PanelHome> makeHomePanel(state::NativeVorn& model);
// The same with the parts given.
std::unique_ptr<PanelHome> makeHomePanel(state::NativeVorn& model, surfaces::HomeParts parts);

}  // namespace vorn::surfaces
