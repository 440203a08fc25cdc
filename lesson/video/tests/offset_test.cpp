/*
 * Feeds typed answers to readOffsetAnswer with a video length of 60000 ms and compares the
 * returned kind and offset. The table covers surrounding blanks, signs, trailing text, rounding
 * and both limits, and the refused and empty answers come back with offset 0.
 */
#include <gtest/gtest.h>

#include "lesson/video/subtitle_offset.h"

using namespace lesson::video;
using Kind = OffsetAnswer::Kind;

TEST(SubtitleOffsetAnswer, ReadsTheLeadingNumberAndRefusesZeroOrBeyondTheVideo) {
    struct Case {
        const char* answer;
        Kind kind;
        int offset;
    } cases[] = {
        {"500", Kind::Shift, 500},     {"  -250 ", Kind::Shift, -250},
        {"+300ms", Kind::Shift, 300},                           // the number at the start counts
        {"0.4", Kind::Shift, 0},                                // accepted, rounds to nothing
        {"2.5", Kind::Shift, 2},                                // halves to even
        {"-3.5", Kind::Shift, -4},     {"", Kind::Nothing, 0},  // also a cancelled box
        {"   ", Kind::Nothing, 0},     {"abc", Kind::Refused, 0},
        {"0", Kind::Refused, 0},       {"-", Kind::Refused, 0},
        {"60001", Kind::Refused, 0},  // beyond the 60 s video
        {"-60001", Kind::Refused, 0},  {"99999999999999999999", Kind::Refused, 0},
        {"60000", Kind::Shift, 60000},
    };
    for (const Case& c : cases) {
        const OffsetAnswer a = readOffsetAnswer(QString::fromUtf8(c.answer), 60000);
        // The kind is compared as well as the offset, since "0.4", "" and "0" give the same offset
        // 0 but three different kinds.
        EXPECT_EQ(a.kind, c.kind) << c.answer;
        EXPECT_EQ(a.offset, c.offset) << c.answer;
    }
}
