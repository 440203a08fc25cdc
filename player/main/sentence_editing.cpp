/*
 * Edits the sentence breaks in place by shifting g_anSentenceStart and adjusting the count in the
 * shared player state. Starts are in milliseconds and must ascend, since a split finds its
 * sentence by searching back from the last one.
 */
#include "sentence_editing.h"

#include <algorithm>

#include "player/core/player_state.h"

namespace sentence_editing {

using player::PlayerState;

bool atCapacity(const PlayerState& state) {
    return state.g_nSentenceCount >= state.g_nSentenceCapacity;
}

int SeperateSentence(PlayerState& state, int position) {
    // Tested first because the shift below writes one entry past the present count.
    if (atCapacity(state)) return -1;
    int i = state.g_nSentenceCount - 1;
    while (i >= 0 && state.g_anSentenceStart[static_cast<std::size_t>(i)] > position) --i;
    if (i < 0) return -1;
    const int start = state.g_anSentenceStart[static_cast<std::size_t>(i)];
    if (position - start < kShortestPiece ||
        start + state.storedSentenceLength(i) - position < kShortestPiece)
        return -1;
    auto& starts = state.g_anSentenceStart;
    const auto at = starts.begin() + i + 1;
    // Copying backward keeps the overlapping ranges intact. With starts 0 and 5000, a split at
    // 2000 gives 0, 2000, 5000 and returns 0; the new sentence is number 1.
    std::copy_backward(at, starts.begin() + state.g_nSentenceCount,
                       starts.begin() + state.g_nSentenceCount + 1);
    *at = position;
    ++state.g_nSentenceCount;
    return i;
}

void MergeSentence(PlayerState& state, int n) {
    // Sentence 0 has no predecessor to join, so it is refused along with numbers past the end.
    if (n < 1 || n >= state.g_nSentenceCount) return;
    auto& starts = state.g_anSentenceStart;
    std::copy(starts.begin() + n + 1, starts.begin() + state.g_nSentenceCount, starts.begin() + n);
    --state.g_nSentenceCount;
    starts[static_cast<std::size_t>(state.g_nSentenceCount)] = 0;
    if (state.g_nCurSentenceNo >= n) --state.g_nCurSentenceNo;
}

void makeOneSentence(PlayerState& state) {
    state.redimSentenceStarts(1 + kSplitRoom);
    state.g_nSentenceCount = 1;
    state.g_nCurSentenceNo = 0;
}

void replaceBreaks(PlayerState& state, const std::vector<int>& starts) {
    const int count = static_cast<int>(starts.size());
    state.redimSentenceStarts(count + kSplitRoom);
    std::copy(starts.begin(), starts.end(), state.g_anSentenceStart.begin());
    // Sound before the first break found stays in sentence 0: breaks 700, 4000 become 0, 4000.
    if (count > 0) state.g_anSentenceStart[0] = 0;
    state.g_nSentenceCount = count;
    state.g_nCurSentenceNo = 0;
}

}  // namespace sentence_editing
