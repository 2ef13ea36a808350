#pragma once
// App-wide objects of the design kit: the executor, clock and system appearance every kit
// control uses, and the token singleton QML reads (`Design`). The composition root installs
// one context; tests install their own (manual executor and clock, fixed appearance).
//
//   DesignContext context(executor, clock, appearance);
//   DesignContext::install(&context);        // before the first QML engine loads the kit

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include "design/ambient_ticker.h"
#include "design/color.h"
#include "design/motion.h"
#include "design/system_appearance.h"
#include "design/type_scale.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "ui/bridge/installed_singleton.h"
#include "ui/design/kit_accessible.h"

namespace vorn::ui {

class DesignContext {
 public:
  DesignContext(Executor& executor, VornClock& clock, design::SystemAppearance& appearance)
      : executor_(executor), clock_(clock), appearance_(appearance), ambient_(clock) {}

  Executor& executor() { return executor_; }
  VornClock& clock() { return clock_; }
  design::SystemAppearance& appearance() { return appearance_; }
  // The shared step of the ambient marks (the star field, the glimmer) on the kit's clock.
  design::AmbientTicker& ambient() { return ambient_; }

  // The installed tokens' context; a process-wide default (system clock on the Qt main
  // executor, default appearance) otherwise.
  static DesignContext& current();

 private:
  Executor& executor_;
  VornClock& clock_;
  design::SystemAppearance& appearance_;
  design::AmbientTicker ambient_;
};

QColor toQColor(design::Rgba c);
// The kit's fonts: Inter, Vollkorn for serif, "Quicksand Medium" for the rounded wordmark.
QFont toQFont(design::FontToken token);
QString symbolText(const QString& name);
// A preset's curve as an easing curve (springs as the damped oscillator).
QEasingCurve toEasing(const design::Animation& animation);
int toMilliseconds(const design::Animation& animation);

// The palette, families and symbol table for QML, and the kit's context (installed by the
// composition root; tests install their own):
//
//   DesignContext context(executor, clock, appearance);
//   DesignTokens tokens(context);
//   DesignTokens::Installation installed(tokens);
class DesignTokens : public QObject, public InstalledSingleton<DesignTokens> {
  Q_OBJECT
  QML_NAMED_ELEMENT(Design)
  QML_SINGLETON
  Q_PROPERTY(QColor coral READ coral CONSTANT)
  Q_PROPERTY(QColor gold READ gold CONSTANT)
  Q_PROPERTY(QColor slate READ slate CONSTANT)
  Q_PROPERTY(QColor red READ red CONSTANT)
  Q_PROPERTY(QColor redInk READ redInk CONSTANT)
  Q_PROPERTY(QColor violet READ violet CONSTANT)
  Q_PROPERTY(QColor violetInk READ violetInk CONSTANT)
  Q_PROPERTY(QColor blue READ blue CONSTANT)
  Q_PROPERTY(QColor amber READ amber CONSTANT)
  Q_PROPERTY(QColor green READ green CONSTANT)
  Q_PROPERTY(QColor link READ link CONSTANT)
  Q_PROPERTY(QColor linkHover READ linkHover CONSTANT)
  Q_PROPERTY(QColor primary READ primary CONSTANT)
  Q_PROPERTY(QColor secondary READ secondary CONSTANT)
  Q_PROPERTY(QColor tertiary READ tertiary CONSTANT)
  Q_PROPERTY(QColor quaternary READ quaternary CONSTANT)
  Q_PROPERTY(QColor onFill READ onFill CONSTANT)
  Q_PROPERTY(QColor paneFill READ paneFill CONSTANT)
  Q_PROPERTY(QColor hoverFill READ hoverFill CONSTANT)
  Q_PROPERTY(QColor bubbleFill READ bubbleFill CONSTANT)
  Q_PROPERTY(QColor stopShade READ stopShade CONSTANT)
  Q_PROPERTY(QColor glassTint READ glassTint CONSTANT)
  Q_PROPERTY(QColor fallbackVeil READ fallbackVeil CONSTANT)
  Q_PROPERTY(QColor solidSurface READ solidSurface CONSTANT)
  Q_PROPERTY(QColor panelVeilTop READ panelVeilTop CONSTANT)
  Q_PROPERTY(QColor panelVeilBottom READ panelVeilBottom CONSTANT)
  Q_PROPERTY(QColor panelVeilSolid READ panelVeilSolid CONSTANT)
  Q_PROPERTY(QColor shadow READ shadow CONSTANT)
  Q_PROPERTY(QColor clear READ clear CONSTANT)
  Q_PROPERTY(QColor divider READ divider CONSTANT)
  Q_PROPERTY(QColor checkingBar READ checkingBar CONSTANT)
  Q_PROPERTY(QColor draftFill READ draftFill CONSTANT)
  Q_PROPERTY(QColor ink READ ink CONSTANT)
  Q_PROPERTY(QColor chosenFill READ chosenFill CONSTANT)
  Q_PROPERTY(QFont largeTitle READ largeTitle CONSTANT)
  Q_PROPERTY(QFont title READ title CONSTANT)
  Q_PROPERTY(QFont headline READ headline CONSTANT)
  Q_PROPERTY(QFont body READ body CONSTANT)
  Q_PROPERTY(QFont bodyEmphasis READ bodyEmphasis CONSTANT)
  Q_PROPERTY(QFont control READ control CONSTANT)
  Q_PROPERTY(QFont callout READ callout CONSTANT)
  Q_PROPERTY(QFont caption READ caption CONSTANT)
  Q_PROPERTY(QFont captionEmphasis READ captionEmphasis CONSTANT)
  Q_PROPERTY(QFont footnote READ footnote CONSTANT)
  Q_PROPERTY(QFont count READ count CONSTANT)
  Q_PROPERTY(QString closeTitle READ closeTitle CONSTANT)
  Q_PROPERTY(QString productName READ productName CONSTANT)
  Q_PROPERTY(QString cancelTitle READ cancelTitle CONSTANT)
  Q_PROPERTY(QString checkingLabel READ checkingLabel CONSTANT)
  Q_PROPERTY(QString itemsNoun READ itemsNoun CONSTANT)

