// The application's own message boxes, opened the way a user opens them: their buttons speak
// Chinese (Qt's own translations) and every text in them is readable, at least 4.5 : 1 against
// what it stands on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

#include "Application.h"
#include "support/AppInTempFolder.h"
#include "ui/widgets/BitmapButton.h"
#include "ui/windows/MainFrm.h"

namespace fenwave {
namespace {

double Luminance(QRgb c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text in a picture of a control: the most frequent colour is what the text
// stands on; the pixel farthest from it is the core of a stroke.
double TextContrast(const QImage& picture) {
  QHash<QRgb, int> count;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      ++count[picture.pixel(x, y) | 0xFF000000u];
  QRgb ground = 0;
  int most = 0;
  for (auto it = count.cbegin(); it != count.cend(); ++it)
    if (it.value() > most) std::tie(ground, most) = std::pair(it.key(), it.value());
  double best = 1;
  for (auto it = count.cbegin(); it != count.cend(); ++it)
    best = std::max(best, Contrast(ground, it.key()));
  return best;
}

struct SeenBox {
  QString text;
  QStringList buttons;
  double labelContrast = 0;
  double worstButtonContrast = 0;
};

class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Run.FolderValid());
    m_App.Show();
    m_App.MainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_App.MainWindow()));
    // The search for a device would end in a box of its own; F6 ends it at once.
    QTest::keyClick(&m_App.MainWindow(), Qt::Key_F6);
  }

  // Runs `step`, which opens a message box; once the box is shown it is looked at and the button
  // whose text starts with `press` is clicked with the mouse.
  SeenBox WhileOpen(const std::function<void()>& step, const QString& press) {
    SeenBox seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      poll.stop();
      seen.text = box->text();
      const QImage whole = box->grab().toImage();
      if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        seen.labelContrast =
            TextContrast(whole.copy(QRect(label->mapTo(box, QPoint(0, 0)), label->size())));
      seen.worstButtonContrast = 100;
      QAbstractButton* target = nullptr;
      for (QAbstractButton* button : box->buttons()) {
        seen.buttons.append(button->text());
        // The middle of the button, where its text is; its border is no text.
        const QImage face = button->grab().toImage();
        seen.worstButtonContrast = std::min(
            seen.worstButtonContrast, TextContrast(face.copy(face.width() / 4, face.height() / 4,
                                                             face.width() / 2, face.height() / 2)));
        if (button->text().startsWith(press)) target = button;
      }
      if (target)
        QTest::mouseClick(target, Qt::LeftButton);
      else
        box->reject();
    });
    poll.start();
    step();
    return seen;
  }

  TForm1& Window() { return m_App.MainWindow(); }
  template <class T = QWidget> T* Find(const char* name) {
    return Window().Control<T>(QString::fromLatin1(name));
  }

  fakes::AppInTempFolder m_Run{nullptr};
  Application& m_App = m_Run.App();
};

TEST_F(DialogsTest, QuestionsAndListsHaveChineseButtonsAndReadableTexts) {
  QTest::keyClick(&Window(), Qt::Key_8, Qt::ControlModifier);
  auto* name = Find<QLineEdit>("FileEdit");
  QTest::mouseClick(name, Qt::LeftButton);
  QTest::keyClicks(name, QStringLiteral("abc"));
  QTest::mouseClick(Find("RzBmpButton120"), Qt::LeftButton);  // a new name: saved at once

  struct Case {
    const char* what;
    std::function<void()> open;
    const char* text;
    QStringList buttons;  // as they start
    const char* press;
  };
  const Case cases[] = {
      {"overwrite question",
       [&] { QTest::mouseClick(Find("RzBmpButton120"), Qt::LeftButton); },
       "文件已存在,覆盖它吗?",
       {"确定", "取消"},
       "取消"},
      {"upload question",
       [&] { QTest::mouseClick(Find("RzBmpButton119"), Qt::LeftButton); },
       "加载模式：abc?",
       {"是", "否"},
       "否"},
      {"shortcut list",
       [&] {
         // The main window is active again once a box has closed, as on a desktop.
         Window().activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
       },
       nullptr,
       {"确定"},
       "确定"},
  };
  for (const Case& c : cases) {
    const SeenBox seen = WhileOpen(c.open, QString::fromUtf8(c.press));
    if (c.text) {
      EXPECT_EQ(seen.text, QString::fromUtf8(c.text)) << c.what;
    }
    ASSERT_EQ(seen.buttons.size(), c.buttons.size()) << c.what;
    for (qsizetype i = 0; i < c.buttons.size(); ++i)
      EXPECT_TRUE(seen.buttons.contains(c.buttons[i]) ||
                  std::any_of(seen.buttons.begin(), seen.buttons.end(),
                              [&](const QString& b) { return b.startsWith(c.buttons[i]); }))
          << c.what << ": no " << c.buttons[i].toStdString() << " among "
          << seen.buttons.join(QLatin1Char(' ')).toStdString();
    EXPECT_GE(seen.labelContrast, 4.5) << c.what;
    EXPECT_GE(seen.worstButtonContrast, 4.5) << c.what;
  }
}

}  // namespace
}  // namespace fenwave
