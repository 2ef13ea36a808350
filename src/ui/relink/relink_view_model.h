/*
 * Keeps a link kind and a code text, and derives from the kind which one of three views is shown.
 * State enters through one call, made by the window's controller, and leaves through properties
 * that share a single change signal. The wording and measures are constants, so bindings to them
 * need no signal.
 */
#pragma once
// What the relink window shows: the success view, the code to scan, or the wait for a fresh
// code, with its wording and measures (points).
//
//   RelinkViewModel model;
//   model.apply(service.linkState().get());

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "services/whatsapp_service.h"

namespace vorn::ui {

class RelinkViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the relink window")
  Q_PROPERTY(bool showsLinked READ showsLinked NOTIFY stateChanged)
  Q_PROPERTY(bool showsCode READ showsCode NOTIFY stateChanged)
  Q_PROPERTY(bool showsWaiting READ showsWaiting NOTIFY stateChanged)
  Q_PROPERTY(QString code READ code NOTIFY stateChanged)
  Q_PROPERTY(QString windowTitle READ windowTitle CONSTANT)
  Q_PROPERTY(QString linkedTitle READ linkedTitle CONSTANT)
  Q_PROPERTY(QString linkedDetail READ linkedDetail CONSTANT)
  Q_PROPERTY(QString codeTitle READ codeTitle CONSTANT)
  Q_PROPERTY(QString codeDetail READ codeDetail CONSTANT)
  Q_PROPERTY(QString waitingText READ waitingText CONSTANT)
  Q_PROPERTY(QString linkedSymbol READ linkedSymbol CONSTANT)
  Q_PROPERTY(qreal windowWidth READ windowWidth CONSTANT)
  Q_PROPERTY(qreal windowHeight READ windowHeight CONSTANT)
  Q_PROPERTY(qreal spacing READ spacing CONSTANT)
  Q_PROPERTY(qreal inset READ inset CONSTANT)
  Q_PROPERTY(qreal codeSize READ codeSize CONSTANT)
  Q_PROPERTY(qreal symbolSize READ symbolSize CONSTANT)
  Q_PROPERTY(qreal codeRadius READ codeRadius CONSTANT)
  Q_PROPERTY(QColor codeCard READ codeCard CONSTANT)

 public:
  explicit RelinkViewModel(QObject* parent = nullptr) : QObject(parent) {}

  // Keeps the code only for the qr kind, so it is empty in other states. An equal kind and code
  // emit nothing, while a new code within qr, say "A" then "B", does emit.
  void apply(const services::WhatsAppLinkState& state);

  bool showsLinked() const { return kind_ == services::WhatsAppLinkState::Kind::linked; }
  bool showsCode() const { return kind_ == services::WhatsAppLinkState::Kind::qr; }
  // Takes in every kind that is neither linked nor qr, so exactly one of the three flags is true
  // at a time.
  bool showsWaiting() const { return !showsLinked() && !showsCode(); }
  QString code() const { return code_; }

  QString windowTitle() const { return QStringLiteral("Re-link WhatsApp"); }
  QString linkedTitle() const { return QStringLiteral("WhatsApp is connected"); }
  QString linkedDetail() const { return QStringLiteral("Vorn is receiving your messages again."); }
  QString codeTitle() const { return QStringLiteral("Scan with your phone"); }
  QString codeDetail() const { return QStringLiteral("WhatsApp \u2192 Settings \u2192 Linked Devices \u2192 Link a Device"); }
  QString waitingText() const { return QStringLiteral("Getting a fresh code\u2026"); }
  QString linkedSymbol() const { return QStringLiteral("checkmark.circle"); }
  qreal windowWidth() const { return 360; }
  qreal windowHeight() const { return 440; }
  qreal spacing() const { return 18; }
  qreal inset() const { return 28; }
  qreal codeSize() const { return 240; }
  qreal symbolSize() const { return 56; }
  qreal codeRadius() const { return 12; }
  // Fixed white rather than a theme colour, since QR readers expect dark modules on a light
  // ground.
  QColor codeCard() const { return QColor(Qt::white); }

 Q_SIGNALS:
  // Raised after both the kind and the code are stored, so a slot reads a matching pair.
  void stateChanged();

 private:
  // Shows the waiting view until the first apply().
  services::WhatsAppLinkState::Kind kind_ = services::WhatsAppLinkState::Kind::notLinked;
  // Empty unless kind_ is qr.
  QString code_;
};

}  // namespace vorn::ui
