/*
 * Creates the program's data folder and, on failure, turns the system error into a message box the
 * learner can act on. makeDataFolder passes the error to dataFolderFailure, which takes its reason
 * from reasonOf.
 */
#include "shell/startup/data_folder.h"

#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "ui/core/globals.h"

namespace vtrmain {

namespace {

using platform::msg;

QString reasonOf(std::error_code error) {
    // The portable condition lets one set of checks serve platform-specific codes; a code that
    // matches none of them is shown by its number.
    const std::error_condition condition = error.default_error_condition();
    if (condition == std::errc::read_only_file_system) return msg("它所在的磁盘只能读、不能写");
    if (condition == std::errc::permission_denied || condition == std::errc::operation_not_permitted)
        return msg("您没有在这个位置写入的权限");
    if (condition == std::errc::not_a_directory || condition == std::errc::file_exists)
        return msg("这个位置（或它上面的一级）已经有一个同名的文件");
    if (condition == std::errc::no_space_on_device) return msg("磁盘已经没有空间");
    if (condition == std::errc::no_such_file_or_directory) return msg("它上面的位置不存在，也无法建立");
    return msg("系统错误 %1").arg(error.value());
}

}  // namespace

QString dataFolderFailure(const QString& folder, std::error_code error) {
    // Both values go in through one arg call, so a folder name containing "%2" is not itself
    // filled in.
    return msg("无法建立数据文件夹 %1：%2。\n\n"
               "本软件要在这个文件夹里保存您的生词笔记、断句和录音，所以现在退出。"
               "请检查这个位置，然后再启动本软件。")
        .arg(folder, reasonOf(error));
}

bool makeDataFolder() {
    const std::error_code error = platform::paths::makeProgramFolder();
    if (!error) return true;
    const QString folder = QString::fromStdString(platform::paths::programFolder().string());
    platform::ui::messageBox(dataFolderFailure(folder, error), kApplicationTitle);
    return false;
}

}  // namespace vtrmain
