/*
 * Runs the fill-in-the-blank window: builds the controls, loads the cloze page and carries words
 * and marks between the page and the lists. LoadHtml() sets the mode and waits for the page and
 * its script; AnalyzeELesson() then reads answers and blanks once into answers_, sheet_ and
 * words_. Later steps work from that state and send the outcome back as script calls. words_ and
 * lsWord hold the same words row for row, so they must change together. pageLoaded_ holds back
 * marking, retrying and printing until loading succeeds, and closeEvent() saves the settings and
 * brings the host back.
 */
#include "exercises/cloze/clozeform.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include "exercises/cloze/cloze_launch.h"
#include "exercises/cloze/cloze_options.h"
#include "exercises/cloze/cloze_pages.h"
#include "exercises/cloze/page_script.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "platform/web/localpages.h"
#include "platform/web/webpane.h"
#include "player/panes/pane_layout.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/skin/groups.h"
#include "ui/windows/tipsforms.h"

using platform::web::WebPane;

namespace {

using platform::msg;

// Design sizes in pixels (the suite's twips / 15).
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kListLeft = 10;
constexpr int kListWidth = 130;
constexpr int kPaneTop = 62;
constexpr int kListGap = 4;       // between the list and the pane
constexpr int kBottomStrip = 40;  // under the pane: the links and the box
constexpr int kFocusDelayMs = 200;

// A text as a script's string literal.
QString jsString(const QString& text) {
    // The backslash goes first; replaced later, it would double the backslashes the other
    // replacements add. The word don't comes out as 'don\'t', quotes included.
    QString out = text;
    out.replace('\\', "\\\\").replace('\'', "\\'").replace('\n', "\\n").replace('\r', "\\r");
    return "'" + out + "'";
}

}  // namespace

ClozeForm::ClozeForm(cloze::ClozeHost& host, std::filesystem::path pageFolder)
    : SkinnedDialog(nullptr, "ClozeForm", false),
      host_(host),
      folder_(pageFolder.empty() ? platform::paths::programPath("alltmpfile") : std::move(pageFolder)) {
    // Qt deletes the window once it has closed, so it must be created with new and its pointer not
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(vtrmain::g_szAppTitle);

    wbScript = new WebPane(this);
    wbScript->setObjectName("wbScript");
    wbScript->setBlockSelection(true);
    wbScript->setBlockContextMenu(true);
    wbScript->bindEvent("keydown", QString(), [this] { EHtmlEventHandler(); });

    lsWord = new QListWidget(this);
    lsWord->setObjectName("lsWord");
    lsWord->setFont(QFont(msg("宋体"), 10));
    lsWord->setGeometry(kListLeft, kPaneTop, kListWidth, kHeight - kBottomStrip - kPaneTop);
    lsWord->hide();
    connect(lsWord, &QListWidget::itemDoubleClicked, this, [this] { lsWord_DblClick(); });

    lbHint = new QLabel(this);
    lbHint->setObjectName("lbHint");
    lbHint->setWordWrap(true);
    lbHint->setGeometry(kListLeft, 34, kWidth - 2 * kListLeft, 26);

    const struct {
        QLabel** label;
        const char* text;
        const char* tag;
        int x;
    } links[] = {{&lbSubmit, "交卷", "sub-lbSubmit", kListLeft},
                 {&lbRedo, "重填错词", "sub-lbRedo", 70},
                 {&lbPrintProblem, "打印题目", "sub-lbPrintProblem", 160},
                 {&lbPrintAnswer, "打印答案", "sub-lbPrintAnswer", 250}};
    for (const auto& link : links) {
        *link.label = makeLinkLabel(msg(link.text), link.tag, this);
        (*link.label)->move(link.x, kHeight - kBottomStrip + 10);
        (*link.label)->adjustSize();
    }
    auto* box = new SkinImage("ImgCheckbox", "ckBlkWithNo", SkinImage::Kind::CheckBox, this, 0);
    box->resize(16, 16);
    box->move(350, kHeight - kBottomStrip + 11);
    auto* boxLabel = new QLabel(msg("打印和答案题目时待填空格带编号"), this);
    boxLabel->setObjectName("lbCheckbox");
    boxLabel->setProperty("Index", 0);
    boxLabel->move(370, kHeight - kBottomStrip + 10);
    boxLabel->adjustSize();

    auto windowButton = [this](const char* tag, QStyle::StandardPixmap icon, const char* tip) {
        auto* button = new SkinImage("btFunction", tag, SkinImage::Kind::Button, this);
        if (icon != QStyle::SP_CustomBase) button->setIcon(style()->standardIcon(icon));
        button->setToolTip(msg(tip));
        button->resize(26, 22);
        return button;
    };
    windowButton("btWinHelp", QStyle::SP_CustomBase, "使用说明")->setCaption("?");
    windowButton("btWinMin", QStyle::SP_TitleBarMinButton, "最小化");
    windowButton("btWinMax", QStyle::SP_TitleBarMaxButton, "最大化");
    // Shares its place with btWinMax; placeWindowButtons() shows the one that fits the window
    // state.
    windowButton("btWinNormal", QStyle::SP_TitleBarNormalButton, "还原")->hide();

    // Loading: the redo link waits for a marking; the skin, the box and the frame.
    comFunctions::EnableLinkLabel(lbRedo, false);
    procedures().add({{"lbSubmit_click", [this] { lbSubmit_click(); }},
                      {"lbRedo_click", [this] { lbRedo_click(); }},
                      {"lbPrintProblem_click", [this] { lbPrintProblem_click(); }},
                      {"lbPrintAnswer_click", [this] { lbPrintAnswer_click(); }},
                      {"btWinHelp_click", [this] { btWinHelp_click(); }},
                      {"btWinMin_click", [this] { btWinMin_click(); }},
                      {"btWinMax_click", [this] { btWinMax_click(); }},
                      {"btWinNormal_click", [this] { btWinNormal_click(); }}});
    loadSkin(kWidth, kHeight);
    links_ = std::make_unique<CLinkGroup>();
    links_->AddLinkLabels(this);
    checkboxes().SelectButton("ckBlkWithNo", cloze::numberBlanksSetting());
    // resizeform() tests edges_ because it can run while the tiles do not exist: before this line,
    // or after closeEvent() has dropped them. When FindPicture answers "nothing", the tile gets an
    // empty pixmap rather than a file name to load.
    edges_ = std::make_unique<cloze::EdgeTiles>(this, CaptionBar::kHeight, [this](const QString& name) {
        const QString file = skin().FindPicture(name);
        return file == "nothing" ? QPixmap() : QPixmap(comFunctions::NativePathText(file));
    });
    comFunctions::CenterForm(this);
    if (cloze::autoMaximizeSetting()) setWindowState(windowState() | Qt::WindowMaximized);
    resizeform();
}

