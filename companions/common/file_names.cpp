#include "file_names.h"

#include "platform/sound_kind.h"

namespace companions {

QString GetFileTail(const QString& fileName) {
    const int dot = fileName.lastIndexOf('.');
    return dot < 0 ? QString() : fileName.mid(dot + 1);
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

}  // namespace companions
