// What keyword dictation and shuffled-word recitation share: a sentence shown
// with its words under input cells, read aloud a set number of times (interval,
// pause, stop, back, A-B stretch), a hint pane, word marks, the pop-up
// dictionary, and the walk through the selection round by round.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <memory>
#include <vector>

#include "base_form.h"
#include "fill_cells.h"
#include "media_sentence_player.h"
#include "practice_form_parts.h"
#include "reading_loop.h"
#include "round_walker.h"
#include "saved_words.h"
#include "spell_options.h"

namespace lexpad {

// The settings keys and texts that differ between the two exercises.
struct FillInKeys {
    const char* title;       // "逆向听写" / "组合背诵"
    const char* skinFolder;  // "SpellForm" / "ShuffleReciteForm"
    const char* soundTimes;  // "SpellSoundTimes" / "ReciteSoundTimes"
    int soundTimesDefault;
    const char* readInterval;    // "SpellReadInterval" / "ReciteReadInterval"
    const char* showChinese;     // "SpellShowChinese" / "ReciteShowChinese"
    const char* repeatHint;      // "SpellRepeatABHint" / "ReciteRepeatABHint"
    const char* finishHintText;  // the question after a finished sentence
    int rightSoundFlags;         // dictation waits for "right.wav" to end, recitation does not
};

class FillInForm : public TBaseForm {
public:
    FillInForm(const char* className, const FillInKeys& keys);
    ~FillInForm() override;

    void setAllowSpeech(bool allow) { allowSpeech_ = allow; }
    void hideDegree();
    // The sentence step (the sentence timer's work).
    void timerSpellTimer();
    void btPlayClick();
    void btPauseClick();
    void btStopClick();
    void btBackClick();
    void btRepeatABClick();
    ReadingLoop& reading() { return reading_; }
    const MediaSentencePlayer& player() const { return player_; }
    const RoundWalker& walker() const { return *walker_; }
    int sentenceNumber() const { return number_; }
    CSentence& record() { return record_; }
    ClickedWord& clickedWord() { return clicked_; }
    QLineEdit* cellEdit(int i) const {
        return i >= 0 && i < static_cast<int>(edits_.size()) ? edits_[i] : nullptr;
    }
    bool finished() const { return finished_; }
    // Whether the Chinese pane draws the translation now.
    bool chineseShown() const { return chinese_->shown(); }
    // Lays the current sentence out again (the options dialog after OK).
    void PrepareSentence();

protected:
    // The words asked and the display flags with which they are hidden.
    virtual int displayFlags() const = 0;
    virtual int difficulty() const = 0;
    // A new sentence's cells (words in text order); false to leave them all open.
    virtual void beginSentence(std::vector<std::string> words, int degree) = 0;
    virtual FillCells& cells() = 0;
    // A printable key in cell i; true when the character may go in.
    virtual bool typeInCell(int i, char letter) = 0;
    virtual void clearCell(int i) = 0;
    // The sentence is complete: true when it comes back next round.
    virtual bool completeSentence() = 0;
    virtual void countAsKnown() = 0;
    virtual std::string endMessage() const = 0;
    virtual void afterLayout() {}
    // The degree the sentence counts as having had when shown, and its degree now.
    virtual int& shownDegree() = 0;
    virtual int& currentDegree() = 0;
    virtual void sentenceHintUsed() = 0;

