#pragma once
// The surfaces the shell drives, as the shell sees them: the overlay panel, the onboarding
// window and application-modal alerts.

#include <functional>
#include <string>
#include <vector>

namespace vorn::state {
class NativeVorn;
}

namespace vorn::surfaces {

// The overlay panel, held by the coordinator.
class DeskSurface {
 public:
  virtual ~DeskSurface() = default;
  virtual void present() = 0;
  virtual void hide() = 0;
  virtual bool isOpen() const = 0;
  virtual state::NativeVorn& model() = 0;
};

// The first-run window.
class OnboardingSurface {
 public:
  virtual ~OnboardingSurface() = default;
  virtual void show() = 0;
  virtual void bringForwardIfOpen() = 0;
  virtual bool windowVisible() const = 0;  // visible or minimised
  virtual void closeWindow() = 0;
  // The global key while the window is visible; true when the model took it.
  virtual bool shortcutPressed() = 0;

  std::function<void()> onSetUp;
  std::function<void(bool)> onFinished;  // whether the user asked for the panel
  std::function<void()> onClosed;        // every close of the window
};

struct Alert {
  enum class Style { informational, warning };
  Style style = Style::informational;
  std::string message;
  std::string informative;
  std::vector<std::string> buttons;
};

// Shows an application-modal alert without a nested event loop; answered with the index of
// the chosen button (-1 when it was closed otherwise).
class AlertPresenter {
 public:
  virtual ~AlertPresenter() = default;
  virtual void show(const Alert& alert, std::function<void(int)> answered) = 0;
};

}  // namespace vorn::surfaces
