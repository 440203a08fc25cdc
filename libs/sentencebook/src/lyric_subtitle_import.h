// Lyric and subtitle files (LRC, SMIL/SAMI, SRT, ASS) turned into sentence
// books: one record per timed line with its start, end and texts.
#pragma once

#include <string_view>

namespace pellow {

struct LyricOptions {
    int startOffset = 0;
    int endOffset = 0;
    bool hasChinese = false;
    bool sameLine = false;
};

// 0, or -1 when the input does not open or the book cannot be written.
int importLrc(std::string_view soundPath, std::string_view lrcPath, std::string_view bookPath,
              const LyricOptions& options);
int importSmil(std::string_view mediaPath, std::string_view smilPath, std::string_view bookPath,
               const LyricOptions& options);
int importSrt(std::string_view mediaPath, std::string_view srtPath, std::string_view bookPath);
int importAss(std::string_view mediaPath, std::string_view assPath, std::string_view bookPath,
              bool splitChinese);

// Milliseconds of an LRC time tag ("[mm:ss.xx]..."), read as integers.
int lrcTagTime(std::string_view line);

}  // namespace pellow
