#pragma once
// Vorn.Panel's entry object: what the panel window binds to. It carries the backdrop's look
// and the fade the controller asks for; the view reports the fade's end back. Where the window
// system cannot set a window's opacity (Wayland), the fade and the alpha are the content's.

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace vorn::ui {

class PanelEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("PanelEntry is made by the composition root.")
  Q_PROPERTY(QColor backdropColor READ backdropColor CONSTANT)
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(bool fading READ fading NOTIFY fadeChanged)
  Q_PROPERTY(double fadeTarget READ fadeTarget NOTIFY fadeChanged)
  Q_PROPERTY(int fadeMilliseconds READ fadeMilliseconds NOTIFY fadeChanged)
  // Both fades ease in and out.
  Q_PROPERTY(QEasingCurve fadeEasing READ fadeEasing CONSTANT)
  Q_PROPERTY(bool fadesContent READ fadesContent NOTIFY fadesContentChanged)
  Q_PROPERTY(double contentOpacity READ contentOpacity WRITE setContentOpacity NOTIFY contentOpacityChanged)
  // What the window draws: the window's own fade or the content's, whichever this window system takes.
  Q_PROPERTY(bool windowFading READ windowFading NOTIFY fadeChanged)
  Q_PROPERTY(bool contentFading READ contentFading NOTIFY fadeChanged)
  Q_PROPERTY(double shownContentOpacity READ shownContentOpacity NOTIFY contentOpacityChanged)
  Q_PROPERTY(QColor shownBackdropColor READ shownBackdropColor NOTIFY contentOpacityChanged)
  Q_PROPERTY(QObject* home READ home NOTIFY homeChanged)
  Q_PROPERTY(bool hasHome READ hasHome NOTIFY homeChanged)

 public:
  explicit PanelEntry(QObject* parent = nullptr);

  QColor backdropColor() const;
  QString title() const;
  bool fading() const { return fading_; }
  double fadeTarget() const { return fadeTarget_; }
  int fadeMilliseconds() const { return fadeMilliseconds_; }
  QEasingCurve fadeEasing() const;
  // Set by the platform's plugin at construction; tests set it before the window loads.
  bool fadesContent() const { return fadesContent_; }
  void setFadesContent(bool on);
  double contentOpacity() const { return contentOpacity_; }
  void setContentOpacity(double opacity);
  bool windowFading() const { return fading_ && !fadesContent_; }
  bool contentFading() const { return fading_ && fadesContent_; }
  double shownContentOpacity() const { return fadesContent_ ? contentOpacity_ : 1; }
  QColor shownBackdropColor() const;

  // Starts a fade of the window's opacity; done runs when the view reports its end. A new
  // fade replaces one still running (whose done then never runs).
  void fade(double target, double seconds, std::function<void()> done);

  Q_INVOKABLE void fadeFinished();

  // The home the window shows (Vorn.Home's entry); none: the backdrop alone.
  QObject* home() const { return home_; }
  bool hasHome() const { return home_ != nullptr; }
  void setHome(QObject* home);

 Q_SIGNALS:
  void fadeChanged();
  void homeChanged();
  void contentOpacityChanged();
  void fadesContentChanged();

 private:
  bool fading_ = false;
  unsigned fadeGeneration_ = 0;  // which fade a finish belongs to
  double fadeTarget_ = 1;
  int fadeMilliseconds_ = 0;
  bool fadesContent_ = false;
  double contentOpacity_ = 1;
  std::function<void()> done_;
  QObject* home_ = nullptr;
};

}  // namespace vorn::ui
