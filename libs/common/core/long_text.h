// Drawing a long text with word wrap onto a canvas (platform/canvas.h).
#pragma once

#include <cstdint>

#include "platform/export.h"

// The caller's record. The device context is a canvas handle.
struct LongTextRecord {
    std::int32_t deviceContext;
    const char* text;
    std::int32_t heightUsed;  // output
    std::int32_t widthLimit;
    std::int32_t left;
    std::int32_t top;
    std::int32_t lineStep;
};

CVN_EXPORT const char* CVN_STDCALL vcInitDrawTextObj(LongTextRecord* record, const char* text);
// Draws line by line, wrapping at a blank or punctuation, between whole
// double-byte characters, or inside a word that fills a line alone; stores the
// height used. An unknown canvas handle draws nothing and stores 0.
CVN_EXPORT int CVN_STDCALL vcDrawLongText(LongTextRecord* record);
