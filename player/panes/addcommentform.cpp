/*
 * Edits either a sentence's two texts or its comment in one skinned dialog. The constructor builds
 * the widgets of both modes in the same area, and SetModiMode shows one set and hides the other.
 * The buttons reach their methods through the names registered in procedures(). OK and Delete pass
 * the result to the form given to SetCallingForm, which is not owned and must still exist then;
 * with none set they just close.
 */
#include "player/panes/addcommentform.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

#include "platform/utf8_text.h"
#include "ui/skin/cinterface.h"

namespace panes {

namespace {

using platform::msg;

// Without the blanks at both ends (line ends and tabs stay).
QString withoutBlanks(const QString& s) {
    // For a text of blanks alone, from runs to the end and the second loop stops at once, giving
    // an empty string. "  a b " gives "a b": from is 2, to is 5.
    qsizetype from = 0, to = s.size();
    while (from < to && s[from] == ' ') ++from;
    while (to > from && s[to - 1] == ' ') --to;
    return s.mid(from, to - from);
}

QLabel* label(const QString& caption, const QRect& place, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setGeometry(place);
    return l;
}

QPlainTextEdit* textBox(const char* name, const QRect& place, QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    return box;
}

}  // namespace

AddCommentForm::AddCommentForm(QWidget* parent) : SkinnedDialog(parent, "AddCommentForm") {
    setWindowTitle(msg("修改句子"));
    lbTitle = label(msg("修改句子"), {26, 42, 353, 17}, this);
    lbTitle->setStyleSheet("font-weight: bold;");
    lbEnglish = label(msg("句子原文"), {0, 70, 73, 17}, this);
    lbChinese = label(msg("句子译文"), {0, 144, 73, 17}, this);
    for (QLabel* l : {lbEnglish, lbChinese}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    teEnglish = textBox("teEnglish", {24, 88, 471, 53}, this);
    teChinese = textBox("teChinese", {24, 160, 471, 45}, this);
    // Covers both sentence boxes: it runs from 88 to 205, where teChinese also ends (160 + 45).
    teComment = textBox("teComment", {24, 88, 471, 117}, this);
    // The separator above the buttons: grey over white.
    for (const auto& [y, colour] : {std::pair{208, "#808080"}, std::pair{209, "#ffffff"}}) {
        auto* line = new QFrame(this);
        line->setGeometry(24, y, 472, 1);
        line->setStyleSheet(QString("background: %1;").arg(colour));
    }
    addButton("btOk", msg("确定"), 134, 216, 75);
    addButton("btDelete", msg("删除"), 223, 216, 75);
    addButton("btCancel", msg("取消"), 312, 216, 75);
    procedures().add({{"btOk_click", [this] { btOk_click(); }},
                      {"btDelete_Click", [this] { btDelete_Click(); }},
                      {"btCancel_Click", [this] { btCancel_Click(); }}});
    loadSkin(520, 259);
    // Needed before the first show: until a mode is set, the overlapping boxes would all be
    // visible.
    SetModiMode(kSentenceMode);
}

// Values other than kCommentMode get the sentence layout, but btOk_click sends texts only for the
// two named modes.
void AddCommentForm::SetModiMode(int mode) {
    m_nModiMode = mode;
    lbEnglish->setVisible(true);
    const bool comment = mode == kCommentMode;
    if (comment) lbEnglish->setText(msg("请编辑句子注释"));
    lbChinese->setVisible(!comment);
    teEnglish->setVisible(!comment);
    teChinese->setVisible(!comment);
    teComment->setVisible(comment);
    // The comment prompt is longer than the column of the other captions.
    lbEnglish->setGeometry(comment ? QRect(24, 70, 300, 17) : QRect(0, 70, 73, 17));
    lbEnglish->setAlignment(comment ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
}

void AddCommentForm::HideDeleteButton() {
    skin().HideButton("btDelete");
}

void AddCommentForm::btOk_click() {
    if (m_oCallingForm) {
        // Texts the mode does not edit go as nullopt and stay as they are. A box the learner
        // emptied goes as an empty string, which does replace the old text.
        if (m_nModiMode == kCommentMode)
            m_oCallingForm->ModifyCurSentence(std::nullopt, std::nullopt,
                                              withoutBlanks(teComment->toPlainText()), false, false, true);
        else if (m_nModiMode == kSentenceMode)
            m_oCallingForm->ModifyCurSentence(withoutBlanks(teEnglish->toPlainText()),
                                              withoutBlanks(teChinese->toPlainText()), std::nullopt, true,
                                              true, false);
    }
    close();
}

// Sends an empty comment, not nullopt, which would keep the old one; the English and Chinese stay
// untouched.
void AddCommentForm::btDelete_Click() {
    if (m_oCallingForm)
        m_oCallingForm->ModifyCurSentence(std::nullopt, std::nullopt, QString(), false, false, true);
    close();
}

}  // namespace panes
