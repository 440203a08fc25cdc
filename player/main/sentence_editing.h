// The main window's hand editing of its sentence breaks on the store of record:
// a split at a position, a merge, one sentence for the whole medium, and the
// breaks found at silences. Callers rebuild the working copy and the lists.
#pragma once

#include <vector>

namespace player {
struct PlayerState;
}

namespace sentence_editing {

// A split leaves both parts at least this long.
inline constexpr int kShortestPiece = 300;
// Room for hand splits beyond the sentences found.
inline constexpr int kSplitRoom = 200;

// True when no more breaks fit (the count has reached the capacity).
bool atCapacity(const player::PlayerState& state);
// Inserts a break at the position into the sentence holding it; the number of
// that sentence, or -1 when no break was made (before sentence 0, or a part
// shorter than kShortestPiece).
int SeperateSentence(player::PlayerState& state, int position);
// Removes the break at the start of sentence n (1 .. count - 1), joining it to
// sentence n - 1; the current sentence number follows.
void MergeSentence(player::PlayerState& state, int n);
// The whole medium one sentence, with room for kSplitRoom hand splits.
void makeOneSentence(player::PlayerState& state);
// Breaks found at silences: sentence 0 starts at 0 and room is left for hand splits.
void replaceBreaks(player::PlayerState& state, const std::vector<int>& starts);

}  // namespace sentence_editing
