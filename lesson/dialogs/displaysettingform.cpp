/*
 * Lets the user edit fonts, text colours, the background texture and the skip-blank flag, then
 * stores them and has the host reopen its lesson. The constructor fills the controls from the
 * global settings, and from then on the controls themselves hold the pending choices: a property
 * on each colour box, the font of each sample label, the combo box index. Nothing reaches the
 * globals until btOk_click, so cancelling needs no undo. Changing a font also lays the dialog out
 * again, because the samples grow with their text.
 */
#include "lesson/dialogs/displaysettingform.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>
#include <tuple>

#include "platform/paths.h"
#include "platform/utf8_text.h"
#include "player/core/player_options.h"
#include "player/core/player_state.h"
#include "ui/core/comfunctions.h"
#include "ui/core/settings.h"

namespace lessondialogs {

namespace {

using platform::msg;

constexpr int kTextures = 10;
constexpr QSize kDesignSize(446, 370);

// The "colour" property is the value that boxColour reads back; the style sheet only shows it.
// Both must be set together, or the box would show one colour and save another.
void paintBox(QLabel* box, const QColor& colour) {
    box->setProperty("colour", colour);
    box->setStyleSheet(QString("background-color: %1; border: 1px solid #808080;").arg(colour.name()));
}

QColor boxColour(const QLabel* box) {
    return box->property("colour").value<QColor>();
}

// A flag's stored value when the box still says the same, else the box's state (-1 / 0).
int flagFrom(bool ticked, int stored) {
    // Keeps a nonzero value other than -1 from being rewritten: stored 1 and ticked stays 1,
    // stored 1 and unticked gives 0, stored 0 and ticked gives -1.
    return (stored != 0) == ticked ? stored : (ticked ? -1 : 0);
}

// Works through the palette, so the label's style sheet with its background and border stays as
// set.
void setTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

}  // namespace

// Settings hold red in the lowest byte, then green, then blue: 255 is pure red and 0xFF0000 pure
// blue. Bits above the lowest 24 are ignored.
QColor colourOfSetting(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The inverse of colourOfSetting, without the alpha value: red 0, green 128, blue 0 gives 128
// shifted left by 8, which is 32768.
int settingOfColour(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// One shared pair of choosers, returned by reference, so replacing a member changes what later
// clicks open. A cancelled colour choice comes back as no value, a cancelled font choice as the
// preset font.
DisplayChoosers& displayChoosers() {
    static DisplayChoosers choosers{[](const QColor& current) -> std::optional<QColor> {
                                        const QColor chosen = QColorDialog::getColor(current);
                                        if (!chosen.isValid()) return std::nullopt;
                                        return chosen;
                                    },
                                    [](const QFont& preset) {
                                        bool ok = false;
                                        const QFont chosen = QFontDialog::getFont(&ok, preset);
                                        return ok ? chosen : preset;
                                    }};
    return choosers;
}

// Qt needs a point size above zero, so a stored size of zero or less becomes 10.
QFont DisplaySettingForm::storedFont(const QString& name, double size, int italic) {
    QFont font(name);
    font.setPointSizeF(size > 0 ? size : 10);
    font.setItalic(italic != 0);
    return font;
}

// The name must begin with "pi", since eventFilter goes by that prefix, and the caption is named
// "lb" plus the name so that both can be found together. A QLabel has no click signal, hence the
// event filter.
QLabel* DisplaySettingForm::addColourBox(const char* name, const char* caption, int colour, int x, int y) {
    auto* label = new QLabel(msg(caption), this);
    label->setObjectName(QString("lb") + name);
    label->move(x, y + 2);
    label->adjustSize();
    auto* box = new QLabel(this);
    box->setObjectName(name);
    box->setGeometry(x + 80, y, 40, 20);
    box->setCursor(Qt::PointingHandCursor);
    box->installEventFilter(this);
    paintBox(box, colourOfSetting(colour));
    return box;
}

DisplaySettingForm::DisplaySettingForm(QWidget* parent) : SkinnedDialog(parent, "DisplaySettingForm") {
    setWindowTitle(msg("显示设置"));
    auto* heading = new QLabel(msg("显示设置"), this);
    heading->setStyleSheet("font-weight: bold;");
    heading->setGeometry(20, 38, 200, 22);
    using namespace vtrmain;
    addColourBox("piEnglish", "原文颜色", g_nEnglishColor, 20, 70);
    addColourBox("piChinese", "译文颜色", g_nChineseColor, 20, 100);
    addColourBox("piComment", "注释颜色", g_nCommentColor, 20, 130);
    addColourBox("piBackground", "背景颜色", g_nBackgroundColor, 200, 70);
    addColourBox("piKeyword", "关键词颜色", g_nKeywordColor, 200, 100);
    addColourBox("piMarked", "当前句颜色", g_nCurSentenceColor, 200, 130);

    auto sample = [this](const char* caption, const char* text, int y) {
        auto* label = new QLabel(msg(caption), this);
        label->move(20, y + 4);
        label->adjustSize();
        auto* shown = new QLabel(msg(text), this);
        shown->setGeometry(100, y, 250, 30);
        shown->setStyleSheet("background: white; border: 1px solid #C0C0C0;");
        return std::pair{label, shown};
    };
    QLabel* englishCaption = nullptr;
    QLabel* chineseCaption = nullptr;
    std::tie(englishCaption, lbEnglishSample) = sample("原文字体", "English is very important.", 166);
    lbEnglishSample->setObjectName("lbEnglishSample");
    std::tie(chineseCaption, lbChineseSample) = sample("译文字体", "好好学习，天天向上", 204);
    lbChineseSample->setObjectName("lbChineseSample");
    // Each row keeps caption, sample and font button together, because placeFontSamples moves them
    // as one.
    sampleRows_ = {{englishCaption, lbEnglishSample, addButton("btEnglishFont", msg("字体…"), 360, 168, 60)},
                   {chineseCaption, lbChineseSample, addButton("btChineseFont", msg("字体…"), 360, 206, 60)}};
    lbEnglishSample->setFont(storedFont(g_szEnglishFontName, g_dEnglishFontSize, g_bEnglishFontItalic));
    lbChineseSample->setFont(storedFont(g_szChineseFontName, g_dChineseFontSize, g_bChineseFontItalic));
    setTextColour(lbEnglishSample, colourOfSetting(g_nEnglishColor));
    setTextColour(lbChineseSample, colourOfSetting(g_nChineseColor));

    // Snapshot of the children made so far. Controls created after this point count as lying under
    // the samples and move with them, so a new control's place in this constructor decides whether
    // it shifts.
    const QList<QWidget*> aboveTheRest = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    auto* textureLabel = new QLabel(msg("背景纹理"), this);
    textureLabel->move(20, 250);
    textureLabel->adjustSize();
    cbTexture = new QComboBox(this);
    cbTexture->setObjectName("cbTexture");
    cbTexture->setGeometry(100, 246, 110, 24);
    // The entry for no texture comes first, so the combo box index equals the texture number.
    cbTexture->addItem(msg("无"));
    for (int n = 1; n <= kTextures; ++n) cbTexture->addItem(msg("纹理 ") + QString::number(n));
    piTexture = new QLabel(this);
    piTexture->setObjectName("piTexture");
    piTexture->setGeometry(220, 240, 60, 40);
    piTexture->setScaledContents(true);
    piTexture->setStyleSheet("border: 1px solid #C0C0C0;");
    connect(cbTexture, &QComboBox::currentIndexChanged, this, &DisplaySettingForm::showTexture);

    const struct {
        const char* tag;
        const char* label;
        int index, y;
    } boxes[] = {{"ckSkipBlank", "顺序播放时自动跳过空白或无用声音", 0, 290},
                 {"ShowNewword", "生词加下划线", 1, 290},
                 {"ShowKeyword", "关键词变色  颜色", 2, 290}};
    for (const auto& b : boxes) {
        auto* image = new SkinImage("ImgCheckbox", b.tag, SkinImage::Kind::CheckBox, this, b.index);
        image->resize(16, 16);
        image->move(20, b.y + 2);
        auto* label = new QLabel(msg(b.label), this);
        label->setObjectName("lbCheckbox");
        label->setProperty("Index", b.index);
        label->move(42, b.y);
        label->adjustSize();
        if (b.index > 0) {  // carried through unchanged
            image->hide();
            label->hide();
        }
    }
    addButton("btOk", msg("确定"), 240, 326, 86);
    addButton("btCancel", msg("取消"), 340, 326, 86);
    // Records the designed y of each later control before anything is shifted; placeFontSamples
    // measures from these values.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!aboveTheRest.contains(control)) underSamples_.push_back({control, control->y()});
    procedures().add({{"btOk_click", [this] { btOk_click(); }},
                      {"btCancel_Click", [this] { btCancel_Click(); }},
                      {"btEnglishFont_click", [this] { btEnglishFont_click(); }},
                      {"btChineseFont_click", [this] { btChineseFont_click(); }}});
    loadSkin(kDesignSize.width(), kDesignSize.height());
    // Comes after loadSkin, which is given the design size, and before centring, which needs the
    // final size.
    placeFontSamples();
    checkboxes().SelectButton("ckSkipBlank", player::playerState().g_bSkipBlank != 0);
    // The two hidden boxes still take their stored state, because btOk_click reads them back;
    // while they agree, flagFrom returns the stored number itself.
    checkboxes().SelectButton("ShowNewword", g_bShowNewword != 0);
    checkboxes().SelectButton("ShowKeyword", g_bShowKeyword != 0);
    // A stored index outside 1 to 10 falls back to no texture.
    cbTexture->setCurrentIndex(g_nTextureIdx >= 1 && g_nTextureIdx <= kTextures ? g_nTextureIdx : 0);
    // Called directly because setCurrentIndex emits no signal when the index is already the
    // current one, as with 0 here.
    showTexture(cbTexture->currentIndex());
    comFunctions::CenterForm(this);
}

void DisplaySettingForm::placeFontSamples() {
    // Each sample is as large as its text in its font, with its font button beside it;
    // what lies under the samples moves down and the dialog grows to hold them all.
    constexpr int kSampleLeft = 100, kRowGap = 8, kDesignedEnd = 204 + 30 + kRowGap;
    // With both samples at the minimum height of 30, top runs 166, 204, 242 and the shift is 0. If
    // one sample needs 50, top ends at 262, the controls below move down by 20 and the dialog
    // becomes 390 high.
    int top = 166, right = 0;
    for (const SampleRow& row : sampleRows_) {
        const QFontMetrics metrics(row.sample->font());
        const QMargins frame = row.sample->contentsMargins() + QMargins(6, 4, 6, 4);
        // The minimum of 250 by 30 keeps the designed look for small fonts, and it also keeps the
        // shift from going negative.
        const QSize size(
            std::max(250, metrics.horizontalAdvance(row.sample->text()) + frame.left() + frame.right()),
            std::max(30, metrics.height() + frame.top() + frame.bottom()));
        row.sample->setGeometry(kSampleLeft, top, size.width(), size.height());
        row.caption->move(row.caption->x(), top + (size.height() - row.caption->height()) / 2);
        row.fontButton->move(row.sample->geometry().right() + 10,
                             top + (size.height() - row.fontButton->height()) / 2);
        right = std::max(right, row.fontButton->geometry().right());
        top += size.height() + kRowGap;
    }
    const int shift = top - kDesignedEnd;
    // Moves from the designed top, not the current one, so repeated font changes do not add up.
    for (const auto& [control, designedTop] : underSamples_) control->move(control->x(), designedTop + shift);
    // A sample 400 wide ends at 499, its button at 568, and the dialog becomes 588 wide; at the
    // minimum width the button ends at 418 and the design width of 446 holds.
    resize(std::max(kDesignSize.width(), right + 20), kDesignSize.height() + shift);
}

// Hides just the skip-blank box and its label; the colour and texture controls stay visible.
void DisplaySettingForm::OnlyFont() {
    checkboxes().HideButton("ckSkipBlank");
    if (QLabel* label = checkboxes().GetLabel("ckSkipBlank")) label->hide();
}

// The box is hidden, not deleted: btOk_click still looks it up and writes its unchanged colour
// back.
void DisplaySettingForm::hideCommentColour() {
    for (const char* name : {"piComment", "lbpiComment"})
        if (auto* widget = findChild<QLabel*>(name)) widget->hide();
}

QLabel* DisplaySettingForm::colourBox(const char* name) const {
    return findChild<QLabel*>(name);
}

// Clears first, so index 0 or a missing picture leaves the preview empty. For index 3 it tries
// 3.gif and then 3.jpg, and the first one found wins.
void DisplaySettingForm::showTexture(int index) {
    piTexture->clear();
    if (index <= 0) return;
    for (const char* extension : {".gif", ".jpg"}) {
        const auto file = platform::paths::programPath("alltmpfile/" + std::to_string(index) + extension);
        if (QFileInfo::exists(QString::fromStdString(file.string()))) {
            piTexture->setPixmap(QPixmap(QString::fromStdString(file.string())));
            return;
        }
    }
}

// An unknown name or a cancelled choice changes nothing. Only the English and Chinese text colours
// have a sample to update; the others show in their box alone.
void DisplaySettingForm::chooseColour(const char* name) {
    QLabel* box = colourBox(name);
    if (!box) return;
    const auto chosen = displayChoosers().colour(boxColour(box));
    if (!chosen) return;
    paintBox(box, *chosen);
    if (box->objectName() == "piEnglish") setTextColour(lbEnglishSample, *chosen);
    if (box->objectName() == "piChinese") setTextColour(lbChineseSample, *chosen);
}

// A press of any mouse button on a colour box opens the chooser, and returning true keeps the
// press from going further. The preview piTexture shares the prefix, but no filter is installed on
// it here.
bool DisplaySettingForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched->objectName().startsWith("pi")) {
        chooseColour(watched->objectName().toLatin1().constData());
        return true;
    }
    return SkinnedDialog::eventFilter(watched, event);
}

void DisplaySettingForm::btEnglishFont_click() {
    using namespace vtrmain;
    lbEnglishSample->setFont(
        displayChoosers().font(storedFont(g_szEnglishFontName, g_dEnglishFontSize, g_bEnglishFontItalic)));
    // The new font changes the sample's size, so the rows and everything below must be placed
    // again.
    placeFontSamples();
}

void DisplaySettingForm::btChineseFont_click() {
    using namespace vtrmain;
    lbChineseSample->setFont(
        displayChoosers().font(storedFont(g_szChineseFontName, g_dChineseFontSize, g_bChineseFontItalic)));
    placeFontSamples();
}

// Copies the controls into the globals before saving, since the save calls follow from them. The
// colour boxes are used without a null check, so the six names here must match those made in the
// constructor.
void DisplaySettingForm::btOk_click() {
    using namespace vtrmain;
    const QFont english = lbEnglishSample->font(), chinese = lbChineseSample->font();
    g_szEnglishFontName = english.family();
    // pointSizeF() is -1 for a font sized in pixels; storedFont turns such a value into 10 when
    // the dialog next opens.
    g_dEnglishFontSize = english.pointSizeF();
    g_bEnglishFontItalic = english.italic() ? -1 : 0;
    g_bShowKeyword = flagFrom(checkboxes().IsSelected("ShowKeyword"), g_bShowKeyword);
    g_bShowNewword = flagFrom(checkboxes().IsSelected("ShowNewword"), g_bShowNewword);
    g_szChineseFontName = chinese.family();
    g_dChineseFontSize = chinese.pointSizeF();
    g_bChineseFontItalic = chinese.italic() ? -1 : 0;
    g_nEnglishColor = settingOfColour(boxColour(colourBox("piEnglish")));
    g_nChineseColor = settingOfColour(boxColour(colourBox("piChinese")));
    g_nCommentColor = settingOfColour(boxColour(colourBox("piComment")));
    g_nBackgroundColor = settingOfColour(boxColour(colourBox("piBackground")));
    g_nKeywordColor = settingOfColour(boxColour(colourBox("piKeyword")));
    g_nCurSentenceColor = settingOfColour(boxColour(colourBox("piMarked")));
    g_nTextureIdx = cbTexture->currentIndex();
    player::PlayerState& s = player::playerState();
    s.g_bSkipBlank = flagFrom(checkboxes().IsSelected("ckSkipBlank"), s.g_bSkipBlank);
    SaveDisplaySettings();
    player::saveRepeatOptions(s);
    // The host is copied before close() so that no member is needed afterwards. Without a host the
    // settings are still saved, but no lesson is reopened.
    PlayerDialogHost* host = host_;
    close();
    if (!host) return;
    // The lesson is closed before it is opened again, and both come after the globals are set, so
    // the reopening starts with the new values in place.
    host->ClosePellowBookLesson();
    host->OpenLessonEx("", -1, -1, g_nFillBlankStyle, g_bOnlyShowMarked);
}

}  // namespace lessondialogs
