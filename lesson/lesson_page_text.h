// The lesson text of the lesson and video players: the page events of the
// English pane (select a sentence by the player's state, key words, new words,
// the word's sound, the pop-up), the Chinese pane's click with its sound test,
// the current sentence shown and scrolled in every pane, the line under the
// text, and the sentence marks written into the book.
#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "player/panes/lesson_text.h"

namespace lesson {

class LessonPageText : public panes::LessonText {
public:
    LessonPageText(panes::LessonHost& host, panes::LessonPanes& panes);

    // Alt + left press on a word while idle: its sound is played (the window's second player).
    std::function<void(const QString& word)> onPronounce;
    // After a left press on a sentence of the English or Chinese pane was handled.
    std::function<void(int n)> onSentencePressed;
    // The line under the text ("共 n 句，当前是第 k 句").
    std::function<void(const QString& text)> onLessonInfo;

    void EHtmlEventHandler(const platform::web::PageEvent& event) override;
    void CHtmlEventHandler(const platform::web::PageEvent& event) override;

    // The current entry changed (the core set it): the old one loses its highlight,
    // the new one is highlighted and scrolled into view in each pane, the line under
    // the text and the current-sentence panes follow. One script per pane.
    void SetCurSentenceTxt(int n);
    // The entry the panes show as current (-1 after a load).
    int shownSentence() const { return shown_; }
    void forgetShownSentence() { shown_ = -1; }
    static QString lessonInfo(int count, int firstSentence, int n);

    // M: marks or unmarks the current sentence in the page and the book.
    void btMarkSentence_Click();
    int degree(int n) const;

protected:
    // The current sentence's look in the English pane (the lesson player colours it).
    virtual std::vector<platform::web::ElementChange> currentEnglishLook(int n, bool on) const;
    // Key words of the current sentence while key words are not shown.
    std::vector<platform::web::ElementChange> currentKeyWords(int n) const;
    // A left press on entry n of the English or Chinese pane, by the player's state.
    void selectEntry(int n, bool enableSentenceButtons);

private:
    int shown_ = -1;
};

}  // namespace lesson
