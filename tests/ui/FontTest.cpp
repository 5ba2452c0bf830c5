// The fonts of the run: the layout test runs once with the CJK font the package depends on and
// once with DejaVu Sans alone (see CMakeLists.txt); each run checks it draws with the font it is
// meant to, and that the missing CJK font is reported exactly then.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <sstream>

#include "ui/widgets/FontCheck.h"
#include "ui/widgets/Theme.h"

namespace fenwave {
namespace {

// The family the run is set up with (CTest sets it beside the font configuration).
QString ExpectedFamily() {
  return qEnvironmentVariable("FENWAVE_TEST_FONT");
}

TEST(FontTest, TheWindowDrawsWithTheFontOfThisRun) {
  ASSERT_FALSE(ExpectedFamily().isEmpty()) << "run through ctest: it chooses the fonts";
  EXPECT_EQ(QFontInfo(theme::UiFont()).family(), ExpectedFamily());
}

TEST(FontTest, AMissingChineseFontIsReportedInEnglishAndChinese) {
  ASSERT_FALSE(ExpectedFamily().isEmpty()) << "run through ctest: it chooses the fonts";
  std::ostringstream err;
  WarnWithoutCjkFont(err);
  if (ExpectedFamily() == QStringLiteral("DejaVu Sans")) {
    EXPECT_NE(err.str().find("no Chinese font is installed"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("未安装中文字体"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("fonts-noto-cjk"), std::string::npos) << err.str();
  } else {
    EXPECT_EQ(err.str(), "");
  }
}

}  // namespace
}  // namespace fenwave
