// The support log as a technician gets it: the real fenwave, started with --log beside
// fenwave-sim on a pseudo-terminal, writes the start-up, the port it opened, every frame both
// ways in hexadecimal and the link's diagnostic lines into the file, each line with its
// category.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <chrono>

#include "support/RunEvents.h"
#include "support/SimProcess.h"

namespace fenwave {
namespace {

using namespace std::chrono_literals;

QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class SupportLogE2e : public ::testing::Test {
 protected:
  // Starts fenwave with `arguments` (and FENWAVE_LOG when `environmentLog` is not empty) on
  // the simulator's terminal, in a program folder of its own.
  void Start(const QStringList& arguments, const QString& environmentLog = {}) {
    ASSERT_TRUE(m_Sim.Started()) << m_Sim.Error();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("FENWAVE_PORTS"), QString::fromStdString(m_Sim.PortPath()));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_Dir.filePath(QStringLiteral("data")));
    environment.remove(QStringLiteral("FENWAVE_LOG"));
    if (!environmentLog.isEmpty())
      environment.insert(QStringLiteral("FENWAVE_LOG"), environmentLog);
    m_App.setProcessEnvironment(environment);
    m_App.setWorkingDirectory(m_Dir.path());
    m_App.start(QStringLiteral(FENWAVE_APP_EXECUTABLE), arguments);
    ASSERT_TRUE(m_App.waitForStarted(10000)) << m_App.errorString().toStdString();
  }
  ~SupportLogE2e() override {
    m_App.kill();
    m_App.waitForFinished(10000);
  }

  // Waits (bounded) until the log holds every one of `needles`.
  bool LogHolds(const QString& path, const QStringList& needles) {
    return fakes::RunEventsUntil(
        [&] {
          const QString text = ReadText(path);
          for (const QString& needle : needles) {
            if (!text.contains(needle)) return false;
          }
          return true;
        },
        30s);
  }

  e2e::SimProcess m_Sim{FENWAVE_SIM_EXECUTABLE};
  QTemporaryDir m_Dir;
  QProcess m_App;
};

TEST_F(SupportLogE2e, FramesDiagnosticsAndStartUpGoToTheFileNamedOnTheCommandLine) {
  const QString log = m_Dir.filePath(QStringLiteral("support.log"));
  Start({QStringLiteral("--log"), log});
  const QString port = QString::fromStdString(m_Sim.PortPath());
  // The connect request out, the acknowledgement in, the first block read and its reply's
  // diagnostic line.
  ASSERT_TRUE(LogHolds(log, {QStringLiteral("I fenwave.ui: Fenwave 1.0.8 starting"),
                             QStringLiteral("I fenwave.link: opened ") + port,
                             QStringLiteral("D fenwave.link: out FC B1 06 A7 09 30 11 00 5C"),
                             QStringLiteral("D fenwave.link: in FE BB"),
                             QStringLiteral("D fenwave.link: out FC B1 06 A0 09 10 00 00 04"),
                             QStringLiteral("I fenwave.link: 缓存长度K:C:L=")}))
      << ReadText(log).toStdString();
}

TEST_F(SupportLogE2e, TheEnvironmentNamesTheFileWhenTheCommandLineDoesNot) {
  const QString log = m_Dir.filePath(QStringLiteral("env.log"));
  Start({}, log);
  ASSERT_TRUE(LogHolds(log, {QStringLiteral("D fenwave.link: in FE BB")}))
      << ReadText(log).toStdString();
}

}  // namespace
}  // namespace fenwave
