// The About box of the main window: the version of the application and the folders it uses,
// so a user can tell a technician which program runs and where its backups are.
#pragma once

#include <string>
#include <string_view>

namespace fenwave {

inline constexpr std::string_view kAboutCaption = "关于 Fenwave";

// The box's text; `logFile` is left out when empty.
[[nodiscard]] std::string AboutText(std::string_view backupFolder, std::string_view logFile);

}  // namespace fenwave
