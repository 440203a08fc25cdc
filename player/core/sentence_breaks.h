// The working copy of a player window's sentence spans and the look-ups over
// it. Sentence i is the half-open span [start, end); an entry whose start is
// below 0 or whose end is 0 or below has no sound (lesson entries without time).
// Look-ups run over the entries first .. end - 1 that the window's policy names.
#pragma once

#include <vector>

namespace player {

struct PlayerState;

class SentenceBreaks {
public:
    std::vector<int> m_anSentenceStart;
    std::vector<int> m_anSentenceEnd;

    // DuplicateSentenceInfo: rebuilds the copy from the store of record; the last
    // sentence ends at the usable length of the medium.
    void duplicate(const PlayerState& state);
    // The lesson players' copy, taken from a book's sentence times.
    void assign(std::vector<int> starts, std::vector<int> ends);

    int size() const { return static_cast<int>(m_anSentenceStart.size()); }
    // Start and end of entry n; -1 for a number outside the copy.
    int start(int n) const;
    int end(int n) const;
    bool hasSound(int n) const { return start(n) >= 0 && end(n) > 0; }
    // GetSentenceLenEx: end minus start.
    int length(int n) const { return end(n) - start(n); }

    // GetSentenceNoFromCertainPos: the entry with sound whose span holds pos, or -1
    // (also for pos before the start of entry first).
    int sentenceAt(int pos, int first, int last) const;
    // FindNextSndSentence: the first entry with sound after n, or -1.
    int nextWithSound(int n, int last) const;
    // The first entry with sound from first on, or -1.
    int firstWithSound(int first, int last) const;
    // The lesson player's GetPrevSndSentenceNo: the entry before the one holding pos
    // (both ends included, but a start that touches the previous end belongs to its
    // own entry) or before the gap pos lies in; 0 inside entry 0; -1 past every entry
    // or before entry 0.
    int previousForLesson(int pos, int last) const;
    // The video player's version: the same, but stepping back over entries without
    // sound, never past entry 0.
    int previousForVideo(int pos, int last) const;
    // Adds offset to the start and end of entries 0 .. last - 1: -1 (no time)
    // stays -1, shifted times are kept within [0, fileLength], and a last entry
    // without end then ends at fileLength. Nothing changes without entries.
    void shift(int offset, int last, int fileLength);

    // The sound ends at lengthMs, before the times of the entries (a damaged file):
    // an entry that starts there or later has no sound, an end past it comes back to it.
    void endSoundAt(int lengthMs);

private:
    // Whether entry i (of the entries before last) holds pos for the steps back.
    bool holds(int i, int pos, int last) const;
};

}  // namespace player
