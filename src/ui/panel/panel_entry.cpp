#include "ui/panel/panel_entry.h"

#include <QGuiApplication>
#include <QMetaObject>

#include <cmath>

#include "design/color.h"
#include "design/motion.h"
#include "platform/window_system.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

namespace {
// The panel's translucent dark backdrop.
}  // namespace

PanelEntry::PanelEntry(QObject* parent)
    : QObject(parent), fadesContent_(!platform::windowOpacityWorks(QGuiApplication::platformName().toStdString())) {}

void PanelEntry::setFadesContent(bool on) {
  if (on == fadesContent_) return;
  fadesContent_ = on;
  Q_EMIT fadesContentChanged();
  Q_EMIT fadeChanged();
  Q_EMIT contentOpacityChanged();
}

void PanelEntry::setContentOpacity(double opacity) {
  if (opacity == contentOpacity_) return;
  contentOpacity_ = opacity;
  Q_EMIT contentOpacityChanged();
}

QColor PanelEntry::backdropColor() const { return ui::toQColor(design::VornColor::panelBackdrop); }

QColor PanelEntry::shownBackdropColor() const {
  QColor color = backdropColor();
  if (fadesContent_) color.setAlphaF(static_cast<float>(color.alphaF() * contentOpacity_));
  return color;
}
QString PanelEntry::title() const { return QStringLiteral("Vorn"); }

QEasingCurve PanelEntry::fadeEasing() const {
  return toEasing(design::Animations::ease(design::Curve::easeInOut, fadeMilliseconds_ / 1000.0));
}

void PanelEntry::fade(double target, double seconds, std::function<void()> done) {
  done_ = std::move(done);
  ++fadeGeneration_;
  // The animation stops and takes its new end first, so that it starts towards it.
  fading_ = false;
  fadeTarget_ = target;
  fadeMilliseconds_ = static_cast<int>(std::lround(seconds * 1000));
  Q_EMIT fadeChanged();
  fading_ = true;
  Q_EMIT fadeChanged();
}

void PanelEntry::fadeFinished() {
  if (!fading_) return;
  // The animation reports its end while it is still writing its own running state: stop it on
  // the next turn, unless another fade has begun meanwhile.
  const auto generation = fadeGeneration_;
  QMetaObject::invokeMethod(
      this,
      [this, generation] {
        if (!fading_ || generation != fadeGeneration_) return;
        fading_ = false;
        Q_EMIT fadeChanged();
        if (auto done = std::exchange(done_, nullptr)) done();
      },
      Qt::QueuedConnection);
}

void PanelEntry::setHome(QObject* home) {
  if (home == home_) return;
  home_ = home;
  Q_EMIT homeChanged();
}

}  // namespace vorn::ui
