/*
 * Turns stored sentence lengths into list entries, cutting to tenths without rounding, so 2,590 ms
 * reads 2.5s.
 */
#include "sentence_list.h"

#include "player/core/player_state.h"

void SentenceList::fill(const player::PlayerState& state) {
    clear();
    for (int i = 0; i < state.g_nSentenceCount; ++i) {
        const int length = state.storedSentenceLength(i);
        entries_ << QString("%1)%2.%3s").arg(i + 1).arg(length / 1000).arg((length % 1000) / 100);
    }
}

void SentenceList::clear() {
    entries_.clear();
    current_ = -1;
}

void SentenceList::select(int n) {
    if (n < 0 || n >= entries_.size() || n == current_) return;
    // Set before the handler runs, so that it reads the new index.
    current_ = n;
    if (onClick_) onClick_();
}
