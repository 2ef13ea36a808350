#pragma once
// The soft progress bar's look: the clamped fraction, the fill's colour, the spoken value and the
// gentle spring of a change (reduced under reduce motion).
//
//   SoftProgressLook { id: look; fraction: bar.fraction; meaning: bar.meaning }
//   width: parent.width * look.clamped

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace vorn::ui {

class SoftProgressLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double fraction MEMBER fraction_ NOTIFY changed)
  Q_PROPERTY(QString meaning MEMBER meaning_ NOTIFY changed)
  Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY changed)
  Q_PROPERTY(double clamped READ clamped NOTIFY changed)
  Q_PROPERTY(QColor fill READ fill NOTIFY changed)
  Q_PROPERTY(QColor track READ track CONSTANT)
  Q_PROPERTY(QString value READ value NOTIFY changed)
  Q_PROPERTY(int duration READ duration NOTIFY changed)
  Q_PROPERTY(QEasingCurve easing READ easing NOTIFY changed)
 public:
  using QObject::QObject;
  double clamped() const;
  QColor fill() const;
  QColor track() const;
  QString value() const;
  int duration() const;
  QEasingCurve easing() const;
 Q_SIGNALS:
  void changed();

 private:
  double fraction_ = 0;
  QString meaning_ = QStringLiteral("vorn");
  bool reduceMotion_ = false;
};

}  // namespace vorn::ui
