// The exports of the sentence-book library libpellowdll.so that the shell calls.
#pragma once

#include <QString>

#include <optional>

#include "bindings/library.h"

namespace bindings::pellow {

Library& library();

std::optional<int> bcPellowBook_Load();

// Importers of lyric and subtitle files into a sentence book (the trailing options as the callers pass them).
std::optional<int> bcPellowBook_ImportMp3Lrc(const QString& sound, const QString& lrc, const QString& book,
                                             int startOffset, int endOffset, int hasChinese, int sameLine);
std::optional<int> bcPellowBook_ImportSrt(const QString& media, const QString& srt, const QString& book);
std::optional<int> bcPellowBook_ImportSmil(const QString& media, const QString& smil, const QString& book,
                                           int startOffset, int endOffset, int hasChinese, int sameLine);
std::optional<int> bcPellowBook_ImportAss(const QString& media, const QString& ass, const QString& book,
                                          int splitChinese);
// A plain article as a sentence book, through a working line file.
std::optional<int> bcPellowBook_AddCommonTxtFile(const QString& book, const QString& article,
                                                 const QString& workingFile);

}  // namespace bindings::pellow
