// The status line's labels make room for their texts, and the repeat span's corner.
#include <gtest/gtest.h>

#include "player/window/status_row.h"

namespace player {
namespace {

// Each expected left is the larger of the designed left and the previous label's left plus its
// text width plus the gap of 4. Each expected width is the larger of the designed width and the
// text's.
TEST(StatusLine, LabelsKeepTheirLeftsUntilATextBeforeReachesThem) {
    // The main window's row: total, position, sentence, status, repeat span.
    const std::vector<QRect> designed = {
        {16, 160, 88, 16}, {108, 160, 124, 16}, {236, 160, 102, 16}, {342, 160, 118, 16}, {464, 160, 0, 16}};
    // `texts` holds text widths, not strings, in the order of `designed`. With a sentence text of
    // 125, the status starts at 236 + 125 + 4 = 365 and the span at 365 + 108 + 4 = 477.
    const struct {
        const char* what;
        std::vector<int> texts;
        std::vector<int> lefts, widths;
    } cases[] = {
        {"short texts stay where designed",
         {60, 98, 95, 108, 254},
         {16, 108, 236, 342, 464},
         {88, 124, 102, 118, 254}},
        {"a sentence of four digits moves the status and the span",
         {60, 98, 125, 108, 254},
         {16, 108, 236, 365, 477},
         {88, 124, 125, 118, 254}},
        {"a moved label moves the next only as far as its text",
         {60, 98, 140, 40, 254},
         {16, 108, 236, 380, 464},
         {88, 124, 140, 118, 254}},
        {"empty texts keep the design", {0, 0, 0, 0, 0}, {16, 108, 236, 342, 464}, {88, 124, 102, 118, 0}},
    };
    // Spacing is checked against text widths because label rectangles may overlap: in the third
    // case the status ends at 380 + 118 = 498, past the span's left of 464, yet its text ends at
    // 420.
    for (const auto& c : cases) {
        std::vector<StatusLabelPlace> labels;
        for (std::size_t i = 0; i < designed.size(); ++i) labels.push_back({designed[i], c.texts[i]});
        const std::vector<QRect> places = flowStatusLine(labels, 4);
        ASSERT_EQ(places.size(), designed.size());
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].left(), c.lefts[i]) << c.what << ", label " << i;
            EXPECT_EQ(places[i].width(), c.widths[i]) << c.what << ", label " << i;
            EXPECT_EQ(places[i].top(), 160);
            if (i > 0) {
                EXPECT_GE(places[i].left(), places[i - 1].left() + c.texts[i - 1] + 4) << c.what;
            }
        }
    }
}

// The expected left keeps 2 free at the right edge: 633 - 262 - 2 = 369.
TEST(StatusLine, TheRepeatSpanStandsInTheWaveformsTopRightCorner) {
    // The lesson window's waveform, 51 high, and the video window's, 19 high.
    EXPECT_EQ(repeatStatusInWave({633, 51}, {262, 16}), QRect(369, 2, 262, 16));
    // Only 3 of the 19 rows are spare, so the top drops to 1. Below, a wave lower than the span
    // gives 0, not a negative top.
    EXPECT_EQ(repeatStatusInWave({774, 19}, {262, 16}), QRect(510, 1, 262, 16));
    EXPECT_EQ(repeatStatusInWave({300, 12}, {262, 16}).top(), 0);
}

}  // namespace
}  // namespace player
