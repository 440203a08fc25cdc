/*
 * Supplies the answers in which the video player differs from the lesson player: button groups,
 * repeat margins and the Prev step. The methods are const and read the PlayerCore they are given,
 * leaving the action to the caller.
 */
#include "lesson/video/video_policy.h"

#include <algorithm>

#include "player/core/player_core.h"

namespace lesson::video {

using player::PlayerCore;
using player::SentenceStep;

QStringList VideoPolicy::thinkingButtons() const {
    return {"btBrowse",      "btSpell",  "btSpeak", "btWordSummary",
            kSettingsButton, "btSearch", "btPlay",  "btAutoRepeat"};
}

QStringList VideoPolicy::blankButtons() const {
    QStringList tags;
    for (const char* tag : blankStateButtons()) tags << tag;
    return tags;
}

std::pair<int, int> VideoPolicy::repeatSpan(int start, int length, int fileLength) const {
    // Start 200, length 2000 and a medium of 2400 give 0 to 2400: both margins are cut at the
    // medium's ends.
    return {std::max(0, start - 300), std::min(fileLength, start + length + 300)};
}

int VideoPolicy::prevSoundSentence(const PlayerCore& core, int pos) const {
    return core.breaks().previousForVideo(pos, sentenceEnd(core));
}

SentenceStep VideoPolicy::prevStep(const PlayerCore& core) const {
    const auto& s = core.state();
    const int n = core.GetPrevSndSentenceNo(s.g_nCurPos);
    if (n < 0) return {-1, true, {}};
    if (core.breaks().hasSound(n)) return {n, false, {}};
    // The step back found only an entry without sound (a title first). A first
    // press while playing inside a subtitle still returns to that subtitle's head.
    const bool firstPressInside = s.g_nPlayerStatus == player::kStatusPlaying &&
                                  core.m_nPrevPressTicks == 0 && core.IsPosInBlank(s.g_nCurPos) == 0;
    if (firstPressInside) return {s.g_nCurSentenceNo, false, {}};
    return {-1, true, {}};
}

QString VideoPolicy::englishPromptTail() const {
    return QString::fromUtf8("显示当前句子英文。在任何地方鼠标右键点击英文单词即可查解释。");
}

}  // namespace lesson::video
