// The paged script viewer: a text laid out into pages of lines on a canvas,
// with a page index (where each page starts and how many words lie before it)
// and a selection file (2 bits per word, four words per byte, the first word
// in the highest bits) in which the user marks words. One viewer per process.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "question/page_layout.h"

namespace cvn::recording::question {

struct PageSettings {
    int lineWidth = 0;
    int lineHeight = 0;
    int linesPerPage = 0;
    int left = 0;
    int top = 0;
};

class ScriptViewer {
public:
    ~ScriptViewer() { closeFiles(); }

    void setSettings(platform::canvas::Canvas& canvas, int lineWidth, int pageHeight, int left, int top,
                     int spacing);
    const PageSettings& settings() const { return settings_; }

    // Builds the page index of a script; false when a file does not open or
    // nothing is set up to lay the text out.
    bool buildPageIndex(bool scrambled, const std::string& scriptPath, const std::string& indexPath,
                        platform::canvas::Canvas& canvas);
    // Opens the script with its page index and selection file (built when
    // missing or stale); the page count, -1 when a file does not open.
    int open(const std::string& scriptPath, const std::string& indexPath, const std::string& selectionPath,
             int* words);
    std::vector<std::pair<std::int32_t, std::int32_t>> pageIndex() const { return index_; }

    // Loads a page's text; its first word's number, -1 for no such page.
    int readPage(bool scrambled, int page);
    // Lays the loaded page out; the number of lines.
    int countPage(platform::canvas::Canvas& canvas);
    void display(platform::canvas::Canvas& canvas) const;
    // Toggles the mark of the word under (x, y): its length (the word copied out,
    // the new mark in `marked`), 0 when the point is on no word.
    int select(platform::canvas::Canvas& canvas, int x, int y, int& marked, std::string& word);

private:
    struct ShownWord {
        std::size_t start, length;
        int number;
    };
    struct ShownLine {
        LaidLine bytes;
        std::vector<int> x;  // per byte of the line, from the left edge
        std::vector<ShownWord> words;
    };

    void closeFiles();
    bool marked(int word) const;
    void setMark(int word, bool on);
    void drawLine(platform::canvas::Canvas& canvas, std::size_t row) const;

    PageSettings settings_;
    std::FILE* script_ = nullptr;
    std::FILE* selection_ = nullptr;
    std::string selectionBytes_;
    std::vector<std::pair<std::int32_t, std::int32_t>> index_;
    std::string page_;
    int firstWord_ = 0;
    ByteWidths widths_{};
    std::vector<ShownLine> lines_;
};

ScriptViewer& scriptViewer();

// Widths of the byte values on a canvas; bytes from 128 up count half of "高".
ByteWidths measureWidths(platform::canvas::Canvas& canvas);

}  // namespace cvn::recording::question
