#pragma once
// One shared step for the ambient marks that move without end while shown (the star field's
// twinkle, the glimmer's turn): they need only a few steps a second, so they change together on
// one timer of that rate instead of in every frame, and the timer runs only while one of them
// listens. Main thread.
//
//   AmbientTicker ticker(clock);
//   AmbientTicker::Listening l = ticker.listen([&] { item.update(); });   // every ambientStep
//   l = {};                                                // the last one gone: the timer stops

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/clock.h"

namespace vorn::design {

// Fifteen steps a second: a star's opacity moves at most about 0.03 a step, the glimmer's light
// 1.5 degrees (a twentieth of its band's width).
inline constexpr std::chrono::milliseconds ambientStep{66};

class AmbientTicker {
  struct State;

 public:
  // Calls its function on every step while it is held; move-only. It may outlive the ticker.
  class [[nodiscard]] Listening {
   public:
    Listening() = default;
    Listening(Listening&& other) noexcept;
    Listening& operator=(Listening&& other) noexcept;
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;
    ~Listening() { stop(); }
    void stop();
    bool active() const { return !state_.expired(); }

   private:
    friend class AmbientTicker;
    Listening(std::weak_ptr<State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
    std::weak_ptr<State> state_;
    std::uint64_t id_ = 0;
  };

  explicit AmbientTicker(VornClock& clock, std::chrono::nanoseconds step = ambientStep);
  ~AmbientTicker();
  AmbientTicker(const AmbientTicker&) = delete;
  AmbientTicker& operator=(const AmbientTicker&) = delete;

  Listening listen(std::function<void()> tick);
  // Whether its timer is armed (only while someone listens).
  bool running() const;
  std::size_t listeners() const;
  std::chrono::nanoseconds step() const;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace vorn::design
