// A user moving many controls: a repeatable stream of changes over the settings of the echo,
// reverb and output modules (single parameters and EQ band fields), for the tests and the soak
// that edit continuously against the simulated device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "link/DeviceLink.h"
#include "model/Address.h"

namespace fenwave::fakes {

struct ScriptedChange {
  ParamAddress address;
  std::int32_t value;
  bool band;  // an EQ band field, sent with SendBand
};

class ChangeScript {
 public:
  // Every non-band slot of modules 3..8 and the frequency and gain of every band of modules
  // 5..8 (none of them switches banks, groups or modes), or `controls` of them spread evenly.
  explicit ChangeScript(std::size_t controls = 0) {
    for (int m = 3; m <= 8; ++m) {
      const auto module = static_cast<std::size_t>(m);
      const int plain = m == 4 ? ModuleSlotCount[module] : FirstBandSlot[module];
      for (int slot = 0; slot < plain; ++slot)
        m_Controls.push_back({MakeAddress(m, slot), false});
      if (m < 5) continue;
      for (int b = 0; b < EqBandCount[module]; ++b) {
        for (const int field : {1, 2})
          m_Controls.push_back({MakeAddress(m, FirstBandSlot[module] + 5 * b + field), true});
      }
    }
    if (controls == 0 || controls >= m_Controls.size()) return;
    std::vector<Control> spread;
    for (std::size_t i = 0; i < controls; ++i)
      spread.push_back(m_Controls[i * m_Controls.size() / controls]);
    m_Controls = std::move(spread);
  }

  [[nodiscard]] std::size_t ControlCount() const { return m_Controls.size(); }

  // The next change: a control picked at random and a value from 0 to 40.
  ScriptedChange Next() {
    const Control& c = m_Controls[Random() % m_Controls.size()];
    return {c.address, static_cast<std::int32_t>(Random() % 41), c.band};
  }

  // The next change, made on `link` as its control's handler would.
  ScriptedChange SendNext(DeviceLink& link) {
    const ScriptedChange c = Next();
    if (c.band) {
      link.SendBand(c.address, c.value);
    } else {
      link.SendParameter(c.address, c.value);
    }
    return c;
  }

 private:
  struct Control {
    ParamAddress address;
    bool band;
  };
  std::uint32_t Random() {
    m_State = m_State * 1664525u + 1013904223u;
    return m_State >> 8;
  }

  std::vector<Control> m_Controls;
  std::uint32_t m_State = 12345;
};

}  // namespace fenwave::fakes
