/*
 * Turns a subtitle or lyric file into a temporary lesson book that the players can open. A table
 * of kinds drives everything: which endings are looked for beside a sound, which the video dialog
 * offers, and which importer runs. Callers may open kTempLesson only after import returned true,
 * and each new import replaces the book.
 */
#include "player/main/subtitle_import.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "ui/bindings/pellowdll.h"
#include "ui/core/comfunctions.h"

namespace player {

namespace {

using Importer = SubtitleKind::Importer;

// The two numbers are the places beside a sound and for a video; 0 leaves the kind out. Sounds
// thus try .lrc, .srt, .smi, .smil, while videos offer .srt, .smil, .smi, .ass.
constexpr SubtitleKind kKinds[] = {
    {".lrc", "LRC lyrics", Importer::Lrc, 1, 0},      {".srt", "SRT subtitles", Importer::Srt, 2, 1},
    {".smi", "SAMI subtitles", Importer::Smil, 3, 3}, {".smil", "SMIL subtitles", Importer::Smil, 4, 2},
    {".ass", "ASS subtitles", Importer::Ass, 0, 4},
};

// The kinds with a place in one order (beside a sound or for a video), in that order.
std::vector<const SubtitleKind*> inOrder(int SubtitleKind::*place) {
    std::vector<const SubtitleKind*> kinds;
    for (const SubtitleKind& kind : kKinds)
        if (kind.*place > 0) kinds.push_back(&kind);
    std::sort(kinds.begin(), kinds.end(), [place](auto* a, auto* b) { return a->*place < b->*place; });
    return kinds;
}

const SubtitleKind* kindOf(const QString& file) {
    // The longest ending that fits: ".smil" is not read as ".smi".
    const SubtitleKind* found = nullptr;
    for (const SubtitleKind& kind : kKinds)
        if (file.endsWith(QLatin1String(kind.ending), Qt::CaseInsensitive) &&
            (!found || std::strlen(kind.ending) > std::strlen(found->ending)))
            found = &kind;
    return found;
}

std::optional<int> runImporter(Importer importer, const QString& media, const QString& file) {
    namespace pellow = bindings::pellow;
    const QString book = SubtitleImport::kTempLesson;
    switch (importer) {
        case Importer::Lrc:
            return pellow::bcPellowBook_ImportMp3Lrc(media, file, book, 0, 0, 0, 0);
        case Importer::Srt:
            return pellow::bcPellowBook_ImportSrt(media, file, book);
        case Importer::Smil:
            return pellow::bcPellowBook_ImportSmil(media, file, book, 0, 0, 0, 0);
        case Importer::Ass:
            return pellow::bcPellowBook_ImportAss(media, file, book, 0);
    }
    return std::nullopt;
}

}  // namespace

std::span<const SubtitleKind> subtitleKinds() {
    return kKinds;
}

QString videoSubtitlePattern() {
    QStringList patterns;
    for (const SubtitleKind* kind : inOrder(&SubtitleKind::forVideo)) patterns << QString("*") + kind->ending;
    return patterns.join(';');
}

QString SubtitleImport::besideSound(const QString& base) {
    // The first file that exists wins, even if its import fails later; the remaining kinds are not
    // tried.
    for (const SubtitleKind* kind : inOrder(&SubtitleKind::besideSound))
        if (QFileInfo::exists(base + kind->ending)) return base + kind->ending;
    return {};
}

bool SubtitleImport::import(const QString& media, const QString& subtitle, For purpose) const {
    // An earlier import's book must never stand in for this one.
    std::error_code ignored;
    std::filesystem::remove(comFunctions::NativePath(kTempLesson), ignored);
    const SubtitleKind* kind = kindOf(subtitle);
    // A known kind can still be refused for the purpose: .lrc has place 0 for a video, so no
    // importer runs and the import fails.
    const bool offered = kind && (purpose == For::Sound ? kind->besideSound : kind->forVideo) > 0;
    const std::optional<int> result = offered ? runImporter(kind->importer, media, subtitle) : std::nullopt;
    // A book without a sentence to read and hear is no lesson either.
    if (result.value_or(-1) >= 0 && bindings::pellow::bookHasTimedEnglish(kTempLesson)) return true;
    // A failed importer, or one whose book has no timed English, may have left a file behind; it
    // is removed so that no caller finds it.
    std::filesystem::remove(comFunctions::NativePath(kTempLesson), ignored);
    tell_(QString::fromUtf8("字幕或歌词文件没有能够导入：") + QFileInfo(subtitle).fileName() +
          QString::fromUtf8("。本文件将不带课文播放。"));
    return false;
}

}  // namespace player