ClozeForm::~ClozeForm() = default;

// The list's own hidden flag is the only record of the mode. isVisible() would not do: it is also
// false while the window itself is not shown yet, so a choose-mode load before that would be taken
// for spell mode.
bool ClozeForm::chooseMode() const {
    return !lsWord->isHidden();
}

// --- Loading -------------------------------------------------------------------

bool ClozeForm::LoadHtml(int bShowChinese, int nMode) {
    if (nMode != 0) {
        lsWord->show();
        lbHint->setText(
            msg("双击列表框中的单词，可将其填至有光标的那个格子里。要修改则可按Backspace键删除格子里的单词后"
                "再选。"
                "都填完后点“交卷”"));
    } else {
        lsWord->hide();
        lbHint->setText(msg("拼完单词后敲空格键跳到下一个待填的格子，都填完后点“交卷”"));
    }
    // The list must be shown or hidden before this, since resizeform() takes the mode from it.
    resizeform();
    // Set before the call below, which picks the frame name inside the frame-set by it.
    showChinese_ = bShowChinese != 0;
    return LoadLessonHtmls(folder_ / (showChinese_ ? cloze::kMixedFrameSet : cloze::kEnglishFrameSet));
}

bool ClozeForm::LoadLessonHtmls(const std::filesystem::path& frameSet) {
    // Stays false until the page script is in place, so the submit, redo and print handlers return
    // at once during a load or after a failed one.
    pageLoaded_ = false;
    // The frame-set names the cloze page its frame shows; the pane shows that page.
    const auto page = cloze::framePage(frameSet, showChinese_ ? "EnglishChinese" : "English");
    const auto address = page ? platform::web::localPageUrl(*page) : std::nullopt;
    if (!address) {
        failLoading(msg("找不到完型填空的页面，无法开始练习。"));
        return false;
    }
    // Only the cloze page itself loads here: no link, script or redirect leads elsewhere.
    const QUrl allowed = *address;
    wbScript->setPageStyle(cloze::pageStyle());
    // The pane shows it under an address of its own: the file behind it is compared.
    wbScript->onBeforeNavigate([shown = platform::web::localPageFile(allowed)](const QUrl& url) {
        return url.toString().contains(QLatin1String(panes::kEditCommentAddress)) ||
               platform::web::localPageFile(url) != shown;
    });
    wbScript->loadUrl(allowed);
    QElapsedTimer clock;
    clock.start();
    // Waits in rounds of 10 ms with the event loop running, so the pane can go on loading. User
    // input is held back until the wait is over, so no click or key reaches the window while the
    // page is half loaded.
    while (!wbScript->isBridgeReady() && clock.elapsed() < loadTimeoutMs_) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!wbScript->isBridgeReady() ||
        !wbScript->evaluateKit(cloze::pageScript(chooseMode()), loadTimeoutMs_).toBool()) {
        failLoading(msg("完型填空的页面没有打开，请再试一次。"));
        return false;
    }
    pageLoaded_ = true;
    AnalyzeELesson();
    // With this as the context object, the call is dropped if the window is deleted within the
    // delay. The pane takes the keyboard only when the page reports that a blank got the focus.
    QTimer::singleShot(kFocusDelayMs, this, [this] {
        if (wbScript->evaluateKit("cvnCloze.focusBlank(0)").toBool()) wbScript->view()->setFocus();
    });
    return true;
}

