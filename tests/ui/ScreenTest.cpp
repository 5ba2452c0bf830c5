// The main window on the screen it runs on (CTest runs this file on several: a 1600 × 1000
// screen at a scale of 1.5, a 1280 × 720 one at 1.25, a dense one at 2): it starts inside the
// screen's free area, every control of every page can be scrolled into view and clicked there,
// also when maximised, and the graph is painted at the screen's pixel density.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <cmath>

#include "eq/GraphFrame.h"
#include "ui/widgets/BitmapButton.h"
#include "ui/binding/ControlKinds.h"
#include "ui/graph/GraphWidgets.h"
#include "ui/windows/MainFrm.h"
#include "ui/pages/PageTables.h"

namespace fenwave {
namespace {

bool IsControl(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QSlider*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w);
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Window.show();
    m_Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_Window));
  }
  [[nodiscard]] QRect FreeArea() const { return m_Window.screen()->availableGeometry(); }
  void ShowPage(int page) {
    QTest::mouseClick(m_Window.PageButtons()[static_cast<std::size_t>(page)], Qt::LeftButton);
  }

  // Every control of the page shown, brought into view as a user would (the band strip's slider,
  // the client area's scroll bars), lies wholly in the window's visible part, and a click at its
  // middle reaches it.
  void ExpectEveryControlReachable(int page) {
    QScrollArea* client = m_Window.ClientArea();
    const QRect window = m_Window.rect();
    for (QWidget* c : m_Window.findChildren<QWidget*>()) {
      if (!IsControl(c) || !c->isVisibleTo(&m_Window)) continue;
      if (c->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;  // pictures over lists
      if (BandStripBox* strip = m_Window.BandStrip(page)) strip->ShowColumnOf(c);
      if (client->widget()->isAncestorOf(c)) {
        ScrollIntoView(c);
        const QRect view(client->viewport()->mapTo(&m_Window, QPoint(0, 0)),
                         client->viewport()->size());
        const QRect at(c->mapTo(&m_Window, QPoint(0, 0)), c->size());
        EXPECT_TRUE(view.contains(at))
            << c->objectName().toStdString() << " on page " << page << " at " << at.x() << ","
            << at.y() << " " << at.width() << "x" << at.height() << " outside the view " << view.x()
            << "," << view.y() << " " << view.width() << "x" << view.height();
      }
      const QRect at(c->mapTo(&m_Window, QPoint(0, 0)), c->size());
      ASSERT_TRUE(window.contains(at)) << c->objectName().toStdString() << " on page " << page;
      QWidget* hit = m_Window.childAt(at.center());
      EXPECT_TRUE(hit == c || c->isAncestorOf(hit))
          << c->objectName().toStdString() << " is covered on page " << page << " by "
          << (hit ? hit->objectName().toStdString() : "nothing");
    }
  }

  // Moves the client area's scroll bars, as a user drags them, until `c` is wholly seen.
  void ScrollIntoView(const QWidget* c) {
    QScrollArea* client = m_Window.ClientArea();
    const QRect r(c->mapTo(client->widget(), QPoint(0, 0)), c->size());
    const QSize view = client->viewport()->size();
    auto follow = [](QScrollBar* bar, int first, int last, int extent) {
      if (first < bar->value())
        bar->setValue(first);
      else if (last >= bar->value() + extent)
        bar->setValue(last - extent + 1);
    };
    follow(client->horizontalScrollBar(), r.left(), r.right(), view.width());
    follow(client->verticalScrollBar(), r.top(), r.bottom(), view.height());
  }

  TForm1 m_Window;
};

TEST_F(ScreenTest, TheWindowStartsInsideTheFreeScreenArea) {
  EXPECT_TRUE(FreeArea().contains(m_Window.frameGeometry()))
      << "window " << m_Window.frameGeometry().width() << "x" << m_Window.frameGeometry().height()
      << " on a free area of " << FreeArea().width() << "x" << FreeArea().height();
  // Where the design size fits, nothing scrolls.
  const bool fits = FreeArea().width() >= 1136 && FreeArea().height() >= 649;
  EXPECT_EQ(m_Window.ClientArea()->horizontalScrollBar()->isVisible(), !fits);
}

TEST_F(ScreenTest, EveryControlOfEveryPageCanBeReachedAndClicked) {
  for (int page = 0; page < kPageCount; ++page) {
    ShowPage(page);
    ExpectEveryControlReachable(page);
  }
  // The close button stays in the window's top right corner, always seen.
  QWidget* close = m_Window.Control(QStringLiteral("RzBmpButton3"));
  EXPECT_TRUE(m_Window.rect().contains(QRect(close->pos(), close->size())));
}

TEST_F(ScreenTest, MaximisedEveryControlStaysReachable) {
  QTest::mouseClick(m_Window.Control(QStringLiteral("RzBmpButton1")), Qt::LeftButton);
  ASSERT_TRUE(m_Window.Maximised());
  EXPECT_EQ(m_Window.geometry(), FreeArea());
  for (int page : {0, 3, 5, 7}) {
    ShowPage(page);
    ExpectEveryControlReachable(page);
  }
  // "EQ pass", "自动" and "舞蹈" among them, clicked where they are seen.
  ShowPage(0);
  for (const char* name : {"MusEQAllpassBtn", "AutoModeBtn", "DiscoModeBtn"}) {
    auto* button = m_Window.Control<BitmapButton>(QString::fromLatin1(name));
    ScrollIntoView(button);
    int clicks = 0;
    const auto counting = QObject::connect(button, &BitmapButton::clicked, [&clicks] { ++clicks; });
    const QPoint middle = button->mapTo(&m_Window, button->rect().center());
    QWidget* hit = m_Window.childAt(middle);
    ASSERT_EQ(hit, button) << name;
    QTest::mouseClick(hit, Qt::LeftButton);
    EXPECT_EQ(clicks, 1) << name;
    QObject::disconnect(counting);
  }
}

TEST_F(ScreenTest, TheGraphIsPaintedAtTheScreensPixelDensity) {
  GraphSurface* surface = m_Window.Image1();
  const qreal ratio = surface->devicePixelRatioF();
  const QImage& picture = surface->Picture();
  EXPECT_EQ(picture.devicePixelRatio(), ratio);
  EXPECT_EQ(surface->LogicalSize(), surface->size());
  EXPECT_EQ(picture.size(), surface->size() * ratio);
  // Sharp: in a row between two gain lines every picture pixel is the background or the grid's
  // colour, nothing blended, and the 1 kHz line is as wide as a logical pixel.
  const int logicalRow = static_cast<int>(std::lround(GainToY(-0.5, surface->height())));
  const int row = static_cast<int>((logicalRow + 0.5) * ratio);
  const QRgb background = picture.pixel(2, row);
  const QRgb major = qRgb(kMajorGridColour.red, kMajorGridColour.green, kMajorGridColour.blue);
  const double kiloHertz = std::lround(FrequencyToX(1000, surface->width())) * ratio;
  int lineWidth = 0;
  for (int x = 0; x < picture.width(); ++x) {
    const QRgb pixel = picture.pixel(x, row);
    ASSERT_TRUE(pixel == background || pixel == major) << "a blended pixel at " << x;
    if (std::abs(x - kiloHertz) <= ratio + 1 && pixel == major) ++lineWidth;
  }
  EXPECT_GE(lineWidth, static_cast<int>(std::floor(ratio))) << "at a ratio of " << ratio;
  EXPECT_LE(lineWidth, static_cast<int>(std::ceil(ratio))) << "at a ratio of " << ratio;
}

}  // namespace
}  // namespace fenwave
