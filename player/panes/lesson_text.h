// The lesson text of a player window: the sentence book shown in the lesson
// panes and everything the learner does there (words looked up and marked,
// sentences clicked, current-sentence panes, marks, recitation, the notebook's
// messages, search). The main, lesson and video windows each own one; what they
// do differently comes from their player policy and from overriding the English
// pane's handler.
#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <optional>
#include <vector>

#include "player/panes/addcommentform.h"
#include "player/panes/lesson_panes.h"
#include "player/panes/page_words.h"
#include "player/panes/recitation.h"
#include "player/panes/split_ec_html.h"

namespace player {
class PlayerCore;
}

namespace panes {

// What the pane procedures need of their window.
class LessonHost {
public:
    virtual ~LessonHost() = default;
    virtual player::PlayerCore& core() = 0;
    // The handle the pop-up dictionary sends its messages to.
    virtual int windowHandle() const = 0;
};

// What a lesson text's layout shows: English, Chinese, the comments, and whether
// English and Chinese share one table. Nonzero is shown (the settings keep -1 or 1).
enum class LayoutFlag { English, Chinese, Comment, Mixed };

// What a lesson text holds of the lesson, the layout, recitation, the pop-up word
// and the notebook. The windows read it; only the text's operations change it.
struct LessonState {
    int m_hBook = -1;
    QString m_szBookFile;
    int m_nLessonNo = -2;
    int m_bLessonTitleFound = 0;
    std::vector<int> m_anSentenceMark;
    int m_nEntryCount = 0;  // entries the page maker wrote (the lesson players' entry count)
    int m_bShowEnglish = -1, m_bShowChinese = -1, m_bShowComment = 0, m_bEnglishChineseMix = -1;
    int m_bReciting = 0;
    ReciteTables m_reciteTables;
    int m_bAutoShowCurESentence = 0, m_bAutoShowCurCSentence = 0;
    int m_bHilightCurCSentence = -1;
    int m_nPopWordSentenceNo = -1, m_nPopWordIndex = -1;
    QString m_szPopWordText;
    QString m_szFoundSentenceId;
    int g_bTamrikPresent = 0;
    QString g_szTamrikUserFolder;  // relative to the program folder, or empty
    int g_nCurSaveNotebook = 0;    // the notebook new words go to
};

class LessonText : public SentenceEditReceiver {
public:
    LessonText(LessonHost& host, LessonPanes& panes);
    ~LessonText() override;
    LessonText(const LessonText&) = delete;
    LessonText& operator=(const LessonText&) = delete;

    LessonPanes& panes() { return panes_; }

    // --- Loading ----------------------------------------------------------------
    // The lesson an OpenLessonEx opens: book (empty: the one open) and lesson number
    // (-1: the one open, its current sentence kept). Returns the sentence to keep
    // current, -1 when none is.
    int chooseLesson(const QString& book, int lessonNo, int currentSentence);
    // Opens the book, has the page maker write the pages, splits the mixed page and
    // loads the layout; -1 when the book does not open or the pages are not made
    // (the panes keep what they showed), -2 when the panes did not load (they are
    // empty then and a message said so).
    int LoadPellowBookLessonEx(const QString& book, int lessonNo, bool regenerate, int fillBlankStyle,
                               bool onlyMarked, bool getSoundPositions);
    void ClosePellowBookLesson();
    // Opens the lesson's book again (a practice closed it); false when it does not
    // open (no book is open then).
    bool reopenBook();
    // The entries of the text when they are not the page maker's (the video's
    // entries are the book's records).
    void setEntryCount(int count);
    void SplitEcHtml(bool cloze);
    bool LoadAllHtml();
    // Marks, key words and new words as the display settings ask; the background
    // colour and texture of the text panes.
    void ApplyLessonLook();
    // The ground of the lesson's text from the display settings (colour, texture).
    PaneGround lessonGround() const;
    // The sentence a page number names may become current (the window's range).
    bool inSentenceRange(int n) const;

    // --- The layout's choices (a change reaches the panes at the next load) -----------
    int layoutFlag(LayoutFlag flag) const;
    void setLayoutFlag(LayoutFlag flag, int shown);

    // --- Events -------------------------------------------------------------------
    void dispatch(FrameId frame, const platform::web::PageEvent& event);
    virtual void EHtmlEventHandler(const platform::web::PageEvent& event);
    virtual void CHtmlEventHandler(const platform::web::PageEvent& event);
    void CmtHtmlEventHandler(const platform::web::PageEvent& event);
    void ECurSentenceHtmlEventHandler(const platform::web::PageEvent& event);
    void CCurSentenceHtmlEventHandler(const platform::web::PageEvent& event);

