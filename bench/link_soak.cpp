// link_soak [SECONDS]: the device link on the real serial port and timers against
// `fenwave-sim --drop-ack 7` (every seventh acknowledgement lost), with a change every 50 ms over
// the settings and EQ bands of six modules for SECONDS (600 when not given). Then it waits until
// every change has been acknowledged and compares the simulator's store with the DeviceImage.
// It reports the longest silence on the line while changes waited, the resident memory over
// the run and the number of differences, and exits 0 only when there are none, the line never
// fell silent for 3.5 s while changes waited and no message box was shown.
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "link/DeviceLink.h"
#include "model/ParameterModel.h"
#include "platform/QtLinkTimers.h"
#include "platform/QtSerialPort.h"
#include "support/ChangeScript.h"
#include "support/RunEvents.h"
#include "support/SimProcess.h"

namespace fenwave {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Resident memory of this process in KiB.
long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The port as the link sees it, noting when each frame was written and how often a frame went
// out again right after itself (a repeat of an unanswered frame).
class WatchedPort final : public SerialPort {
 public:
  explicit WatchedPort(QtSerialPort& port) : m_Port(port) {}
  bool Open(const std::string& name) override { return m_Port.Open(name); }
  void Close() override { m_Port.Close(); }
  [[nodiscard]] bool IsOpen() const override { return m_Port.IsOpen(); }
  bool Write(const Bytes& bytes) override {
    const bool written = m_Port.Write(bytes);
    if (written) {
      lastWrite = Clock::now();
      ++frames;
      if (bytes == m_Last) ++repeats;
      m_Last = bytes;
    }
    return written;
  }
  [[nodiscard]] std::string ErrorText() const override { return m_Port.ErrorText(); }
  [[nodiscard]] OpenFailure LastOpenFailure() const override { return m_Port.LastOpenFailure(); }

  Clock::time_point lastWrite = Clock::now();
  long frames = 0;
  long repeats = 0;

 private:
  QtSerialPort& m_Port;
  Bytes m_Last;
};

class SoakView final : public LinkView {
 public:
  explicit SoakView(ParameterModel& model) : m_Model(model) {}
  void SetLinkLabel(const std::string& text) override { label = text; }
  void SetStatusText(const std::string&) override {}
  void SetStatusProgress(int) override {}
  void SetStatusVisible(bool) override {}
  void SetLinkButtonsLook(LinkButton) override {}
  // The windows rebuild the ParameterImage from the device's values.
  void RefreshControls(int) override { m_Model.ApplyDeviceImage(); }
  void SetDeviceIdCaption(const std::string&) override {}
  void SetUserLevelGroupEnabled(bool) override {}
  void ShowWriteError(const std::string& message) override { boxes.push_back(message); }

  std::string label;
  std::vector<std::string> boxes;

 private:
  ParameterModel& m_Model;
};

class SoakDialogs final : public Dialogs {
 public:
  explicit SoakDialogs(std::vector<std::string>& boxes) : m_Boxes(boxes) {}
  bool Show(const std::string&, const std::string& text, DialogButtons, DialogOwner) override {
    m_Boxes.push_back(text);
    return true;
  }

