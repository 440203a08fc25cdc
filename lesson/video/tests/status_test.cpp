#include <gtest/gtest.h>

#include "lesson/video/video_status.h"

using namespace lesson::video;

TEST(VideoStatusRows, ChangeTheFastButtonsTheExcerptButtonAndTheSettingsName) {
    // A lesson table of three rows, columns as the lesson player has them.
    const player::StatusTable lesson{{0, 1, 2, 3, 11, 14},
                                     {{"btPlay", "-+-+--"}, {"btDigest", "-+-+--"}, {"btSetting", "-+-+-."}},
                                     "",
                                     {}};
    const VideoStatusRows video(lesson);
    const player::StatusTable& t = video.table();
    struct Case {
        const char* tag;
        const char* rules;  // over 0, 1, 2, 3, 11, 14
    } cases[] = {
        {"btFastBackward", "--+++-"}, {"btFastForward", "--+++-"},
        {"btDigest", "-++++-"},       {"btPlay", "-+-+--"},  // unchanged
        {"btSettings", "-+-+-."},                            // renamed, rules kept
    };
    const int statuses[] = {0, 1, 2, 3, 11, 14};
    for (const Case& c : cases)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(t.rule(c.tag, statuses[i]), c.rules[i]) << c.tag << " " << statuses[i];
    EXPECT_EQ(t.rule("btSetting", 1), '.');  // no row of the old name is left
    // A status of the lesson's table the video rows do not name is left alone.
    const player::StatusTable withComparing{{0, 1, 5}, {{"btPlay", "-+-"}}, "", {}};
    EXPECT_EQ(VideoStatusRows(withComparing).table().rule("btFastForward", 5), '.');
}