    // A cell's word is done: its edit hides, the hint pane and the word sound follow.
    void wordCompleted(int i, bool last);
    void focusNextOpen(int after);
    // Where the keyboard goes after a word was completed while others remain.
    virtual void moveOnFrom(int cell) { focusNextOpen(cell); }
    // Whether a sentence read no times (or without sound) shows its Chinese anyway.
    virtual bool chineseWithoutSound() const { return true; }
    // Whether Up and Down change the degree while its picture is hidden.
    virtual bool degreeKeysWhenHidden() const { return false; }
    // The shown sentence's own sound; a sentence without one gives an empty path.
    void makeSentenceSound(bool allowSpeech);
    // Makes it unless this sentence has one; false when the sentence has no sound.
    bool haveSentenceSound(bool allowSpeech);
    // Shows the Chinese of this sentence only; the stored "show Chinese" stays as the box has it.
    void revealChinese();
    void finishSentence();
    // The next sentence after a finished one; false while the sentence is not finished.
    bool goOn();
    void skipSentence();
    void showWordPane(const std::string& word);
    void showSentenceHint();
    // The word pane's word handed to the vocabulary program (Ctrl+S).
    void digestPaneWord();
    void speakPaneWord();
    void closeHintPane();
    // Hides the word pane's word, phonetics, meaning and its two buttons: every
    // hint first clears what the last word pane showed.
    void hideWordPane();
    // Hides whatever the hint pane shows, leaving the pane and its kind.
    void hidePaneContents();
    // The word pane is open and shows its word (a sound hint on another word hides it).
    bool wordPaneShown() const;
    // The hint pane opened, closed or changed its kind.
    virtual void hintPaneChanged() {}
    // Kinds: 1 letter (closes at the next key typed), 2 length, 3 word, 4 meaning, 6 phonetics.
    void showHintText(const QString& text, int kind);
    void updateDegree();
    // Up and Down, or a click on the degree picture (which also makes it the shown degree).
    void stepDegree(int delta, bool asShown = false);
    void showPlayState();
    void startSentenceTimer(int ms);

    void keyPressEvent(QKeyEvent* event) override;
    // The dialog's keys, whatever has the focus; true when the key is used up.
    bool formKey(QKeyEvent* event);
    // A key in a box the learner types into: true when it must not reach the box
    // (the dialog used it, or it is an Alt command; Ctrl ones too unless allowCtrl).
    bool typingKey(QKeyEvent* key, bool allowCtrl);
    bool eventFilter(QObject* watched, QEvent* event) override;
    platform::ui::MessageResult handleMessage(unsigned message, platform::ui::MessageParam wParam,
                                              platform::ui::MessageParam lParam) override;
    void wheelEvent(QWheelEvent* event) override;
    // A wheel message: the sentence hint scrolls when it is over it and can, else the sentence area.
    void wheelStep(int delta, bool overHint);
    void closeEvent(QCloseEvent* event) override;
    // Keys of the subclass before the shared ones; true when handled.
    virtual bool ownKey(QKeyEvent* event) { return false; }

    FillInKeys keys_;
    int dispMode_ = 6;
    bool allowSpeech_ = true;
    bool finished_ = false;
    bool marksEdited_ = false;
    bool closing_ = false;
    bool chineseRevealed_ = false;
    int readings_ = 2;
    int interval_ = 1;
    int wheelCount_ = 0;
    int hintKind_ = 0;
    CSentence record_{};
    int number_ = -1;
    ClickedWord clicked_;
    std::string paneWord_, panePhonetics_, paneMeaning_;
    TCFillUnit units_;
    std::vector<QLineEdit*> edits_;
    std::unique_ptr<RoundWalker> walker_;
    std::unique_ptr<SentenceArea> area_;
    SentencePane* english_ = nullptr;
    SentencePane* chinese_ = nullptr;
    SentencePane* sentenceHint_ = nullptr;
    QScrollBar* vsSentenceHint_ = nullptr;
    QWidget* hintPane_ = nullptr;
    QLabel* lbHint_ = nullptr;
    QLabel* lbWord_ = nullptr;
    QLabel* lbPron_ = nullptr;
    QLabel* lbMean_ = nullptr;
    QLabel* lbLoopNo_ = nullptr;
    QLabel* lbProcessInfo_ = nullptr;
    QLabel* lbPause_ = nullptr;
    QLabel* lbRepeat_ = nullptr;
    QLabel* pnTimes_ = nullptr;
    QLabel* pnInterval_ = nullptr;
    QLabel* lbNextHint_ = nullptr;
    SkinImage* ckChinese_ = nullptr;
    SkinImage* pnDegree_ = nullptr;
    MediaSentencePlayer player_;
    ReadingLoop reading_{player_};
    QTimer timerSpell_;
    QTimer timerWait_;

private:
    void chooseTimes();
    void chooseInterval();
    void toggleChinese();
    void makeEdits();
    // Measures the whole-sentence hint; a taller one than its pane scrolls.
    void layOutSentenceHint();
};

}  // namespace lexpad
