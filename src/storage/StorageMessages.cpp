/*
 * Maps each StorageStatus to its Chinese and English message through a fixed table indexed by the
 * enumerator's value, so the rows must stay in the enum's declaration order, one row per
 * enumerator.
 */
#include "storage/StorageMessages.h"

#include <array>
#include <cstddef>

namespace fenwave {
namespace {

// Indexed by StorageStatus.
constexpr std::array<StorageMessage, 13> kMessages = {{
    {"", ""},
    {"文件不存在", "File not find!"},
    {"文件格式错误!", "File format error!"},
    {"数据文件损坏!", "Data file is corrupted!"},
    {"数据文件损坏!", "Data file is corrupted!"},
    {"文件名无效!", "Invalid file name!"},
    {"文件保存失败!", "File could not be saved!"},
    {"备份文件夹无法读取!", "Backup folder cannot be read!"},
    {"文件太大(超过1MB)，不是备份文件!", "File is larger than 1 MB: not a backup file!"},
    {"文件保存失败：磁盘已满!", "File could not be saved: the disk is full!"},
    {"文件保存失败：没有写入权限!", "File could not be saved: no permission to write there!"},
    {"文件保存失败：文件名太长!", "File could not be saved: the name is too long!"},
    {"文件保存失败：已有同名文件夹!",
     "File could not be saved: a folder of that name is in the way!"},
}};

}  // namespace

StorageMessage MessageOf(StorageStatus status) {
  // kOk gets the row of two empty texts; kCorrupted and kUnreadableContent share one text, so the
  // user sees them alike.
  return kMessages[static_cast<std::size_t>(status)];
}

}  // namespace fenwave
