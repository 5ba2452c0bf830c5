/*
 * Maps frequency and gain to pixels and lays out the graph frame with the same mappings. Across,
 * the scale is log10 from 10 Hz, with kGridDecades spanning the width. Down, +12 dB sits on row 0
 * and −24 dB on row height−1. FrameLines and AxisLabels call these mappings, so grid lines and
 * labels land on the same pixels as the curve and markers placed with them. Both fill fixed-size
 * arrays through a running index n, whose final count must match the array sizes.
 */
#include "eq/GraphFrame.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "eq/Grid.h"
#include "model/Scales.h"

namespace fenwave {
namespace {

constexpr double kGainRange = kGraphTopGain - kGraphBottomGain;  // 36 dB

// Frequency lines after the left border, in drawing order.
constexpr std::array<double, kFrequencyLineCount - 1> kFrequencyLines = {
    100, 1000, 10000, 20,  30,  40,   50,   60,   70,   80,   90,   200,  300,  400,
    500, 600,  700,   800, 900, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 20000};

struct GainLabelSpec {
  std::string_view name;
  std::string_view text;
  int gain;
};
constexpr std::array<GainLabelSpec, 7> kGainLabels = {{
    {"EQLabelY0", "-24dB", -24},
    {"EQLabelY1", "-18dB", -18},
    {"EQLabelY2", "-12dB", -12},
    {"EQLabelY3", "-6dB", -6},
    {"EQLabelY4", "0dB", 0},
    {"EQLabelY5", "6dB", 6},
    {"EQLabelY6", "12dB", 12},
}};
constexpr int kGainLabelWidth = 32;
constexpr int kGainLabelHeight = 13;
constexpr int kGainLabelGap = 2;  // between a gain label's right edge and the graph

struct FrequencyLabelSpec {
  std::string_view name;
  std::string_view text;
  double hz;
};
constexpr std::array<FrequencyLabelSpec, 10> kFrequencyLabels = {{
    {"EQLabelX11", "20Hz", 20},
    {"EQLabelX12", "50Hz", 50},
    {"EQLabelX13", "100Hz", 100},
    {"EQLabelX14", "200Hz", 200},
    {"EQLabelX15", "500Hz", 500},
    {"EQLabelX16", "1KHz", 1000},
    {"EQLabelX17", "2KHz", 2000},
    {"EQLabelX18", "5KHz", 5000},
    {"EQLabelX19", "10KHz", 10000},
    {"EQLabelX20", "20KHz", 20000},
}};
constexpr int kFrequencyLabelWidth = 36;
constexpr int kFrequencyLabelHeight = 13;

// This keeps the two label tables exactly filling the array that AxisLabels returns.
static_assert(kGainLabels.size() + kFrequencyLabels.size() == kAxisLabelCount);

}  // namespace

double FrequencyToX(double hz, int width) {
  // For example, 1000 Hz on a width of 950 gives 2 / 3.3802 × 950 ≈ 562.1. Anything at or below 1
  // Hz gives x ≈ −281, left of the surface.
  return (std::log10(std::max(hz, 1.0)) - 1.0) / kGridDecades * width;
}

double XToFrequency(double x, int width) {
  // A width of zero or less would divide by zero.
  if (width <= 0) return 10.0;
  return std::pow(10.0, x * kGridDecades / width + 1.0);
}

double GainToY(double db, int height) {
  // Scaling by height−1 puts −24 dB on the last row. For example, height 208 puts 0 dB at 12 / 36
  // × 207 = 69. The max stops a zero height from giving a negative scale.
  return (kGraphTopGain - db) / kGainRange * std::max(height - 1, 0);
}

double YToGain(double y, int height) {
  // A height of one or less would make the divisor zero or negative.
  if (height <= 1) return kGraphTopGain;
  return kGraphTopGain - y / (height - 1) * kGainRange;
}

std::array<FrameLine, kFrameLineCount> FrameLines(SurfaceSize surface) {
  const int w = surface.width;
  const int h = surface.height;
  std::array<FrameLine, kFrameLineCount> lines{};
  std::size_t n = 0;
  // 37 lines, one per whole dB. In C++, −24 % 3 is 0 and −23 % 3 is −2, so every third dB is major
  // whatever its sign.
  for (int db = -24; db <= 12; ++db) {
    const int y = RoundHalfEvenInt(GainToY(db, h));
    lines[n++] = {0, y, w, y, db % 3 == 0 ? kMajorGridColour : kMinorGridColour};
  }
  lines[n++] = {0, 0, 0, h, kMajorGridColour};
  for (double hz : kFrequencyLines) {
    const int x = RoundHalfEvenInt(FrequencyToX(hz, w));
    lines[n++] = {x, 0, x, h, kMajorGridColour};
  }
  // The top and bottom borders are drawn again after the frequency lines, so they lie over them.
  const int top = RoundHalfEvenInt(GainToY(kGraphTopGain, h));
  const int bottom = RoundHalfEvenInt(GainToY(kGraphBottomGain, h));
  lines[n++] = {0, top, w, top, kMajorGridColour};
  lines[n++] = {0, bottom, w, bottom, kMajorGridColour};
  return lines;
}

std::array<AxisLabel, kAxisLabelCount> AxisLabels(SurfaceSize surface, PanelOrigin inner) {
  std::array<AxisLabel, kAxisLabelCount> labels{};
  std::size_t n = 0;
  for (const GainLabelSpec& g : kGainLabels) {
    // Gain labels end kGainLabelGap pixels left of the inner panel and are centred on their line.
    // For example, 0 dB with height 208 and inner.top 10 gives 69 + 10 − 6 = 73.
    labels[n++] = {g.name,
                   g.text,
                   inner.left - kGainLabelWidth - kGainLabelGap,
                   RoundHalfEvenInt(GainToY(g.gain, surface.height)) + inner.top -
                       kGainLabelHeight / 2,
                   kGainLabelWidth,
                   kGainLabelHeight,
                   LabelAlignment::kRight};
  }
  for (const FrequencyLabelSpec& f : kFrequencyLabels) {
    // Frequency labels are centred on their line, with their tops on the inner panel's bottom
    // edge. For example, 1000 Hz at width 950 with inner.left 40 gives 562 + 40 − 18 = 584.
    labels[n++] = {f.name,
                   f.text,
                   RoundHalfEvenInt(FrequencyToX(f.hz, surface.width)) + inner.left -
                       kFrequencyLabelWidth / 2,
                   inner.top + surface.height,
                   kFrequencyLabelWidth,
                   kFrequencyLabelHeight,
                   LabelAlignment::kCentre};
  }
  return labels;
}

}  // namespace fenwave
