#pragma once
// A photo as a small square bitmap for a round place: drawn once per key and pixel side,
// cropped to its middle, kept in a process-wide cache of 300 squares. Pictures that already fit
// come back unchanged. Main thread.

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <optional>

namespace vorn::ui {

// `devicePixelRatio`: the window's, else 2. The result's device pixel ratio makes it `side`
// points across.
QImage squareImage(const QImage& image, const QString& key, double side, std::optional<double> devicePixelRatio);
int squareCacheCount();
// Draws a photo into a round place `target`: squared as above, then its middle filling the
// place (a small picture that came back unchanged is cut to its middle square, never stretched).
void drawSquare(QPainter& painter, const QRectF& target, const QImage& photo, const QString& key,
                std::optional<double> devicePixelRatio);

}  // namespace vorn::ui
