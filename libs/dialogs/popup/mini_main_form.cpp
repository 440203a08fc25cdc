/*
 * Keeps two meanings of a word as strings and shows one at a time in a single edit pane, with the
 * radio images deciding which. The caller fills the window through the setters and then waits in
 * showModalAtWord, while buttons, keys and two single-shot timers drive it. A save copies its
 * texts into the saved fields before the host is sent a message, so that the host can fetch them
 * while handling it. The window may be destroyed during that message, so code that goes on
 * afterwards checks a QPointer first.
 */
#include "mini_main_form.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

#include "ansi_text.h"
#include "caption_strip.h"
#include "dict/ec_dict_exports.h"
#include "dict_setting_form.h"
#include "host_messages.h"
#include "library_state.h"
#include "phonetic_text.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/messages.h"
#include "popup_placement.h"
#include "shared_services.h"
#include "sibling_services.h"
#include "word_sound.h"

namespace lexpad {
namespace {

const QColor kMaroon(0x80, 0x00, 0x00);
const QColor kGreen(0x00, 0x80, 0x00);
constexpr std::size_t kLookupBuffer = 6000;
constexpr const char* kSoundBase = "alltmpfile\\tmpsearchingword";
// These follow the numbering of virtualKey: a letter is the code of its capital, and F1 is 112,
// which makes F2 113.
constexpr int kKeyS = 83;
constexpr int kKeyF2 = 113;
constexpr int kKeyF3 = 114;
constexpr int kKeyF4 = 115;

// Holds the window that the exported functions reach. The QPointer turns null by itself when the
// window is destroyed. A newer window takes the slot over from an older one, so whoever clears it
// must first check that it still names the window being closed.
QPointer<TMiniMainForm>& popupSlot() {
    static QPointer<TMiniMainForm> window;
    return window;
}

QString caption() {
    return QString::fromUtf8("Corvane袖珍词典");
}

// A yes/no hint that can be switched off: No writes "0" to its setting.
void hintOnce(QWidget* owner, const char* key, const QString& text) {
    if (!readPopupFlag(key, "1")) return;
    const int answer =
        platform::ui::messageBox({text, caption(), platform::ui::MessageButtons::YesNo}, owner);
    if (answer == platform::ui::kAnswerNo) writePopupSetting(key, "0");
}

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

void colourLabel(QLabel* label, const QColor& colour) {
    label->setStyleSheet(QString("color: %1;").arg(colour.name()));
}

// The memo's lines as the suite keeps them: CR LF between lines.
std::string memoText(const QPlainTextEdit* memo) {
    QString text = memo->toPlainText();
    text.replace('\n', "\r\n");
    return toAnsi(text);
}

// Key_F4 gives 112 + 3 = 115. Letters pass through unchanged because Qt numbers them by their
// ASCII capitals. Other keys give 0, which matches none of the constants.
int virtualKey(const QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 112 + (key - Qt::Key_F1);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
    return 0;
}

}  // namespace

TMiniMainForm* openPopupWindow() {
    return popupSlot();
}

TMiniMainForm::TMiniMainForm() : TBaseForm("TMiniMainForm") {
    popupSlot() = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowTitle(caption());
    resize(288, 147);
    // The options are read once and kept; a change made while the window is open reaches it
    // through options().
    options_ = readPopupOptions();
    buildControls();
    finishConstruction();
    LoadFormSkin("MiniMainForm");
    setCaptionRule(popupCaptionHit);
    setCaptionPaintHeight(24);

    // Both timers are started together in showModalAtWord. The shorter interval, 20 against 60 ms,
    // lets the window be placed before the word is spoken.
    timerPosition_.setSingleShot(true);
    timerPosition_.setInterval(20);
    connect(&timerPosition_, &QTimer::timeout, this, [this] { placeBelowTheWord(); });
    timerSound_.setSingleShot(true);
    timerSound_.setInterval(60);
    connect(&timerSound_, &QTimer::timeout, this, [this] {
        if (options_.autoSound) playCurrentWord();
    });
    mciPlayer_.setOnEnded([this](bool success) { soundEnded(success); });
}

TMiniMainForm::~TMiniMainForm() {
    // A newer window may hold the slot by now, and it must stay there.
    if (popupSlot() == this) popupSlot() = nullptr;
}

// The object names given here are relied on later: ShowButtonByName and the settings dialog look
// up buttons by them.
void TMiniMainForm::buildControls() {
    QLabel* title = addCaptionLabel("Label1", caption(), {25, 5, 165, 13});
    title->setStyleSheet("color: white; font-size: 12px;");
    addImageButton("btHelp", QString::fromUtf8("帮助"), "?", {246, 3, 17, 17});
    addImageButton("btClose", {}, QString::fromUtf8("×"), {265, 3, 17, 17});
    teWord_ = new QLineEdit(this);
    teWord_->setObjectName("teWord");
    teWord_->setGeometry(7, 29, 108, 21);
    QFont wordFont("Arial");
    wordFont.setPixelSize(12);
    wordFont.setBold(true);
    teWord_->setFont(wordFont);
    struct Button {
        const char* name;
        const char* hint;
        const char* caption;
    };
    const Button buttons[] = {{"btSound", "单词发音", "发音"},
                              {"btSaveWord", "将单词标记为生词并存入生词笔记", "存词"},
                              {"btSaveMean", "保存自编释义", "存义"},
                              {"btDigest", "将单词摘录到《Tamrik》的笔记本", "摘录"},
                              {"btSearch", "在其他软件中查找单词用法", "查找"},
                              {"btSetting", "选项设置", "选项"}};
    // Each button is 26 wide with a gap of 1, so the six start at 120, 147 and so on up to 255 and
    // end at 281, inside the window's width of 288.
    int left = 120;
    for (const Button& b : buttons) {
        addImageButton(b.name, QString::fromUtf8(b.hint), QString::fromUtf8(b.caption), {left, 26, 26, 26});
        left += 27;
    }
    auto* line = new QFrame(this);
    line->setObjectName("spCurSentence");
    line->setGeometry(3, 55, 299, 1);
    line->setStyleSheet("background: grey;");
    lbPron_ = addLabel("lbPron", {}, {9, 61, 120, 19});
    lbPron_->setFont(phoneticFont(12, true));
    rbContext_ = addRadioImage("rbContext", {148, 64, 12, 12});
    lbContext_ = addLabel("lbContext", QString::fromUtf8("自编释义"), {163, 64, 50, 13});
    lbContext_->setCursor(Qt::PointingHandCursor);
    rbDict_ = addRadioImage("rbDict", {217, 64, 12, 12});
    lbDict_ = addLabel("lbDict", QString::fromUtf8("词典释义"), {233, 64, 50, 13});
    lbDict_->setCursor(Qt::PointingHandCursor);
    teMean_ = new QPlainTextEdit(this);
    teMean_->setObjectName("teMean");
    teMean_->setGeometry(6, 81, 275, 59);
    teMean_->setLineWrapMode(
        QPlainTextEdit::WidgetWidth);  // a long meaning wraps at the pane, no sideways scrolling
    teMean_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont meanFont = teMean_->font();
    meanFont.setPixelSize(12);
    teMean_->setFont(meanFont);

    meaningChoice_ = std::make_unique<CImageRadioGroup>(pictureFolder(), QString());
    meaningChoice_->Add(rbDict_, lbDict_);
    meaningChoice_->Add(rbContext_, lbContext_);
    // The image is selected first, because ShowMeaningChoice asks the group which one is selected.
    meaningChoice_->setPressHandler([this](SkinImage* image) {
        meaningChoice_->Select(image);
        ShowMeaningChoice();
    });

    popSearch_ = new QMenu(this);
    // The position of an entry is the number passed to searchItem, so these texts, the names below
    // and kProducts there must keep the same order.
    const char* items[] = {"在《CorvaneDalmere》中查单词", "在《Pellow》中查单词例句",
                           "在《CorvaneMirelle》中查单词用法", "在《CorvaneSorvel》中查发音相近词"};
    const char* names[] = {"muSearchCvndict", "muSearchPellow", "muSearchMirelle", "muSearchSorvik"};
    for (int i = 0; i < 4; ++i) {
        QAction* action =
            popSearch_->addAction(QString::fromUtf8(items[i]), this, [this, i] { searchItem(i); });
        action->setObjectName(names[i]);
    }

    onClick("btClose", [this] { close(); });
    onClick("btHelp", [this] { btHelpClick(); });
    onClick("btSound", [this] { btSoundClick(); });
    onClick("btSaveWord", [this] { btSaveWordClick(); });
    onClick("btSaveMean", [this] { btSaveMeanClick(); });
    onClick("btDigest", [this] { btDigestClick(); });
    onClick("btSearch", [this] { popSearch_->popup(QCursor::pos()); });
    onClick("btSetting", [this] { btSettingClick(); });
    connect(teWord_, &QLineEdit::returnPressed, this, [this] { teWordEnter(); });
}

void TMiniMainForm::setCurrentWord(const std::string& word) {
    currentWord_ = word;
    teWord_->setText(fromAnsi(word));
}

void TMiniMainForm::setPhonetics(const std::string& phonetics) {
    showPhonetic(lbPron_, phonetics);
}

// Call this after setDictionaryMeaning: an empty own meaning falls back to dictMeaning_ at this
// moment, and a dictionary meaning set later would not appear in the pane.
void TMiniMainForm::setOwnMeaning(const std::string& meaning) {
    ownMeaning_ = meaning;
    teMean_->setPlainText(fromAnsi(meaning.empty() ? dictMeaning_ : meaning));
    meaningChoice_->Select(meaning.empty() ? rbDict_ : rbContext_);
}

// Green marks a meaning that exists and maroon an empty one, so both meanings must be set before
// the call.
void TMiniMainForm::ColourMeaningLabels() {
    colourLabel(lbDict_, dictMeaning_.empty() ? kMaroon : kGreen);
    colourLabel(lbContext_, ownMeaning_.empty() ? kMaroon : kGreen);
}

QRect TMiniMainForm::screenOfWord() const {
    // The centre of the word decides when it straddles two screens. A centre outside them all
    // falls back to the primary screen, and a fixed 1024 by 768 area stands in when there is no
    // screen.
    const QScreen* screen = QGuiApplication::screenAt(wordRect_.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

void TMiniMainForm::PlaceAtWord() {
    const bool fixed = readPopupFlag("PositionFix", "0");
    // This is the corner that closeEvent stored; atoi turns a text without a number into 0.
    const QPoint stored(std::atoi(readPopupSetting("PosFixLeft", "0").c_str()),
                        std::atoi(readPopupSetting("PosFixTop", "0").c_str()));
    move(placeAtWord(wordRect_, size(), screenOfWord(), fixed, stored));
}

void TMiniMainForm::placeBelowTheWord() {
    move(placeBelowWord(wordRect_, size(), screenOfWord()));
}

void TMiniMainForm::ShowButtonByName(const std::string& name, bool visible) {
    const auto button = [this](const char* n) { return findChild<SkinImage*>(n); };
    if (name == "btSaveWord" || name == "btDigest") {
        button(name.c_str())->setVisible(visible);
    } else if (name == "btSaveMean") {
        // The save button and the choice between meanings appear and disappear together. The
        // settings dialog reads the hidden state of btSaveMean to decide whether to offer its own
        // save-meaning option.
        for (QWidget* w :
             std::initializer_list<QWidget*>{button("btSaveMean"), lbContext_, rbContext_, lbDict_, rbDict_})
            w->setVisible(visible);
    } else if (name == "btSound") {
        button("btSound")->hide();  // only ever hidden
    }
}

void TMiniMainForm::showModalAtWord(bool withSound) {
    belongToHostOnWayland(hostWindow_);
    // The timers must start before exec, which returns only after the window has closed; they fire
    // inside its event loop. Nothing may use the window after exec, since it deletes itself on
    // closing.
    timerPosition_.start();
    if (withSound) timerSound_.start();
    exec();
}

void TMiniMainForm::showEvent(QShowEvent* event) {
    TBaseForm::showEvent(event);
    placeBelowTheWord();
}

void TMiniMainForm::changeEvent(QEvent* event) {
    // Every activation puts the window back at the word, kept inside its screen.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) placeBelowTheWord();
    TBaseForm::changeEvent(event);
}

// Speaks currentWord_, not the text in the edit box, so a newly typed word is heard only after
// Enter has taken it over in teWordEnter.
void TMiniMainForm::playCurrentWord() {
    platform::ui::BusyCursor busy;
    PlayWordSound(currentWord_, libraryState().soundCentre, &mciPlayer_, kSoundBase, 0);
}

void TMiniMainForm::soundEnded(bool success) {
    if (!success) return;
    mciPlayer_.close();
    // Only a sound asked for by the button or F2 may close the window. The automatic one leaves
    // soundButton_ false and ends here.
    if (!soundButton_) return;
    soundButton_ = false;
    if (options_.closeAfterSound) close();
}

void TMiniMainForm::btSoundClick() {
    // Set before playing starts, because soundEnded reads it when the sound is over.
    soundButton_ = true;
    playCurrentWord();
    sendHostMessage(hostWindow_, MSG_WORD_SOUND_PLAYED);
}

void TMiniMainForm::btSaveWordClick() {
    const QString gap = "\r\n\r\n";
    hintOnce(this, "SaveWordHint",
             QString::fromUtf8("解释编辑框里只有第一行的内容才会被保存进生词笔记") + gap +
                 QString::fromUtf8("所以您可以编辑合适的单词解释，放在解释编辑框的第一行") + gap +
                 QString::fromUtf8("下次保存生词还要提醒您这一点吗？"));
    if (isBlank(teMean_->toPlainText())) {
        ShowMessageText(toAnsi(QString::fromUtf8("没有词义，不能保存")));
        return;
    }
    // The three fields must be complete before the message goes out, since bcDictDll_GetSavedWord
    // hands them over while the host handles it. The word is the one last looked up, not what may
    // have been typed since.
    savedWord_ = currentWord_;
    savedMeaning_ = memoText(teMean_);
    savedPhonetics_ = phoneticOf(lbPron_);
    QPointer<TMiniMainForm> self(this);
    sendHostMessage(hostWindow_, MSG_MAKE_NEWWORD_NOTE);
    if (self && options_.closeAfterMarkSave) close();
}

void TMiniMainForm::btSaveMeanClick() {
    if (isBlank(teMean_->toPlainText())) {
        ShowMessageText(toAnsi(QString::fromUtf8("没有词义，不能保存")));
        return;
    }
    const QString typed = teWord_->text().trimmed();
    // The comparison is with the word as clicked in the sentence, not with the headword found. If
    // "Went" was clicked and the look-up gave "go", the box shows "go" and the save is refused
    // until "went" is typed; case does not matter.
    if (typed.compare(fromAnsi(clickedWord_), Qt::CaseInsensitive) != 0) {
        ShowMessageText(
            toAnsi(QString::fromUtf8("保存自编释义时，要求左边单词编辑框里的单词必须和句中的单词完全一样")));
        return;
    }
    savedWord_ = toAnsi(typed);
    savedMeaning_ = memoText(teMean_);
    savedPhonetics_ = phoneticOf(lbPron_);
    meaningChoice_->Select(rbContext_);
    // The kept copy is updated along with the saved one, so switching to the dictionary meaning
    // and back shows the new text.
    ownMeaning_ = savedMeaning_;
    QPointer<TMiniMainForm> self(this);
    sendHostMessage(hostWindow_, MSG_SAVE_WORD_MEAN);
    if (!self) return;
    colourLabel(lbContext_, kGreen);
    if (options_.closeAfterSaveMeaning) close();
}

void TMiniMainForm::btDigestClick() {
    QString word = teWord_->text();
    while (word.startsWith(' ')) word.remove(0, 1);
    std::string meaning = memoText(teMean_);
    // Told to close now, the window closes once the hand-off is done.
    const bool closeAfter = options_.closeAfterDigest;
    // A blank meaning is replaced by a fixed text, so the hand-off never gets an empty one.
    if (isBlank(fromAnsi(meaning))) meaning = "\xA3\xA0\xA3\xA0\xA3\xA0\xA3\xA0";
    // The close option was copied above and the window is watched here, because it may be gone
    // when the hand-off returns.
    QPointer<TMiniMainForm> self(this);
    DigestToTamrik("Pellow", toAnsi(word), phoneticOf(lbPron_), meaning, "", this);
    if (self && closeAfter) close();
}

// The item indexes kProducts directly, so it must be 0 to 3.
void TMiniMainForm::searchItem(int item) {
    static constexpr SiblingProduct kProducts[] = {SiblingProduct::ContextDictionary,
                                                   SiblingProduct::Sentence, SiblingProduct::Reading,
                                                   SiblingProduct::PhoneticDictionary};
    std::string text = toAnsi(teWord_->text().trimmed());
    // The phonetic dictionary is searched by sound, so it gets the phonetics in place of the word.
    // A lone "[]" is what a failed look-up leaves in the label and counts as none.
    if (kProducts[item] == SiblingProduct::PhoneticDictionary) {
        text = phoneticOf(lbPron_);
        if (text.empty() || text == "[]") {
            ShowMessageText(toAnsi(QString::fromUtf8("该单词没有音标，无法查读音近似词")));
            return;
        }
    }
    SearchInSiblingProduct(kProducts[item], text, this);
    if (options_.closeAfterSearch) close();
}

void TMiniMainForm::btHelpClick() {
    CallHtmlHelp(0, helpPage("minidict"), 0, 0);
}

void TMiniMainForm::btSettingClick() {
    // The dialog writes its choices into this window's options() on OK and deletes itself when
    // closed, so there is nothing to free here.
    auto* settings = new TDictSettingForm(this);
    settings->exec();
}

void TMiniMainForm::teWordEnter() {
    currentWord_ = toAnsi(teWord_->text().trimmed());
    std::string buffer = currentWord_;
    // The search gets a writable, zero-filled copy. It is at least kLookupBuffer long and always
    // has room for the closing zero: a word of 7000 bytes gets 7001.
    buffer.resize(std::max(buffer.size() + 1, kLookupBuffer), '\0');
    // Typed words are looked up as they are: no word forms, no nearest entry.
    const bool found = dictHandle_ > 0 && vcEcDict_Search(dictHandle_, buffer.data(), 0, 0) == 1;
    if (found) {
        std::string meaning(kLookupBuffer, '\0');
        std::string phonetics(kLookupBuffer, '\0');
        vcEcDict_GetMeanOrPron(dictHandle_, meaning.data(), phonetics.data());
        // Assigning through c_str() ends the text at its first zero and drops the padding of the
        // buffer.
        dictMeaning_ = meaning.c_str();
        setPhonetics(phonetics.c_str());
    } else {
        dictMeaning_.clear();
        setPhonetics("[]");
    }
    teMean_->setPlainText(fromAnsi(dictMeaning_));
    // Only the dictionary label changes colour: the look-up leaves ownMeaning_ alone, because that
    // belongs to the clicked word.
    colourLabel(lbDict_, found ? kGreen : kMaroon);
    if (options_.autoSound) playCurrentWord();
    meaningChoice_->Select(rbDict_);
}

// Each branch replaces the pane's text, so edits that were not saved are lost when the choice
// changes.
void TMiniMainForm::ShowMeaningChoice() {
    if (meaningChoice_->selectedImage() == rbDict_) {
        teMean_->setPlainText(fromAnsi(dictMeaning_));
    } else if (!ownMeaning_.empty()) {
        teMean_->setPlainText(fromAnsi(ownMeaning_));
    } else {
        // With no own meaning yet, the dictionary's text serves as a start. It is selected after
        // being set, since new text clears a selection, and the first key typed then replaces it.
        teMean_->setFocus();
        teMean_->setPlainText(fromAnsi(dictMeaning_));
        teMean_->selectAll();
        const QString gap = "\r\n\r\n";
        hintOnce(this, "UserMeanHint",
                 QString::fromUtf8("您可以在词义编辑框为该单词编辑符合句子上下文的释义") + gap +
                     QString::fromUtf8("然后点上方有磁盘图标的“保存自编释义”按钮") + gap +
                     QString::fromUtf8("那么下次再在本句中查此单词，则弹出的就是您自己编辑的释义了") + gap +
                     QString::fromUtf8("下次看自编释义还要提醒您这一点吗？"));
    }
}

// Returns true when the key was used; keyPressEvent passes the others to the base class. Ctrl is
// needed for S and F4 only, so a plain S or F4 is not used here.
bool TMiniMainForm::keyDown(QKeyEvent* event) {
    const int key = virtualKey(event);
    if (event->key() == Qt::Key_Escape) {
        close();
    } else if ((event->modifiers() & Qt::ControlModifier) && (key == kKeyS || key == kKeyF4)) {
        btSaveWordClick();
    } else if (key == kKeyF2) {
        btSoundClick();
    } else if (key == kKeyF3) {
        btDigestClick();
    } else {
        return false;
    }
    return true;
}

// Keys the focused box does not use reach the window.
void TMiniMainForm::keyPressEvent(QKeyEvent* event) {
    if (!keyDown(event)) TBaseForm::keyPressEvent(event);
}

void TMiniMainForm::closeEvent(QCloseEvent* event) {
    StopMediaPlayer(&mciPlayer_);
    // The position is stored at each close, whether or not PositionFix is on, so turning it on
    // later starts from the last place used.
    writePopupSetting("PosFixLeft", IntToText(x()));
    writePopupSetting("PosFixTop", IntToText(y()));
    TBaseForm::closeEvent(event);
    // Closed, the window is no longer the library's pop-up (it is freed a moment later).
    if (event->isAccepted() && popupSlot() == this) popupSlot() = nullptr;
}

}  // namespace lexpad
