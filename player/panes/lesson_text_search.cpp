// Search in the lesson text: the next hit of a text in the English or Chinese
// pane, each pane searched on from its last hit.
#include "player/panes/lesson_text.h"

#include "platform/utf8_text.h"
#include "player/core/player_core.h"

namespace panes {

using platform::msg;
using platform::web::WebPane;

// --- Search ----------------------------------------------------------------

void LessonText::resetSearch() {
    englishFindFrom_ = 0;
    chineseFindFrom_ = 0;
}

int LessonText::SearchWord(const QString& mode, const QString& text, bool wholeWord) {
    const bool english = mode == "English";
    WebPane* pane = english ? panes_.englishPane() : panes_.chinesePane();
    player::PlayerCore& core = host_.core();
    if (!pane) {
        core.view().message(english ? msg("必须在原文显示的状态下才能进行原文的查找")
                                    : msg("必须在译文显示的状态下才能进行译文的查找"));
        return 0;
    }
    int& from = english ? englishFindFrom_ : chineseFindFrom_;
    const auto hit = pane->findText(text, wholeWord, from);
    if (!hit) {
        core.view().message(msg("您要查的文字文章里没有。"));
        return 0;
    }
    if (english)
        state_.m_szFoundSentenceId = hit->elementId.startsWith("wrd") ? hit->parentId : hit->elementId;
    from = hit->start + 1;
    return -1;
}

}  // namespace panes
