#pragma once
// Application-modal alerts, shown without a nested event loop: the answer arrives as a
// callback with the chosen button's index.

#include <QObject>

#include "surfaces/shell/shell_surfaces.h"

namespace vorn::ui {

class MessageAlerts final : public QObject, public surfaces::AlertPresenter {
  Q_OBJECT
 public:
  using QObject::QObject;
  void show(const surfaces::Alert& alert, std::function<void(int)> answered) override;
  // The alerts on screen (Vorn's own windows: they do not count as an outside click).
  int open() const { return open_; }

 private:
  int open_ = 0;
};

}  // namespace vorn::ui