    // --- Current-sentence panes ------------------------------------------------------
    void ShowESentenceDocContent(bool show);
    void ShowCSentenceDocContent(bool show);
    void ShowCurCSentence(int n, bool on);
    void HilightCurCSentence(bool on);
    // The keys C / F5, X / F3, F11, F12 and, in recitation, Q (the window's keys,
    // wherever the focus is: the panes report no keys of their own).
    void showCurrentEnglish();
    void showCurrentChinese();
    void toggleAutoShowEnglish();
    void toggleAutoShowChinese();
    void revealNextWord();
    // Neither current-sentence pane shows its sentence by itself (F11 and F12 off).
    void stopAutoShow();

    // --- Marks and recitation -------------------------------------------------------
    void ShowSentenceKeyWords(int n, bool on);
    void ShowSentenceNewWords(int n, bool on);
    void ShowESentenceMark(int n, bool on);
    void ShowCSentenceMark(int n, bool on);
    void ShowAllKeyWords(bool on);
    void ShowAllNewWords(bool on);
    void ShowAllMarkedSentences(bool on);
    // The sentences' marks (0: none) as the book keeps them.
    void setSentenceMarks(std::vector<int> marks);
    void ThinkEnglish(bool onlyMarked = false);
    // Ends recitation: a repeated segment stops, every word shows as before
    // (uncovered words as uncovering left them), the buttons come back.
    void StopThinking();
    void HideESentence(int n);
    void revealWord(int n, int k);
    void revealSentence(int n);
    int reciteStart() const;
    // 0 .. 5: where the element lies against its pane's visible band; -1 when missing.
    int ElementDisplayingStatus(FrameId pane, const QString& target);
    void scrollIntoView(FrameId pane, const QString& target);

    // --- Editing the current sentence ------------------------------------------------
    // The comment editor on the current sentence's comment (the comment pane's link).
    void EditCurComment();
    // Writes the texts into the current sentence's record and rewrites the panes the
    // flags name in place (a pane without the sentence is left alone).
    void ModifyCurSentence(const std::optional<QString>& english, const std::optional<QString>& chinese,
                           const std::optional<QString>& comment, bool modiEnglish, bool modiChinese,
                           bool modiComment) override;

    // --- The sibling vocabulary product and the notebook (at the window's load) ------
    void GetTamrikUserName();
    void FillNotebookList();

    // --- Notebook and search ----------------------------------------------------------
    int MakeNewwordNote();
    int SaveWordMean();
    int ShowWordSrc(int record);
    int SearchWord(const QString& mode, const QString& text, bool wholeWord);
    // Starts the next searches from the top of both panes.
    void resetSearch();

    // The words of English sentence n as the page shows them (empty when none).
    const std::vector<WordLook>& words(int n) const;
    bool hasEnglishSentence(int n) const { return words_.count(n) > 0; }

    // --- State (the windows read it; the operations above change it) ------------------
    const LessonState& state() const { return state_; }

protected:
    LessonHost& host() { return host_; }
    // Sentence n's mark (0: none); n is one of the marked range.
    void setSentenceMark(int n, int mark);
    // Sentence (and word) numbers of an event on a sentence element or word.
    struct Target {
        int n = -1;
        int k = -1;  // -1: the sentence element itself
    };
    static std::optional<Target> targetOf(const platform::web::PageEvent& event, const char* sentencePrefix);
    void toggleNewWord(platform::web::WebPane* pane, const QString& target, int n, int k, int length);
    void toggleKeyWord(platform::web::WebPane* pane, const QString& target, int n, int k, int length);
    void openPopUp(const platform::web::PageEvent& event, int n, int k);
    // A press on entry n of the text, by the player's state: idle plays on from it,
    // playing goes on there (or plays it again), a span repeat stops idle on it,
    // automatic repeat starts again on it; other states do nothing.
    void selectByPlayerState(int n, bool enableSentenceButtons);
    // A double click in the text plays the current sentence (when it may).
    void playSentenceOnDoubleClick();
    // The English and Chinese halves of the mixed page, to be written with the
    // display fonts (the cloze window's page, or the lesson's).
    struct Halves {
        SplitPaths paths;
        HalfStyle english, chinese;
    };
    Halves halves(bool cloze) const;
    static QString wordTarget(int n, int k);

    // The style changes of one pass (all sentences) go to each pane as one script.
    class Batch {
    public:
        explicit Batch(LessonText& text);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        LessonText& text_;
    };
    void applyTo(platform::web::WebPane* pane, std::vector<platform::web::ElementChange> changes);

private:
    // A current-sentence pane's prompt: the line to click (ask) and the key that
    // turns its automatic showing on and off (toggle).
    void showPrompt(platform::web::WebPane& pane, const QString& id, const QString& ask,
                    const QString& toggle);

    LessonState state_;
    QObject context_;  // the receiver of the text's deferred calls
    int batching_ = 0;
    std::map<platform::web::WebPane*, std::vector<platform::web::ElementChange>> pending_;
    LessonHost& host_;
    LessonPanes& panes_;
    SentenceWords words_;
    int englishFindFrom_ = 0, chineseFindFrom_ = 0;
    bool halvesPending_ = false;  // the mixed page was written anew, its halves not yet
};

}  // namespace panes
