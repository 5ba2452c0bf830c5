// File names as the user reads them. A name is bytes on the disk and need not be UTF-8 (a backup
// named on another system in GBK, say): it is shown as well as it can be read.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

namespace fenwave {

// UTF-8 when the bytes are UTF-8, else GB18030 (which reads GBK) when they read as that, else
// one character per byte (Latin-1), so that no byte is lost from view.
[[nodiscard]] QString FileNameText(std::string_view bytes);

}  // namespace fenwave
