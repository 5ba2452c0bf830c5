/*
 * Cuts the incoming byte stream into frames that parse and pass their check, and keeps an
 * unfinished tail for the next push. A byte that is not a frame start, or that starts a frame that
 * fails, is skipped one at a time and counted as dropped.
 */
#include "sim/FrameSplitter.h"

namespace fenwave::sim {

std::vector<Bytes> FrameSplitter::Push(std::span<const std::uint8_t> bytes,
                                       std::chrono::milliseconds now) {
  std::vector<Bytes> frames;
  // Bytes held longer than m_StaleAfter are flushed first. In flush mode an unfinished frame is
  // skipped rather than waited for, so a half frame left behind cannot swallow the start of new
  // traffic.
  if (!m_Buffer.empty() && now - m_LastArrival > m_StaleAfter) Extract(frames, true);
  m_LastArrival = now;
  m_Buffer.insert(m_Buffer.end(), bytes.begin(), bytes.end());
  Extract(frames, false);
  return frames;
}

void FrameSplitter::Extract(std::vector<Bytes>& frames, bool flush) {
  const std::size_t size = m_Buffer.size();
  std::size_t pos = 0;
  std::size_t taken = 0;
  while (pos < size) {
    // Hunt for FC B1 (or an FC that is the last byte so far).
    if (m_Buffer[pos] != kFrameHeader0 || (pos + 1 < size && m_Buffer[pos + 1] != kFrameHeader1)) {
      ++pos;
      continue;
    }
    const std::size_t available = size - pos;
    if (available < 3) {
      if (!flush) break;
      ++pos;
      continue;
    }
    const std::size_t len = m_Buffer[pos + 2];
    if (len < 4) {  // too short for the address and the check byte
      ++pos;
      continue;
    }
    // The length byte counts the bytes after itself, so len 4 gives a 7-byte frame, the shortest
    // accepted.
    const std::size_t total = len + 3;
    if (available < total) {
      if (!flush) break;
      ++pos;
      continue;
    }
    const std::span<const std::uint8_t> candidate(m_Buffer.data() + pos, total);
    const ParsedFrame parsed = ParseFrame(candidate);
    if (!parsed.valid || !parsed.checkOk) {
      // Only one byte is skipped on a bad candidate, because a real frame may start inside it.
      ++pos;
      continue;
    }
    frames.emplace_back(candidate.begin(), candidate.end());
    pos += total;
    taken += total;
  }
  // The skipped bytes are pos minus taken. Erasing only up to pos keeps an unfinished frame at the
  // front for the next push.
  m_Dropped += pos - taken;
  m_Buffer.erase(m_Buffer.begin(), m_Buffer.begin() + static_cast<std::ptrdiff_t>(pos));
}

}  // namespace fenwave::sim
