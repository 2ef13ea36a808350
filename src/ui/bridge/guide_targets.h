/*
 * Gives QML the guide target names as constant strings, each produced by the core's own
 * guideTargetName() rather than spelled out again here.
 */
#pragma once
// The names of the tour's targets for the views that mark themselves:
//
//   LoopCard { GuideMark.target: GuideTargets.loopDone; GuideMark.when: root.card.isFirst }

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <string_view>

#include "state/guide/guide_target.h"

namespace vorn::ui {

// The macro uses one identifier as both the property name and the GuideTarget member, so a name
// the core lacks fails to compile.
class GuideTargets : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
#define VORN_GUIDE_TARGET(name)                          \
  Q_PROPERTY(QString name READ name CONSTANT)            \
 public:                                                 \
  QString name() const { return of(state::GuideTarget::name); }
  VORN_GUIDE_TARGET(firstLoop)
  VORN_GUIDE_TARGET(loopWhat)
  VORN_GUIDE_TARGET(loopMove)
  VORN_GUIDE_TARGET(loopLater)
  VORN_GUIDE_TARGET(loopDismiss)
  VORN_GUIDE_TARGET(loopDone)
  VORN_GUIDE_TARGET(card)
  VORN_GUIDE_TARGET(cardStage)
  VORN_GUIDE_TARGET(cardReply)
  VORN_GUIDE_TARGET(cardMove)
  VORN_GUIDE_TARGET(cardMore)
#undef VORN_GUIDE_TARGET

 public:
  using QObject::QObject;

 private:
  // A string_view need not end in a null, so its length is passed along; fromUtf8 makes a copy of
  // the bytes.
  static QString of(state::GuideTarget target) {
    const std::string_view name = state::guideTargetName(target);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  }
};

}  // namespace vorn::ui
