#include "file_names.h"

#include <algorithm>

#include "platform/sound_kind.h"

namespace companions {

int LastPos(const QString& text, const QString& part) {
    return text.lastIndexOf(part) + 1;
}

int LastPosOrMinusOne(const QString& text, const QString& part) {
    const int at = text.lastIndexOf(part);
    return at < 0 ? -1 : at + 1;
}

QString GetFileTail(const QString& fileName) {
    const int dot = LastPosOrMinusOne(fileName, ".");
    return dot < 0 ? QString() : fileName.mid(dot);
}

int GetFileType(const QString& fileName) {
    switch (platform::files::soundKindOf(fileName)) {
        case platform::files::SoundKind::Mp3:
        case platform::files::SoundKind::OtherMpeg:
            return 0;
        case platform::files::SoundKind::Wav:
            return 1;
        case platform::files::SoundKind::RealMedia:
            return 2;
        default:
            return 4;
    }
}

QString GetFileNameOnly(const QString& path) {
    // The suite writes '\' in its own paths; paths from the file dialogs carry '/'.
    const int slash = std::max(LastPos(path, "\\"), LastPos(path, "/"));
    return slash == 0 ? path : path.mid(slash);
}

QString StripFileTail(const QString& path) {
    const int dot = LastPos(path, ".");
    return dot == 0 ? path : path.left(dot - 1);
}

}  // namespace companions
