// Starting a practice exercise of the dialogs library on a lesson's sentences:
// the player stops, closes its book and (except for browsing) hides; the Init
// and LoadAndShow exports run the modal dialog; the player then reloads its
// lesson when records were written back, else reopens its book. An Init that
// fails shows no dialog. A dialog never drives the player itself.
#pragma once

#include <QString>

namespace shell {

// What the launching player window does around the exercise.
class PracticeHost {
public:
    virtual ~PracticeHost() = default;
    virtual void stopPlayer() = 0;
    virtual void closeBook() = 0;
    virtual void hideWindow() = 0;
    virtual void showWindow() = 0;
    virtual void reloadLesson() = 0;
    virtual void reopenBook() = 0;
};

enum class PracticeKind {
    Dictation,            // every sentence of the range
    DictationMarkedOnly,  // only the sentences marked unfamiliar
    Recitation,           // shuffled words, the lesson's order
    FollowReading,
    Browsing,
};

struct PracticeRange {
    QString bookPath;
    int first = 0;  // book-wide number of the first sentence
    int count = 0;  // sentences from it to the end of the lesson
    QString notebook;
};

// The Init call's result (-1 when the book did not open or the library is missing).
int launchPractice(PracticeHost& host, PracticeKind kind, const PracticeRange& range);

// Word-sentence linkage of the range's key words, new words or both: the book is
// closed, the summary written ("alltmpfile\tmpsummary" and ".lib"); without a
// marked word the book is reopened and the learner told how to mark words (-1),
// else the window hides behind the modal linked playback and comes back with its
// book reopened (0). The linkage changes no sentence, so nothing is reloaded.
int launchWordSummary(PracticeHost& host, const PracticeRange& range, bool keywords, bool newwords);

}  // namespace shell
