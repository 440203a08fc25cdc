/*
 * Keeps starts and ends in two parallel vectors and answers which entry a position belongs to, or
 * which comes before or after it. The copy is filled by duplicate or assign, which keep both
 * vectors the same length; later corrections change times in place and never remove entries, so
 * sentence numbers stay valid. Look-ups cut their upper limit to the size of the copy.
 */
#include "sentence_breaks.h"

#include <algorithm>

#include "player_state.h"

namespace player {

void SentenceBreaks::duplicate(const PlayerState& state) {
    const int count = std::min<int>(state.g_nSentenceCount, static_cast<int>(state.g_anSentenceStart.size()));
    m_anSentenceStart.assign(state.g_anSentenceStart.begin(),
                             state.g_anSentenceStart.begin() + std::max(0, count));
    m_anSentenceEnd.resize(m_anSentenceStart.size());
    // Starts {0, 1000, 2500} with a file length of 4000 give ends {1000, 2500, 4000}.
    for (int i = 0; i < count; ++i)
        m_anSentenceEnd[static_cast<std::size_t>(i)] =
            i + 1 < count ? m_anSentenceStart[static_cast<std::size_t>(i) + 1] : state.g_nFileLength;
}

void SentenceBreaks::assign(std::vector<int> starts, std::vector<int> ends) {
    // Surplus ends are dropped and absent ones become -1, so such entries count as having no
    // sound.
    ends.resize(starts.size(), -1);
    m_anSentenceStart = std::move(starts);
    m_anSentenceEnd = std::move(ends);
}

int SentenceBreaks::start(int n) const {
    return n >= 0 && n < size() ? m_anSentenceStart[static_cast<std::size_t>(n)] : -1;
}

int SentenceBreaks::end(int n) const {
    return n >= 0 && n < size() ? m_anSentenceEnd[static_cast<std::size_t>(n)] : -1;
}

int SentenceBreaks::sentenceAt(int pos, int first, int last) const {
    if (pos < start(first)) return -1;
    last = std::min(last, size());
    for (int i = std::max(first, 0); i < last; ++i)
        if (hasSound(i) && start(i) <= pos && pos < end(i)) return i;
    return -1;
}

int SentenceBreaks::nextWithSound(int n, int last) const {
    last = std::min(last, size());
    for (int i = std::max(n + 1, 0); i < last; ++i)
        if (hasSound(i)) return i;
    return -1;
}

int SentenceBreaks::firstWithSound(int first, int last) const {
    // The search begins after the number it is given, hence the minus 1 to include first itself.
    return nextWithSound(first - 1, last);
}

// For spans 0 to 1000 and 1000 to 2000, position 1000 belongs to the second; if the second started
// at 1200, it would belong to the first.
bool SentenceBreaks::holds(int i, int pos, int last) const {
    if (start(i) > pos || pos > end(i)) return false;
    // A start that touches the previous entry's end belongs to the entry it starts.
    return pos < end(i) || i + 1 >= last || start(i + 1) != pos;
}

int SentenceBreaks::previousForLesson(int pos, int last) const {
    last = std::min(last, size());
    for (int i = 0; i < last; ++i) {
        if (holds(i, pos, last)) return i == 0 ? 0 : i - 1;
        // In a gap, say 1100 between an end at 1000 and a start at 1200, the result is the entry
        // before the gap. That entry may itself have no sound.
        if (pos < start(i)) return i - 1;
    }
    return -1;
}

int SentenceBreaks::previousForVideo(int pos, int last) const {
    last = std::min(last, size());
    for (int i = 0; i < last; ++i) {
        const bool inside = holds(i, pos, last);
        if (!inside && pos >= start(i)) continue;
        if (i == 0) return inside ? 0 : -1;
        // With starts {0, -1, 3000}, position 3500 inside entry 2 steps over entry 1 to 0. The
        // walk stops at 0 even if that entry has no time.
        int j = i - 1;
        while (start(j) == -1 && j > 0) --j;
        return j;
    }
    return -1;
}

void SentenceBreaks::endSoundAt(int lengthMs) {
    for (std::size_t i = 0; i < m_anSentenceStart.size(); ++i) {
        int& start = m_anSentenceStart[i];
        int& end = m_anSentenceEnd[i];
        // With a length of 5000, an entry starting at 5000 loses its times, while 4000 to 6000
        // becomes 4000 to 5000.
        if (start >= lengthMs) {
            start = -1;
            end = -1;
        } else if (end > lengthMs) {
            end = lengthMs;
        }
    }
}

void SentenceBreaks::shift(int offset, int last, int fileLength) {
    last = std::min(last, size());
    // std::clamp needs its lower bound not to exceed its upper one, so a negative file length
    // counts as 0.
    const long long ceiling = std::max(0, fileLength);
    // "No time" stays -1; a shifted time stays on the medium.
    auto move = [&](int& t) {
        if (t == -1) return;
        // The sum is made in 64 bits so that it cannot overflow before clamping. A span of 100 to
        // 300 shifted by -500 becomes 0 to 0, which hasSound rejects.
        t = static_cast<int>(std::clamp(static_cast<long long>(t) + offset, 0LL, ceiling));
    };
    for (int i = 0; i < last; ++i) {
        move(m_anSentenceStart[static_cast<std::size_t>(i)]);
        move(m_anSentenceEnd[static_cast<std::size_t>(i)]);
    }
    // The last entry runs to the end of the medium only when it had no end; a
    // real last line is not stretched over what follows it.
    if (last > 0 && m_anSentenceEnd[static_cast<std::size_t>(last) - 1] == -1)
        m_anSentenceEnd[static_cast<std::size_t>(last) - 1] = fileLength;
}

}  // namespace player
