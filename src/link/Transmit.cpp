// Transmit side of the link: frames out, the frame awaiting its acknowledgement, the paced
// queues and the 20 ms hold tick.
#include <algorithm>

#include "link/DeviceLink.h"
#include "link/LinkTexts.h"

namespace fenwave {
namespace {

Bytes ValuePayload(std::int32_t value) {
  Bytes payload;
  AppendWord(payload, static_cast<std::uint32_t>(value));
  return payload;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

void DeviceLink::WriteFrame(std::uint8_t type, ParamAddress address,
                            std::span<const std::uint8_t> payload) {
  SendFrame(BuildFrame(type, address, payload));
}

void DeviceLink::SendFrame(const Bytes& frame) {
  if (PutOnLine(frame) || !m_Port.IsOpen()) return;
  // A lost 2-byte frame is made good by the link's own repeats and timeouts; a longer one
  // (a band, a block, a text) is worth telling the user about.
  if (frame.size() != kFrameOverhead + 2) ReportWriteError();
}

bool DeviceLink::PutOnLine(const Bytes& frame) {
  if (!m_Port.IsOpen()) return false;
  if (!m_Port.Write(frame)) return false;
  m_HoldTicks = 0;
  return true;
}

void DeviceLink::ReportWriteError() {
  // The report may open a modal box whose event loop ticks the link again; one box is enough.
  if (m_ReportingWriteError) return;
  m_ReportingWriteError = true;
  std::string message = m_Port.ErrorText();
  if (message.empty()) message = std::string(link_text::kWriteFailed);
  m_View.ShowWriteError(message);
  m_ReportingWriteError = false;
}

void DeviceLink::WriteAwaited(Bytes frame, int actionOnAck) {
  // Set before the write: a write error's box may tick the link before it returns.
  m_AckReceived = false;
  m_RetryCount = 0;
  m_PendingLinkAction = actionOnAck;
  m_Unanswered = std::move(frame);
  SendFrame(m_Unanswered);
}

void DeviceLink::WriteParameterFrame(const ParameterEntry& entry) {
  m_LastParameter = entry;
  const int action = entry.address == kModeRecallAddress ? kActionReload : 0;
  WriteAwaited(BuildFrame(kFrameWrite, entry.address, ValuePayload(entry.value)), action);
}

void DeviceLink::WriteBandFrame(const BandEntry& entry) {
  const int m = ModuleOf(entry.address);
  if (m < 0 || m >= kEqModules) return;
  const auto& row = m_Model.ParameterImage()[static_cast<std::size_t>(m)];
  Bytes payload;
  AppendWord(payload, static_cast<std::uint32_t>(entry.band));
  for (int k = 0; k < kBandFields; ++k) {
    const int slot = FirstBandSlot[static_cast<std::size_t>(m)] + kBandFields * entry.band + k;
    const std::int32_t v =
        (slot >= 0 && slot < kParameterSlots) ? row[static_cast<std::size_t>(slot)] : 0;
    AppendWord(payload, static_cast<std::uint32_t>(v));
  }
  WriteAwaited(BuildFrame(kFrameWrite, entry.address, payload), 0);
}

void DeviceLink::WriteTextFrame(const TextEntry& entry) {
  const int action = entry.address == kModeSaveAddress ? kActionSaved : 0;
  WriteAwaited(BuildFrame(kFrameWrite, entry.address, entry.payload), action);
}

void DeviceLink::BeginModeRecall() {
  SetLinkStatusText(link_text::kLoading);
  m_LinkState = LinkState::NotReady;
}

void DeviceLink::EmptySendQueue() {
  m_SendQueue.Clear();
  // Nothing is left to repeat once the queue is given up.
  m_RepeatLast = false;
}

bool DeviceLink::UploadRunning() const {
  return m_TransferDirection == TransferDirection::Upload && m_Timers.IsRunning(LinkTimer::Timer2);
}

bool DeviceLink::TakesChanges() const {
  if (m_SendSuppressed) return false;
  // While a mode is saved or a backup uploaded the device keeps what it has: changes made
  // meanwhile wait and follow. A read, by contrast, ends in a refresh from the device.
  return m_LinkState == LinkState::Ready || m_Saving || UploadRunning();
}

bool DeviceLink::DeviceFree() const {
  return m_AckReceived && m_PendingLinkAction == 0;
}

bool DeviceLink::MayWriteAtOnce() const {
  return DeviceFree() && m_TextQueue.Empty() && m_LinkState == LinkState::Ready;
}

bool DeviceLink::Settled() const {
  return DeviceFree() && !m_RepeatLast && m_SendQueue.Empty() && m_BandQueue.Empty() &&
         m_TextQueue.Empty();
}

void DeviceLink::SendParameter(ParamAddress address, std::int32_t value) {
  m_Model.StoreValue(address, value);
  const ParamAddress t = m_Model.RedirectMicGroup(address);
  if (!TakesChanges()) return;
  const ParameterEntry entry{t, value};
  if (MayWriteAtOnce() && m_SendQueue.Empty()) {
    if (t == kModeRecallAddress) BeginModeRecall();
    WriteParameterFrame(entry);
    return;
  }
  m_SendQueue.Put(entry);
}

void DeviceLink::SendBand(ParamAddress address, std::int32_t value) {
  m_Model.StoreValue(address, value);
  const ParamAddress t = m_Model.RedirectMicGroup(address);
  if (!TakesChanges()) return;
  const int m = ModuleOf(t);
  if (m < 0 || m >= kEqModules) return;  // only modules 0..8 have a band frame address
  const BandEntry entry{BandFrameAddress[static_cast<std::size_t>(m)], EqElementOf(t) / 256};
  if (MayWriteAtOnce() && m_BandQueue.Empty()) {
    WriteBandFrame(entry);
    return;
  }
  m_BandQueue.Put(entry);
}

void DeviceLink::SendLinkControl(std::uint8_t code) {
  const std::uint8_t payload[] = {code, 0x00};
  WriteFrame(kFrameWrite, kLinkControlAddress, payload);
}

bool DeviceLink::SendText(ParamAddress address, std::string_view text) {
  if (text.size() > kMaxPayload) return false;
  TextEntry entry{address, {}};
  entry.payload.reserve(text.size());
  if (address == kModeSaveAddress) {
    // Index and zero byte as they are; the name's bytes travel 0x20 lower.
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto b = static_cast<std::uint8_t>(text[i]);
      entry.payload.push_back(i < 2 ? b : static_cast<std::uint8_t>(b - 0x20));
    }
  } else if (address == kSystemPasswordAddress || address == kKeypadPasswordAddress) {
    if (!std::all_of(text.begin(), text.end(), IsDigit)) return false;
    for (const char c : text)
      entry.payload.push_back(static_cast<std::uint8_t>(c - '0'));
  } else {
    return false;
  }
  // A text goes before the changes that wait: it was asked for after the frame in flight.
  if (DeviceFree() && m_TextQueue.Empty()) {
    WriteTextFrame(entry);
  } else {
    m_TextQueue.Put(entry);
  }
  return true;
}

void DeviceLink::HoldTick() {
  // While the sequencer runs, its own tick watches the receiver.
  if (!m_Timers.IsRunning(LinkTimer::Timer2)) m_Assembler.Age(kHoldTickMs);

  // 1. Time since the last frame written, up to one second.
  m_HoldTicks = std::min(m_HoldTicks + 1, kTicksPerSecond);

  // 2. A link action waiting for the acknowledgement of its frame.
  if (m_AckReceived && m_PendingLinkAction != 0) {
    const int action = m_PendingLinkAction;
    m_PendingLinkAction = 0;
    RunLinkAction(action);
    m_RetryCount = 0;
    m_HoldTicks = 0;
    // The reload after a recall hands the line to the sequencer.
    if (!m_Timers.IsRunning(LinkTimer::HoldTimer)) return;
  }

  // 3. One waiting frame per acknowledgement: texts first, then single parameters (the last
  // frame of a burst goes out twice), then bands.
  if (DeviceFree() && !m_TextQueue.Empty()) {
    WriteTextFrame(m_TextQueue.TakeOldest());
  }
  if (DeviceFree() && (!m_SendQueue.Empty() || m_RepeatLast)) {
    const bool repeatDue = m_RepeatLast;
    ParameterEntry entry = m_LastParameter;
    if (!m_SendQueue.Empty()) entry = m_SendQueue.TakeOldest();
    m_RepeatLast = m_SendQueue.Empty() && !repeatDue;
    // A recall that had to wait reloads the pages like one written at once.
    if (entry.address == kModeRecallAddress && m_LinkState == LinkState::Ready) {
      BeginModeRecall();
    }
    WriteParameterFrame(entry);
  }
  if (DeviceFree() && !m_BandQueue.Empty()) {
    const std::size_t pending = m_BandQueue.Pending();
    const BandEntry entry = m_BandQueue.TakeOldest();
    m_Memo2.Append(std::string(link_text::kBandDrain) + std::to_string(pending) + " " +
                   std::to_string(entry.band));
    WriteBandFrame(entry);
  }

  // 4. Keep-alive in every quiet second; the unanswered frame again at 3, 6 and 9 s; lost
  // after 11 s. Only frames written restart the second, so changes that merely wait in the
  // queues never hold this back.
  const bool connected = m_LinkState == LinkState::Ready || m_PendingLinkAction != 0 || m_Saving;
  if (connected && m_HoldTicks == kTicksPerSecond) {
    m_HoldTicks = 0;
    ++m_RetryCount;
    if (m_AckReceived) {
      const std::uint8_t payload[] = {KeepAlive, 0x00};
      WriteAwaited(BuildFrame(kFrameWrite, kLinkControlAddress, payload), 0);
    } else if (m_RetryCount % 3 == 0 && !m_Unanswered.empty()) {
      (void)PutOnLine(m_Unanswered);
    }
    if (m_RetryCount > 10) {
      m_RetryCount = 0;
      m_Timers.Stop(LinkTimer::HoldTimer);
      RunLinkAction(kActionLost);
    }
  }
}

}  // namespace fenwave
