// The new-word notebook window: lists the words of one notebook five rows at a
// time (word, meaning, phonetics), pronounces, deletes, exports and recalls
// them, sorts them by the time of storing or by their source sentence, passes a
// word on to the sibling programs, and asks its host window to jump to a word's
// source sentence. Deletions reach the files when the window closes.
#pragma once

#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base_form.h"
#include "book_in_mem.h"
#include "image_radio_group.h"
#include "media_control.h"
#include "notebook_file.h"

class QFrame;

namespace lexpad {

class TSuperNotebookForm : public TBaseForm {
public:
    static constexpr int kRows = 5;

    explicit TSuperNotebookForm(int hostWindow);
    ~TSuperNotebookForm() override;

    // Loads the notebook (paths ANSI; a null data path is the index path + ".lib";
    // a null filter lists every word). 1, or -1 when the index is missing, the data
    // file does not open for update or no word is left to list.
    int LoadNotebook(const std::string& indexPath, const char* dataPath, const char* filter);
    void RefreshRows();
    void ShowPosition();
    // A word stored while the window is open (texts ANSI); 1, or -1 when refused.
    int AddWord(const std::string& word, const std::string& meaning, const std::string& phonetic,
                const std::string& source, const std::string& extra, bool firstLineOnly);
    // "btShowSource", "btMatchWithSrc", "Sort" (the sort choice), "btSound" (only ever hidden).
    void ShowButtonByName(const std::string& name, bool show);
    void setCaptionText(const QString& caption);
    // Sorts by source and selects the word of that source sentence.
    void MatchWithSource(int sourceNumber);
    void SelectPosition(int position);
    void selectRow(int row);
    // The stay-on-top rule follows the host window; cancelled, the window is an ordinary one.
    void CancelOnTop();
    void RestoreOnTop();

    // Buttons and mouse actions.
    void btSoundClick();
    void btThinkMeanClick();
    void btExportClick();
    bool exportToFile(const QString& path);
    void btDigestClick();
    void btShowSourceClick();
    void btMatchWithSrcClick();
    void btClearClick();
    void btDeleteClick();
    void btHelpClick();
    void searchItem(int tag);  // 1 context dictionary, 2 sentence product, 3 reading product
    void sortClicked(SkinImage* image);
    void wordLabelPressed(int row);
    void pronLabelPressed(int row);
    void meaningLabelPressed(int row);
    void panelPressed(QPoint at);

    // State the tests and the exports read.
    CTamrikBookInMem& book() { return book_; }
    NotebookFile& notebook() { return notebook_; }
    int top() const { return top_; }
    int current() const { return current_; }
    int row() const { return row_; }
    bool recall() const { return recall_; }
    bool sortedBySource() const;
    bool meaningShown(int position) const;
    QScrollBar* vsWord() const { return vsWord_; }
    QLabel* wordLabel(int row) const { return lbWord_[static_cast<std::size_t>(row)]; }
    QLabel* meaningLabel(int row) const { return lbMean_[static_cast<std::size_t>(row)]; }
    QLabel* pronLabel(int row) const { return lbPron_[static_cast<std::size_t>(row)]; }
    QLabel* lbInfo() const { return lbInfo_; }
    QLabel* lbCaption() const { return lbCaption_; }
    QHeaderView* hdWord() const { return hdWord_; }
    QFrame* pnWord() const { return pnWord_; }
    bool isOnTop() const { return onTop_; }
    MediaControl& mciPlayer() { return mciPlayer_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Deletes the notebook's files after "clear all"; false when the words stay.
    bool removeNotebookFiles();
    void buildControls();
    void layOutColumns();
    void updateScrollBar();
    void moveRowMark();
    void setTop(int top);
    bool rowHoldsWord(int row) const;
    std::string wordOfCurrent(bool trimBothEnds) const;
    void readCurrent(std::string* word, std::string* meaning, std::string* phonetic);
    void setMeaningShown(int position, bool shown);
    void setAllMeaningsShown(bool shown);
    void followHost();
    void setOnTop(bool onTop);
    // Runs an action with the window as an ordinary window, then back on top.
    template <typename Fn>
    void asOrdinaryWindow(Fn&& action);

    int hostWindow_;
    NotebookFile notebook_;
    std::string filter_;
    CTamrikBookInMem book_;
    int top_ = 0;
    int current_ = 0;
    int row_ = 0;
    bool recall_ = false;
    std::vector<bool> meaningShown_;  // by slot
    bool clearAll_ = false;
    bool closed_ = false;
    bool onTop_ = false;
    QString startFolder_;

    std::array<QLabel*, kRows> lbWord_{};
    std::array<QLabel*, kRows> lbMean_{};
    std::array<QLabel*, kRows> lbPron_{};
    std::array<QFrame*, kRows> spLine_{};
    QFrame* spCurWord_ = nullptr;
    QFrame* pnWord_ = nullptr;
    QHeaderView* hdWord_ = nullptr;
    QScrollBar* vsWord_ = nullptr;
    QLabel* lbInfo_ = nullptr;
    QLabel* lbCaption_ = nullptr;
    SkinImage* rbSortBySrc_ = nullptr;
    SkinImage* rbSortByTime_ = nullptr;
    std::unique_ptr<CImageRadioGroup> sortChoice_;
    QMenu* popSearch_ = nullptr;
    MediaControl mciPlayer_;
    QTimer timer1_;
};

// The notebook window while one is loaded, else null.
TSuperNotebookForm* loadedNotebookWindow();
// Says that a word could not be stored in the notebook (once per failed add).
void tellWordNotAdded();
void setLoadedNotebookWindow(TSuperNotebookForm* window);

}  // namespace lexpad
