// fenwave-search-probe PORT: runs the device search on the real serial port and timers with PORT
// as the only port present, and prints the text of the first message box it shows (the search
// failing) on standard output. The permission test starts it as a user who may not open PORT.
#include <QCoreApplication>
#include <QTimer>
#include <iostream>
#include <string>

#include "link/DeviceLink.h"
#include "model/ParameterModel.h"
#include "platform/QtLinkTimers.h"
#include "platform/QtSerialPort.h"
#include "support/FakeLinkView.h"

namespace {

class PrintingDialogs final : public fenwave::Dialogs {
 public:
  bool Show(const std::string&, const std::string& text, fenwave::DialogButtons,
            fenwave::DialogOwner) override {
    std::cout << text << std::flush;
    QCoreApplication::exit(0);
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fenwave-search-probe PORT\n";
    return 2;
  }
  QCoreApplication app(argc, argv);
  fenwave::ParameterModel model;
  fenwave::QtSerialPort port;
  fenwave::QtLinkTimers timers;
  fenwave::fakes::FakeLinkView view;
  PrintingDialogs dialogs;
  fenwave::DeviceLink link(model, port, timers, view, dialogs);
  port.SetBytesHandler([&](std::span<const std::uint8_t> bytes) { link.OnBytesArrived(bytes); });
  timers.SetTick(fenwave::LinkTimer::Timer1, [&] { link.Timer1Tick(); });
  timers.SetTick(fenwave::LinkTimer::Timer2, [&] { link.Timer2Tick(); });
  timers.SetTick(fenwave::LinkTimer::HoldTimer, [&] { link.HoldTick(); });
  link.SetPortList({argv[1]});
  link.LinkBtnClick(fenwave::LinkButton::LinkBtn);
  QTimer::singleShot(15000, &app, [] { QCoreApplication::exit(1); });
  const int status = app.exec();
  for (const auto t :
       {fenwave::LinkTimer::Timer1, fenwave::LinkTimer::Timer2, fenwave::LinkTimer::HoldTimer}) {
    timers.Stop(t);
    timers.SetTick(t, {});
  }
  port.SetBytesHandler({});
  return status;
}
