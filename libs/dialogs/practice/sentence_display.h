// A sentence record on a canvas, as the practice dialogs show it: its English
// with chosen words hidden under input cells, its Chinese and its comment, and
// the word under a point. Thin wrappers over the library's text layout that add
// what the records need (title records, the exact line height, invisible text).
#pragma once

#include "fill_unit.h"
#include "platform/canvas.h"
#include "sentence.h"

namespace lexpad {

using platform::canvas::Bgr;
using platform::canvas::Canvas;

// lineHeight 0: 1.2 × the height of "Qoq"; 1: exactly the height of "boq". Flags
// exactly 64 without cells draw the text in `background` (measured, not seen).
// With cells, the hidden words (and the random share, difficulty 0..2) become
// cells in text order. The height used; a title record is not drawn.
int DrawSentenceEnglish(const CSentence& record, Canvas& canvas, int flags, Bgr colour, int wrapX,
                        int rightEdge, TCFillUnit* cells, int startX, int startY, int lineHeight,
                        int difficulty, Bgr background = 0xFFFFFF);
// (byte offset of the word in the English, marks counted) × 65536 + its length, or -1.
int HitTestSentenceWord(const CSentence& record, Canvas& canvas, int x, int y, int flags, int wrapX,
                        int rightEdge, int startX, int startY, int lineHeight, int* left = nullptr,
                        int* top = nullptr, int* width = nullptr, int* height = nullptr);
int DrawSentenceChinese(const CSentence& record, Canvas& canvas, int rightEdge, int startX, int startY);
int DrawSentenceComment(const CSentence& record, Canvas& canvas, int wrapX, int rightEdge, int startX,
                        int startY, int lineHeight);

// The word a hit names, cut out of the English (empty for -1).
std::string hitWord(const CSentence& record, int hit);

}  // namespace lexpad
