/*
 * Turns a TapeError, or a failed write of a recorded buffer, into a message box. showTapeError
 * looks the text up in a switch and shows nothing when there is none; both public functions end in
 * the same helper, which converts text and caption to Qt strings.
 */
#include "tape/tape_messages.h"

#include <QString>

#include "platform/ui/dialogs.h"

namespace cvn::recording::tape {
namespace {

// The numbers in the texts are typed by hand and repeat the enumerator values, so a renumbered
// TapeError needs its text changed too.
const char* textOf(TapeError error) {
    switch (error) {
        case TapeError::None:
            return nullptr;
        case TapeError::CannotOpen:
            return "文件打不开。 ErrorNo 18";
        case TapeError::CreateFile:
            return "无法创建临时磁带文件。ErrorNo 19";
        case TapeError::NotWritable:
            return "无法以添加方式打开该文件。该文件可能是只读文件。 ErrorNo 20";
        case TapeError::ReadFirstChunk:
            return "文件读错误 。ErrorNo 21.1";
        case TapeError::NotWave:
            return "不是wave声音文件,无法播放。 ErrorNo 22";
        case TapeError::NoFormat:
            return "无效的wave声音文件,无法播放。 ErrorNo 23";
        case TapeError::ShortFormat:
            return "无效的wave声音文件,无法播放。 ErrorNo 24";
        case TapeError::BadFormat:
            return "无效的wave声音文件,无法播放。ErrorNo 25";
        case TapeError::LeaveFormat:
            return "无效的wave声音文件,无法播放。ErrorNo 26";
        case TapeError::NoData:
            return "无效的wave声音文件,无法播放。 ErrorNo 27";
        case TapeError::CreateRiff:
            return "无法创建临时磁带文件。 ErrorNo 28";
        case TapeError::CreateFmt:
            return "无法创建临时磁带文件。 ErrorNo 29";
        case TapeError::WriteFormat:
            return "无法创建临时磁带文件。 ErrorNo 30";
        case TapeError::LeaveFmt:
            return "无法创建临时磁带文件。 ErrorNo 31";
        case TapeError::CreateData:
            return "无法创建临时磁带文件。 ErrorNo 32";
    }
    // Reached only by a value that is no enumerator; like None, it shows no box.
    return nullptr;
}

// Both strings are decoded as UTF-8, so the Chinese literals must reach the compiled program in
// that encoding.
void show(const char* text, const char* caption) {
    platform::ui::messageBox(QString::fromUtf8(text), QString::fromUtf8(caption));
}

}  // namespace

void showTapeError(TapeError error) {
    if (const char* text = textOf(error)) show(text, "Quenby超级Vantor");
}

// 36 has no TapeError value, so this text stands outside the switch.
void showWriteError() {
    show("write error. ErrorNo 36", "");
}

}  // namespace cvn::recording::tape
