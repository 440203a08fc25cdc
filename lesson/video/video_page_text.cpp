/*
 * Handles presses in the subtitle pane before the lesson player's handler sees them. A left press
 * on a subtitle without Ctrl reveals a covered word, starts playback or falls through to the base
 * handler; other events go straight to the base. The last two outcomes of such a press end with
 * the usage hint.
 */
#include "lesson/video/video_page_text.h"

#include "platform/ui/dialogs.h"
#include "player/core/player_core.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"

namespace lesson::video {

using platform::web::ElementChange;
using platform::web::PageEvent;
using player::PlayerCore;

QString VideoPageText::usageHintText() {
    return QString::fromUtf8(
        "鼠标左键点句子可选择当前句子，右键点击单词就可以查单词解释\r\n\r\n下次点句子时还要提醒您这一点吗？");
}

void VideoPageText::EHtmlEventHandler(const PageEvent& event) {
    const bool leftPress = event.type == "mousedown" && event.button == platform::web::kButtonLeft;
    const auto target = leftPress ? targetOf(event, "ste") : std::nullopt;
    if (!target || (event.modifiers & platform::web::kCtrl)) return LessonPageText::EHtmlEventHandler(event);
    const int n = target->n, k = target->k;
    // The press that uncovers a hidden word in recitation is no selection.
    if (k >= 0 && state().m_bReciting && state().m_reciteTables.covers(n, k) &&
        state().m_reciteTables.shown(n, k) == 0)
        return revealWord(n, k);
    PlayerCore& core = host().core();
    const bool idle = core.state().g_nPlayerStatus == player::kStatusIdle;
    // The range test stands before hasSound, so the breaks are asked only about a valid n. With
    // Alt held, or without sound, the base handler decides.
    if (idle && !(event.modifiers & platform::web::kAlt) && inSentenceRange(n) && core.breaks().hasSound(n)) {
        // The subtitle plays from its head and stays current.
        core.SetCurSentenceEx(n);
        core.btPlay_Click();
        // Selecting n again after the start makes it current whatever btPlay_Click did to the
        // selection.
        core.SetCurSentenceEx(n);
        for (const char* tag : {"btRepeatSentence", "btAutoRepeat", "btMarkSentence"})
            core.MyEnableButton(tag, true);
    } else {
        LessonPageText::EHtmlEventHandler(event);
    }
    // Asked last, so the question does not hold up the press's own action.
    showUsageHint();
}

void VideoPageText::showUsageHint() {
    if (settingToInt(GetUserSetting("DictUsageHint", "1"), 1) == 0) return;
    const int answer =
        platform::ui::messageBox(usageHintText(), vtrmain::g_szAppTitle, platform::ui::MessageButtons::YesNo);
    // Only No is stored; after Yes the next press asks again.
    if (answer == platform::ui::kAnswerNo) SaveUserSetting("DictUsageHint", "0");
}

std::vector<ElementChange> VideoPageText::currentEnglishLook(int n, bool on) const {
    auto look = LessonPageText::currentEnglishLook(n, on);
    // Added after the base changes; "normal" takes the bold off when a subtitle stops being
    // current.
    look.push_back({QString("ste%1").arg(n), "style.fontWeight", on ? "bold" : "normal"});
    return look;
}

}  // namespace lesson::video
