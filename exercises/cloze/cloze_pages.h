// The cloze pages of a lesson: the page maker's English and English-Chinese
// pages with blanks, the installed frame-set pages that name them, and the
// look-up of a frame's page, which the cloze window shows in its one pane.
#pragma once

#include <QString>

#include <filesystem>
#include <optional>

namespace cloze {

inline constexpr char kEnglishFrameSet[] = "htmclz100.htm";   // frame "English"
inline constexpr char kMixedFrameSet[] = "htmclzmix110.htm";  // frame "EnglishChinese"

// Copies the frame-set pages from the installed resources into folder when missing.
void installFrameSets(const std::filesystem::path& folder);

// The page the frame named frameName (by name or id) of a frame-set page shows:
// a plain file name beside the frame-set; nullopt when the frame-set cannot be
// read, has no such frame or the frame's page lies elsewhere.
std::optional<std::filesystem::path> framePage(const std::filesystem::path& frameSet,
                                               const QString& frameName);

struct ClozePagesRequest {
    int slot = -1;  // the lesson player's open book (it stays open)
    int lessonNo = 0;
    bool onlyMarked = false;
    int fillBlankStyle = 0;
    std::filesystem::path folder;  // "alltmpfile"
};
// Has the page maker write the English page "tmpclzehtml.htm", the lesson's own
// Chinese page "tmpchtml.htm" and the English-Chinese page "tmpclzechtml.htm" in
// the display colours and fonts, and splits the last into its halves. False when
// the pages were not written.
bool writeClozePages(const ClozePagesRequest& request);

}  // namespace cloze
