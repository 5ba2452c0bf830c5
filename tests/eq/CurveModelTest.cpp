/*
 * Tests how CurveModel draws equaliser response curves from a ParameterModel. Each DrawCurve call
 * takes a record selector (kAllRecords or one record index), a module, the surface and label sizes
 * and the per-module pass states. It returns the curve points, the visibility and position of 17
 * markers, an optional label and the pass-overlay flag. CurveModel keeps each record's curve
 * between calls, so a single-record call is preceded here by a full drawing and only replaces the
 * chosen record. FlatModel gives a baseline where every curve is 0 dB, so each test changes only
 * the values it examines.
 */
#include "eq/CurveModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "model/ParameterModel.h"

namespace fenwave {
namespace {

// 950 × 208 drawing surface; band labels are centred on their marker with half of the 80 width,
// and 39 is the label height used when a label sits above its marker.
constexpr SurfaceSize kSurface{950, 208};
constexpr LabelSize kLabel{80, 39};
// Value-initialised, so every module's pass state is zero and eqPassVisible stays false.
constexpr EqPassStates kNoPass{};

// Every band peaking at 0 dB (frequency steps 5, 25, 45, ...) and every filter that can be off
// switched off; the subwoofer low-pass, which has no off state, at "USER 12dB" 303 Hz.
ParameterModel FlatModel() {
  ParameterModel model;
  // Band count and first parameter offset per module; module m's values live at m × 256 + offset,
  // and module 4 has no bands.
  constexpr int kBands[] = {10, 15, 15, 3, 0, 5, 3, 5, 5};
  constexpr int kFirst[] = {4, 4, 4, 13, 0, 30, 28, 28, 28};
  for (int m = 0; m < 9; ++m) {
    for (int k = 0; k < kBands[m]; ++k) {
      // Each band uses five consecutive addresses: module 0 band 0 gives d = 4, so its frequency
      // is 0x0005, gain 0x0006 and Q 0x0007, the addresses later tests change.
      const int d = m * 256 + kFirst[m] + 5 * k;
      model.SetValue(d, 0);
      model.SetValue(d + 1, 5 + 20 * k);
      // Gain step 120 is 0 dB at 0.2 dB per step, as the label cases show: 90 gives −6 dB and 180
      // gives +12 dB.
      model.SetValue(d + 2, 120);
      // Q step 30 is labelled "Q:2.20" and step 16 "Q:1.00".
      model.SetValue(d + 3, 30);
      model.SetValue(d + 4, 10);
    }
  }
  model.SetValue(0x0100, 0);    // microphone high-pass off
  model.SetValue(0x0304, 0);    // echo high-pass off
  model.SetValue(0x0305, 194);  // echo low-pass off
  // Step 0 at 0x0510 is the main high-pass off, since the slope test sets it to 50 for 50.6 Hz;
  // 0x060A is the subwoofer high-pass frequency.
  model.SetValue(0x0510, 0);
  model.SetValue(0x0710, 0);
  model.SetValue(0x0810, 0);
  model.SetValue(0x060A, 0);
  model.SetValue(0x060E, 3);
  model.SetValue(0x0610, 143);
  return model;
}

// sel is either one record index or kAllRecords.
CurveRequest Request(int sel, int module) {
  return {sel, module, kSurface, kLabel};
}

// Pages 4 and 6 are not checked here. For the rest, 0 dB maps to y 69 on a 208-high surface: 12 dB
// × 207 / 36 = 69, with 513 points spanning the width.
TEST(DrawCurve, FlatPagesDrawTheZeroDecibelLine) {
  const ParameterModel model = FlatModel();
  for (int module : {0, 1, 2, 3, 5, 7, 8}) {
    SCOPED_TRACE(module);
    CurveModel curves;
    const DrawnCurve d = curves.DrawCurve(Request(kAllRecords, module), model, kNoPass);
    ASSERT_TRUE(d.drawn);
    for (std::size_t p = 0; p < 513; ++p)
      ASSERT_EQ(d.points[p].y, 69) << "point " << p;
    // x = i × 950 / 512 to the nearest pixel, halves to even.
    EXPECT_EQ(d.points[0].x, 0);
    // 950 / 512 ≈ 1.86, rounded to 2.
    EXPECT_EQ(d.points[1].x, 2);
    EXPECT_EQ(d.points[128].x, 238);  // 237.5
    EXPECT_EQ(d.points[384].x, 712);  // 712.5
    EXPECT_EQ(d.points[512].x, 950);
  }
}

// The music page (module 0) has ten bands, so markers 10 to 14 and both filter markers (15, 16)
// are hidden and get no position.
TEST(DrawCurve, MusicPageShowsItsTenBandMarkersOnly) {
  ParameterModel model = FlatModel();
  model.SetValue(0x0005, 204);  // band 1 at 1000 Hz
  CurveModel curves;
  const DrawnCurve d = curves.DrawCurve(Request(kAllRecords, 0), model, kNoPass);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(d.markers[i].visible, true) << "EP" << i + 1;
    EXPECT_TRUE(d.markers[i].position.has_value()) << "EP" << i + 1;
  }
  for (std::size_t i = 10; i < 17; ++i) {
    EXPECT_EQ(d.markers[i].visible, false) << i;
    EXPECT_FALSE(d.markers[i].position.has_value()) << i;
  }
  // Centred on 1000 Hz (x 562.1) and 0 dB (y 69).
  EXPECT_EQ(d.markers[0].position, (MarkerPosition{555, 62}));
  // A full drawing produces no label; only single-record drawings do.
  EXPECT_FALSE(d.label.has_value());
  EXPECT_FALSE(d.eqPassVisible);
}

// A single-record drawing leaves other band markers' visibility and position unset, meaning
// untouched. Module 5 has five bands, so markers 5 to 14 are still forced hidden.
TEST(DrawCurve, OneRecordMovesOnlyItsOwnMarker) {
  const ParameterModel model = FlatModel();
  CurveModel curves;
  (void)curves.DrawCurve(Request(kAllRecords, 5), model, kNoPass);
  const DrawnCurve d = curves.DrawCurve(Request(2, 5), model, kNoPass);
  for (std::size_t i : {0u, 1u, 3u, 4u}) {
    EXPECT_FALSE(d.markers[i].visible.has_value()) << i;
    EXPECT_FALSE(d.markers[i].position.has_value()) << i;
  }
  EXPECT_TRUE(d.markers[2].position.has_value());
  for (std::size_t i = 5; i < 15; ++i)
    EXPECT_EQ(d.markers[i].visible, false) << i;
  // The high-pass marker is shown but stays where the full drawing put it.
  EXPECT_EQ(d.markers[15].visible, true);
  EXPECT_FALSE(d.markers[15].position.has_value());
  EXPECT_EQ(d.markers[16].visible, false);
}

// Records 3 and 4 on the echo module are its high-pass and low-pass. Filter markers are 24 pixels
// square, so 66 + 12 = 78 is the centre and 57 + 12 = 69 is 0 dB.
TEST(DrawCurve, FiltersThatAreOffShowOffJustAboveTheirMarkersLowerEdge) {
  const ParameterModel model = FlatModel();
  CurveModel curves;
  (void)curves.DrawCurve(Request(kAllRecords, 3), model, kNoPass);

  const DrawnCurve high = curves.DrawCurve(Request(3, 3), model, kNoPass);
  EXPECT_EQ(high.markers[15].position, (MarkerPosition{66, 57}));  // 19 Hz, 0 dB
  EXPECT_EQ(high.markers[3].visible, false);                       // EP4 is no echo band
  ASSERT_TRUE(high.label.has_value());
  EXPECT_EQ(high.label->text, "OFF");
  // The label sits 24 − 5 below the marker top, and the left edge is the marker centre minus half
  // the label width.
  EXPECT_EQ(high.label->top, 57 + 24 - 5);
  EXPECT_EQ(high.label->left, 66 + 12 - 40);

  // 919 + 12 − 40 = 891 and 57 + 24 − 5 = 76 for the low-pass label.
  const DrawnCurve low = curves.DrawCurve(Request(4, 3), model, kNoPass);
  EXPECT_EQ(low.markers[16].position, (MarkerPosition{919, 57}));  // 20600 Hz
  ASSERT_TRUE(low.label.has_value());
  EXPECT_EQ(low.label->text, "OFF");
  EXPECT_EQ(low.label->top, 76);
  EXPECT_EQ(low.label->left, 891);
}

// Record 15 on the microphone module is its high-pass; an active filter's label shows the
// frequency with two decimals.
TEST(DrawCurve, FilterThatIsOnShowsItsFrequency) {
  ParameterModel model = FlatModel();
  model.SetValue(0x0100, 10);  // "23.4Hz"
  CurveModel curves;
  const DrawnCurve d = curves.DrawCurve(Request(15, 1), model, kNoPass);
  ASSERT_TRUE(d.label.has_value());
  EXPECT_EQ(d.label->text, "23.40Hz");
}

// A band label goes 14 below a band marker's top when gain is 0 dB or more, and above it (top − 39
// − 1) when the gain is negative.
TEST(DrawCurve, BandLabelSitsBelowAPositiveBandAndAboveANegativeOne) {
  struct Case {
    int gainStep;
    int qStep;
    const char* text;
    int markerTop;
    int labelTop;
  };
  const Case cases[] = {
      {90, 30, "-6.0dB\rQ:2.20\r1000.00Hz", 96, 96 - 39 - 1},  // 103.5 − 7 = 96.5 → 96
      {120, 30, "0.0dB\rQ:2.20\r1000.00Hz", 62, 62 + 14},
      {180, 16, "12.0dB\rQ:1.00\r1000.00Hz", -7, -7 + 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ParameterModel model = FlatModel();
    model.SetValue(0x0005, 204);
    model.SetValue(0x0006, c.gainStep);
    model.SetValue(0x0007, c.qStep);
    CurveModel curves;
    const DrawnCurve d = curves.DrawCurve(Request(0, 0), model, kNoPass);
    EXPECT_EQ(d.markers[0].position, (MarkerPosition{555, c.markerTop}));
    ASSERT_TRUE(d.label.has_value());
    EXPECT_EQ(d.label->text, c.text);
    EXPECT_EQ(d.label->left, 555 + 7 - 40);
    EXPECT_EQ(d.label->top, c.labelTop);
  }
}

// The echo page has three bands, so record 12 is outside it: the curve is still drawn but no label
// is produced.
TEST(DrawCurve, RecordOutsideThePageLeavesTheLabelAlone) {
  CurveModel curves;
  const DrawnCurve d = curves.DrawCurve(Request(12, 3), FlatModel(), kNoPass);
  EXPECT_TRUE(d.drawn);
  EXPECT_FALSE(d.label.has_value());
}

// Both bands are drawn at +6 dB, then both are changed to −6 dB but only record 0 is redrawn.
// Record 1 keeps its +6 dB curve and Total stays the sum of the stored curves.
TEST(DrawCurve, SingleRecordDrawingKeepsTheOtherRecordsCurves) {
  ParameterModel model = FlatModel();
  model.SetValue(0x0006, 150);  // band 1 +6 dB
  model.SetValue(0x000B, 150);  // band 2 +6 dB
  CurveModel curves;
  (void)curves.DrawCurve(Request(kAllRecords, 0), model, kNoPass);
  const ResponseCurve second = curves.RecordCurve(1);

  model.SetValue(0x0006, 90);  // both to −6 dB, but only band 1 is drawn
  model.SetValue(0x000B, 90);
  (void)curves.DrawCurve(Request(0, 0), model, kNoPass);
  EXPECT_EQ(curves.RecordCurve(1), second);
  // Returns the lowest value, starting from 0, so it measures the depth of a cut; a boost-only
  // curve gives 0.
  const auto peak = [](const ResponseCurve& c) {
    float lowest = 0;
    for (float v : c)
      lowest = std::min(lowest, v);
    return lowest;
  };
  EXPECT_NEAR(peak(curves.RecordCurve(0)), -6.0f, 0.01f);
  for (std::size_t p = 0; p < 513; ++p) {
    ASSERT_FLOAT_EQ(curves.Total()[p], curves.RecordCurve(0)[p] + second[p]) << p;
  }
}

// 0x0512 = 1 selects the 24 dB slope for the main high-pass at 50.6 Hz; below the corner the steep
// total is about twice the gentle one.
TEST(DrawCurve, MainSlope24DoublesTheAttenuationBelowTheCorner) {
  ParameterModel model = FlatModel();
  model.SetValue(0x0510, 50);  // 50.6 Hz
  CurveModel curves;

  model.SetValue(0x0512, 1);
  (void)curves.DrawCurve(Request(kAllRecords, 5), model, kNoPass);
  EXPECT_TRUE(curves.Records().highPass24);
  const ResponseCurve steep = curves.Total();

  // Drawn after the 24 dB slope: the second section is kept but no longer added.
  model.SetValue(0x0512, 0);
  (void)curves.DrawCurve(Request(kAllRecords, 5), model, kNoPass);
  EXPECT_FALSE(curves.Records().highPass24);
  const ResponseCurve gentle = curves.Total();

  for (std::size_t p : {20u, 40u, 60u}) {  // about 16, 22 and 28 Hz
    SCOPED_TRACE(p);
    EXPECT_LT(gentle[p], -3.0f);
    EXPECT_GT(steep[p] / gentle[p], 1.6f);
    EXPECT_LT(steep[p] / gentle[p], 2.4f);
  }
  // Grid point 300 is near 1000 Hz (GridIndex(1000) ≈ 302.9).
  EXPECT_NEAR(steep[300], 0.0f, 0.05f);  // both flat far above the corner
  EXPECT_NEAR(gentle[300], 0.0f, 0.05f);
}

// With a 24 dB high-pass and a 12 dB low-pass, Total equals the five record curves plus
// HighPassSecond only, and LowPassSecond stays all zeros.
TEST(DrawCurve, SubwooferSecondSectionComesFromThe24dBHighPassOnly) {
  ParameterModel model = FlatModel();
  model.SetValue(0x0608, 0);   // high-pass "Besell 24dB"
  model.SetValue(0x060A, 50);  // 50.6 Hz
  model.SetValue(0x060E, 3);   // low-pass "USER 12dB"
  model.SetValue(0x0610, 143);
  model.SetValue(0x0612, 16);
  CurveModel curves;
  (void)curves.DrawCurve(Request(kAllRecords, 6), model, kNoPass);
  ASSERT_TRUE(curves.Records().highPass24);
  ASSERT_FALSE(curves.Records().lowPass24);

  ResponseCurve expected{};
  BandResponse({104, 51, 0, 0.8}, expected);  // 50.6 Hz taken to the whole hertz
  EXPECT_EQ(curves.HighPassSecond(), expected);
  EXPECT_EQ(curves.LowPassSecond(), ResponseCurve{});
  for (std::size_t p = 0; p < 513; ++p) {
    float sum = 0;
    for (int i = 0; i < 5; ++i)
      sum += curves.RecordCurve(i)[p];
    ASSERT_NEAR(curves.Total()[p], sum + expected[p], 1e-4f) << p;
  }
}

// The 24 dB low-pass gets a second section; the high-pass second stays zero because FlatModel sets
// 0x060A to 0.
TEST(DrawCurve, Subwoofer24dBLowPassGetsItsSecondSection) {
  ParameterModel model = FlatModel();
  model.SetValue(0x060E, 1);  // "Butterworth 24dB"
  model.SetValue(0x0610, 143);
  CurveModel curves;
  (void)curves.DrawCurve(Request(kAllRecords, 6), model, kNoPass);
  ASSERT_TRUE(curves.Records().lowPass24);
  ResponseCurve expected{};
  BandResponse({204, 309, 0, 0.8}, expected);
  EXPECT_EQ(curves.LowPassSecond(), expected);
  EXPECT_EQ(curves.HighPassSecond(), ResponseCurve{});
}

// Modules 9, 10 and −1 return drawn = false and keep the records loaded by the module 1 drawing
// (15 bands).
TEST(DrawCurve, ModulesWithoutAGraphDrawNothingAndKeepTheRecords) {
  const ParameterModel model = FlatModel();
  CurveModel curves;
  (void)curves.DrawCurve(Request(kAllRecords, 1), model, kNoPass);
  for (int module : {9, 10, -1}) {
    const DrawnCurve d = curves.DrawCurve(Request(kAllRecords, module), model, kNoPass);
    EXPECT_FALSE(d.drawn) << module;
    EXPECT_EQ(curves.Records().bandCount, 15) << module;
  }
}

// eqPassVisible follows pass[module]: set for module 3, clear for module 0.
TEST(DrawCurve, EqPassOverlayFollowsTheModulesPassState) {
  EqPassStates pass{};
  pass[3] = 1;
  CurveModel curves;
  EXPECT_TRUE(curves.DrawCurve(Request(kAllRecords, 3), FlatModel(), pass).eqPassVisible);
  EXPECT_FALSE(curves.DrawCurve(Request(kAllRecords, 0), FlatModel(), pass).eqPassVisible);
}

// Orange is returned only when module is 1 and the flag is true; every other combination gives
// cyan.
TEST(CurveColours, OrangeOnlyForMicrophoneGroupBOnTheMicrophonePage) {
  const CurveColours orange{{255, 255, 102, 0}, {255, 102, 0}};
  const CurveColours cyan{{255, 0, 204, 255}, {199, 255, 255}};
  EXPECT_EQ(CurveColoursFor(1, true), orange);
  EXPECT_EQ(CurveColoursFor(1, false), cyan);
  EXPECT_EQ(CurveColoursFor(0, true), cyan);
  EXPECT_EQ(CurveColoursFor(2, true), cyan);
}

}  // namespace
}  // namespace fenwave
