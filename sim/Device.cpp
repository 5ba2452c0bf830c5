/*
 * Runs the simulated device. Incoming bytes go through the frame splitter, and each whole frame is
 * applied to the device state. The acknowledgement or reply that results is queued byte by byte,
 * each byte with a due time. Callers drain the queue with TakeOutput and can wait until
 * NextOutputTime. The fault options decide which answers are dropped, corrupted, padded or
 * delayed.
 */
#include "sim/Device.h"

#include <algorithm>

namespace fenwave::sim {
namespace {

constexpr std::uint8_t kJunkPattern[] = {0x00, 0x55, 0xAA, 0x13, 0xB1, 0x7F, 0xFF, 0x01};

}  // namespace

Bytes JunkBytes(std::size_t count) {
  Bytes junk;
  junk.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    junk.push_back(kJunkPattern[i % std::size(kJunkPattern)]);
  return junk;
}

Device::Device(FaultOptions faults, DeviceState state)
    : m_Faults(faults), m_State(std::move(state)) {}

bool Device::Stopped() const {
  return m_Faults.stopAfterFrames && m_FramesTaken >= *m_Faults.stopAfterFrames;
}

void Device::Receive(std::span<const std::uint8_t> bytes, Millis now) {
  // A silent or stopped device does not even buffer the bytes, so a partial frame sent meanwhile
  // is lost rather than finished later.
  if (m_Silent || Stopped()) return;
  for (const Bytes& frame : m_Splitter.Push(bytes, now)) {
    // The limit is checked per frame because it can be reached inside one batch. With
    // stopAfterFrames 2 and three frames in one push, the third is dropped.
    if (Stopped()) return;
    ++m_FramesTaken;
    const Outcome outcome = ApplyFrame(m_State, ParseFrame(frame));
    if (outcome.changed) ++m_Revision;
    Answer(outcome, now);
  }
}

void Device::Answer(const Outcome& outcome, Millis now) {
  switch (outcome.kind) {
  case Outcome::Kind::Nothing:
    return;
  case Outcome::Kind::Ack: {
    ++m_Acks;
    // The counter also grows for dropped acks, so with N = 3 the acks numbered 3, 6 and 9 are left
    // out.
    if (m_Faults.dropEveryNthAck != 0 && m_Acks % m_Faults.dropEveryNthAck == 0) return;
    Send(Bytes{kAckHeader, kAckTaken}, now + m_Faults.ackDelay);
    return;
  }
  case Outcome::Kind::Reply: {
    ++m_Replies;
    Bytes reply = BuildFrame(kFrameWrite, outcome.replyAddress, outcome.replyPayload);
    if (m_Faults.badCheckEveryNthReply != 0 && m_Replies % m_Faults.badCheckEveryNthReply == 0)
      reply.back() ^= 0xFF;
    Millis due = now + (m_Replies == 1 ? m_Faults.firstReplyDelay : m_Faults.replyDelay);
    // Replies leave one at a time. With replyDelay 100 and requests at 0 and 10, they are due at
    // 100 and 200.
    if (m_LastReplyDue) due = std::max(due, *m_LastReplyDue + m_Faults.replyDelay);
    m_LastReplyDue = due;
    Send(reply, due);
    return;
  }
  }
}

void Device::Send(const Bytes& frame, Millis earliest) {
  Bytes bytes = JunkBytes(m_Faults.junkBytes);
  bytes.insert(bytes.end(), frame.begin(), frame.end());
  for (const std::uint8_t b : bytes) {
    Millis due = earliest;
    // Due times never fall below the previous byte's, so the queue stays sorted and TakeOutput can
    // stop at the first byte not yet due. For the same reason, an ack never overtakes a delayed
    // reply queued before it. With byteDelay 5 and no earlier byte, three bytes sent at 100 are
    // due at 100, 105 and 110. A negative delay counts as 0.
    if (m_LastDue) due = std::max(due, *m_LastDue + std::max(m_Faults.byteDelay, Millis{0}));
    m_Output.push_back({due, b});
    m_LastDue = due;
  }
}

Bytes Device::TakeOutput(Millis now) {
  Bytes out;
  while (!m_Output.empty() && m_Output.front().due <= now) {
    out.push_back(m_Output.front().byte);
    m_Output.pop_front();
  }
  return out;
}

std::optional<Millis> Device::NextOutputTime() const {
  if (m_Output.empty()) return std::nullopt;
  return m_Output.front().due;
}

}  // namespace fenwave::sim
