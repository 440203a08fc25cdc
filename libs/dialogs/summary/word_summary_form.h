// The window of word-sentence linked playback: the summary's words in a list,
// the selected word with its dictionary entry and up to five of its sentences
// (English above Chinese), and the chain that plays the word, its sentences,
// their Chinese and the pauses, word after word. Single sounds play while the
// chain is idle; words go to a text file, the vocabulary product or siblings.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "base_form.h"
#include "long_text.h"
#include "media_control.h"
#include "mp3_script.h"
#include "summary_chain.h"
#include "summary_file.h"
#include "summary_record.h"

namespace lexpad {

class SentenceBox;

// What the dictionary gives for a word (endings tried, no nearest entry).
struct DictionaryEntry {
    bool found = false;
    std::string headword, phonetics, meaning;
};
// Nothing is found without a dictionary (handle below 1).
DictionaryEntry lookUpWord(int dictionary, const std::string& word);

// A shown sentence's source sound: cut out of its medium and played.
struct CSndSource {
    std::string path;  // as the summary stores it; empty: no sound of its own
    int start = -1;
    int end = -1;

    // The first of the path, its file name in the current folder and
    // "SndFiles/" + its file name that exists, each matched ignoring case; empty when none.
    std::string FindSource() const;
    // Cuts the span into "<base>.wav" and plays it on the player (or as a system
    // sound without one). A source that is neither MP3 nor WAV, or whose cut
    // fails, plays its span straight from the medium on the same player.
    // False when no source file exists.
    bool ExtractAndPlay(MediaControl* player, const std::string& basePath) const;
};

class TWordSummaryForm : public TBaseForm, private ChainPorts {
public:
    static constexpr int kMaxShown = 5;

    TWordSummaryForm();
    ~TWordSummaryForm() override;

    // 1, or -1 with a message when the dictionary does not open.
    int OpenSummaryDictionary(const std::string& indexPath, const std::string& dataPath);
    // 0, or -1 when a summary file does not open. Lists the words and starts the chain.
    int LoadSummaryFile(const std::string& indexPath, const std::string& dataPath);
    void setScriptMode(int mode) { scriptMode_ = mode; }
    int scriptMode() const { return scriptMode_; }

    void ShowSummaryWord();
    void LayoutSentenceViews();
    void MarkCurrentSentence(int n);
    void LoadReadTimes();

    // Handlers.
    void btPlayClick() { chain_.play(); }
    void btPauseClick() { chain_.pause(); }
    void btStopClick();
    void btSoundClick();
    void btDeleteClick();
    void btExportClick();
    // The export file's text: each listed word (or its dictionary headword) and its meaning's first line.
    std::string exportText() const;
    bool exportToFile(const QString& chosen);
    void btDigestClick();
    void btWinHelpClick();
    void btMp3Click();
    // The listed words in list order with their dictionary entries and sentences.
    std::vector<ScriptWord> scriptWords() const;
    void ckSortMouseDown();
    void teWordChange();
    void teWordEnter();
    void timesChosen(int times);
    void pnSentenceIntervalMouseDown();
    void searchItem(int item);
    void englishClicked(int box, QPoint at, Qt::MouseButton button, bool alt);
    void englishDoubleClicked(int box);
    void chineseDoubleClicked(int box);

    SummaryChain& chain() { return chain_; }
    int singleSoundState() const { return singleSound_; }
    QTreeWidget* wordList() const { return lvWord_; }
    int shownSentenceCount() const { return shown_; }
    const CSndSource& source(int i) const { return sources_[i]; }
    bool closingStarted() const { return closing_; }
    // Replaces the chain's 100 ms timer (tests drive the ticks themselves).
    void setTicker(std::function<void(bool on)> ticker) { ticker_ = std::move(ticker); }
    void tickChain() { chain_.tick(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class SentenceBox;
    void buildControls();
    void selectionChanged();
    void SetSingleSoundState(int state);
    void enableButton(const char* name, bool enabled);
    void singleSoundEnded(bool success);
    void scrollTo(int position);
    int rightEdgeOf(int box) const;
    std::string recordWordOf(int item) const;
    void playBlank(MediaControl& player);
    void playWordOn(MediaControl& player, const std::string& word);
    void playSentenceOn(MediaControl& player, int sentence);
    void playChineseOn(MediaControl& player, int sentence);
    void readSettings();
    void showInterval();

    // ChainPorts
    void playWordSound() override;
    void playSentenceSound(int sentence) override { playSentenceOn(mciAuto_, sentence); }
    void playChineseReading(int sentence) override { playChineseOn(mciAuto_, sentence); }
    void replaySound() override { mciAuto_.replay(); }
    void closeSound() override { StopMediaPlayer(&mciAuto_); }
    void pauseSound() override { mciAuto_.pause(); }
    void resumeSound() override { mciAuto_.resume(); }
    bool soundPlaying() const override { return mciAuto_.isPlaying(); }
    bool soundPaused() const override { return mciAuto_.isPaused(); }
    int soundLengthMs() const override { return mciAuto_.lengthMs(); }
    void wait(int ms) override;
    bool closing() const override { return closing_; }
    void setTicking(bool on) override;
    bool ticking() const override { return ticking_; }
    void showChainState(int state) override;
    void showStay(int percent) override { prStay_->setValue(percent); }
    void markSentence(int sentence) override { MarkCurrentSentence(sentence); }
    int shownSentences() const override { return shown_; }
    void recordStartWord() override;
    bool selectNextWord() override;
    void chainFinished() override;

    SummaryChain chain_{*this};
    SummaryFile summary_;
    int dictionary_ = -1;
    int scriptMode_ = 0;
    bool closing_ = false;
    bool ticking_ = false;
    int singleSound_ = 0;
    int startWord_ = 0;
    int findStart_ = 0;
    int shown_ = 0;
    int current_ = 0;
    std::string currentFolder_;
    std::array<CLongText, kMaxShown> english_;
    std::array<CLongText, kMaxShown> chinese_;
    std::array<CSndSource, kMaxShown> sources_;
    std::array<SentenceBox*, kMaxShown> englishBoxes_{};
    std::array<SentenceBox*, kMaxShown> chineseBoxes_{};
    bool timesForWord_ = false;

    MediaControl mciAuto_;
    MediaControl mciPlayer_;
    QTimer timerBrowse_;
    std::function<void(bool)> ticker_;

    QTreeWidget* lvWord_ = nullptr;
    QLineEdit* teWord_ = nullptr;
    SkinImage* ckSort_ = nullptr;
    SkinImage* ckAutoSearch_ = nullptr;
    SkinImage* ckReadChinese_ = nullptr;
    QLabel* lbWord_ = nullptr;
    QLabel* lbPron_ = nullptr;
    QLabel* lbMean_ = nullptr;
    QWidget* pnBigBack_ = nullptr;
    QWidget* pnBackground_ = nullptr;
    QWidget* spCurSentence_ = nullptr;
    QScrollBar* vsScroll_ = nullptr;
    QLabel* pnWordTimes_ = nullptr;
    QLabel* pnSentenceTimes_ = nullptr;
    QLabel* pnSentenceInterval_ = nullptr;
    QLabel* lbBrowsingStatus_ = nullptr;
    QProgressBar* prStay_ = nullptr;
    QMenu* popTimes_ = nullptr;
    QMenu* popSearch_ = nullptr;
};

// The library's word-summary window while one is open.
TWordSummaryForm* wordSummaryWindow();

}  // namespace lexpad
