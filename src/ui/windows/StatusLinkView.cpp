/*
 * Status text, progress and visibility go straight to the status window TForm2; every other call
 * is forwarded inline to MainLinkView.
 */
#include "ui/windows/StatusLinkView.h"

#include "ui/windows/Unit2.h"

namespace fenwave {

void StatusLinkView::SetStatusText(const std::string& text) {
  m_Status.SetStatusText(text);
}

void StatusLinkView::SetStatusProgress(int percent) {
  m_Status.SetProgress(percent);
}

void StatusLinkView::SetStatusVisible(bool visible) {
  m_Status.SetStatusVisible(visible);
}

}  // namespace fenwave
