#pragma once
// The tip content's fitting height at its width of 344, laid out in the fonts and measures the
// tip's QML uses, and the process-wide memo over it.
//
//   guideTipMeasure().size({"bell", "Reminders", "What's coming up, day by day.", 6, 9});   // {344, h}

#include <QFont>
#include <QString>

#include "surfaces/guide/guide_scene.h"

namespace vorn::ui {

// Lines of plain text wrapped at a width, as a QML Text wraps them.
int wrappedLines(const QString& text, const QFont& font, double width);
double guideTipFit(const surfaces::GuideTipText& text);
surfaces::GuideTipMeasure& guideTipMeasure();

}  // namespace vorn::ui
