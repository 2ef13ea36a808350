/*
 * Works out how tall a tip must be by wrapping its title and message at the column width and
 * adding spacing, controls and padding. guideTipMeasure puts one shared measure over that
 * calculation, for callers that place tips.
 */
#include "ui/guide/guide_tip_fit.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

#include "ui/guide/guide_look.h"

namespace vorn::ui {

int wrappedLines(const QString& text, const QFont& font, double width) {
  QString laid = text;
  // QTextLayout lays out a single paragraph and does not break at a newline character, but it does
  // at a line separator.
  laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(laid, GuideFonts::laidOut(font));
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  int lines = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    ++lines;
  }
  layout.endLayout();
  // Text that yields no line still takes the height of one.
  return std::max(lines, 1);
}

double guideTipFit(const surfaces::GuideTipText& t) {
  const double column = GuideLook::columnWidth();
  const double title = wrappedLines(QString::fromStdString(t.title), GuideFonts::title(), column) * GuideFonts::titleLine();
  const double message =
      wrappedLines(QString::fromStdString(t.message), GuideFonts::message(), column) * GuideFonts::messageLine();
  const double texts = title + GuideLook::kTipTextSpacing + message + GuideLook::kTipControlsTop + GuideLook::controlsHeight();
  // Symbol, texts and close box stand side by side, so the tallest sets the height.
  const double row = std::max({texts, GuideLook::symbolHeight(), GuideLook::kTipCloseBox});
  return 2 * GuideLook::kTipPadding + row;
}

surfaces::GuideTipMeasure& guideTipMeasure() {
  static surfaces::GuideTipMeasure measure(guideTipFit);
  return measure;
}

}  // namespace vorn::ui
