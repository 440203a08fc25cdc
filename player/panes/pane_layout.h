// The sixteen pane layouts of the lesson text, named as the frame-set pages were
// ("htm" or "htmmix" and a digit each for English, Chinese and comment shown):
// which panes a layout has and which written page each pane shows first.
#pragma once

#include <QString>

#include <vector>

namespace panes {

// The panes by the frame ids the lesson code looks them up by.
enum class FrameId {
    EnglishChinese,  // mixed layout: English and Chinese in one table
    English,         // separate layout
    Chinese,
    Comment,
    CurESentence,  // the current English sentence while English is hidden
    CurCSentence,  // the current Chinese sentence while Chinese is hidden
    CommentLink,   // the strip over the comment pane with the link to the comment editor
};

QString frameName(FrameId id);

struct PaneFrame {
    FrameId id;
    QString page;  // file name in "alltmpfile"
};

struct PaneFlags {
    bool mixed = true;
    bool english = true;
    bool chinese = true;
    bool comment = false;
};

struct PaneLayout {
    QString name;  // "htmmix110", "htm101", ...
    PaneFlags flags;
    std::vector<PaneFrame> frames;
    bool has(FrameId id) const;
};

QString layoutName(const PaneFlags& flags);
PaneLayout paneLayout(const PaneFlags& flags);

// The files the layouts show that are ours rather than written per lesson: the
// empty page of the current-sentence panes, the comment editor's link page and the
// pictures (the comment pane's "my4.jpg" and the textures "1.jpg" .. "10.jpg").
inline constexpr char kCurrentPanePage[] = "curpane.htm";
inline constexpr char kCommentLinkPage[] = "cmtlink.htm";
inline constexpr int kTextureCount = 10;
// The address the comment editor's link leads to; a pane never loads it, the
// lesson code opens the comment editor instead.
inline constexpr char kEditCommentAddress[] = "cvn-edit-comment";

}  // namespace panes
