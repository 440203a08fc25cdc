/*
 * Answers the shared player core's questions for a lesson: which entries belong to it, which
 * buttons each status allows, and where Next, Prev and repeat go. The policy keeps no playing
 * state; each answer is worked out from the core passed in, plus the recitation query for the
 * status rules. Entry ranges here are half-open except the one for the panes, and a negative
 * number from a sound search means that no entry was found.
 */
#include "lesson/lesson_policy.h"

#include "platform/utf8_text.h"
#include "player/core/player_core.h"

namespace lesson {

using player::PlayerCore;
using player::SentenceStep;

namespace {
using platform::msg;
}  // namespace

// Each row string holds one character per status, in the order of the number list: btPlay's
// "-r-+--" puts rule 'r' at status 1 and '+' at status 3. A new status needs another character in
// every row. The table is built on the first call and lives until the program ends, so the
// reference stays valid.
const player::StatusTable& lessonStatusTable() {
    // 'r': enabled unless recitation runs (then left); 'a': enabled when recitation is
    // off and the lesson has entries; 't': enabled while recitation runs (else left).
    static const player::StatusTable table{
        {0, 1, 2, 3, 11, 14},
        {
            //                        0 1 2 3 11 14
            {"btPlay", "-r-+--"},         {"btAutoRepeat", "-a----"},   {"btRepeatSentence", "-+----"},
            {"btPlaySentence", "-++++-"}, {"btPrev", "-++++-"},         {"btNext", "-++++-"},
            {"btABRepeatA", ".+++.-"},    {"btABRepeatB", "------"},    {"btStop", "--+++."},
            {"btPause", "--+++."},        {"btDigest", "-+-+--"},       {"btLarger", "-++++-"},
            {"btSmaller", "-++++-"},      {"btBrowse", "-r----"},       {"btSpell", "-r----"},
            {"btSpeak", "-r----"},        {"btWordSummary", "-r----"},  {"btThink", "-r----"},
            {"btSetting", "-r----"},      {"btStopThinking", ".t...."}, {"cbSpeed", "-+...."},
        },
        "-+++..",
        {
            {0, QString()},
            {1, msg("静止状态")},
            {2, msg("正在播放声音文件（正常播放状态）")},
            {3, msg("正在自由复读")},
            {11, msg("正在自动逐句复读")},
            {14, msg("正在进行声音预览")},
        },
    };
    return table;
}

int LessonPolicy::firstSentence(const PlayerCore& core) const {
    return core.state().g_nFirstSentenceNo;
}

int LessonPolicy::sentenceEnd(const PlayerCore& core) const {
    return core.state().g_nLessonSentenceNum;
}

int LessonPolicy::firstSoundSentence(const PlayerCore& core) const {
    return core.breaks().firstWithSound(firstSentence(core), sentenceEnd(core));
}

const player::StatusTable& LessonPolicy::statusTable() const {
    return lessonStatusTable();
}

// An empty result leaves the button as it is, while false is a decision: during recitation 'r'
// gives no answer but 'a' gives false.
std::optional<bool> LessonPolicy::customRule(char rule, const PlayerCore& core) const {
    switch (rule) {
        case 'r':
            return reciting() ? std::nullopt : std::optional<bool>(true);
        case 'a':
            return !reciting() && core.state().g_nLessonSentenceNum >= 1;
        case 't':
            return reciting() ? std::optional<bool>(true) : std::nullopt;
        default:
            return std::nullopt;
    }
}

QStringList LessonPolicy::mostButtons() const {
    return {"btPlay", "btRepeatSentence", "btAutoRepeat", "btDigest", "btSmaller", "btLarger"};
}

QStringList LessonPolicy::thinkingButtons() const {
    return {"btBrowse",  "btSpell",  "btSpeak", "btWordSummary",
            "btSetting", "btSearch", "btPlay",  "btAutoRepeat"};
}

QStringList LessonPolicy::thinkingOffButtons() const {
    return {"btStopThinking"};
}

int LessonPolicy::endOfPlayPosition(const PlayerCore& core) const {
    if (core.state().g_nLessonSentenceNum <= 0) return 20;
    const int first = core.GetFirstSndSentenceNo();
    return first < 0 ? 0 : core.GetSentenceStartPos(first);
}

QString LessonPolicy::pauseText() const {
    return msg("已暂停，只能再按暂停按钮继续");
}

// A sentence at 5000 ms lasting 3000 ms repeats over 5200 to 8000. One of 150 ms gives 5200 to
// 5150, a start past its end.
std::pair<int, int> LessonPolicy::repeatSpan(int start, int length, int) const {
    return {start + 200, start + length};
}

SentenceStep LessonPolicy::nextStep(const PlayerCore& core) const {
    const int n = core.GetNextSndSentenceNo();
    return {n, n < 0, {}};
}

SentenceStep LessonPolicy::prevStep(const PlayerCore& core) const {
    const auto& s = core.state();
    if (s.g_nCurSentenceNo == s.g_nFirstSentenceNo) return {-1, true, {}};
    // If this finds entry 4, and 4 and 3 have no sound, the loop ends on 2. The bound is tested
    // first, so hasSound is not asked about an entry before the lesson's first.
    int n = core.GetPrevSndSentenceNo(s.g_nCurPos);
    while (n >= s.g_nFirstSentenceNo && !core.breaks().hasSound(n)) --n;
    if (n < s.g_nFirstSentenceNo) return {-1, true, {}};
    return {n, false, {}};
}

// Both ends are inclusive here, hence the minus one: first entry 0 with 30 entries gives 0 to 29,
// and no entries gives 0 to -1, an empty range.
std::pair<int, int> LessonPolicy::paneSentenceRange(const PlayerCore& core) const {
    return {core.state().g_nFirstSentenceNo, core.state().g_nLessonSentenceNum - 1};
}

}  // namespace lesson
