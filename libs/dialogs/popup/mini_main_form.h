// The pop-up English-Chinese dictionary: opens under a clicked word with its
// headword, phonetics and meaning, speaks it, looks up typed words, chooses
// between the dictionary's meaning and the learner's own for this sentence,
// saves the word or the own meaning for the host window (which fetches them
// while it handles the messages), hands the word to the vocabulary program and
// searches it in the sibling programs.
#pragma once

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

#include <memory>
#include <string>

#include "base_form.h"
#include "image_radio_group.h"
#include "media_control.h"
#include "popup_options.h"

namespace lexpad {

class TMiniMainForm : public TBaseForm {
public:
    TMiniMainForm();
    ~TMiniMainForm() override;

    // Filling, in the order the look-up does it (texts in ANSI).
    void setHostWindow(int window) { hostWindow_ = window; }
    void setCurrentWord(const std::string& word);
    void setPhonetics(const std::string& phonetics);
    void setDictionaryMeaning(const std::string& meaning) { dictMeaning_ = meaning; }
    void setClickedWord(const std::string& word) { clickedWord_ = word; }
    // Shows the own meaning when there is one, else the dictionary's, and selects the matching radio image.
    void setOwnMeaning(const std::string& meaning);
    void ColourMeaningLabels();
    void setDictionaryHandle(int handle) { dictHandle_ = handle; }
    void setWordRect(QRect word) { wordRect_ = word; }
    void PlaceAtWord();
    // "btSaveWord", "btDigest", "btSaveMean" (with the meaning choice), "btSound" (always hidden).
    void ShowButtonByName(const std::string& name, bool visible);
    // Starts the position timer and, with withSound, the sound timer (the word spoken when the
    // options ask for it); shows the window modally and returns when it has closed.
    void showModalAtWord(bool withSound = true);

    // Actions of the buttons and keys.
    void btSaveWordClick();
    void btSaveMeanClick();
    void btSoundClick();
    void btDigestClick();
    void btHelpClick();
    void btSettingClick();
    void searchItem(int item);  // 0 context dictionary, 1 sentence, 2 reading, 3 phonetic dictionary
    void teWordEnter();
    void ShowMeaningChoice();

    // What the last save handed over (ANSI).
    const std::string& savedWord() const { return savedWord_; }
    const std::string& savedMeaning() const { return savedMeaning_; }
    const std::string& savedPhonetics() const { return savedPhonetics_; }

    PopupOptions& options() { return options_; }
    const std::string& currentWord() const { return currentWord_; }
    QLineEdit* teWord() const { return teWord_; }
    QPlainTextEdit* teMean() const { return teMean_; }
    QLabel* lbPron() const { return lbPron_; }
    QLabel* lbDict() const { return lbDict_; }
    QLabel* lbContext() const { return lbContext_; }
    SkinImage* rbDict() const { return rbDict_; }
    SkinImage* rbContext() const { return rbContext_; }
    CImageRadioGroup& meaningChoice() { return *meaningChoice_; }
    MediaControl& mciPlayer() { return mciPlayer_; }
    QMenu* popSearch() const { return popSearch_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void playCurrentWord();
    void soundEnded(bool success);
    bool keyDown(QKeyEvent* event);
    void placeBelowTheWord();
    QRect screenOfWord() const;

    int hostWindow_ = 0;
    int dictHandle_ = -1;
    QRect wordRect_;
    std::string currentWord_;
    std::string clickedWord_;
    std::string dictMeaning_;
    std::string ownMeaning_;
    std::string savedWord_;
    std::string savedMeaning_;
    std::string savedPhonetics_;
    PopupOptions options_;
    bool soundButton_ = false;

    QLineEdit* teWord_ = nullptr;
    QPlainTextEdit* teMean_ = nullptr;
    QLabel* lbPron_ = nullptr;
    QLabel* lbDict_ = nullptr;
    QLabel* lbContext_ = nullptr;
    SkinImage* rbDict_ = nullptr;
    SkinImage* rbContext_ = nullptr;
    std::unique_ptr<CImageRadioGroup> meaningChoice_;
    MediaControl mciPlayer_;
    QTimer timerPosition_;
    QTimer timerSound_;
    QMenu* popSearch_ = nullptr;
};

// The pop-up window while one is open, else null.
TMiniMainForm* openPopupWindow();

}  // namespace lexpad
