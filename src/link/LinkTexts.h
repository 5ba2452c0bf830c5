// The texts the device link shows or logs, in one place: link status texts, message boxes and
// the diagnostic log's line heads.
#pragma once

#include <string_view>

namespace fenwave::link_text {

// Link status texts.
inline constexpr std::string_view kSearching = "设备搜索...";
inline constexpr std::string_view kConnecting = "连接中...";
inline constexpr std::string_view kConnected = "设备已连接";
inline constexpr std::string_view kLoading = "加载中...";
inline constexpr std::string_view kUploading = "下载数据...";
inline constexpr std::string_view kSaving = "保存中...";
inline constexpr std::string_view kNotConnected = "设备未连接";

// Message boxes, all captioned kCaption.
inline constexpr std::string_view kCaption = "提示";
inline constexpr std::string_view kConnectFailed = "连接失败!";
inline constexpr std::string_view kLinkLost = "已断开连接!";
inline constexpr std::string_view kSaved = "保存成功!";
inline constexpr std::string_view kPasswordChanged = "密码修改成功!";
inline constexpr std::string_view kUserLevelCannotSave = "用户模式无法执行保存操作!";
inline constexpr std::string_view kWrongPassword = "密码错误!";
inline constexpr std::string_view kPasswordsDiffer = "密码不一致!";
inline constexpr std::string_view kRecallQuestion = "模式切换为";
inline constexpr std::string_view kSaveQuestion = "保存当前模式为 ";
// Added under kConnectFailed when an upload of a backup ends before the device took every block.
inline constexpr std::string_view kUploadIncomplete =
    "备份未能完整写入设备，设备中可能同时存有旧设置和新设置。请重新联机后再次载入该备份。";
// Added under kConnectFailed for the ports the search could not open, grouped by the reason:
// head, the port names, tail.
inline constexpr std::string_view kNoPermissionHead = "没有权限使用串口 ";
inline constexpr std::string_view kNoPermissionTail =
    "。请把当前用户加入 dialout 组（例如执行 sudo usermod -a -G dialout $USER），重新登录后再试。";
inline constexpr std::string_view kInUseHead = "串口 ";
inline constexpr std::string_view kInUseTail = " 正被其他程序使用，请先关闭那个程序。";
inline constexpr std::string_view kNotPresentHead = "串口 ";
inline constexpr std::string_view kNotPresentTail = " 不存在或已被拔出。";
inline constexpr std::string_view kCannotOpenHead = "串口 ";
inline constexpr std::string_view kCannotOpenTail = " 无法打开：";
inline constexpr std::string_view kNameSeparator = "、";
// After the first few names of a long list: " 等 " + the count + " 个".
inline constexpr std::string_view kMoreNamesHead = " 等 ";
inline constexpr std::string_view kMoreNamesTail = " 个";
// Shown when the port gives no text of its own for a failed write.
inline constexpr std::string_view kWriteFailed = "Serial port write failed";

// Diagnostic log line heads.
inline constexpr std::string_view kBufferLength = "缓存长度K:C:L=";
inline constexpr std::string_view kCheckMark = "********************";
inline constexpr std::string_view kCheckMismatch = "校验数据匹配不一致:";
inline constexpr std::string_view kCheckReceived = "得到的验证数据：";
inline constexpr std::string_view kBadData = "接收到的错误数据：";
inline constexpr std::string_view kBandDrain = "2:";

}  // namespace fenwave::link_text