// close() runs closeEvent(), so a failed load also saves the window settings and shows the host
// again. The deletion waits for the event loop, which lets LoadHtml() still return false to its
// caller.
void ClozeForm::failLoading(const QString& message) {
    platform::ui::messageBox(message, vtrmain::g_szAppTitle, platform::ui::MessageButtons::Ok, this);
    close();
}

void ClozeForm::AnalyzeELesson() {
    // The player's current sentence is left as it is: the player shows it again
    // when the exercise ends. The page is read once here; later steps keep the
    // blanks' state and ask the page only for what was entered.
    const QJsonArray sheet = pageList("cvnCloze.sheet()");
    // The page answers with two lists of number and word pairs: first the answer elements, kept
    // for printing and for the word list, then the blanks, kept for marking. An unusable answer
    // becomes an empty array, so both loops do nothing and the sheet has no blanks.
    answers_.clear();
    QStringList words;
    for (const QJsonValue& entry : sheet[0].toArray()) {
        answers_.emplace_back(entry[0].toInt(), entry[1].toString());
        words << entry[1].toString();
    }
    std::vector<cloze::BlankState> blanks;
    for (const QJsonValue& b : sheet[1].toArray())
        blanks.push_back({b[0].toInt(), {}, b[1].toString(), false});
    sheet_.assign(std::move(blanks));
    fillList(words);
}

QJsonArray ClozeForm::pageList(const char* script) {
    // The scripts passed here return JSON text rather than a list; text that does not parse gives
    // an empty array.
    return QJsonDocument::fromJson(wbScript->evaluateKit(script).toString().toUtf8()).array();
}

void ClozeForm::fillList(const QStringList& words) {
    // assign() sorts first and the list box copies that order, which makes a row in one the same
    // row in the other.
    words_.assign(words);
    lsWord->clear();
    lsWord->addItems(words_.words());
}

void ClozeForm::addWord(const QString& word) {
    // add() returns the row where the word now stands, and the list box takes it at that row, so
    // the two stay in step without lsWord sorting by rules of its own.
    lsWord->insertItem(words_.add(word), word);
}

// --- Page events ---------------------------------------------------------------

void ClozeForm::EHtmlEventHandler() {
    // The key rules themselves are decided in the page; Backspace in choose mode
    // hands the word it took out of a blank back to the list.
    const platform::web::PageEvent& event = wbScript->currentEvent();
    if (event.type != "keydown" || event.tag != "INPUT" || event.keyCode != 8 || !chooseMode()) return;
    // The test for window.cvnCloze yields an empty list when a key arrives before the page script
    // is installed.
    wbScript->runKitScript("window.cvnCloze ? cvnCloze.takeReturned() : []", [this](const QVariant& taken) {
        for (const QVariant& word : taken.toList()) addWord(word.toString());
    });
}

void ClozeForm::lsWord_DblClick() {
    QListWidgetItem* item = lsWord->currentItem();
    const bool picked = item && item->isSelected();
    // The page is asked even when no word is picked, with null in its place, so it can still
    // answer "nofocus" and the learner gets the message.
    const QVariant result =
        wbScript->evaluateKit("cvnCloze.pick(" + (picked ? jsString(item->text()) : "null") + ")");
    if (result.toString() == "nofocus") {
        platform::ui::messageBox(msg("请点击一个要填的格子，使光标落在上面，然后再做选择"),
                                 vtrmain::g_szAppTitle, platform::ui::MessageButtons::Ok, this);
        return;
    }
    if (!picked || result.userType() != QMetaType::QVariantList) return;
    // The row is read, and the word taken out of both lists, before addWord() puts the previous
    // word back and shifts the rows. Picking cat for a blank that held bat removes cat from the
    // list and returns bat to it.
    const int row = lsWord->row(item);
    words_.removeAt(row);
    // takeItem() hands the item over to the caller, so it has to be deleted here; item is not
    // valid after this line.
    delete lsWord->takeItem(row);
    const QString previous = result.toList().value(0).toString();
    if (!previous.isEmpty()) addWord(previous);
    // The printed sheet takes its words from words_, which now lacks the picked one.
    // lbRedo_click() turns the links on again after refilling the list.
    enablePrintLinks(false);
    wbScript->view()->setFocus();
}

