/*
 * Builds the About text from the window title, a bilingual description and the backup folder.
 */
#include "AboutBox.h"

#include "version/Version.h"

namespace fenwave {
namespace {

constexpr std::string_view kDescription =
    "音效处理器控制程序\nControl application for the audio effect processor";
constexpr std::string_view kFolderCaption = "备份文件夹 / Backup folder:\n";
constexpr std::string_view kLogCaption = "支持日志 / Support log:\n";

}  // namespace

std::string AboutText(std::string_view backupFolder, std::string_view logFile) {
  std::string text = std::string(kWindowTitle) + "\n" + std::string(kDescription) + "\n\n" +
                     std::string(kFolderCaption) + std::string(backupFolder);
  // With an empty `logFile` the caption is dropped too, so the text ends at the backup folder.
  if (!logFile.empty()) text += "\n\n" + std::string(kLogCaption) + std::string(logFile);
  return text;
}

}  // namespace fenwave
