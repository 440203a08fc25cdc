// Pieces the practice dialogs build alike: the scrolled sentence area, the
// pop-up menu of reading times, messages in the dialogs' texts, and the word
// pop-up over a sentence pane with the dictionary's answers.
#pragma once

#include <QLabel>
#include <QScrollBar>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "saved_words.h"
#include "sentence_pane.h"

namespace lexpad {

// A visible window (pnBigBack) over a taller inner panel (pnBackground) that a
// scroll bar moves in steps of 30 pixels.
class SentenceArea {
public:
    SentenceArea(QWidget* form, QRect visible, int innerLeft, int innerWidth, QColor colour, QRect scrollBar);
    QWidget* outer = nullptr;
    QWidget* inner = nullptr;
    QScrollBar* scroll = nullptr;
    // Stacks the panes from the top with their heights and sets the scroll range.
    void stack(const std::vector<std::pair<QWidget*, int>>& panes, int extra = 0);
    void scrollTo(int step);
    // One wheel step (down for a negative delta).
    void wheel(int delta);
};

// How the practice dialogs draw a label that acts as a link.
inline constexpr const char* kPracticeLinkStyle = "color: blue; text-decoration: underline;";

// The message box of the practice dialogs (UTF-8 text).
void practiceMessage(const char* text);
// A Yes/No question; false for No.
bool practiceQuestion(QWidget* owner, const QString& title, const QString& text);
// A tip with a Yes/No "remind me again?" question, shown while the setting `key`
// (default 1) is not 0; No switches it off for good. Title and text in UTF-8.
void askUnlessSwitchedOff(QWidget* owner, const char* title, const char* key, const char* text);

// A radio picture with its caption, which carries a mnemonic ("顺序听写(&T)"): a press
// on either, or Alt with the underlined letter from anywhere in the window, chooses it.
void chooseByCaption(QWidget* picture, QLabel* caption, std::function<void()> action);

// A pop-up menu at the cursor: the chosen item's index, -1 when none.
int popUpMenu(QWidget* owner, const std::vector<QString>& items);

// Opens the pop-up dictionary for the word under `at` in the pane (the pane's
// word found with testFlags); the word's place is remembered. False without a word.
bool popUpDictionaryAt(QWidget* form, SentencePane* pane, QPoint at, int testFlags, ClickedWord& clicked);
// The word under `at` for marking; invalid when none.
ClickedWord wordAt(SentencePane* pane, QPoint at, int testFlags);
// The pop-up dictionary's answers to the dialog that opened it over the pane: a
// word saved (its new-word marks round the clicked word, the word into the
// notebook; the pane redrawn when the marks changed) or a meaning saved. False
// for any other message.
bool handleDictionaryAnswer(unsigned message, CSentence& record, int sentenceNumber,
                            const ClickedWord& clicked, SentencePane* pane, NotebookSource source,
                            bool setsChangedFlag);

}  // namespace lexpad
