// What the lesson and video players offer their option, print, search and
// recitation-mode dialogs: the procedures the dialogs call back on the window
// that opened them (given with SetCallingForm).
#pragma once

#include <QString>

namespace lessondialogs {

class PlayerDialogHost {
public:
    virtual ~PlayerDialogHost() = default;
    // "rbEnglish" or "rbChinese": prints that pane.
    virtual void PrintDoc(const QString& mode) = 0;
    // Finds the next occurrence in the "English" or "Chinese" pane; the result is not used.
    virtual int SearchWord(const QString& mode, const QString& text, int wholeWord) = 0;
    // "rbThink" (the whole text in the English pane) or "rbShuffle" (shuffled words).
    virtual void ToRecite(const QString& mode) = 0;
    // After new display options: the book closed, then reopened with its pages made again.
    virtual void ClosePellowBookLesson() = 0;
    virtual void OpenLessonEx(const QString& book, int lessonNo, int regenerate, int fillBlankStyle,
                              int onlyMarked) = 0;
    // Word-sentence linkage of key words, new words or both (-1 / 0 each).
    virtual void WordSummary(int keywords, int newwords) = 0;
};

}  // namespace lessondialogs
