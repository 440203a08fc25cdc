// What a video lesson's book gets back after a subtitle offset: the times the
// window shifted, and for every record the page maker gave no time the times
// the book holds, so titles, fillers and records without English stay byte for byte.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace lesson::video {

// The window's entries of a book of recordCount records (entry n is record n):
// the page maker's times for the first `filled` entries, -1 for every other.
std::pair<std::vector<int>, std::vector<int>> entriesFromPages(int recordCount,
                                                               const std::vector<int>& pageStarts,
                                                               const std::vector<int>& pageEnds, int filled);

class ScriptWriteBack {
public:
    // A record's start and end as the book stores them.
    using StoredTimes = std::function<std::pair<int, int>(int record)>;

    // At load: the window's entries as the page maker filled them (entry n is
    // record n, one per record; -1 where it gave no time). The stored times of
    // every such -1 are read now, while the book is open.
    void capture(const std::vector<int>& starts, const std::vector<int>& ends, const StoredTimes& stored);
    void clear();
    int recordCount() const { return static_cast<int>(loadedStarts_.size()); }

    // The arrays to write from the window's (possibly shifted) entries: a time
    // the page maker filled is taken from the window, any other as stored.
    // Entries beyond the window's arrays keep their stored or loaded values.
    std::pair<std::vector<int>, std::vector<int>> arrays(const std::vector<int>& starts,
                                                         const std::vector<int>& ends) const;

private:
    std::vector<int> loadedStarts_, loadedEnds_;
    std::vector<int> storedStarts_, storedEnds_;  // only where the loaded value is -1
};

}  // namespace lesson::video