// --- Marking and trying again ----------------------------------------------------

QStringList ClozeForm::readValues() {
    QStringList values;
    for (const QJsonValue& value : pageList("cvnCloze.values()")) values << value.toString();
    return values;
}

void ClozeForm::lbSubmit_click() {
    if (!pageLoaded_) return;
    // Marking also sets the hidden flags that retry() reads later; without them a retry would
    // empty the right blanks too.
    const cloze::Marking marking = sheet_.mark(readValues());
    QJsonArray marks;
    // Each mark goes out as number, result and text, for example [3,false,"[cat]"]. The whole JSON
    // text then travels as one script string, so jsString() has to escape it: an apostrophe in a
    // word would otherwise end the string early.
    for (const cloze::BlankMark& m : marking.marks) marks.append(QJsonArray{m.number, m.right, m.text});
    wbScript->runKitScript("cvnCloze.showMarks(" +
                           jsString(QString::fromUtf8(QJsonDocument(marks).toJson(QJsonDocument::Compact))) +
                           ")");
    if (marking.anyWrong()) comFunctions::EnableLinkLabel(lbRedo, true);
    // The next marking has to wait for lbRedo_click(), which turns this link on again.
    comFunctions::EnableLinkLabel(lbSubmit, false);
    enablePrintLinks(false);
}

void ClozeForm::lbRedo_click() {
    if (!pageLoaded_) return;
    comFunctions::EnableLinkLabel(lbSubmit, true);
    const cloze::Retry retry = sheet_.retry();
    // The retry holds the word of each blank, right or wrong, so the list is rebuilt from scratch;
    // adding to what is left would list unused words twice.
    fillList(retry.words);
    QStringList emptied;
    for (int n : retry.emptied) emptied << QString::number(n);
    // Blanks 3 and 5 wrong give cvnCloze.empty([3,5],3). With nothing to empty the call is
    // cvnCloze.empty([],-1), and the keyboard focus stays where it is.
    wbScript->runKitScript(QString("cvnCloze.empty([%1],%2)").arg(emptied.join(',')).arg(retry.focus));
    if (retry.focus >= 0) wbScript->view()->setFocus();
    enablePrintLinks(true);
}

void ClozeForm::enablePrintLinks(bool enabled) {
    comFunctions::EnableLinkLabel(lbPrintProblem, enabled);
    comFunctions::EnableLinkLabel(lbPrintAnswer, enabled);
}

// --- Printable pages -------------------------------------------------------------

bool ClozeForm::numberBlanks() {
    return checkboxes().IsSelected("ckBlkWithNo");
}

cloze::PrintSheet ClozeForm::printSheet() {
    // The values must follow the order in which PrintSheet declares its members. The words are
    // those in the list at this moment, without the ones placed in blanks, while answers_ stays as
    // it was read at load.
    return {folder_, showChinese_, chooseMode(), numberBlanks(), words_.words(), answers_};
}

void ClozeForm::lbPrintProblem_click() {
    if (!pageLoaded_) return;
    // The file is written before the browser is involved, and a failure ends the handler, so no
    // page left from an earlier print is shown as the new one.
    if (!cloze::writeProblemPage(printSheet())) {
        platform::ui::messageBox(msg("题目打印失败"), vtrmain::g_szAppTitle, platform::ui::MessageButtons::Ok,
                                 this);
        return;
    }
    if (cloze::printProblemHintSetting()) {
        // The answer only decides whether the reminder comes again; the page opens either way.
        const int answer =
            platform::ui::messageBox(msg("题目打印成功。下面将用浏览器显示打印文档，直接在浏览器中打印即可，"
                                         "也可在浏览器中另存到别处。\r\n\r\n"
                                         "下次打印还要提醒您这一点吗？"),
                                     vtrmain::g_szAppTitle, platform::ui::MessageButtons::YesNo, this);
        if (answer == platform::ui::kAnswerNo) cloze::stopPrintProblemHint();
    }
    bindings::hxcomm::vcHttpPage(QString::fromStdString(cloze::problemPage(folder_).string()));
}

