// The three-choice usage quiz, read from a text file: a count line, then per
// question the question line and three choice lines whose first character is
// a marker ('$' marks the right choice). The four "windows" are canvas handles
// (platform/canvas.h): each text is drawn at the canvas's top-left corner in
// its current font and colour, as a label's text would be set.
#pragma once

#include "platform/export.h"

// The number on the first line; -1 when the file does not open. Opening again
// closes the previous quiz file first.
CVN_EXPORT int CVN_STDCALL vcOpenUsageTest(const char* path);
// The index 0..2 of the last choice marked '$'; -1 when no choice is marked or
// no group is left (the canvases then keep what they show).
CVN_EXPORT int CVN_STDCALL vcGetUsageQt(int questionWindow, int firstChoice, int secondChoice,
                                        int thirdChoice);
CVN_EXPORT int CVN_STDCALL vcCloseUsageTest();
