// The changes waiting for the device: the SendQueue of single parameters, the BandQueue of EQ
// bands and the queue of texts (mode save, passwords). Each holds at most one waiting entry per
// target, so it can never overflow and never has to give up a change the device has not had.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "link/Frame.h"
#include "model/Address.h"

namespace fenwave {

// One single-parameter change: the address the device knows it by and its value.
struct ParameterEntry {
  ParamAddress address = 0;
  std::int32_t value = 0;
  [[nodiscard]] bool SameTarget(const ParameterEntry& other) const {
    return address == other.address;
  }
};

// One EQ band to send: the module's band frame address and the band number. The band's values
// are read from the ParameterImage when its frame is built.
struct BandEntry {
  ParamAddress address = 0;
  int band = 0;
  [[nodiscard]] bool SameTarget(const BandEntry& other) const {
    return address == other.address && band == other.band;
  }
};

// A text frame (mode save 0x0901, passwords 0x0904 and 0x0905) with its payload as it travels.
struct TextEntry {
  ParamAddress address = 0;
  Bytes payload;
  [[nodiscard]] bool SameTarget(const TextEntry& other) const { return address == other.address; }
};

// Waiting entries, oldest first, one per target. A change of a target that already waits takes
// that entry's place: the device only needs the newest value, and the queue stays as long as
// the number of distinct targets (16-bit addresses, a few bands per module), whatever the pace
// of the changes.
template <typename Entry> class PendingQueue {
 public:
  [[nodiscard]] std::size_t Pending() const { return m_Entries.size(); }
  [[nodiscard]] bool Empty() const { return m_Entries.empty(); }
  // The waiting entry at `index`, 1 = the oldest .. Pending() = the newest.
  [[nodiscard]] const Entry& At(std::size_t index) const { return m_Entries[index - 1]; }

  // Replaces the waiting entry of the same target where it stands, or joins at the tail.
  void Put(const Entry& entry) {
    const auto same = std::find_if(m_Entries.begin(), m_Entries.end(),
                                   [&](const Entry& e) { return e.SameTarget(entry); });
    if (same != m_Entries.end()) {
      *same = entry;
    } else {
      m_Entries.push_back(entry);
    }
  }

  // Takes the oldest entry out; the queue must not be empty.
  Entry TakeOldest() {
    Entry oldest = std::move(m_Entries.front());
    m_Entries.erase(m_Entries.begin());
    return oldest;
  }

  void Clear() { m_Entries.clear(); }

 private:
  std::vector<Entry> m_Entries;
};

using SendQueue = PendingQueue<ParameterEntry>;
using BandQueue = PendingQueue<BandEntry>;
using TextQueue = PendingQueue<TextEntry>;

}  // namespace fenwave