void ClozeForm::lbPrintAnswer_click() {
    if (!pageLoaded_) return;
    if (!cloze::writeAnswerPage(printSheet())) {
        platform::ui::messageBox(msg("答案打印失败"), vtrmain::g_szAppTitle, platform::ui::MessageButtons::Ok,
                                 this);
        return;
    }
    bindings::hxcomm::vcHttpPage(QString::fromStdString(cloze::answerPage(folder_).string()));
}

// --- Window ----------------------------------------------------------------------

void ClozeForm::btWinHelp_click() {
    zuvtipsbas::SetTipsParams("tip_PlayLesson.txt", vtrmain::g_szAppName, "User", "PlayLesson",
                              vtrmain::g_szHelpFile + "::htmlsrc/tovasco_usage.htm",
                              msg("进入全面学习界面时显示"), true);
    zuvtipsbas::ShowTips(true);
}

// Lays the window out from its current size. At 800 by 600 the bottom line is 560: in choose mode
// the pane starts at x 144 and is 646 wide, in spell mode it starts at 10 and is 780 wide, ending
// at 790 both times. The height is 498 in both.
void ClozeForm::resizeform() {
    if (edges_) edges_->place();
    const int bottom = height() - kBottomStrip;
    if (chooseMode())
        wbScript->setGeometry(kListLeft + kListWidth + kListGap, kPaneTop,
                              width() - kListWidth - kListGap - 2 * kListLeft, bottom - kPaneTop);
    else
        wbScript->setGeometry(kListLeft, kPaneTop, width() - 2 * kListLeft, bottom - kPaneTop);
    lsWord->setGeometry(kListLeft, kPaneTop, kListWidth, bottom - kPaneTop);
    lbHint->resize(width() - 2 * kListLeft, lbHint->height());
    for (QWidget* child : findChildren<QWidget*>()) {
        // findChildren() also returns nested widgets, whose positions count from another parent,
        // so only direct children are moved. Their x stays as the constructor set it; y follows
        // the bottom edge, the box one pixel lower than the texts.
        const bool inStrip = child->parentWidget() == this &&
                             (child->objectName() == "lbLink" || child->objectName() == "lbCheckbox" ||
                              child->objectName() == "ImgCheckbox");
        if (inStrip) child->move(child->x(), bottom + (child->objectName() == "ImgCheckbox" ? 11 : 10));
    }
    placeWindowButtons();
}

// Places the buttons by their distance from the right edge: in a window 800 wide, help is at x
// 702, minimize at 723, maximize and restore both at 746 and close at 766. As two share a spot,
// exactly one of them may be visible.
void ClozeForm::placeWindowButtons() {
    const bool maximized = isMaximized();
    for (SkinImage* image : findChildren<SkinImage*>()) {
        const QString tag = image->tag();
        const int fromRight = tag == "btWinHelp"     ? 98
                              : tag == "btWinMin"    ? 77
                              : tag == "btWinMax"    ? 54
                              : tag == "btWinNormal" ? 54
                              : tag == "btWinClose"  ? 34
                                                     : 0;
        // Zero stands for an image that is no window button, such as the check box, which must
        // stay where it is.
        if (fromRight == 0) continue;
        image->move(width() - fromRight, 4);
        image->raise();
        if (tag == "btWinMax") image->setVisible(!maximized);
        if (tag == "btWinNormal") image->setVisible(maximized);
    }
}

void ClozeForm::resizeEvent(QResizeEvent* event) {
    SkinnedDialog::resizeEvent(event);
    // A minimized window keeps its last layout, so its size in that state does not disturb the
    // controls.
    if (!isMinimized()) resizeform();
}

void ClozeForm::changeEvent(QEvent* event) {
    SkinnedDialog::changeEvent(event);
    // Maximizing and restoring swap two buttons, which is done here so that it does not depend on
    // a resize event following the state change.
    if (event->type() == QEvent::WindowStateChange) placeWindowButtons();
}

void ClozeForm::closeEvent(QCloseEvent* event) {
    // A repeated close is accepted without saving or calling the host a second time. The flag is
    // set before the other steps, so a close that arrives during them ends here as well.
    if (closed_) return event->accept();
    closed_ = true;
    // Comes first, while the window state and the check box can still be read.
    cloze::saveWindowSettings(isMaximized(), numberBlanks());
    edges_.reset();
    links_.reset();
    SkinnedDialog::closeEvent(event);
    // Comes last, when the settings are saved and the window's own closing is done.
    host_.showAfterCloze();
}
