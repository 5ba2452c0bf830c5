/*
 * Builds the text a failed port search shows for the ports it could not open.
 * DescribeUnopenedPorts walks the reasons in table order and, for Other, also splits ports by
 * their error text. Each group becomes one line: head, names, tail, and for Other the port's
 * words.
 */
#include "link/PortFailures.h"

#include <algorithm>
#include <string_view>

#include "link/LinkTexts.h"

namespace fenwave {
namespace {

// Names beyond this are counted, not listed: with 8 ports, six names appear, then " 等 8 个", where
// 8 is the total.
constexpr std::size_t kNamesShown = 6;

struct ReasonText {
  OpenFailure reason;
  std::string_view head;
  std::string_view tail;
};

// This table's order is the order of the lines in the result.
constexpr ReasonText kReasonTexts[] = {
    {OpenFailure::PermissionDenied, link_text::kNoPermissionHead, link_text::kNoPermissionTail},
    {OpenFailure::InUse, link_text::kInUseHead, link_text::kInUseTail},
    {OpenFailure::NotPresent, link_text::kNotPresentHead, link_text::kNotPresentTail},
    {OpenFailure::Other, link_text::kCannotOpenHead, link_text::kCannotOpenTail},
};

std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) {
    if (i > 0) list += link_text::kNameSeparator;
    list += names[i];
  }
  if (names.size() > kNamesShown) {
    list += std::string(link_text::kMoreNamesHead) + std::to_string(names.size()) +
            std::string(link_text::kMoreNamesTail);
  }
  return list;
}

}  // namespace

std::string DescribeUnopenedPorts(const std::vector<UnopenedPort>& ports) {
  std::string text;
  for (const ReasonText& r : kReasonTexts) {
    // Ports of this reason, grouped further by the port's own words (only Other shows them).
    std::vector<std::string> texts;
    for (const UnopenedPort& port : ports) {
      if (port.reason != r.reason) continue;
      // For every reason but Other, words stays empty, so the reason yields exactly one line.
      const std::string words = r.reason == OpenFailure::Other ? port.errorText : std::string();
      if (std::find(texts.begin(), texts.end(), words) == texts.end()) texts.push_back(words);
    }
    for (const std::string& words : texts) {
      std::vector<std::string> names;
      for (const UnopenedPort& port : ports) {
        const bool sameWords = r.reason != OpenFailure::Other || port.errorText == words;
        if (port.reason == r.reason && sameWords) names.push_back(port.name);
      }
      if (!text.empty()) text += "\n";
      text += std::string(r.head) + NameList(names) + std::string(r.tail) + words;
    }
  }
  return text;
}

}  // namespace fenwave
