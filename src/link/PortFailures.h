// The ports a device search could not open, and the lines that tell the user why when the
// search fails.
#pragma once

#include <string>
#include <vector>

#include "link/SerialPort.h"

namespace fenwave {

struct UnopenedPort {
  std::string name;
  OpenFailure reason = OpenFailure::Other;
  std::string errorText;  // the port's own words, used for OpenFailure::Other
};

// One line per reason (ports that share a reason, and for Other the same words, are named
// together, the first few by name); empty when every port could be opened.
[[nodiscard]] std::string DescribeUnopenedPorts(const std::vector<UnopenedPort>& ports);

}  // namespace fenwave
