/*
 * Turns the four display flags into a layout: its name and the ordered list of panes with the page
 * each shows first. Everything is computed from the flags alone, so equal flags give equal
 * layouts. The half pages named here must have been split from the mixed page before such a layout
 * is loaded, which LessonText::LoadAllHtml sees to.
 */
#include "player/panes/pane_layout.h"

#include <algorithm>

namespace panes {

QString frameName(FrameId id) {
    switch (id) {
        case FrameId::EnglishChinese:
            return "EnglishChinese";
        case FrameId::English:
            return "English";
        case FrameId::Chinese:
            return "Chinese";
        case FrameId::Comment:
            return "Comment";
        case FrameId::CurESentence:
            return "CurESentence";
        case FrameId::CurCSentence:
            return "CurCSentence";
        case FrameId::CommentLink:
            return "CommentLink";
    }
    // Reached only by a value outside the enumeration; the name is then empty.
    return {};
}

bool PaneLayout::has(FrameId id) const {
    return std::any_of(frames.begin(), frames.end(), [id](const PaneFrame& f) { return f.id == id; });
}

// Mixed with English and Chinese but no comment gives "htmmix110".
QString layoutName(const PaneFlags& f) {
    auto digit = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    return (f.mixed ? QStringLiteral("htmmix") : QStringLiteral("htm")) + digit(f.english) +
           digit(f.chinese) + digit(f.comment);
}

// The order of frames is part of the result. Separate layout with English and comment gives
// CurCSentence, English, CommentLink, Comment. With both languages hidden, only the
// current-sentence panes and any comment panes remain.
PaneLayout paneLayout(const PaneFlags& f) {
    PaneLayout layout{layoutName(f), f, {}};
    auto& frames = layout.frames;
    // The current-sentence panes stand above the text they replace.
    if (!f.english) frames.push_back({FrameId::CurESentence, kCurrentPanePage});
    if (!f.chinese) frames.push_back({FrameId::CurCSentence, kCurrentPanePage});
    if (f.mixed) {
        // The table page, or the half of it that holds the language shown.
        if (f.english && f.chinese)
            frames.push_back({FrameId::EnglishChinese, "tmpechtml.htm"});
        else if (f.english)
            frames.push_back({FrameId::EnglishChinese, "tmpechtmle.htm"});
        else if (f.chinese)
            frames.push_back({FrameId::EnglishChinese, "tmpechtmlc.htm"});
    } else {
        if (f.english) frames.push_back({FrameId::English, "tmpehtml.htm"});
        if (f.chinese) frames.push_back({FrameId::Chinese, "tmpchtml.htm"});
    }
    if (f.comment) {
        frames.push_back({FrameId::CommentLink, kCommentLinkPage});
        frames.push_back({FrameId::Comment, "tmpcommenthtml.htm"});
    }
    return layout;
}

}  // namespace panes
