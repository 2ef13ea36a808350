/*
 * Derives the words, ticks and motion of one line from a state name: text, spoken label and ticks
 * all go through value(), so they agree on the state, and duration and easing share one preset and
 * reduced-motion flag.
 */
#include "ui/items/sent_line_look.h"

#include "design/motion.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

namespace SentOnWhatsApp = surfaces::items::SentOnWhatsApp;
using surfaces::items::SentState;

namespace {
QString sentText(std::string_view words) { return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size())); }
}  // namespace

SentState SentLineLook::value() const {
  if (state_ == QLatin1String("sent")) return SentState::sent;
  if (state_ == QLatin1String("delivered")) return SentState::delivered;
  return SentState::sending;
}

QString SentLineLook::text() const { return sentText(SentOnWhatsApp::text(value())); }
QString SentLineLook::spoken() const { return sentText(SentOnWhatsApp::spoken(value())); }

// The entries are only indexes for a view to repeat over: a count of 2 gives [0, 1], a count of 0
// an empty list.
QVariantList SentLineLook::ticks() const {
  QVariantList out;
  for (int i = 0; i < SentOnWhatsApp::ticks(value()); ++i) out.push_back(i);
  return out;
}

int SentLineLook::duration() const {
  // Seconds become whole milliseconds, with any fraction cut off: 0.25 gives 250.
  return static_cast<int>(design::animation(design::VornMotion::quick, reduceMotion_).duration * 1000);
}

QEasingCurve SentLineLook::easing() const {
  return toEasing(design::animation(design::VornMotion::quick, reduceMotion_));
}

}  // namespace vorn::ui
