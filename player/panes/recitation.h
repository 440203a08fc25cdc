// The whole-text recitation's tables: for every word it hid, the emphasis the
// word had (bit 1 key word, bit 2 new word) and whether it is shown again. The
// tables are sized from the text: one row per sentence, one cell per word.
#pragma once

#include <vector>

namespace panes {

inline constexpr int kStyleKeyword = 1;
inline constexpr int kStyleNewword = 2;

// The first word recitation hides and reveals: every word when the Chinese line
// beside it is the cue (mixed layout with Chinese shown), else from the second,
// the first word of each sentence staying as the cue.
inline int reciteStartWord(bool mixedLayout, bool chineseShown) {
    return mixedLayout && chineseShown ? 0 : 1;
}

class ReciteTables {
public:
    // Rows first .. first + rows - 1, all empty.
    void reset(int first, int rows);
    void clear() { rows_.clear(); }
    // Sentence n gets one cell per word: style 0, shown (-1).
    void setWords(int n, int words);

    bool covers(int n, int k) const;
    int wordCount(int n) const;
    // m_anReciteWordStyle and m_abReciteWordShown; 0 / -1 outside the tables.
    int style(int n, int k) const;
    int shown(int n, int k) const;
    void setStyle(int n, int k, int style);
    void setShown(int n, int k, int shown);

private:
    struct Cell {
        int style = 0;
        int shown = -1;
    };
    const Cell* cell(int n, int k) const;
    Cell* cell(int n, int k);
    int first_ = 0;
    std::vector<std::vector<Cell>> rows_;
};

}  // namespace panes
