// Exports of the paged script viewer; the drawing target is a canvas handle.
#include "qbsupervtr_exports.h"

#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/export.h"
#include "question/script_viewer.h"
#include "question/text_buffers.h"

using namespace cvn::recording::question;
using platform::canvas::canvasFor;

CVN_EXPORT void CVN_STDCALL vcSetPageSettings(int hdc, int lineWidth, int pageHeight, int left, int top,
                                              int spacing) {
    // A handle without a canvas leaves the settings as they were.
    if (platform::canvas::Canvas* canvas = canvasFor(hdc))
        scriptViewer().setSettings(*canvas, lineWidth, pageHeight, left, top, spacing);
}

CVN_EXPORT int CVN_STDCALL vcOpenScript(const char* script, const char* pageIndex, const char* selection,
                                        int* words) {
    if (!script || !pageIndex || !selection) return -1;
    // Returns the number of pages or -1. words may be null and is set only on success.
    return scriptViewer().open(script, pageIndex, selection, words);
}

CVN_EXPORT int CVN_STDCALL vcGenPageFile(int scrambled, const char* script, const char* pageIndex, int hdc) {
    platform::canvas::Canvas* canvas = canvasFor(hdc);
    if (canvas && script && pageIndex)
        scriptViewer().buildPageIndex(scrambled != 0, script, pageIndex, *canvas);
    // The result is -2 on every path, whether or not an index was written.
    return -2;
}

// pairs needs room for 2 * n values. The index holds one pair more than there are pages, the last
// one marking the end, so a 10-page script takes n = 11.
CVN_EXPORT int CVN_STDCALL vcReadBookPageIdx(int n, std::int32_t* pairs) {
    if (!pairs || n <= 0) return 0;
    const auto index = scriptViewer().pageIndex();
    const int count = std::min<int>(n, static_cast<int>(index.size()));
    for (int i = 0; i < count; ++i) {
        pairs[2 * i] = index[static_cast<std::size_t>(i)].first;
        pairs[2 * i + 1] = index[static_cast<std::size_t>(i)].second;
    }
    return count;
}

// Returns the number of the page's first word, or -1. Loading drops the laid-out lines, so
// vcCountPage has to follow before the page can be displayed or clicked.
CVN_EXPORT int CVN_STDCALL vcReadPage(int scrambled, int page) {
    return scriptViewer().readPage(scrambled != 0, page);
}

// Lays out the loaded page for this canvas and returns its line count.
CVN_EXPORT int CVN_STDCALL vcCountPage(int hdc) {
    platform::canvas::Canvas* canvas = canvasFor(hdc);
    return canvas ? scriptViewer().countPage(*canvas) : 0;
}

CVN_EXPORT void CVN_STDCALL vcDisplayPage(int hdc) {
    if (platform::canvas::Canvas* canvas = canvasFor(hdc)) scriptViewer().display(*canvas);
}

CVN_EXPORT int CVN_STDCALL vcBeginSelect(int hdc, int x, int y, int* state, char* word) {
    platform::canvas::Canvas* canvas = canvasFor(hdc);
    if (!canvas) return 0;
    int mark = 0;
    std::string text;
    const int length = scriptViewer().select(*canvas, x, y, mark, text);
    // When no word was hit, state and word keep their earlier contents.
    if (length == 0) return 0;
    if (state) *state = mark;
    // word must have room for kWordBufferBytes.
    copyText(word, kWordBufferBytes, text);
    return length;
}
