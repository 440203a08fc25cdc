// The lesson player's rules over the shared player core: the lesson's entries
// (a title first, entries without sound), its own status table and texts, the
// button groups, the repeat from 200 ms into a sentence, Next and Prev by
// sound, and the lesson panes' behaviour. The video player derives from it.
#pragma once

#include <functional>

#include "player/core/player_policy.h"

namespace lesson {

class LessonPolicy : public player::PlayerPolicy {
public:
    // Whole-text recitation decides a few idle rows (btPlay, btAutoRepeat, the
    // learning buttons and btStopThinking); the window tells the policy how to ask.
    void setRecitationQuery(std::function<bool()> reciting) { reciting_ = std::move(reciting); }
    bool reciting() const { return reciting_ && reciting_(); }

    // Entries g_nFirstSentenceNo .. g_nLessonSentenceNum - 1.
    int firstSentence(const player::PlayerCore& core) const override;
    int sentenceEnd(const player::PlayerCore& core) const override;
    int firstSoundSentence(const player::PlayerCore& core) const override;

    const player::StatusTable& statusTable() const override;
    std::optional<bool> customRule(char rule, const player::PlayerCore& core) const override;
    bool statusDrivesPositionTimer() const override { return true; }

    QStringList mostButtons() const override;
    QStringList pauseFrozenButtons() const override { return {}; }
    QStringList thinkingButtons() const override;
    QStringList thinkingOffButtons() const override;

    // The first entry with sound; 20 ms for a lesson without entries, 0 when none has sound.
    int endOfPlayPosition(const player::PlayerCore& core) const override;
    bool loopAlsoPlays() const override { return true; }
    bool autoRepeatShowsSpanText() const override { return false; }
    bool pauseEndEnablesPrevNext() const override { return false; }
    QString pauseText() const override;

    // [start + 200, end]; a sentence of 200 ms or less is left to the core's short-span rule.
    std::pair<int, int> repeatSpan(int start, int length, int fileLength) const override;

    // Next: the next entry with sound. Prev: refused on the first sentence; else the
    // entry before the one at the position, stepping back over entries without sound
    // (the position never goes below 0).
    player::SentenceStep nextStep(const player::PlayerCore& core) const override;
    player::SentenceStep prevStep(const player::PlayerCore& core) const override;
    player::StepInRepeat nextInRepeat() const override { return player::StepInRepeat::AutoRepeat; }
    player::StepInRepeat prevInRepeat() const override { return player::StepInRepeat::Idle; }

    // Commands on the current sentence beep when there is none with sound.
    bool sentenceCommandsNeedSound() const override { return true; }

    // The panes: the lesson's entries, no selection, the current-sentence panes follow.
    std::pair<int, int> paneSentenceRange(const player::PlayerCore& core) const override;
    bool panesBlockSelection() const override { return true; }
    bool panesFollowCurrentSentence() const override { return true; }
    bool popUpSavesMeaning() const override { return true; }

private:
    std::function<bool()> reciting_;
};

// The lesson player's status table (the video player's starts from it).
const player::StatusTable& lessonStatusTable();

}  // namespace lesson
