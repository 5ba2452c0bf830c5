// Link control: the link buttons, the port search, the numbered link actions and closing.
#include <exception>
#include <utility>

#include "link/DeviceLink.h"
#include "link/LinkTexts.h"

namespace fenwave {

void DeviceLink::SetPortList(std::vector<std::string> names) {
  m_PortList = std::move(names);
  if (m_SelectedPort >= static_cast<int>(m_PortList.size())) m_SelectedPort = -1;
}

void DeviceLink::SetPortSource(std::function<std::vector<std::string>()> source) {
  m_PortSource = std::move(source);
}

void DeviceLink::SelectPort(int index) {
  m_SelectedPort = (index >= 0 && index < static_cast<int>(m_PortList.size())) ? index : -1;
}

void DeviceLink::LinkBtnClick(LinkButton sender) {
  m_View.SetLinkButtonsLook(sender);
  m_Saving = false;
  if (sender == LinkButton::LinkBtn) {
    // The ports present now: an adapter may have been plugged in or out since the last search.
    if (m_PortSource) SetPortList(m_PortSource());
    m_Unopened.clear();
    m_HandshakeSeen = false;
    m_PortIndex = 0;
    m_SendSuppressed = false;
    SelectPort(0);
    m_Timers.Start(LinkTimer::Timer1);
    m_Timers.Stop(LinkTimer::Timer2);
    m_Timers.Stop(LinkTimer::HoldTimer);
    SetLinkStatusText(link_text::kSearching);
    m_StepIndex = 0;
    m_StepCount = kModuleSteps;
    CopyStatusText();
    m_View.SetStatusProgress(Progress());
    SetStatusVisible(true);
    return;
  }
  m_LinkState = LinkState::NotReady;
  m_Timers.Stop(LinkTimer::Timer1);
  m_Timers.Stop(LinkTimer::Timer2);
  m_Timers.Stop(LinkTimer::HoldTimer);
  SendLinkControl(DisconnectRequest);
  SetLinkStatusText(link_text::kNotConnected);
  m_StepCount = kModuleSteps;
  CopyStatusText();
  SetStatusVisible(false);
}

void DeviceLink::Timer1Tick() {
  m_Assembler.Age(kTimer1TickMs);
  if (m_HandshakeSeen) {
    RunLinkAction(kActionConnectAcknowledged);
    return;
  }
  if (m_PortIndex > m_LastPortIndex + 1 || m_SelectedPort < 0) {
    m_PortIndex = 0;
    // Silent per port while it searched; now the user learns which ports could not be used.
    Fail(DescribeUnopenedPorts(m_Unopened));
  } else {
    TryPort();
  }
  ++m_PortIndex;
}

void DeviceLink::TryPort() {
  // A port that cannot be opened is simply skipped; the search goes on with the next one.
  try {
    if (m_Port.IsOpen()) m_Port.Close();
    // Bytes of another port can never complete a frame begun on this one.
    m_Assembler.Reset();
    SelectPort(m_PortIndex);
    m_LastPortIndex = m_SelectedPort;
    if (m_SelectedPort < 0) return;
    const std::string& name = m_PortList[static_cast<std::size_t>(m_SelectedPort)];
    if (m_Port.Open(name)) {
      SendLinkControl(ConnectRequest);
    } else if (!name.empty()) {
      m_Unopened.push_back({name, m_Port.LastOpenFailure(), m_Port.ErrorText()});
    }
  } catch (const std::exception&) {
  }
}

void DeviceLink::OnPortLost() {
  m_Port.Close();
  // Nothing can reach the device any more: say so now instead of after the timeouts.
  if (m_Timers.IsRunning(LinkTimer::Timer2)) {
    FailSequence();
  } else if (m_Timers.IsRunning(LinkTimer::HoldTimer)) {
    m_Timers.Stop(LinkTimer::HoldTimer);
    RunLinkAction(kActionLost);
  }
  // While searching, the search simply goes on with the next port.
}

void DeviceLink::Fail(const std::string& detail) {
  m_FailureDetail = detail;
  RunLinkAction(kActionFailed);
}

void DeviceLink::FormCloseQuery() {
  if (m_LinkState == LinkState::Ready) SendLinkControl(DisconnectRequest);
}

void DeviceLink::RunLinkAction(int n) {
  switch (n) {
  case kActionConnected: {
    m_Model.SetBankSelect(m_Model.DeviceValue(kMusic, 1));
    m_View.RefreshControls(20);
    // After an upload the changes made meanwhile still have to reach the device; after a read
    // the pages show what the device holds.
    const bool afterUpload = m_TransferDirection == TransferDirection::Upload;
    m_LinkState = LinkState::Ready;
    m_Saving = false;
    if (!afterUpload) {
      EmptySendQueue();
      m_BandQueue.Clear();
      m_TextQueue.Clear();
    }
    m_View.SetLinkButtonsLook(LinkButton::LinkBtn);
    SetLinkStatusText(link_text::kConnected);
    CopyStatusText();
    m_View.SetStatusProgress(Progress());
    SetStatusVisible(false);
    m_Timers.Start(LinkTimer::HoldTimer);
    break;
  }
  case kActionReload:
    StartSequence(kModuleSteps, TransferDirection::Read, link_text::kLoading);
    break;
  case kActionSaved:
    m_Saving = false;
    m_LinkState = LinkState::Ready;
    SetLinkStatusText(link_text::kConnected);
    ShowMessage(link_text::kSaved, DialogOwner::MainWindow);
    break;
  case kActionConnectAcknowledged:
    StartSequence(kFullReadSteps, TransferDirection::Read, link_text::kConnecting);
    break;
  case kActionPasswordChanged:
    ShowMessage(link_text::kPasswordChanged, DialogOwner::MainWindow);
    break;
  case kActionUpload:
    if (m_LinkState == LinkState::Ready) {
      StartSequence(kModuleSteps, TransferDirection::Upload, link_text::kUploading);
    }
    break;
  case kActionLost:
    m_Timers.Stop(LinkTimer::Timer2);
    m_Timers.Stop(LinkTimer::Timer1);
    m_SendSuppressed = false;
    m_Saving = false;
    m_LinkState = LinkState::NotReady;
    m_View.SetLinkButtonsLook(LinkButton::UnLinkBtn);
    SetLinkStatusText(link_text::kNotConnected);
    CopyStatusText();
    ShowMessage(link_text::kLinkLost, DialogOwner::MainWindow);
    SetStatusVisible(false);
    break;
  case kActionFailed: {
    m_Timers.Stop(LinkTimer::Timer2);
    m_Timers.Stop(LinkTimer::Timer1);
    m_SendSuppressed = false;
    m_Saving = false;
    // A search started from a connected link closes its port on the first try; when no port
    // answers, the link is not connected any more and must not take changes as if it were.
    m_LinkState = LinkState::NotReady;
    SetLinkStatusText(link_text::kNotConnected);
    CopyStatusText();
    m_View.SetLinkButtonsLook(LinkButton::UnLinkBtn);
    const DialogOwner owner = m_StatusVisible ? DialogOwner::StatusWindow : DialogOwner::MainWindow;
    std::string text(link_text::kConnectFailed);
    if (!m_FailureDetail.empty()) text += "\n\n" + m_FailureDetail;
    m_FailureDetail.clear();
    ShowMessage(text, owner);
    SetStatusVisible(false);
    break;
  }
  default:
    break;
  }
}

}  // namespace fenwave
