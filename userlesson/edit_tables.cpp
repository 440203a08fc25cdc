/*
 * Answers the editor's rule questions from constant tables and small functions that keep no state
 * between calls. A caller finds the row of its player state with stateRow and reads single
 * settings with cellOf; a Clip cell sends it on to clipRow for the current clip status. Key, mouse
 * and span rules stand apart from those rows and can be asked in whatever order.
 */
#include "userlesson/edit_tables.h"

#include <array>

namespace userlesson {

namespace {

using C = Cell;

// Columns: List, WaveBox, Scroll, Play, Stop, Save, PlaySeg, SetSegStart/End,
// PlaySegStart, PlaySegEnd, Zoom, PlaySaved.
const std::array<StateRow, 6> kStates = {{
    {kEditNoSound,
     "",
     {C::Off, C::Off, C::Off, C::Off, C::Off, C::Off, C::Off, C::Off, C::Off, C::Off, C::Off, C::Saved}},
    {kEditIdle,
     "静止状态",
     {C::On, C::On, C::On, C::On, C::Off, C::Clip, C::Clip, C::On, C::Clip, C::Clip, C::On, C::Saved}},
    {kEditPlaying,
     "正在播放声音文件",
     {C::Off, C::On, C::Off, C::Off, C::On, C::Off, C::Off, C::On, C::Off, C::Off, C::On, C::Off}},
    {kEditRepeating,
     "正在播放句子",
     {C::Off, C::On, C::Off, C::Off, C::On, C::On, C::Off, C::Off, C::Off, C::Off, C::Off, C::Off}},
    {kEditPreview,
     "正在进行声音预览",
     {C::Off, C::Off, C::Off, C::Off, C::Kept, C::Off, C::Off, C::Kept, C::Off, C::Off, C::Off, C::Off}},
    {kEditPlayingSaved,
     "播放已录制好的句子或单词",
     {C::Off, C::Off, C::Kept, C::Off, C::On, C::Off, C::Off, C::Off, C::Off, C::Off, C::Kept, C::Off}},
}};

// Indexed by clip status: 0 no mark, 1 start set, 2 both set. At 1 the end can be set and the
// start heard, but saving and playing the span wait for 2.
const std::array<ClipRow, 3> kClips = {{
    {false, false, 0, 0, 1, 0, 0, 0},
    {true, false, 0, 0, -1, 1, 1, 0},
    {true, true, 1, 1, -1, 1, 1, 1},
}};

// Capitals, because Qt gives a letter key the code of its capital whichever case is typed.
const std::array<KeyCommand, 9> kKeys = {{
    {'A', "btSave"},
    {'F', "btPlay"},
    {'G', "btPlaySeg"},
    {'S', "btStop"},
    {'C', "btPlaySaved"},
    {'W', "btSetSegStart"},
    {'E', "btSetSegEnd"},
    {'R', "btPlaySegStart"},
    {'V', "btPlaySegEnd"},
}};

}  // namespace

const StateRow* stateRow(int state) {
    for (const StateRow& row : kStates)
        if (row.state == state) return &row;
    return nullptr;
}

// The enum's value is the column index, so Element and the columns of kStates must keep the same
// order.
Cell cellOf(const StateRow& row, Element element) {
    return row.cells[static_cast<int>(element)];
}

// Clamps instead of failing: -1 reads row 0 and 5 reads row 2.
const ClipRow& clipRow(int clipStatus) {
    return kClips[static_cast<std::size_t>(clipStatus < 0 ? 0 : clipStatus > 2 ? 2 : clipStatus)];
}

std::optional<KeyCommand> keyCommand(int qtKey) {
    for (const KeyCommand& command : kKeys)
        if (qtKey == command.letter) return command;
    return std::nullopt;
}

bool swallowedCharacter(QChar c) {
    // The letters whose buttons play or save; W, E, R and V are swallowed too, so
    // that typing them never moves the sentence list.
    return QString("acfgswerv").contains(c.toLower());
}

// States without a case, such as a preview, ignore the mouse. The right button does nothing in
// plain playback.
MouseAction mouseAction(int state, bool leftButton, bool ctrl) {
    switch (state) {
        case kEditIdle:
            if (leftButton) return ctrl ? MouseAction::MoveHeadSetStart : MouseAction::MoveHead;
            return ctrl ? MouseAction::SetEndPreview : MouseAction::RepeatFromHead;
        case kEditPlaying:
            if (leftButton) return ctrl ? MouseAction::SeekPlayingSetStart : MouseAction::SeekPlaying;
            return MouseAction::None;
        case kEditRepeating:
            if (leftButton) return ctrl ? MouseAction::RepeatNewStart : MouseAction::PlayFromPress;
            return ctrl ? MouseAction::RepeatNewEnd : MouseAction::Beep;
        default:
            return MouseAction::None;
    }
}

// The comparisons are strict, so spans may touch: with sentence 0 saved as 1000 to 2000 ms,
// sentence 1 may start at 2000, but 1999 gives Earlier. Sentence n's own entry is skipped, which
// lets its saved span be replaced. Earlier is tested first and wins when both apply.
SpanRefusal checkSpan(const std::vector<int>& starts, const std::vector<int>& ends, int n, int start,
                      int end) {
    const int count = static_cast<int>(std::min(starts.size(), ends.size()));
    for (int i = 0; i < n && i < count; ++i)
        if ((starts[i] != -1 && start < starts[i]) || (ends[i] != -1 && start < ends[i]))
            return SpanRefusal::Earlier;
    for (int j = n + 1; j < count; ++j)
        if ((starts[j] != -1 && end > starts[j]) || (ends[j] != -1 && start > ends[j]))
            return SpanRefusal::Later;
    return SpanRefusal::None;
}

QString refusalMessage(SpanRefusal refusal) {
    switch (refusal) {
        case SpanRefusal::Earlier:
            return QString::fromUtf8("您指定的当前句子的起点,比它之前的某个句子的终点还要早,这是不可以的。");
        case SpanRefusal::Later:
            return QString::fromUtf8("您指定的当前句子的终点,比它之后的某个句子的起点还要晚,这是不可以的。");
        default:
            return {};
    }
}

}  // namespace userlesson
