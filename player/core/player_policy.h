// What differs between the player windows that share the core. The base class
// is the main window's behaviour; the lesson and video windows derive their
// policy from it and override what their windows do differently.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

#include "status_table.h"

namespace player {

class PlayerCore;

// The refusal or target of a Next or Prev press.
struct SentenceStep {
    int target = -1;    // the sentence to go to, when not refused
    bool beep = false;  // refused with the beep
    QString message;    // refused with this message
    bool refused() const { return beep || !message.isEmpty(); }
};

// What Next and Prev do while a span repeats (status 3).
enum class StepInRepeat {
    RepeatSentence,  // the repeat moves to the new sentence
    AutoRepeat,      // automatic repeat starts on the new sentence
    Idle,            // the player stops, idle on the new sentence
};

class PlayerPolicy {
public:
    virtual ~PlayerPolicy() = default;

    // The entries the look-ups and commands run over: first .. end - 1.
    virtual int firstSentence(const PlayerCore& core) const;
    virtual int sentenceEnd(const PlayerCore& core) const;
    // GetFirstSndSentenceNo: the main window always starts at 0; the lesson windows
    // at their first entry with sound (-1 when none has).
    virtual int firstSoundSentence(const PlayerCore& core) const;

    // SetStatus: the rows and texts; a rule character the table does not define
    // is decided here (nullopt leaves the button as it is).
    virtual const StatusTable& statusTable() const;
    virtual std::optional<bool> customRule(char rule, const PlayerCore& core) const;
    // The lesson windows start and stop the position timer with their statuses.
    virtual bool statusDrivesPositionTimer() const { return false; }

    // Button groups.
    virtual QStringList mostButtons() const;        // EnableMostButtons
    virtual QStringList pauseSavedButtons() const;  // the five DisableAllButtons saves
    virtual QStringList pauseFrozenButtons()
        const;  // disabled by DisableAllButtons, enabled by RestoreAllButtons
    virtual QStringList thinkingButtons() const;     // EnableThinkingButtons (set to the flag)
    virtual QStringList thinkingOffButtons() const;  // EnableThinkingButtons (set to its opposite)
    virtual QStringList blankButtons() const;        // GoToBlankSentence

    // Where normal play leaves the position at the end of the medium (or when
    // skipping gaps finds nothing more).
    virtual int endOfPlayPosition(const PlayerCore& core) const;
    // The lesson windows also tell the player to play when a repeat span loops.
    virtual bool loopAlsoPlays() const { return false; }
    // Automatic repeat shows the span line with the text it has (main window); the
    // lesson windows write it only for a span repeat and hide it meanwhile.
    virtual bool autoRepeatShowsSpanText() const { return true; }
    // The pause after a sentence in automatic repeat: btPrev and btNext are
    // disabled (main, lesson) or enabled (video) when it starts; the main window
    // enables them again when it ends.
    virtual bool pauseKeepsPrevNext() const { return false; }
    virtual bool pauseEndEnablesPrevNext() const { return true; }
    // The pause command's status text.
    virtual QString pauseText() const;

    // The span the sentence repeat loops for a sentence [start, start + length).
    virtual std::pair<int, int> repeatSpan(int start, int length, int fileLength) const;
    // The video window repeats with margins and then follows no sentence while it loops.
    virtual bool repeatFollowsSentences() const { return true; }
    // The lesson windows: the sentence repeat, automatic repeat and play-sentence
    // beep when the current entry has no sound (none current, or a title).
    virtual bool sentenceCommandsNeedSound() const { return false; }

    // GetPrevSndSentenceNo: the lesson player's step back; the video player's
    // passes over entries without sound.
    virtual int prevSoundSentence(const PlayerCore& core, int pos) const;

    // Next and Prev.
    virtual SentenceStep nextStep(const PlayerCore& core) const;
    virtual SentenceStep prevStep(const PlayerCore& core) const;
    virtual StepInRepeat nextInRepeat() const { return StepInRepeat::RepeatSentence; }
    virtual StepInRepeat prevInRepeat() const { return StepInRepeat::RepeatSentence; }
    // The video window's Prev while playing: a first press goes to the head of the
    // current subtitle, a second press within 80 ticks of 10 ms to the one before.
    virtual bool prevDoublePress() const { return false; }

    // The readiness wait: ticks of 10 ms before an open is given up (0: no limit).
    virtual int readinessTickLimit() const { return 10000; }
    // The no-waveform hint (drawn for the first six seconds).
    virtual QString noWaveHint() const;

    // --- The lesson panes ------------------------------------------------------
    // The sentences a page's number may make current, first and last: the main
    // window's script is not aligned with its breaks, so there it is the breaks'.
    virtual std::pair<int, int> paneSentenceRange(const PlayerCore& core) const;
    // The panes refuse text selection and the browser's menu (the main window
    // keeps the selection for excerpts and offers Copy).
    virtual bool panesBlockSelection() const { return false; }
    // The current-sentence panes and the Chinese highlight follow every new
    // current sentence (the main window refreshes them on keys and clicks only).
    virtual bool panesFollowCurrentSentence() const { return false; }
    // Font size of the current-sentence panes' prompts, in pixels, and the
    // English prompt's text after its key hints.
    virtual int panePromptPixels() const { return 14; }
    // The word pop-up offers to save the learner's own meaning for the sentence too.
    virtual bool popUpSavesMeaning() const { return false; }
    virtual QString englishPromptTail() const;
};

// The main window's policy is the base behaviour.
using MainWindowPolicy = PlayerPolicy;

}  // namespace player
