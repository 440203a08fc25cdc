// The kind of a sound file by its extension: the one rule by which every program
// of the suite tells an MP3 from a WAV, a RealMedia file or anything else. Each
// program gives the kinds the numbers it stores.
#pragma once

#include <QString>

#include <algorithm>

namespace platform::files {

enum class SoundKind { Mp3, OtherMpeg, Wav, RealMedia, Other };

// By the text after the last dot of the file name, whatever its case: "mp3"; the
// rest of the MPEG audio family ("mpg", "mpeg", "mpga", "mpa"); "wav"; "rm" and
// "ram"; anything else, or no dot, is Other.
inline SoundKind soundKindOf(const QString& path) {
    const qsizetype dot = path.lastIndexOf('.');
    const qsizetype separator = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    const QString tail = dot > separator ? path.mid(dot + 1).toLower() : QString();
    if (tail == "mp3") return SoundKind::Mp3;
    if (tail == "mpg" || tail == "mpeg" || tail == "mpga" || tail == "mpa") return SoundKind::OtherMpeg;
    if (tail == "wav") return SoundKind::Wav;
    if (tail == "rm" || tail == "ram") return SoundKind::RealMedia;
    return SoundKind::Other;
}

}  // namespace platform::files
