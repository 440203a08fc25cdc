/*
 * Keeps one vector of cells per sentence and finds a row by subtracting the first sentence number
 * from the one asked for. Callers run reset, then setWords for a sentence before using its cells.
 * An address outside the tables reads as a default, and a write to it is dropped.
 */
#include "player/panes/recitation.h"

namespace panes {

void ReciteTables::reset(int first, int rows) {
    first_ = first;
    rows_.assign(rows > 0 ? static_cast<std::size_t>(rows) : 0, {});
}

void ReciteTables::setWords(int n, int words) {
    const int row = n - first_;
    // With first_ at 5 and three rows, sentences 5 to 7 map to rows 0 to 2, while 4 and 8 are
    // refused.
    if (row < 0 || row >= static_cast<int>(rows_.size()) || words < 0) return;
    rows_[static_cast<std::size_t>(row)].assign(static_cast<std::size_t>(words), Cell{});
}

const ReciteTables::Cell* ReciteTables::cell(int n, int k) const {
    const int row = n - first_;
    if (row < 0 || row >= static_cast<int>(rows_.size()) || k < 0) return nullptr;
    const auto& cells = rows_[static_cast<std::size_t>(row)];
    return k < static_cast<int>(cells.size()) ? &cells[static_cast<std::size_t>(k)] : nullptr;
}

ReciteTables::Cell* ReciteTables::cell(int n, int k) {
    // The const overload does the range checks; casting its result back is allowed because this
    // object is not const.
    return const_cast<Cell*>(static_cast<const ReciteTables*>(this)->cell(n, k));
}

bool ReciteTables::covers(int n, int k) const {
    return cell(n, k) != nullptr;
}

int ReciteTables::wordCount(int n) const {
    const int row = n - first_;
    if (row < 0 || row >= static_cast<int>(rows_.size())) return 0;
    return static_cast<int>(rows_[static_cast<std::size_t>(row)].size());
}

int ReciteTables::style(int n, int k) const {
    const Cell* c = cell(n, k);
    return c ? c->style : 0;
}

int ReciteTables::shown(int n, int k) const {
    const Cell* c = cell(n, k);
    return c ? c->shown : -1;
}

void ReciteTables::setStyle(int n, int k, int style) {
    if (Cell* c = cell(n, k)) c->style = style;
}

void ReciteTables::setShown(int n, int k, int shown) {
    if (Cell* c = cell(n, k)) c->shown = shown;
}

}  // namespace panes
