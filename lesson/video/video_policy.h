// The video player's rules over the lesson player's: the fast buttons in the
// status rows, five buttons in the blank state (Prev and Next stay usable and
// stay on in the pause of the automatic repeat), Prev that first returns to the
// head of the subtitle being played, the sentence repeat with 300 ms margins
// that follows no subtitle while it loops, and the current-sentence prompts.
#pragma once

#include "lesson/lesson_policy.h"
#include "lesson/video/video_status.h"

namespace lesson::video {

class VideoPolicy : public LessonPolicy {
public:
    const player::StatusTable& statusTable() const override { return rows_.table(); }
    QStringList thinkingButtons() const override;
    QStringList blankButtons() const override;
    bool pauseKeepsPrevNext() const override { return true; }

    // [start - 300, end + 300] within [0, the medium's length].
    std::pair<int, int> repeatSpan(int start, int length, int fileLength) const override;
    bool repeatFollowsSentences() const override { return false; }

    int prevSoundSentence(const player::PlayerCore& core, int pos) const override;
    // Refused (a beep) when there is no subtitle to step back to or it has no sound.
    player::SentenceStep prevStep(const player::PlayerCore& core) const override;
    bool prevDoublePress() const override { return true; }

    int panePromptPixels() const override { return 20; }
    QString englishPromptTail() const override;

private:
    VideoStatusRows rows_{lessonStatusTable()};
};

}  // namespace lesson::video
