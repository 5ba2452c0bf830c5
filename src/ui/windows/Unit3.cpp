/*
 * Builds the hidden link window and wires its port and timers to a DeviceLink. Attach installs
 * handlers that hold the link by reference. Detach stops each timer and clears every handler, so
 * nothing reaches a link that may already be gone. The window refuses to show and hides instead of
 * closing.
 */
#include "ui/windows/Unit3.h"

#include <QCloseEvent>

#include "link/DeviceLink.h"

namespace fenwave {

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window), m_ComPort(this), m_Timers(this) {
  setObjectName(QStringLiteral("TForm3"));
  setWindowTitle(QStringLiteral("系统"));
  m_ComPort.setObjectName(QStringLiteral("ComPort"));
}

// The link may be gone already; nothing may reach it while the port and timers wind down.
TForm3::~TForm3() {
  Detach();
}

void TForm3::Attach(DeviceLink& link) {
  // Bytes are logged as received before the link handles them.
  m_ComPort.SetBytesHandler([this, &link](std::span<const std::uint8_t> bytes) {
    m_LoggedPort.LogReceived(bytes);
    link.OnBytesArrived(bytes);
  });
  // The timers' ticks are handled the same way: each tick calls into the same link, so the link
  // must outlive the attachment.
  m_ComPort.SetLostHandler([&link] { link.OnPortLost(); });
  m_Timers.SetTick(LinkTimer::Timer1, [&link] { link.Timer1Tick(); });
  m_Timers.SetTick(LinkTimer::Timer2, [&link] { link.Timer2Tick(); });
  m_Timers.SetTick(LinkTimer::HoldTimer, [&link] { link.HoldTick(); });
}

void TForm3::Detach() {
  for (const LinkTimer timer : {LinkTimer::Timer1, LinkTimer::Timer2, LinkTimer::HoldTimer}) {
    m_Timers.Stop(timer);
    m_Timers.SetTick(timer, {});
  }
  m_ComPort.SetBytesHandler({});
  m_ComPort.SetLostHandler({});
}

void TForm3::setVisible(bool /*visible*/) {
  QWidget::setVisible(false);
}

void TForm3::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

}  // namespace fenwave
