/*
 * Lays a panel with a text box and a keep choice over the script or the picture, and tracks
 * whether the text was edited. load fills the box when a medium opens, edits set
 * m_bDictationChanged, and keep writes the text if wantsKeeping agrees. Call keep before empty,
 * which throws the text away. The flags use -1 for true and 0 for false.
 */
#include "player/main/dictation_box.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QWidget>

#include "player/main/dictation_file.h"
#include "ui/core/settings.h"

namespace player {

DictationBox::DictationBox(QWidget& window, Covered covered) : window_(window), covered_(std::move(covered)) {
    pnListen_ = new QWidget(&window);
    pnListen_->setObjectName("pnListen");
    pnListen_->hide();
    ckSaveListen_ = new QCheckBox(QString::fromUtf8("保存听写稿子"), pnListen_);
    ckSaveListen_->setObjectName("ckSaveListen");
    ckSaveListen_->move(8, 6);
    // Set before the signal is connected, so showing the stored choice does not save it again.
    ckSaveListen_->setChecked(GetUserSetting("SaveDictate", "0") != "0");
    QObject::connect(ckSaveListen_, &QCheckBox::toggled,
                     [](bool on) { SaveUserSetting("SaveDictate", on ? "1" : "0"); });
    txtListen_ = new QPlainTextEdit(pnListen_);
    txtListen_->setObjectName("txtListen");
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(12);
    txtListen_->setFont(font);
    txtListen_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QObject::connect(txtListen_, &QPlainTextEdit::textChanged, [this] { m_bDictationChanged = -1; });
}

void DictationBox::place(const QRect& script) {
    pnListen_->setGeometry(script);
    // The top 26 pixels stay free for the check box, with 4 left at the right and bottom: a 400 by
    // 200 script pane gives a text box of 396 by 170.
    txtListen_->setGeometry(0, 26, pnListen_->width() - 4, pnListen_->height() - 30);
}

// The off call picks what to restore from video and compact, so it needs the same values as the on
// call before it.
void DictationBox::setDictating(bool on, bool video, bool compact) {
    m_bDictating = on ? -1 : 0;
    place(covered_.script->geometry());
    if (on) {
        // A video's sound goes on playing under the box.
        if (video) {
            covered_.picture()->hide();
        } else {
            covered_.script->hide();
            if (compact) covered_.setFormHeight(2);
        }
        pnListen_->show();
        pnListen_->raise();
        txtListen_->setFocus();
        return;
    }
    pnListen_->hide();
    window_.setFocus();  // back to the window, so the keys do not land in the speed list
    if (video)
        covered_.picture()->show();
    else if (compact)
        covered_.setFormHeight(0);
    else
        covered_.script->show();
}

void DictationBox::load(const QString& media) {
    txtListen_->clear();
    const auto text = LoadEditBoxFile(dictationFileFor(media));
    if (text) txtListen_->setPlainText(*text);
    // Must come last: clear and setPlainText also fire textChanged, which would leave freshly
    // loaded text marked as edited.
    m_bDictationChanged = 0;
}

bool DictationBox::wantsKeeping() const {
    // The learner's lines are saved as they are, only when asked for and changed.
    return ckSaveListen_->isChecked() && m_bDictationChanged &&
           !txtListen_->toPlainText().trimmed().isEmpty();
}

bool DictationBox::keep(const QString& media) {
    // With nothing to keep, the file is not touched and the result is true, so false means a
    // failed write.
    return !wantsKeeping() || SaveEditBoxFile(txtListen_->toPlainText(), dictationFileFor(media));
}

void DictationBox::empty() {
    txtListen_->clear();
    m_bDictationChanged = 0;
    pnListen_->hide();
}

bool DictationBox::keeps() const {
    return ckSaveListen_->isChecked();
}

}  // namespace player
