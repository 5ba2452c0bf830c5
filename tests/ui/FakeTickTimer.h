// The graph's 10 ms timer for tests: it ticks when the test says so.
#pragma once

#include <chrono>

#include "platform/TickTimer.h"

namespace fenwave {

class FakeTickTimer final : public TickTimer {
 public:
  void SetTick(Tick tick) override { m_Tick = std::move(tick); }
  void Start(std::chrono::milliseconds interval) override {
    m_Interval = interval;
    m_Running = true;
  }
  void Stop() override { m_Running = false; }
  [[nodiscard]] bool IsRunning() const override { return m_Running; }
  void Fire() {
    if (m_Tick) m_Tick();
  }
  [[nodiscard]] bool HasTick() const { return static_cast<bool>(m_Tick); }
  [[nodiscard]] std::chrono::milliseconds Interval() const { return m_Interval; }

 private:
  Tick m_Tick;
  std::chrono::milliseconds m_Interval{0};
  bool m_Running = false;
};

}  // namespace fenwave