 private:
  std::vector<std::string>& m_Boxes;
};

using fakes::RunEventsUntil;

int Soak(int seconds) {
  e2e::SimProcess sim(FENWAVE_SIM_EXECUTABLE, {"--drop-ack", "7"});
  if (!sim.Started()) {
    std::fprintf(stderr, "link_soak: %s\n", sim.Error().c_str());
    return 2;
  }
  ParameterModel model;
  QtSerialPort qtPort;
  WatchedPort port(qtPort);
  QtLinkTimers timers;
  SoakView view(model);
  SoakDialogs dialogs(view.boxes);
  DeviceLink link(model, port, timers, view, dialogs);
  qtPort.SetBytesHandler([&](std::span<const std::uint8_t> b) { link.OnBytesArrived(b); });
  qtPort.SetLostHandler([&] { link.OnPortLost(); });
  timers.SetTick(LinkTimer::Timer1, [&] { link.Timer1Tick(); });
  timers.SetTick(LinkTimer::Timer2, [&] { link.Timer2Tick(); });
  timers.SetTick(LinkTimer::HoldTimer, [&] { link.HoldTick(); });
  link.SetPortList({sim.PortPath()});

  const auto linkBtn = Clock::now();
  link.LinkBtnClick(LinkButton::LinkBtn);
  if (!RunEventsUntil([&] { return link.State() == LinkState::Ready; }, 30s)) {
    std::fprintf(stderr, "link_soak: no connection (%s)\n", view.label.c_str());
    return 2;
  }
  std::printf("connected in %.2f s\n", Seconds(Clock::now() - linkBtn));

  fakes::ChangeScript script;
  long changes = 0;
  std::size_t mostWaiting = 0;
  double longestSilence = 0;
  std::vector<long> resident;
  QTimer editing;
  editing.setInterval(50);
  editing.setTimerType(Qt::PreciseTimer);
  QObject::connect(&editing, &QTimer::timeout, [&] {
    (void)script.SendNext(link);
    ++changes;
  });
  // While changes wait, the line must never be quiet for long.
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const std::size_t waiting = link.SendQueueState().Pending() + link.BandQueueState().Pending();
    mostWaiting = std::max(mostWaiting, waiting);
    if (waiting > 0 || !link.AckReceived())
      longestSilence = std::max(longestSilence, Seconds(Clock::now() - port.lastWrite));
  });
  QTimer memory;
  memory.setInterval(10000);
  QObject::connect(&memory, &QTimer::timeout, [&] { resident.push_back(ResidentKiB()); });

  resident.push_back(ResidentKiB());
  port.lastWrite = Clock::now();
  editing.start();
  watch.start();
  memory.start();
  RunEventsUntil([] { return false; }, std::chrono::seconds(seconds));
  editing.stop();
  memory.stop();
  resident.push_back(ResidentKiB());

  const std::size_t waitingAtEnd =
      link.SendQueueState().Pending() + link.BandQueueState().Pending();
  const auto drainStart = Clock::now();
  const bool settled = RunEventsUntil([&] { return link.Settled(); }, 600s);
  const double drain = Seconds(Clock::now() - drainStart);
  watch.stop();
  // The simulator rewrites its state file after the last change it took.
  int differences = -1;
  std::string first;
  RunEventsUntil(
      [&] {
        const e2e::SimState device = e2e::ParseSimState(sim.StateText());
        differences = 0;
        first.clear();
        for (const auto& [block, entry] : e2e::EntriesTheReadCovers()) {
          if (device.Value(block, entry) == model.DeviceValue(block, entry)) continue;
          if (++differences <= 5) {
            first += " (" + std::to_string(block) + "," + std::to_string(entry) + ") " +
                     std::to_string(model.DeviceValue(block, entry)) + "/" +
                     std::to_string(device.Value(block, entry));
          }
        }
        return differences == 0;
      },
      2s);

  long maxResident = 0;
  for (const long r : resident)
    maxResident = std::max(maxResident, r);
  std::printf("duration              %d s, %zu controls\n", seconds, script.ControlCount());
  std::printf("changes               %ld\n", changes);
  std::printf("frames written        %ld (%ld written twice in a row)\n", port.frames,
              port.repeats);
  std::printf("most changes waiting  %zu (at the end of editing: %zu)\n", mostWaiting,
              waitingAtEnd);
  std::printf("all acknowledged      %s, %.1f s after editing stopped\n", settled ? "yes" : "NO",
              drain);
  std::printf("longest silence while changes waited  %.3f s\n", longestSilence);
  std::printf("resident memory       start %ld KiB, end %ld KiB, highest %ld KiB\n",
              resident.front(), resident.back(), maxResident);
  std::printf("resident samples KiB ");
  for (const long r : resident)
    std::printf(" %ld", r);
  std::printf("\n");
  std::printf("differences           %d%s\n", differences, first.c_str());
  std::printf("message boxes         %zu\n", view.boxes.size());
  for (const std::string& box : view.boxes)
    std::printf("  [%s]\n", box.c_str());

  for (const LinkTimer t : {LinkTimer::Timer1, LinkTimer::Timer2, LinkTimer::HoldTimer}) {
    timers.Stop(t);
    timers.SetTick(t, {});
  }
  qtPort.SetBytesHandler({});
  qtPort.SetLostHandler({});
  const bool ok = settled && differences == 0 && longestSilence < 3.5 && view.boxes.empty();
  std::printf("%s\n", ok ? "PASS" : "FAIL");
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace fenwave

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: link_soak [SECONDS]\n");
    return 2;
  }
  return fenwave::Soak(seconds);
}
