/*
 * Gives the main window's answers wherever the shared core has to behave differently from window
 * to window: the range of sentences, the groups of buttons, the targets of steps, and texts. The
 * methods keep no data of their own. Those that depend on the medium read the core's state or
 * breaks afresh on each call. Both nextStep and prevSoundSentence take their limit from the
 * virtual sentenceEnd, so a derived policy that overrides it changes them too.
 */
#include "player_policy.h"

#include "player_core.h"

namespace player {

int PlayerPolicy::firstSentence(const PlayerCore&) const {
    return 0;
}

// An exclusive limit taken from the state block, not from the size of the working copy: with 4
// sentences it is 4 and the last valid number is 3.
int PlayerPolicy::sentenceEnd(const PlayerCore& core) const {
    return core.state().g_nSentenceCount;
}

int PlayerPolicy::firstSoundSentence(const PlayerCore&) const {
    return 0;
}

const StatusTable& PlayerPolicy::statusTable() const {
    return mainWindowStatusTable();
}

std::optional<bool> PlayerPolicy::customRule(char, const PlayerCore&) const {
    return std::nullopt;
}

QStringList PlayerPolicy::mostButtons() const {
    return {"btManageSentence", "btSeperate",     "btFastForward", "btFastBackward",   "btPrev",
            "btNext",           "btPlaySentence", "btPlay",        "btRepeatSentence", "btAutoRepeat",
            "btDigest",         "btSmaller",      "btLarger"};
}

QStringList PlayerPolicy::pauseSavedButtons() const {
    return {"btAutoRepeat", "btStop", "btRepeatSentence", "btDigest", "btPlay"};
}

QStringList PlayerPolicy::pauseFrozenButtons() const {
    return {"btFastBackward", "btFastForward"};
}

QStringList PlayerPolicy::thinkingButtons() const {
    return {"btSetting", "btSearch", "btPlay", "btAutoRepeat"};
}

QStringList PlayerPolicy::thinkingOffButtons() const {
    return {};
}

QStringList PlayerPolicy::blankButtons() const {
    return {"btRepeatSentence", "btAutoRepeat",   "btPlaySentence", "btPrev",
            "btNext",           "btMarkSentence", "btDigest"};
}

int PlayerPolicy::endOfPlayPosition(const PlayerCore& core) const {
    return core.GetSentenceStartPos(core.GetFirstSndSentenceNo());
}

QString PlayerPolicy::pauseText() const {
    return QString::fromUtf8("状态：暂停");
}

std::pair<int, int> PlayerPolicy::repeatSpan(int start, int length, int) const {
    return {start, start + length};
}

int PlayerPolicy::prevSoundSentence(const PlayerCore& core, int pos) const {
    return core.breaks().previousForLesson(pos, sentenceEnd(core));
}

SentenceStep PlayerPolicy::nextStep(const PlayerCore& core) const {
    const int count = sentenceEnd(core);
    const int current = core.state().g_nCurSentenceNo;
    // Must precede the end check: with one sentence, 0 + 1 >= 1 would also hold and the user would
    // get a beep instead of this explanation.
    if (count == 1) return {-1, false, QString::fromUtf8("文件还没有断句，无法跳到下一句")};
    if (current + 1 >= count) return {-1, true, {}};
    return {current + 1, false, {}};
}

SentenceStep PlayerPolicy::prevStep(const PlayerCore& core) const {
    const int current = core.state().g_nCurSentenceNo;
    if (current <= 0) return {-1, true, {}};
    return {current - 1, false, {}};
}

QString PlayerPolicy::noWaveHint() const {
    return QString::fromUtf8(
        "不是mp3文件，不能显示波形图。但仍然可通过鼠标点击本波形图窗口区域进行复读等操作");
}

std::pair<int, int> PlayerPolicy::paneSentenceRange(const PlayerCore& core) const {
    // Both ends are inclusive, so 4 sentences give {0, 3}; with none the pair is {0, -1}, an empty
    // range.
    return {0, core.state().g_nSentenceCount - 1};
}

QString PlayerPolicy::englishPromptTail() const {
    return QString::fromUtf8("显示当前句子英文");
}

}  // namespace player
