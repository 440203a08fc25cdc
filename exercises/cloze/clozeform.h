// The fill-in-the-blank window on a lesson: its cloze page in a web pane, the
// blanks typed (spell mode) or filled from a sorted word list (choose mode),
// marked at once, emptied again where wrong, and printed as problem and answer
// pages. It shows the player window that opened it again when it closes.
#pragma once

#include <QPointer>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "exercises/cloze/cloze_sheet.h"
#include "exercises/cloze/edge_tiles.h"
#include "exercises/cloze/printable_pages.h"
#include "ui/windows/skinneddialog.h"

class QJsonArray;
class QLabel;
class QListWidget;
class CLinkGroup;

namespace platform::web {
class WebPane;
}
namespace cloze {
class ClozeHost;
}

class ClozeForm : public SkinnedDialog {
    Q_OBJECT
public:
    // pageFolder: where the cloze and frame-set pages are ("alltmpfile" when empty).
    ClozeForm(cloze::ClozeHost& host, std::filesystem::path pageFolder = {});
    ~ClozeForm() override;

    // Lays the window out for spell mode (nMode 0) or choose mode and loads the
    // page of the English-Chinese (bShowChinese non-zero) or the English frame-set.
    // False when the page did not load: a message said so and the window closes.
    bool LoadHtml(int bShowChinese, int nMode);

    bool chooseMode() const;
    bool showChinese() const { return showChinese_; }
    bool isPageLoaded() const { return pageLoaded_; }
    platform::web::WebPane* pane() const { return wbScript; }
    const cloze::WordList& words() const { return words_; }
    // How long LoadHtml waits for the page.
    void setLoadTimeoutMs(int ms) { loadTimeoutMs_ = ms; }

    platform::web::WebPane* wbScript = nullptr;
    QListWidget* lsWord = nullptr;
    QLabel* lbHint = nullptr;
    QLabel* lbSubmit = nullptr;
    QLabel* lbRedo = nullptr;
    QLabel* lbPrintProblem = nullptr;
    QLabel* lbPrintAnswer = nullptr;

public slots:
    void lbSubmit_click();
    void lbRedo_click();
    void lbPrintProblem_click();
    void lbPrintAnswer_click();
    void lsWord_DblClick();
    void btWinHelp_click();
    void btWinMin_click() { showMinimized(); }
    void btWinMax_click() { showMaximized(); }
    void btWinNormal_click() { showNormal(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool LoadLessonHtmls(const std::filesystem::path& frameSet);
    void AnalyzeELesson();
    void EHtmlEventHandler();
    void resizeform();
    void placeWindowButtons();
    // What was entered in the blanks, in page order.
    QStringList readValues();
    void addWord(const QString& word);
    void fillList(const QStringList& words);
    // A list the page answers as JSON text: [[n, ...], ...].
    QJsonArray pageList(const char* script);
    void enablePrintLinks(bool enabled);
    bool numberBlanks();
    cloze::PrintSheet printSheet();
    void failLoading(const QString& message);

    cloze::ClozeHost& host_;
    std::filesystem::path folder_;
    cloze::WordList words_;
    cloze::BlankSheet sheet_;
    // The answer elements in page order (number, word), read once at load.
    std::vector<std::pair<int, QString>> answers_;
    std::unique_ptr<CLinkGroup> links_;
    std::unique_ptr<cloze::EdgeTiles> edges_;
    bool showChinese_ = false;
    bool pageLoaded_ = false;
    bool closed_ = false;
    int loadTimeoutMs_ = 15000;
};
