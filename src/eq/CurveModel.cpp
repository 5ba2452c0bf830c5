/*
 * Builds one drawing of a page's EQ graph. DrawCurve loads the page's records, recomputes the
 * requested record curves through BandResponse, places their markers and the value label, then
 * sums the record curves and any second filter sections into the 513 curve points. The curves of
 * records that are not requested stay in m_Curves from earlier drawings, so a one-record drawing
 * relies on an earlier full drawing having filled the rest. Recompute has to run before the
 * summing loop, which reads m_Curves, m_HighPassSecond and m_LowPassSecond as they then stand.
 */
#include "eq/CurveModel.h"

#include <cstddef>
#include <utility>

#include "model/ParameterModel.h"
#include "model/Scales.h"

namespace fenwave {
namespace {

constexpr char kLineBreak = '\r';
constexpr int kFilterLabelLift = 5;  // a filter's label overlaps its marker's lower edge
// The 24 dB families whose records carry a second section: high-pass 111..199, low-pass 211 on.
constexpr int kHighPass24From = kHighPass24Code;
constexpr int kLowPass24From = 211;

// The marker a record is shown by: its own band marker, the HPF or the LPF marker; −1 for a code
// that has none.
int MarkerOfRecord(int index, int code) {
  // Band codes below 100 keep their own record index as the marker. For example, code 150 maps to
  // kHighPassMarker, code 205 to kLowPassMarker, and code 300 maps to no marker.
  if (code < kHighPassBase) return index;
  if (code < kLowPassBase) return kHighPassMarker;
  if (code < kLowPassBase + 100) return kLowPassMarker;
  return -1;
}

std::string BandLabelText(const EqBand& band) {
  std::string text = FormatFloat(band.gain, 1) + "dB";
  // The label's three lines are gain, Q and frequency, joined by kLineBreak.
  text += kLineBreak;
  text += "Q:" + FormatFloat(band.q, 2);
  text += kLineBreak;
  text += FormatFloat(band.frequency, 2) + "Hz";
  return text;
}

std::string FilterLabelText(const EqBand& band) {
  if (band.type == kHighPassOffCode || band.type == kLowPassOffCode) return "OFF";
  return FormatFloat(band.frequency, 2) + "Hz";
}

// The response of a record with its frequency taken to the nearest whole hertz first.
void ResponseAtWholeHertz(EqBand band, ResponseCurve& curve) {
  // The band is a copy taken by value, so the rounding never touches the caller's record.
  band.frequency = RoundHalfEven(band.frequency);
  BandResponse(band, curve);
}

}  // namespace

const ResponseCurve& CurveModel::RecordCurve(int index) const {
  // An index outside 0..kMaxRecords−1 falls back to record 0 rather than reading past m_Curves.
  if (index < 0 || index >= kMaxRecords) index = 0;
  return m_Curves[static_cast<std::size_t>(index)];
}

void CurveModel::Recompute(int index) {
  const EqBand& band = m_Records.records[static_cast<std::size_t>(index)].band;
  // A second section uses its own code with Q kSecondSectionQ at the record's frequency and gain.
  // It goes into a separate curve that the sum adds only while the page's 24 dB flag is set. The
  // high-pass branch is bounded below kLowPassBase, so low-pass codes never reach it.
  if (band.type >= kLowPass24From && m_Records.lowPass24) {
    ResponseAtWholeHertz({kLowPassSecondCode, band.frequency, band.gain, kSecondSectionQ},
                         m_LowPassSecond);
  } else if (band.type >= kHighPass24From && band.type < kLowPassBase && m_Records.highPass24) {
    ResponseAtWholeHertz({kHighPassSecondCode, band.frequency, band.gain, kSecondSectionQ},
                         m_HighPassSecond);
  }
  // The record's own curve is recomputed even when it also had a second section.
  ResponseAtWholeHertz(band, m_Curves[static_cast<std::size_t>(index)]);
}

MarkerPosition CurveModel::Place(int marker, const EqBand& band, SurfaceSize surface) const {
  // Subtracting half the marker size puts the marker's centre on the record's point. An odd size
  // drops the remainder.
  const int half = MarkerSize(marker) / 2;
  return {RoundHalfEvenInt(FrequencyToX(band.frequency, surface.width) - half),
          RoundHalfEvenInt(GainToY(band.gain, surface.height) - half)};
}

DrawnCurve CurveModel::DrawCurve(const CurveRequest& request, const ParameterModel& model,
                                 const EqPassStates& eqPass) {
  DrawnCurve out;
  // For a module outside 0..kSystem−1, drawn stays false and every field is left empty.
  if (request.module < 0 || request.module >= kSystem) return out;
  out.drawn = true;
  out.eqPassVisible = eqPass[static_cast<std::size_t>(request.module)] != 0;

  m_Records = LoadPageRecords(model, request.module);
  const int last = m_Records.LastRecord();

  // Markers from bandCount up are hidden first. The filter markers are then shown again according
  // to filterCount, and the loop below shows each marker whose record it reaches.
  for (int i = m_Records.bandCount; i < kMarkerCount; ++i)
    out.markers[static_cast<std::size_t>(i)].visible = false;
  if (m_Records.filterCount >= 1) out.markers[kHighPassMarker].visible = true;
  if (m_Records.filterCount == 2) out.markers[kLowPassMarker].visible = true;

  int anchor = -1;  // the marker the value label is placed against
  for (int i = 0; i <= last; ++i) {
    // With kAllRecords every record 0..last is recomputed. Otherwise only sel is recomputed, and
    // the others keep their stored curves.
    if (request.sel != kAllRecords && request.sel != i) continue;
    Recompute(i);
    const EqBand& band = m_Records.records[static_cast<std::size_t>(i)].band;
    const int marker = MarkerOfRecord(i, band.type);
    // A code of 300 or more has no marker, but its curve is still recomputed and summed.
    if (marker < 0) continue;
    MarkerUpdate& m = out.markers[static_cast<std::size_t>(marker)];
    m.position = Place(marker, band, request.surface);
    m.visible = true;
    if (i == request.sel) anchor = marker;
  }

  // A record index outside the page has no marker to hang the label on; the label stays.
  if (request.sel != kAllRecords && anchor >= 0) {
    const EqBand& band = m_Records.records[static_cast<std::size_t>(request.sel)].band;
    const MarkerPosition at = *out.markers[static_cast<std::size_t>(anchor)].position;
    const int size = MarkerSize(anchor);
    ValueLabel label;
    // The label is centred on the marker. For example, left 100, size 20 and label width 60 give
    // 100 + 10 − 30 = 80.
    label.left = at.left + size / 2 - request.label.width / 2;
    if (band.type < kHighPassBase) {
      label.text = BandLabelText(band);
      // A cut puts the label above the marker, one pixel clear of it. A boost or 0 dB puts it
      // right below.
      label.top = band.gain >= 0 ? at.top + size : at.top - request.label.height - 1;
    } else {
      label.text = FilterLabelText(band);
      label.top = at.top + size - kFilterLabelLift;
    }
    out.label = std::move(label);
  }

  const int width = request.surface.width;
  const int height = request.surface.height;
  // For example, with width 950 point 256 lands at x = 475. m_Total keeps the dB sum, while the
  // point's y comes from GainToY.
  for (std::size_t p = 0; p < kGridPoints; ++p) {
    double sum = 0;
    for (int i = 0; i <= last; ++i)
      sum += m_Curves[static_cast<std::size_t>(i)][p];
    if (m_Records.highPass24) sum += m_HighPassSecond[p];
    if (m_Records.lowPass24) sum += m_LowPassSecond[p];
    m_Total[p] = static_cast<float>(sum);
    out.points[p] = {RoundHalfEvenInt(static_cast<double>(p) * width / kGridSize),
                     RoundHalfEvenInt(GainToY(sum, height))};
  }
  return out;
}

CurveColours CurveColoursFor(int page, bool micGroupB) {
  return page == 1 && micGroupB ? kGroupBColours : kDefaultColours;
}

}  // namespace fenwave