 public:
  explicit DesignTokens(DesignContext& context, QObject* parent = nullptr) : QObject(parent), context_(context) {
    installKitAccessibility();
  }
  DesignContext& context() { return context_; }

#define VORN_TOKEN(name) \
  QColor name() const { return toQColor(design::VornColor::name); }
  VORN_TOKEN(coral)
  VORN_TOKEN(gold)
  VORN_TOKEN(slate)
  VORN_TOKEN(red)
  VORN_TOKEN(redInk)
  VORN_TOKEN(violet)
  VORN_TOKEN(violetInk)
  VORN_TOKEN(blue)
  VORN_TOKEN(amber)
  VORN_TOKEN(green)
  VORN_TOKEN(link)
  VORN_TOKEN(linkHover)
  VORN_TOKEN(primary)
  VORN_TOKEN(secondary)
  VORN_TOKEN(tertiary)
  VORN_TOKEN(quaternary)
  VORN_TOKEN(onFill)
  VORN_TOKEN(paneFill)
  VORN_TOKEN(hoverFill)
  VORN_TOKEN(bubbleFill)
  VORN_TOKEN(stopShade)
  VORN_TOKEN(glassTint)
  VORN_TOKEN(fallbackVeil)
  VORN_TOKEN(solidSurface)
  VORN_TOKEN(panelVeilTop)
  VORN_TOKEN(panelVeilBottom)
  VORN_TOKEN(panelVeilSolid)
  VORN_TOKEN(shadow)
  VORN_TOKEN(clear)
#undef VORN_TOKEN
  QColor divider() const { return toQColor(design::Rgba::white(0.06)); }
  QColor checkingBar() const { return toQColor(design::Rgba::white(0.1)); }
  QColor draftFill() const { return toQColor(design::VornColor::violet.withOpacity(0.14)); }
  QColor ink() const;
  QColor chosenFill() const { return toQColor(design::Rgba::white(0.16)); }

#define VORN_FONT(name) \
  QFont name() const { return toQFont(design::VornFont::name); }
  VORN_FONT(largeTitle)
  VORN_FONT(title)
  VORN_FONT(headline)
  VORN_FONT(body)
  VORN_FONT(bodyEmphasis)
  VORN_FONT(control)
  VORN_FONT(callout)
  VORN_FONT(caption)
  VORN_FONT(captionEmphasis)
  VORN_FONT(footnote)
  VORN_FONT(count)
#undef VORN_FONT

  QString closeTitle() const { return QStringLiteral("Close"); }
  QString productName() const { return QStringLiteral("Vorn"); }
  QString cancelTitle() const { return QStringLiteral("Cancel"); }
  QString checkingLabel() const { return QStringLiteral("Checking"); }
  QString itemsNoun() const { return QStringLiteral("items"); }

  // A meaning's fill and ink by raw value; unknown names give the assistant's violet.
  Q_INVOKABLE QColor meaningColor(const QString& meaning) const;
  Q_INVOKABLE QColor meaningInk(const QString& meaning) const;
  // The icon font at `points` × the kit's symbol factor, with the weight named.
  Q_INVOKABLE QFont symbolFont(double points, const QString& weight) const;
  Q_INVOKABLE QString symbol(const QString& name) const { return symbolText(name); }
  // System font of a size and weight ("regular", "medium", "semibold", "bold").
  Q_INVOKABLE QFont systemFont(double points, const QString& weight) const;
  Q_INVOKABLE QFont voiceFont(const QString& size) const;
  Q_INVOKABLE QFont wordmarkFont(double size) const;
  Q_INVOKABLE QFont systemFontTracked(double points, const QString& weight, double tracking) const;
  // A preset's animation ("snappy", "bouncy", "gentle", "quick"), or `reduced` under reduce motion.
  Q_INVOKABLE int motionDuration(const QString& preset, bool reduceMotion) const;
  Q_INVOKABLE QEasingCurve motionEasing(const QString& preset, bool reduceMotion) const;
  Q_INVOKABLE double voiceLineSpacing(const QString& size) const;
  // The distance between voice lines: the face's own line height plus the voice's spacing.
  Q_INVOKABLE double voiceLineHeight(const QString& size) const;
  // The design context clock's time in seconds since 2001-01-01 UTC (the dot strip's wave).
  Q_INVOKABLE double clockReferenceSeconds() const;

 private:
  DesignContext& context_;
};

// The fonts and symbols of the kit, for C++ callers (no context needed).
QFont kitSymbolFont(double points);
QFont kitSystemFont(double points, design::FontWeight weight);

}  // namespace vorn::ui
