// The English-Chinese table page of a lesson split into an English half and a
// Chinese half, one row per sentence, so that either language can be shown alone.
#pragma once

#include <QString>

#include <filesystem>

namespace panes {

// Font and colour of one half's table (colours in blue-green-red byte order).
struct HalfStyle {
    QString fontName;
    double fontSize = 0;
    int colour = 0;
};

struct SplitPaths {
    std::filesystem::path source, english, chinese;
};

// The files of the lesson split ("alltmpfile/tmpechtml.htm" into "...e.htm" and
// "alltmpfile/tmpechtmlc.htm") or of the cloze split (the cloze page into its own
// English half and the same Chinese half), in the page folder given.
SplitPaths splitPaths(bool cloze, const std::filesystem::path& folder);

// Splits source into its two halves, reading whole lines (a line of any length is
// one line). A line with a Chinese sentence goes to the Chinese half in its own row,
// a line with an English sentence to the English half, closing its row; the table's
// opening tag becomes a fixed tag with each half's font and colour (no line end
// after it); every other line goes to both. False, and the halves keep what they
// held, when the source cannot be read or a half cannot be written.
bool splitEcPage(const SplitPaths& paths, const HalfStyle& english, const HalfStyle& chinese);

// The decimal text of a font size as the pages carry it (18, 10.5).
QString fontSizeText(double size);

}  // namespace panes
