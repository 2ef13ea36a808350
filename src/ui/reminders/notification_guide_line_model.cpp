/*
 * Converts the design colours and font of the guide line into Qt types, and has the constructor's
 * scope callback emit changed(), the one signal that tells QML and the guide's window to read the
 * state again.
 */
#include "ui/reminders/notification_guide_line_model.h"

#include "design/color.h"
#include "design/type_scale.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

NotificationGuideLineModel::NotificationGuideLineModel(surfaces::reminders::NotificationGuide& guide, QObject* parent)
    : QObject(parent), guide_(guide) {
  scope_.followWith([this] { Q_EMIT changed(); });
}

QColor NotificationGuideLineModel::fill() const { return toQColor(design::VornColor::solidSurface); }
QColor NotificationGuideLineModel::primary() const { return toQColor(design::VornColor::primary); }
QFont NotificationGuideLineModel::font() const { return toQFont(design::VornFont::callout); }

}  // namespace vorn::ui
