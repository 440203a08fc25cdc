#include "file_names.h"

namespace companions {

QString GetFileTail(const QString& fileName) {
    const int dot = fileName.lastIndexOf('.');
    return dot < 0 ? QString() : fileName.mid(dot + 1);
}

int GetFileType(const QString& fileName) {
    const QString tail = GetFileTail(fileName).toLower();
    if (tail == "mp3" || tail == "mpg" || tail == "mpeg" || tail == "mpga" || tail == "mpa") return 0;
    if (tail == "wav") return 1;
    if (tail == "rm" || tail == "ram") return 2;
    return 4;
}

}  // namespace companions
