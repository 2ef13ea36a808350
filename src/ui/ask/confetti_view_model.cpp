#include "ui/ask/confetti_view_model.h"

#include "ui/design/design_context.h"

namespace vorn::ui {

ConfettiViewModel::ConfettiViewModel(Executor& executor, std::uint32_t seed, QObject* parent)
    : QObject(parent),
      executor_(executor),
      random_(seed),
      bits_({{"dx", [](const surfaces::ConfettiBit& b) { return QVariant(b.dx()); }},
             {"dy", [](const surfaces::ConfettiBit& b) { return QVariant(b.dy()); }},
             {"size", [](const surfaces::ConfettiBit& b) { return QVariant(b.size); }},
             {"color",
              [](const surfaces::ConfettiBit& b) { return QVariant(toQColor(surfaces::confettiColors()[b.color])); }}},
            [](const surfaces::ConfettiBit& b) { return std::to_string(b.id); }) {}

void ConfettiViewModel::fire(int trigger, bool reduceMotion) {
  if (reduceMotion) return;  // no dots; the last burst stays as it was
  if (flown_) {  // at rest before the new dots exist, so none of them flies back
    flown_ = false;
    Q_EMIT flownChanged();
  }
  bits_.publish(surfaces::confettiBits(trigger, random_));
  // On the next turn, so the new dots are drawn at rest first.
  const OwnerGuard& guard = scope_.guard();
  executor_.post(guard.bind([this] {
    flown_ = true;
    Q_EMIT flownChanged();
  }));
}

}  // namespace vorn::ui
