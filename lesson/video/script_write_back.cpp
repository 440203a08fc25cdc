/*
 * Keeps a book's times twice, as loaded and as stored, and merges the window's times over them.
 * Entries built from the pages go to capture while the book is open; later arrays decides field by
 * field, with a loaded -1 marking a time that must come from the book.
 */
#include "script_write_back.h"

#include <algorithm>

namespace lesson::video {

std::pair<std::vector<int>, std::vector<int>> entriesFromPages(int recordCount,
                                                               const std::vector<int>& pageStarts,
                                                               const std::vector<int>& pageEnds, int filled) {
    const std::size_t n = static_cast<std::size_t>(std::max(recordCount, 0));
    std::vector<int> starts(n, -1), ends(n, -1);
    // The smallest of the four sizes bounds both copies, so an oversized filled count can't run
    // past any vector.
    const std::size_t given =
        std::min({n, static_cast<std::size_t>(std::max(filled, 0)), pageStarts.size(), pageEnds.size()});
    std::copy_n(pageStarts.begin(), given, starts.begin());
    std::copy_n(pageEnds.begin(), given, ends.begin());
    return {std::move(starts), std::move(ends)};
}

void ScriptWriteBack::capture(const std::vector<int>& starts, const std::vector<int>& ends,
                              const StoredTimes& stored) {
    loadedStarts_ = starts;
    loadedEnds_ = ends;
    // Ends take the length of starts, padded with -1, so one index fits all four vectors.
    loadedEnds_.resize(loadedStarts_.size(), -1);
    storedStarts_ = loadedStarts_;
    storedEnds_ = loadedEnds_;
    for (std::size_t i = 0; i < loadedStarts_.size(); ++i) {
        // Start and end are judged apart: with 1000 and -1 loaded, only the end is taken from the
        // book.
        if (loadedStarts_[i] != -1 && loadedEnds_[i] != -1) continue;
        const auto [start, end] = stored(static_cast<int>(i));
        if (loadedStarts_[i] == -1) storedStarts_[i] = start;
        if (loadedEnds_[i] == -1) storedEnds_[i] = end;
    }
}

void ScriptWriteBack::clear() {
    loadedStarts_.clear();
    loadedEnds_.clear();
    storedStarts_.clear();
    storedEnds_.clear();
}

std::pair<std::vector<int>, std::vector<int>> ScriptWriteBack::arrays(const std::vector<int>& starts,
                                                                      const std::vector<int>& ends) const {
    std::vector<int> outStarts = storedStarts_, outEnds = storedEnds_;
    for (std::size_t i = 0; i < outStarts.size(); ++i) {
        // The loaded value decides, not the window's current one, which a shift may have changed.
        if (loadedStarts_[i] != -1 && i < starts.size()) outStarts[i] = starts[i];
        if (loadedEnds_[i] != -1 && i < ends.size()) outEnds[i] = ends[i];
    }
    return {std::move(outStarts), std::move(outEnds)};
}

}  // namespace lesson::video
